/*
 * Drives the four master-data windows with keys, clicks and typed characters, and checks what they
 * show, ask and store. Each test opens one window through open, which owns it until TearDown or
 * the next open, and key sends to whatever holds focus. The messages fixture records each message
 * box and hands out queued answers, so an answer is queued before the action that asks. Print
 * tests install FakePreview to collect the pages shown.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "masters/frm品名基本資料.h"
#include "masters/frm員工管理系統.h"
#include "masters/frm片語基本資料.h"
#include "masters/frm銀行基本資料.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/reportui/PrintServices.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/PlainNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;
using testing_support::DatabaseTest;

namespace {

// Stands in for the preview service while it lives. The constructor keeps the service it replaced
// and the destructor restores it, and each preview is recorded and answered Closed.
struct FakePreview : platform::report::PreviewService {
    FakePreview() { previous = platform::report::setPreviewService(this); }
    ~FakePreview() override { platform::report::setPreviewService(previous); }
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        shown.push_back(m);
        return platform::report::PreviewResult::Closed;
    }
    std::vector<platform::report::PageModel> shown;
    PreviewService* previous;
};

class CodeTableWindowTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base tears down the database, while its records are
        // still there.
        window.reset();
        DatabaseTest::TearDown();
    }
    template <class W> W* open()
    {
        auto* w = new W;
        // Replaces and destroys any window opened earlier in the same test.
        window.reset(w);
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w));
        return w;
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    template <class T = QWidget> T* child(const char* name) { return window->findChild<T*>(QString::fromUtf8(name)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // With no focused widget, the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    void type(QLineEdit* into, const QString& text)
    {
        // Selecting all makes the typed text replace the old. Each character is its own key event,
        // so per-key filters act as typing would and drop the a of 12a.50.
        into->setFocus();
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void unlockCode()
    {
        // The click asks whether to change the code, so Yes is queued before it.
        messages.answers = { MsgAnswer::Yes };
        QTest::mouseClick(window->keyBox(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int count(const QString& sql) { return db().scalar(sql)->toInt(); }
    std::unique_ptr<core::RecordWindowBase> window;
};

// ---------------------------------------------------------------- phrases

TEST_F(CodeTableWindowTest, phrasesAreAddedInTheCategorySavedLast)
{
    auto* w = open<frm片語基本資料>();
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    auto* category = child<QComboBox>("cbo類別");

    // F1 starts an add in the first category, with its first code proposed and focus on the
    // category list.
    key(Qt::Key_F1);
    EXPECT_EQ(category->currentText(), "01-單位");
    EXPECT_EQ(box("代號")->text(), "01-001");
    EXPECT_EQ(QApplication::focusWidget(), category);
    // Index 4 is 05-上光種類, and choosing it re-proposes the code at once.
    category->setCurrentIndex(4);
    EXPECT_EQ(box("代號")->text(), "05-001") << "choosing a category proposes its code";
    type(box("內容"), "亮光");
    key(Qt::Key_F8);
    // After a save the window stays in add mode and keeps the category. It proposes 05-002 and
    // focuses the content box.
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(w->LastCategory, "05-上光種類");
    EXPECT_EQ(w->CurrentMode, "新增");
    EXPECT_EQ(category->currentText(), "05-上光種類");
    EXPECT_EQ(box("代號")->text(), "05-002");
    EXPECT_EQ(QApplication::focusWidget(), box("內容"));

    box("代號")->setText("");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「代號」、「類別」欄位不可為空白!");
    EXPECT_EQ(count("SELECT count(*) FROM 片語資料"), 1);
}

TEST_F(CodeTableWindowTest, phraseCategoryFollowsTheLockOfTheCode)
{
    db().exec("INSERT INTO 片語資料 VALUES ('01-001', '01-單位', '個', ''), ('03-001', '03-燙金種類', '燙', '')");
    open<frm片語基本資料>();
    auto* category = child<QComboBox>("cbo類別");
    // The window opens at the last code in text order, with the category locked along with the
    // code.
    EXPECT_EQ(box("代號")->text(), "03-001");
    EXPECT_TRUE(platform::isLocked(category));

    key(Qt::Key_PageDown);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    EXPECT_TRUE(platform::isLocked(box("代號")));
    EXPECT_TRUE(platform::isLocked(category)) << "an end of the table leaves the category with its code";

    unlockCode();
    EXPECT_EQ(messages.last().text, "確定修改代號?");
    EXPECT_FALSE(platform::isLocked(category)) << "a code change may change its category";
    box("代號")->setText("01-002");
    category->setCurrentIndex(0);
    // A code change asks for confirmation on saving.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(db().scalar("SELECT 類別 FROM 片語資料 WHERE 代號 = '01-002'")->toString(), "01-單位");
    EXPECT_EQ(box("代號")->text(), "01-001") << "a saved code change shows the first phrase";
}

TEST_F(CodeTableWindowTest, phraseQueryCategoryListIsNeverLeftLocked)
{
    open<frm片語基本資料>(); // an empty table locks every field
    // The rows are added after opening, so the query finds them even though the window saw an
    // empty table.
    db().exec("INSERT INTO 片語資料 VALUES ('01-001', '01-單位', '個', ''), ('03-001', '03-燙金種類', '燙', '')");
    key(Qt::Key_F2);
    auto* list = child<QComboBox>("cbo查詢類別");
    EXPECT_FALSE(platform::isLocked(list));
    EXPECT_TRUE(list->isVisibleTo(window.get()));
    EXPECT_EQ(list->count(), 13);
    // Index 2 is 03-燙金種類; its one phrase shows, with the code in grid column 1.
    list->setCurrentIndex(2);
    child<QPushButton>("scmd確定")->click();
    auto* grid = child<platform::ResultGrid>("MSHFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->text(1, 1), "03-001");

    // Going to an add and back to the query keeps the result grid as well.
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    EXPECT_EQ(list->currentText(), "03-燙金種類") << "the list keeps its choice for the window's life";
    EXPECT_EQ(grid->rowCount(), 1);
}

// ---------------------------------------------------------------- navigation and products

TEST_F(CodeTableWindowTest, navigationInTextOrderWithItsEndMessages)
{
    // Codes sort as text, 1, 10, 2, 9, so the window opens at 9.
    for (const char* code : { "1", "10", "2", "9" })
        db().exec("INSERT INTO 品名資料 VALUES (?, '品', 0, '')", { QString::fromUtf8(code) });
    open<frm品名基本資料>();
    EXPECT_EQ(box("品名代號")->text(), "9");
    // Ctrl+Home and Ctrl+End reach the first and last record, and PageDown the next; Home alone
    // stays on 2.
    const std::vector<std::pair<std::function<void()>, QString>> steps = {
        { [this] { key(Qt::Key_Home, Qt::ControlModifier); }, "1" },
        { [this] { key(Qt::Key_PageDown); }, "10" },
        { [this] { key(Qt::Key_PageDown); }, "2" },
        { [this] { key(Qt::Key_Home); }, "2" },
        { [this] { key(Qt::Key_End, Qt::ControlModifier); }, "9" },
    };
    for (const auto& [step, code] : steps) {
        step();
        EXPECT_EQ(box("品名代號")->text(), code);
    }
    // Stepping past either end shows a message instead of moving.
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    EXPECT_EQ(messages.last().title, "訊息");
}

TEST_F(CodeTableWindowTest, productPriceRoundTripAndClosingQuestion)
{
    db().exec("INSERT INTO 品名資料 VALUES ('P009', '燙金', 0, '')");
    open<frm品名基本資料>();
    key(Qt::Key_F1);
    // The proposal goes on from the last code, keeping its prefix and width: P009 leads to P010.
    EXPECT_EQ(box("品名代號")->text(), "P010");
    type(box("發票品名"), "壓紋");
    type(box("單價"), "12a.50");
    EXPECT_EQ(box("單價")->text(), "12.50") << "the price takes digits and points only";
    key(Qt::Key_F8);
    // EditAtCode reloads the saved record, so the stored 12.50 shows as 12.5.
    window->EditAtCode("P010");
    EXPECT_EQ(box("單價")->text(), "12.5");
    box("單價")->clear();
    // Saving an edit asks first; a cleared price is stored and shown as 0.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    window->EditAtCode("P010");
    EXPECT_EQ(box("單價")->text(), "0");

    messages.answers = { MsgAnswer::No };
    // Escape asks before closing, and No keeps the window open.
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開品名基本資料嗎？");
    EXPECT_TRUE(window->isVisible());
    const size_t asked = messages.shown.size();
    window->clickButton("exit");
    EXPECT_EQ(messages.shown.size(), asked) << "離開 closes without a question";
    EXPECT_FALSE(window->isVisible());
}

// A price the table keeps as a floating-point number shows in its plain digits on each record
// the clerk steps to. The box takes ten characters, and Qt's box keeps no more of what the
// program writes into it either: a wider figure shows its first ten.
TEST_F(CodeTableWindowTest, aStoredPriceShowsInPlainDigits)
{
    testing_support::addPlainNumberProducts(db());
    open<frm品名基本資料>();
    // Starts at the first product, and each later case is one PageDown further on; the code check
    // keeps cases and products aligned.
    key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(box("單價")->maxLength(), 10);
    const auto& cases = testing_support::plainNumberCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (i > 0)
            key(Qt::Key_PageDown);
        ASSERT_EQ(box("品名代號")->text(), testing_support::plainNumberProduct(i));
        EXPECT_EQ(box("單價")->text(), QString::fromUtf8(cases[i].shown).left(10));
    }
}

// ---------------------------------------------------------------- banks and employees

TEST_F(CodeTableWindowTest, bankCodeChangeToAnExistingCodeIsRefused)
{
    db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '台銀'), ('0002', '合庫')");
    open<frm銀行基本資料>();
    unlockCode();
    EXPECT_EQ(messages.last().text, "確定修改銀行代號?");
    box("銀行代號")->setText("0001");
    // The save asks for confirmation too, so another Yes is queued.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "銀行代號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    // The refused change leaves 0002 with its name.
    EXPECT_EQ(count("SELECT count(*) FROM 銀行資料 WHERE 銀行名稱 = '合庫' AND 銀行代號 = '0002'"), 1);
}

TEST_F(CodeTableWindowTest, employeeDatesAreCompletedAndChecked)
{
    auto* w = open<frm員工管理系統>();
    key(Qt::Key_F1);
    // Employees get no proposed code, so the box stays empty.
    EXPECT_EQ(box("員工代號")->text(), "");
    type(box("員工代號"), "e1");
    type(box("員工姓名"), "王");
    // Letters are dropped as typed, leaving 990101.
    type(box("到職日期"), "99a0101");
    EXPECT_EQ(box("到職日期")->text(), "990101");
    type(box("出生日期"), "0650230");
    // 0650230 is refused as a date, and focus goes to its box.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「出生日期」日期輸入錯誤!");
    EXPECT_EQ(QApplication::focusWidget(), box("出生日期"));
    EXPECT_EQ(box("到職日期")->text(), "0990101") << "padded at saving, focus or not";
    type(box("出生日期"), "650228");
    child<QCheckBox>("chk司機")->setChecked(true);
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // The row joins E1, uppercased from e1, the padded birth date 0650228 and the driver flag 1.
    EXPECT_EQ(db().scalar("SELECT 員工代號 || 出生日期 || 司機 FROM 員工資料")->toString(), "E106502281");
    EXPECT_FALSE(child<QCheckBox>("chk司機")->isChecked()) << "the next employee starts unchecked";
    EXPECT_EQ(w->CurrentMode, "新增");
    // The next employee is proposed as E2, following E1.
    EXPECT_EQ(box("員工代號")->text(), "E2");
}

TEST_F(CodeTableWindowTest, servingFilterInTheQueryAndTheRoster)
{
    db().exec("INSERT INTO 員工資料 (員工代號, 員工姓名, 離職日期) VALUES ('E1', '甲', NULL), ('E2', '乙', ''), "
              "('E3', '丙', '0990101')");
    core::CompanyData company;
    company.公司名稱 = "燙金工作室";
    core::saveCompanyData(db(), company);
    auto* w = open<frm員工管理系統>();
    key(Qt::Key_F2);
    auto* grid = child<platform::ResultGrid>("MSHFlexGrid1");
    // The query starts with serving employees; 在職1 shows only E3, and 在職2 shows all three.
    EXPECT_EQ(grid->rowCount(), 2) << "在職 at first";
    child<QRadioButton>("opt在職1")->click();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->text(1, 0), "E3");
    child<QRadioButton>("opt在職2")->click();
    EXPECT_EQ(grid->rowCount(), 3);

    FakePreview preview;
    key(Qt::Key_F4);
    // F4 fills the upper range box with z's, so the range reaches past every code.
    EXPECT_EQ(child<QLineEdit>("txt列印範圍1")->text(), "zzzzzzzzzz");
    w->printPanelControl().chooseScope(core::PrintScope::Single);
    EXPECT_EQ(w->PrintRoutine(-1), core::PrintOutcome::NoRows) << "E3 has left; 在職 is chosen";
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    w->choosePrintFilter(1);
    EXPECT_EQ(w->PrintRoutine(-1), core::PrintOutcome::Previewed);
    w->printPanelControl().chooseScope(core::PrintScope::All);
    w->choosePrintFilter(0);
    EXPECT_EQ(w->PrintRoutine(-1), core::PrintOutcome::Previewed);
    // NoRows opens no preview, so only the two later prints reach FakePreview.
    ASSERT_EQ(preview.shown.size(), 2u);
    // The full print with filter 0 lists only E1 and E2, under the company name saved earlier.
    const auto& page = preview.shown.back().pages.at(0);
    EXPECT_TRUE(page.hasText("E1"));
    EXPECT_TRUE(page.hasText("E2"));
    EXPECT_FALSE(page.hasText("E3"));
    EXPECT_TRUE(page.hasText("燙金工作室"));
}

TEST_F(CodeTableWindowTest, theMainScreenOpensTheFourWindows)
{
    for (const char* unit : { "frm片語基本資料", "frm銀行基本資料", "frm員工管理系統", "frm品名基本資料" }) {
        // openWindow builds each window by its unit name and leaves it to the caller, which closes
        // and deletes it.
        QWidget* w = platform::openWindow(QString::fromUtf8(unit));
        ASSERT_NE(w, nullptr) << unit;
        EXPECT_EQ(w->objectName(), QString::fromUtf8(unit));
        w->close();
        delete w;
    }
}

} // namespace
