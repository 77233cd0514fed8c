/*
 * Drives the plate window through keys, clicks and its query and print panels, and checks what it
 * shows, stores and reports through messages. The fixture adds two customers and two orders, plus
 * phrase rows whose 12-燙版儲位 entries fill both location lists. Pickers are replaced through
 * standIn, which registers a factory under the picker's unit name; each StandIn runs the given
 * answer, which fills mod一般::PickResult as a choice would. FakeSaveDialog replaces the file dialog
 * service for its lifetime, and an empty path answers as a cancel.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "sales/OrderTestData.h"
#include "sales/PlateTestData.h"
#include "sales/frm燙版儲位資料.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgAnswer;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPlate;
using testing_support::DatabaseTest;

using testing_support::StandIn;

namespace {

// Installs itself as the file dialog service on construction and puts the previous service back in
// its destructor, so its scope bounds the replacement.
struct FakeSaveDialog : platform::FileDialogService {
    FakeSaveDialog() { previous = platform::setFileDialogService(this); }
    ~FakeSaveDialog() override { platform::setFileDialogService(previous); }
    std::optional<QString> saveFile(const platform::SaveFileRequest& r) override
    {
        asked << r.suggestedName;
        // Every request is recorded in asked. An empty path returns nullopt, which the window
        // treats as a cancelled save.
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    QString path;
    QStringList asked;
    platform::FileDialogService* previous;
};

class PlateWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙印刷");
        addOrder(db(), "100040001", "1000410", "A01",
            { { "品名", "卡片" }, { "尺寸1", "30" }, { "尺寸2", "40" }, { "燙版儲位", "A-1" } });
        addOrder(db(), "100040002", "1000411", "B01", { { "品名", "" } });
        // L2 (B-2) is inserted before L1 (A-1), so a list in code order differs from one in
        // insertion order. K1 belongs to another category and must not appear.
        db().exec("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('L2', '12-燙版儲位', 'B-2'), "
                  "('L1', '12-燙版儲位', 'A-1'), ('K1', '02-小品名', '卡')");
    }
    void TearDown() override
    {
        // The window is destroyed while the database is still open.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm燙版儲位資料>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to the focused widget when there is one, otherwise to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // Return is sent after the text is set, so the box's own Enter handling runs the lookup and
    // moves focus.
    void enterIn(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->setText(text);
        QTest::keyClick(into, Qt::Key_Return);
    }
    QString stored(const QString& code, const QString& columns)
    {
        auto v = db().scalar("SELECT " + columns + " FROM 燙版資料 WHERE 燙版代號 = ?", { code });
        return v ? v->toString() : QStringLiteral("<none>");
    }
    void standIn(const QString& unit, std::function<void()> answer)
    {
        // A stand-in that answered already is gone before the next one is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each time the unit is opened, the factory creates a new StandIn that runs answer.
        platform::registerWindow(unit, [answer] { return new StandIn(answer); });
    }
    std::unique_ptr<frm燙版儲位資料> window;
};

TEST_F(PlateWindowTest, opensInAddModeAndANewPlateStaysShownInEditMode)
{
    // With P099 stored, the new code proposed on opening is P100.
    addPlate(db(), { "P099", "1000101" });
    open();
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("燙版代號")->text(), "P100");
    EXPECT_EQ(box("日期")->text(), "1000413");
    EXPECT_EQ(window->locationList()->count(), 2);
    // A-1 comes first because it belongs to code L1, even though it was inserted second.
    EXPECT_EQ(window->locationList()->itemText(0), "A-1") << "locations in code order";
    EXPECT_EQ(window->printLocationList()->count(), 2);
    EXPECT_FALSE(window->button("del")->isEnabled());

    key(Qt::Key_F4);
    EXPECT_EQ(window->CurrentMode, "新增") << "F4 does nothing here";

    box("客戶代號")->setText("A01"); // typed, never looked up
    box("作廢")->setText("991231"); // six digits gain a leading zero
    window->locationList()->setEditText("C-9");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "P100");
    EXPECT_TRUE(box("燙版代號")->isReadOnly());
    // Expected values in order: customer code and short name both empty, location C-9, and the
    // void date 991231 padded to 0991231.
    EXPECT_EQ(stored("P100", "客戶代號 || '/' || 客戶簡稱 || '/' || 儲位 || '/' || 作廢"), "//C-9/0991231")
        << "a code without its looked-up name is stored empty";

    // F1 starts a new plate; P100 is now stored, so P101 is proposed.
    key(Qt::Key_F1);
    EXPECT_EQ(box("燙版代號")->text(), "P101");
    EXPECT_EQ(window->locationList()->currentText(), "C-9") << "the location list is never cleared";
}

TEST_F(PlateWindowTest, anOrderNumberBringsTheOrdersFieldsOrThePicker)
{
    open();
    box("品名")->setText("舊品名");
    box("備註")->setText("留著");
    enterIn(box("訂單單號"), "100040001");
    EXPECT_EQ(box("客戶代號")->text(), "A01");
    EXPECT_EQ(window->shortNameLabel()->text(), "甲公司");
    EXPECT_EQ(box("品名")->text(), "卡片");
    EXPECT_EQ(box("尺寸1")->text() + "*" + box("尺寸2")->text(), "30*40");
    EXPECT_EQ(window->locationList()->currentText(), "A-1");
    EXPECT_EQ(box("日期")->text(), "1000413") << "the plate's date is never the order's";
    EXPECT_EQ(box("備註")->text(), "留著");
    EXPECT_EQ(QApplication::focusWidget(), box("客戶代號")) << "Enter moves on to the customer";

    // Not found: the picker opens with the typed number; its order empties what it lacks.
    QString searched = "<not asked>";
    // The answer records the search text it was given, then fills the first nine pick fields.
    // Product, sizes and location are empty, so those boxes are cleared.
    standIn("frm訂單輔助視窗", [&] {
        searched = lookups::PickSearchText;
        mod一般::PickResult.fill(QString());
        for (int i = 0; i < 9; ++i)
            mod一般::PickResult[size_t(i)]
                = QStringList({ "100040002", "1000411", "B01", "乙印刷", "", "", "", "", "" })[i];
    });
    // "999" matches no order, so the picker is opened.
    enterIn(box("訂單單號"), "999");
    EXPECT_EQ(searched, "999");
    EXPECT_EQ(box("訂單單號")->text(), "100040002");
    EXPECT_EQ(window->shortNameLabel()->text(), "乙印刷");
    EXPECT_EQ(box("品名")->text(), "");
    EXPECT_EQ(window->locationList()->currentText(), "");

    // The picker closed without a choice: nothing changes.
    standIn("frm訂單輔助視窗", [] { mod一般::PickResult.fill(QString()); });
    // The picker returns an empty first field, so the number box stays empty and the customer
    // keeps B01 from the previous pick.
    enterIn(box("訂單單號"), "");
    EXPECT_EQ(box("訂單單號")->text(), "");
    EXPECT_EQ(box("客戶代號")->text(), "B01");
}

TEST_F(PlateWindowTest, aCustomerIsFoundByCodeOrShortNameElseThePickerIsAsked)
{
    open();
    // The text matches a short name, so the lookup puts the customer code in the box and the name
    // in the label.
    enterIn(box("客戶代號"), "乙印刷");
    EXPECT_EQ(box("客戶代號")->text(), "B01") << "the short name is replaced by the code";
    EXPECT_EQ(window->shortNameLabel()->text(), "乙印刷");
    EXPECT_EQ(QApplication::focusWidget(), box("品名"));

    QString searched = "<not asked>";
    standIn("frm客戶輔助視窗", [&] {
        searched = lookups::PickSearchText;
        mod一般::PickResult.fill(QString());
    });
    // "A0" matches neither a code nor a short name. The picker chooses nothing, so the label stays
    // empty.
    enterIn(box("客戶代號"), "A0");
    EXPECT_EQ(searched, "A0");
    EXPECT_EQ(window->shortNameLabel()->text(), "") << "no customer chosen: the typed code has no name";
}

TEST_F(PlateWindowTest, aConfirmedCodeChangeRenamesAndAnExistingCodeIsRefused)
{
    addPlate(db(), { "P001", "1000401" });
    addPlate(db(), { "P002", "1000402", "", "A01", "甲公司" });
    open();
    window->clickButton("edit");
    EXPECT_EQ(window->CurrentCode, "P002");
    EXPECT_EQ(window->shortNameLabel()->text(), "甲公司");

    // The queued Yes answers the question asked when the read-only code box is clicked in edit
    // mode.
    messages.answers = { MsgAnswer::Yes };
    QTest::mouseClick(box("燙版代號"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.last().text, "確定修改燙版代號?");
    box("燙版代號")->setText("P001");
    // P001 already exists, so the update is refused and P002's row is left as it was.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "燙版代號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(stored("P002", "客戶代號"), "A01") << "nothing changed";

    box("燙版代號")->setText("P009");
    // Indexing from this save's first message checks that no question is shown before the success
    // message.
    const size_t before = messages.shown.size();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.shown[before].text, "資料更新完畢!") << "no question before an update";
    EXPECT_EQ(stored("P009", "客戶簡稱"), "甲公司");
    // After a rename, the window moves to P001, the smallest code, so PageUp reports that it is
    // already at the first record.
    EXPECT_EQ(window->CurrentCode, "P001") << "the smallest code is shown after a rename";

    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
}

TEST_F(PlateWindowTest, theSearchCriteriaAndSortOrders)
{
    addPlate(db(), { "P001", "1000301", "100030001", "A01", "甲公司", "紙盒", "10", "5", "B-2" });
    addPlate(db(), { "P002", "1000405", "100040001", "B01", "乙印刷", "卡片", "9", "", "A-1" });
    addPlate(db(), { "P003", "1000120", "100010001", "A01", "甲公司", "卡片", "abc", "", "A-1" });
    open();
    key(Qt::Key_F2);
    core::QueryPanel& q = window->queryPanelControl();
    // Grid rows are read from 1 to rowCount; column 0 holds the code.
    auto codes = [&] {
        QStringList out;
        for (int r = 1; r <= q.grid()->rowCount(); ++r)
            out << q.grid()->text(r, 0);
        return out;
    };
    // P003 is dated 1000120, before the default start date, so it is missing from the first
    // result.
    EXPECT_EQ(q.box(2)->text(), "1000201") << "the month of the day 60 days ago";
    EXPECT_EQ(q.box(3)->text(), "1000430");
    EXPECT_EQ(codes(), QStringList({ "P002", "P001" })) << "newest first, within the dates";
    // With only the first size present, the column still shows the '*'.
    EXPECT_EQ(q.grid()->text(1, 5), "9*");

    struct Case {
        int criterion;
        const char* text;
        const char* from;
        QStringList expected;
    };
    // Each case gives the criterion index, the text for box 0 and the start date for box 2.
    const Case cases[] = {
        { 1, "1000", "", { "P002", "P001", "P003" } }, // the order number ignores the dates
        { 2, "甲", "1000101", { "P001", "P003" } }, // the short name
        { 2, "B0", "1000101", { "P002" } }, // or the code
        { 3, "卡", "1000101", { "P002", "P003" } }, { 4, "B-", "1000101", { "P001" } },
        { 0, "", "", {} }, // two empty dates find only plates without a date
    };
    for (const Case& c : cases) {
        q.ChooseCriterion(c.criterion);
        q.box(0)->setText(c.text);
        q.box(2)->setText(c.from);
        // Criterion 0 also clears the end date, so both dates are empty.
        if (c.criterion == 0)
            q.box(3)->setText("");
        q.RunMasterQuery();
        EXPECT_EQ(codes(), c.expected) << c.criterion << " " << c.text;
    }

    QWidget* customerButton = window->findChild<QWidget*>("scmd查詢");
    q.ChooseCriterion(2);
    EXPECT_FALSE(customerButton->isHidden()) << "the customer picker belongs to the customer criterion";
    q.ChooseCriterion(1);
    EXPECT_TRUE(customerButton->isHidden());
    EXPECT_TRUE(q.box(2)->isHidden()) << "the order number has no date range";
    EXPECT_TRUE(q.box(1)->isHidden());

    q.ChooseCriterion(0);
    q.box(2)->setText("1000101");
    q.chooseSort(5);
    // P003's "abc" counts as 0, so the order is 0 (P003), 9 (P002), 10 (P001).
    EXPECT_EQ(codes(), QStringList({ "P003", "P002", "P001" })) << "sizes compare as numbers, text as 0";
    q.chooseSort(3);
    // A01's plates P001 (1000301) and P003 (1000120) come first, newest first, then B01's P002.
    EXPECT_EQ(codes(), QStringList({ "P001", "P003", "P002" })) << "by customer code, then newest";
}

TEST_F(PlateWindowTest, thePrintPanelListsPreviewsAndExports)
{
    addPlate(db(), { "P001", "1000301", "100030001", "A01", "甲公司", "紙盒", "10", "5", "B-2" });
    // P002 carries the void date 1000410.
    addPlate(db(), { "P002", "1000405", "100040001", "B01", "乙印刷", "卡片", "9", "", "A-1", "1000410" });
    open();
    window->clickButton("edit");
    window->clickButton("print");
    core::PrintPanel& p = window->printPanelControl();
    EXPECT_EQ(p.shownKey(), "P002");
    EXPECT_EQ(p.box(0)->text(), "");
    EXPECT_EQ(p.box(1)->text(), "zzzzzzzzzz");
    EXPECT_EQ(p.scope(), core::PrintScope::Single);
    EXPECT_TRUE(p.box(0)->isHidden()) << "the register has no order-number range";

    testing_support::FakePreview preview;
    // The register with Single scope looks only at P002, and P002 is voided, so nothing is
    // printed.
    EXPECT_EQ(window->PrintPlateList(-1, ""), core::PrintOutcome::NoRows) << "P002 is voided";
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    // Report 2 is the voided list; the suggested file name 作廢刀模明細 below confirms this, and it
    // shows the order-number range.
    p.chooseReport(2);
    EXPECT_FALSE(p.box(0)->isHidden());
    EXPECT_EQ(window->PrintPlateList(-1, ""), core::PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);

    QTemporaryDir dir;
    FakeSaveDialog dialog;
    // No path is set, so the save dialog cancels. The suggested file name is checked.
    EXPECT_EQ(window->PrintPlateList(-1, "轉Excel"), core::PrintOutcome::Cancelled);
    EXPECT_EQ(dialog.asked, QStringList({ "作廢刀模明細.xlsx" }));
    dialog.path = dir.filePath("voided.xlsx");
    // With a path now set, the button writes the file the dialog returns.
    window->findChild<QPushButton*>("ssc轉Excel檔")->click();
    QFile file(dialog.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "PK") << "an .xlsx is a zip";

    // The criteria globals as the panel hands them over.
    p.box(2)->setText("乙");
    window->printLocationList()->setEditText("A-1");
    p.box(1)->setText("");
    window->PrintPlateList(-1, "");
    EXPECT_EQ(mod一般::ReportFilter2, "zzzzzzzzzz");
    EXPECT_EQ(mod一般::ReportFrom, "A-1");
    EXPECT_EQ(mod一般::ReportTo, "乙");
}

} // namespace
