/*
 * Drives the invoice window frm發票列印作業 on a seeded test database as a clerk would. The tests cover
 * proposing and saving new invoices, rounding and cutting cell entries, the checks and questions
 * before a save, and navigation. They also cover the lock on printed invoices reached by each way
 * into a record, invoices started from an order, saves raced by another connection, and the query
 * and print panels. Each test opens a fresh window through open(); the fake message service
 * records each message in messages.shown and answers from messages.answers in turn.
 */
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/發票資料.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "sales/OrderHandOver.h"
#include "support/ClerkWindows.h"
#include "support/Deadlines.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/PlainNumbers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <functional>
#include <ostream>

using platform::MsgAnswer;
using platform::report::PreviewResult;
using testing_support::addBook;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::addPricedOrder;
using testing_support::orderInvoice;

namespace {

class InvoiceWindowTest : public testing_support::DatabaseTest {
public:
    // Public so the save-check lambdas can call it; an empty list skips showRows and leaves the
    // sheet cleared.
    void setLines(std::vector<QStringList> rows)
    {
        window->lines().clear();
        if (!rows.empty())
            window->lines().showRows(rows);
    }

protected:
    // C01 has rate 10 so tests can show the window's totals stay at five percent; C02 takes the
    // default rate; one book from AB00000001 in period 1000304.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華", 10);
        addInvoiceCustomer(db(), "C02", "小明");
        addBook(db(), "1000304", "AB00000001");
    }
    void TearDown() override
    {
        // The window is destroyed first, while the database fixture is still set up.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm發票列印作業>();
        window->show();
        // A fatal ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    QString label(const char* name) { return window->labelText(QString::fromUtf8(name)); }
    QString cell(int row, int column) { return window->sheet()->cellText(row, column); }
    void typeCell(int row, int column, const QString& text)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, column);
        testing_support::typeText(grid, text);
        // Enter commits the typed cell.
        testing_support::pressEnter(grid);
    }
    void customer(const char* code)
    {
        box("客戶代號")->setText(QString::fromUtf8(code));
        // Setting the text alone does not take the customer in; EnterCustomer fills the name
        // label, tax ID and rate.
        window->EnterCustomer();
    }
    // A complete new invoice of C01 with one line of 1200.
    void fillNew()
    {
        customer("C01");
        // Gives a new invoice with every required field, so each save check changes one thing
        // only.
        setLines({ { "", "燙金", "2", "600", "1200" } });
    }
    int invoices() { return db().scalar("SELECT count(*) FROM 發票列印作業")->toInt(); }
    QString totals() { return label("lbl合計") + "/" + label("lbl稅額") + "/" + label("lbl總計"); }

    std::unique_ptr<frm發票列印作業> window;
};

TEST_F(InvoiceWindowTest, aNewInvoiceIsProposedSavedAndFollowedByTheNext)
{
    open();
    // With no invoice on file the window starts in add mode on AB00000001.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(window->keyBox()->text(), "AB00000001");
    EXPECT_EQ(box("建檔日期")->text(), "100-04-13");
    EXPECT_EQ(box("發票月份")->text(), "1000304");
    EXPECT_EQ(label("lbl建檔時間"), "10:00");
    customer("C01");
    EXPECT_EQ(label("lbl客戶簡稱"), "大華");
    EXPECT_EQ(box("統一編號")->text(), "12345678");
    EXPECT_EQ(window->CurrentTaxRate, 10);
    // Row 1 columns 2 to 4 are name, quantity and price, and column 5 is computed: 2 × 500 = 1000,
    // taxed at five percent rather than C01's ten, giving 50.
    typeCell(1, 2, "燙金");
    typeCell(1, 3, "2");
    typeCell(1, 4, "500");
    EXPECT_EQ(cell(1, 5), "1000");
    EXPECT_EQ(totals(), "1000/50/1050") << "5 % whatever the customer's rate";
    EXPECT_EQ(window->LineCount, 1);

    // Ok acknowledges the saved message and No declines the print question that follows.
    messages.answers = { MsgAnswer::Ok, MsgAnswer::No };
    window->clickButton("save");
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[messages.shown.size() - 2].text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().text, "確定要列印嗎?");
    EXPECT_EQ(db().scalar("SELECT 建檔日期 || ' ' || 建檔時間 || '/' || printf('%g/%g/%g', 合計, 稅額, 總計) || '/' || 列印 "
                          "FROM 發票列印作業 WHERE 發票號碼 = 'AB00000001'")
                  ->toString(),
        "100-04-13 10:00/1000/50/1050/N");
    // After the save the window stays in add mode on the next number with an empty record.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(window->keyBox()->text(), "AB00000002");
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(label("lbl客戶簡稱"), "");
}

TEST_F(InvoiceWindowTest, cellsAreRoundedAndDeleteEmptiesTheCodeWithTheName)
{
    open();
    customer("C01");
    typeCell(1, 2, "燙金");
    // Quantity keeps two decimals (2.346 to 2.35) and price three (10.1234 to 10.123); the amount
    // 2.35 × 10.123 = 23.789 is shown as 24.
    typeCell(1, 3, "2.346");
    typeCell(1, 4, "10.1234");
    EXPECT_EQ(cell(1, 3), "2.35");
    EXPECT_EQ(cell(1, 4), "10.123");
    EXPECT_EQ(cell(1, 5), "24");
    window->sheet()->setCellText(1, 1, "P01");
    window->sheet()->setActiveCell(1, 2);
    window->sheet()->setFocus();
    // Delete in the name cell empties the code cell too, leaving the quantity.
    testing_support::pressKey(window->sheet(), Qt::Key_Delete);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cell(1, 3), "2.35");
    EXPECT_EQ(window->sheet()->rowCount(), 4);
    // The sheet keeps four rows even after deleteLine.
    window->lines().deleteLine();
    EXPECT_EQ(window->sheet()->rowCount(), 4) << "the form holds four lines";
}

// A product code typed into a line brings the product's price as the product-name table keeps
// it, in plain digits.
TEST_F(InvoiceWindowTest, aProductCodeBringsItsStoredPriceInPlainDigits)
{
    testing_support::addPlainNumberProducts(db());
    open();
    customer("C01");
    const auto& cases = testing_support::plainNumberCases();
    // Each case's product must bring its name and its stored price as plain digits.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Delete empties the code cell, so the next code is typed anew rather than after the last.
        window->sheet()->setActiveCell(1, 1);
        testing_support::pressKey(window->sheet(), Qt::Key_Delete);
        typeCell(1, 1, testing_support::plainNumberProduct(i));
        ASSERT_EQ(cell(1, 2), cases[i].name);
        EXPECT_EQ(cell(1, 4), cases[i].shown);
    }
}

struct CutCase {
    const char* name;
    int column;
    const char* typed;
    const char* stored;
    const char* message;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class InvoiceCutTest : public InvoiceWindowTest, public ::testing::WithParamInterface<CutCase> { };

TEST_P(InvoiceCutTest, overLongEntriesAreCutBetweenCharacters)
{
    const CutCase& c = GetParam();
    open();
    typeCell(1, c.column, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(1, c.column), QString::fromUtf8(c.stored));
    EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
}

// Each CJK character here counts two toward the limit and each digit one, and the cut keeps whole
// characters. Eleven characters over a limit of 20 keep ten, twenty-six over 50 keep twenty-five,
// and eleven digits over 10 keep ten.
const CutCase cutCases[] = {
    { "code", 1, "燙金燙金燙金燙金燙金燙", "燙金燙金燙金燙金燙金", "最多只可輸入20個字!" },
    { "name", 2, "一二三四五六七八九十一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六七八九十一二三四五",
        "最多只可輸入50個字!" },
    { "quantity", 3, "12345678901", "1234567890", "最多只可輸入10個字!" },
};
INSTANTIATE_TEST_SUITE_P(Cases, InvoiceCutTest, ::testing::ValuesIn(cutCases), CaseName());

struct CheckCase {
    const char* name;
    // Applied after fillNew to break one check; it gets the fixture for setLines and the window
    // for its boxes.
    std::function<void(InvoiceWindowTest&, frm發票列印作業&)> change;
    const char* message;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class InvoiceSaveCheckTest : public InvoiceWindowTest, public ::testing::WithParamInterface<CheckCase> { };

TEST_P(InvoiceSaveCheckTest, refusesOrAsksInOrderAndStoresNothing)
{
    open();
    fillNew();
    GetParam().change(*this, *window);
    // No declines any question, so a case that only asks still stores nothing and leaves the
    // window in add mode.
    messages.answers = { MsgAnswer::No };
    window->clickButton("save");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(window->CurrentMode, "新增");
}

// One message covers every empty required field and a sheet without lines.
#define REQUIRED "(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」、「統編」欄位不可為空白!\r\n(2)「發票明細」需至少有一筆資料!"

// unknownCustomer changes the code box without EnterCustomer, and dateLength gives eight
// characters. outsideTheBooks lies past the 250-number book, blankPrice leaves a used row without
// a price, and index 1 of 課稅別 is a class other than 應稅.
const CheckCase checkCases[] = {
    { "noTaxId", [](auto&, auto& w) { w.box("統一編號")->clear(); }, REQUIRED },
    { "unknownCustomer", [](auto&, auto& w) { w.box("客戶代號")->setText("C02"); }, REQUIRED },
    { "noLines", [](auto& t, auto&) { t.setLines({}); }, REQUIRED },
    { "dateLength", [](auto&, auto& w) { w.box("建檔日期")->setText("100-4-13"); },
        "建檔日期不是9碼,請修改! 格式參考( 999-99-99 ) " },
    { "dateSlashes", [](auto&, auto& w) { w.box("建檔日期")->setText("100/04/13"); }, "「建檔日期」輸入錯誤!" },
    { "noSuchDate", [](auto&, auto& w) { w.box("建檔日期")->setText("100-02-30"); }, "「建檔日期」輸入錯誤!" },
    { "periodDiffers", [](auto&, auto& w) { w.box("發票月份")->setText("1000102"); },
        "建檔日期與發票月份不符,是否繼續?" },
    { "outsideTheBooks", [](auto&, auto& w) { w.keyBox()->setText("AB00000251"); },
        "發票號碼不在此發票月份的發票本內, 請先輸入「發票月份資料」!" },
    { "taxIdLength", [](auto&, auto& w) { w.box("統一編號")->setText("123456789"); }, "統一編號不是8碼,是否繼續?" },
    { "blankPrice", [](auto& t, auto&) { t.setLines({ { "", "燙金", "2", "", "0" } }); },
        "發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!" },
    { "zeroRated", [](auto&, auto& w) { w.list("課稅別")->setCurrentIndex(1); }, "課稅別不是「應稅」確定儲存資料?" },
};
INSTANTIATE_TEST_SUITE_P(Cases, InvoiceSaveCheckTest, ::testing::ValuesIn(checkCases), CaseName());

TEST_F(InvoiceWindowTest, editsAskByTaxClassAndDuplicatesChangeNothing)
{
    // AB00000002 has the later date, so edit opens it.
    addInvoice(db(), { "AB00000001" });
    addInvoice(db(), { "AB00000002", "100-03-06" });
    open();
    window->clickButton("add");
    fillNew();
    // A stored number typed into a new invoice is refused as a duplicate under the add title 儲存錯誤.
    window->keyBox()->setText("AB00000002");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "發票號碼重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");

    window->clickButton("edit");
    EXPECT_EQ(window->CurrentCode, "AB00000002");
    window->list("課稅別")->setCurrentIndex(1);
    // Cleared so texts() holds only this save's messages.
    messages.shown.clear();
    window->clickButton("save");
    EXPECT_EQ(messages.texts(), QStringList({ "課稅別不是「應稅」確定儲存資料?", "資料更新完畢!" }));
    // Switching to zero-rated stores tax 0.
    EXPECT_EQ(db().scalar("SELECT 課稅別 || printf('%g', 稅額) FROM 發票列印作業 WHERE 發票號碼 = 'AB00000002'")->toString(), "零稅率0");

    // Set directly so the rename goes ahead without the number question.
    window->CodeUnlocked = true;
    window->keyBox()->setText("AB00000001");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "發票號碼重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    // The refused rename keeps AB00000002 and its one detail line.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細 WHERE 發票號碼 = 'AB00000002'")->toInt(), 1);
}

TEST_F(InvoiceWindowTest, navigationFollowsDateTimeThenNumber)
{
    // AB00000002 and AB00000003 share date and time, so the number decides between them;
    // AB00000001 has the later date and comes last.
    addInvoice(db(), { "AB00000003", "100-03-05", "09:00" });
    addInvoice(db(), { "AB00000002", "100-03-05", "09:00" });
    addInvoice(db(), { "AB00000001", "100-03-06", "08:00" });
    open();
    // edit opens the last record; next from the last and previous from the first show the end
    // messages and stay put.
    window->clickButton("edit");
    EXPECT_EQ(window->CurrentCode, "AB00000001") << "the latest by date";
    window->clickButton("next");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    window->clickButton("first");
    EXPECT_EQ(window->CurrentCode, "AB00000002");
    window->clickButton("next");
    EXPECT_EQ(window->CurrentCode, "AB00000003");
    window->clickButton("first");
    window->clickButton("previous");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    EXPECT_EQ(window->CurrentCode, "AB00000002");
}

TEST_F(InvoiceWindowTest, aPrintedInvoiceChangesOnlyItsVoidFlagAndIsNotDeleted)
{
    // Stored printed ('Y'); the window opens it with only 作廢 open to change.
    addInvoice(db(), { "AB00000001", "100-03-05", "09:00", "1000304", "C01", "", "N", "Y" });
    open();
    window->clickButton("edit");
    EXPECT_FALSE(window->InvoiceEditable);
    EXPECT_TRUE(box("客戶代號")->isReadOnly());
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // On a printed invoice, clicking the number box asks nothing.
    EXPECT_FALSE(messages.texts().contains("確定修改發票號碼?"));
    window->list("作廢")->setCurrentIndex(1);
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(db().scalar("SELECT 作廢 FROM 發票列印作業")->toString(), "Y");
    // Deleting is refused with the message to void instead.
    window->clickButton("del");
    EXPECT_EQ(messages.last().text, "此筆發票已列印, 不可刪除, 請改為作廢!");
    EXPECT_EQ(invoices(), 1);
}

// ---------------------------------------------------------------- a printed invoice

// A printed invoice reached by each way into a record: the clerk's first key goes to 作廢, every
// box but 作廢 takes no key, and F8 stores 作廢 alone with the rest of the screen as it was
// printed. The same ways to an invoice not printed yet start in 建檔日期 with its text selected.
class PrintedInvoiceTest;

// reach brings the window to AB00000001 by one way; printsOnTheWay marks a way that prints the
// invoice itself.
struct PrintedPath {
    const char* name;
    std::function<void(PrintedInvoiceTest&)> reach;
    bool printsOnTheWay = false; // the way there prints the invoice
};

// The using declarations make these members public so the free lambdas in printedPaths can reach
// them.
class PrintedInvoiceTest : public InvoiceWindowTest, public ::testing::WithParamInterface<PrintedPath> {
public:
    using DatabaseTest::db;
    using DatabaseTest::messages;
    using InvoiceWindowTest::box;
    using InvoiceWindowTest::open;
    using InvoiceWindowTest::window;

    // AB00000001 is printed, linked to order 100040001 and stored with remark 舊註; AB00000002 is a
    // later, unprinted invoice, so edit opens it first.
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        addPricedOrder(db(), "100040001", "C01", { "100" });
        // Stored with a period other than its date's, as the save lets the clerk keep it.
        addInvoice(db(), { "AB00000001", "100-03-05", "09:00", "1000102", "C01", "100040001", "N", "Y" });
        addInvoice(db(), { "AB00000002", "100-03-06" });
        db().exec("UPDATE 發票列印作業 SET 備註1 = '舊註' WHERE 發票號碼 = 'AB00000001'");
        // syncOrder links the order, since addInvoice writes rows directly.
        invoices::InvoiceStore(db()).syncOrder("100040001");
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to whatever has focus; processEvents lets queued focus and selection changes
        // happen before the next check.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }
    QString focusName() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    void openInEdit()
    {
        open();
        testing_support::clickToolbar(window.get(), "edit");
        // edit opens the latest record, AB00000002, the starting point for the paging ways.
        ASSERT_EQ(window->CurrentCode, "AB00000002");
    }
    QString stored(const char* column)
    {
        // The column is pasted into the SQL text, so callers pass literal column names only.
        return platform::textOf(db().scalar(QStringLiteral("SELECT %1 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000001'")
                                                .arg(QString::fromUtf8(column)))
                                    .value_or(QVariant()));
    }
    // Everything the record shows but 作廢.
    QStringList screen()
    {
        // Compared before and after the clerk's keys, so any change outside 作廢 shows up.
        QStringList shown = testing_support::boxTexts(window.get());
        shown << window->list("課稅別")->currentText() << QString::number(window->taxIncludedBox()->isChecked())
              << totals();
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 5; ++column)
                shown << cell(row, column);
        return shown;
    }
    // The clerk's keys and clicks on every box of the record, the lists and the lines.
    void typeEverywhere()
    {
        // Each visible box gets a click, typed text, Backspace, Delete and Return; a box that took
        // any of them would change screen() or raise a message.
        for (QLineEdit* b : window->recordPanel()->findChildren<QLineEdit*>()) {
            if (!b->isVisible())
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            b->setFocus();
            testing_support::typeText(b, "7Z訂");
            testing_support::pressKey(b, Qt::Key_Backspace);
            testing_support::pressKey(b, Qt::Key_Delete);
            testing_support::pressKey(b, Qt::Key_Return, QStringLiteral("\r"));
            QCoreApplication::processEvents();
        }
        QComboBox* taxClass = window->list("課稅別");
        taxClass->setFocus();
        // Down on 課稅別 would move to another class, and the click would toggle tax-included, if the
        // record took them.
        press(Qt::Key_Down);
        QTest::mouseClick(window->taxIncludedBox(), Qt::LeftButton);
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        // Types into the name cell of the first line.
        grid->setActiveCell(1, 2);
        testing_support::typeText(grid, "9");
        testing_support::pressEnter(grid);
    }
};

void PrintTo(const PrintedPath& p, std::ostream* os) { *os << p.name; }

const PrintedPath printedPaths[] = {
    { "openedFromItsOrder",
        [](PrintedInvoiceTest& t) {
            // Set before open so the window opens the order's invoice.
            sales::OrderForInvoice = "100040001";
            t.open();
        } },
    { "pageUp",
        [](PrintedInvoiceTest& t) {
            t.openInEdit();
            // Page Up from AB00000002 goes to the earlier AB00000001.
            t.press(Qt::Key_PageUp);
        } },
    { "pageDownFromAnInvoiceNotPrinted",
        [](PrintedInvoiceTest& t) {
            // AB00000003 is dated earliest, so Ctrl+Home goes to it and Page Down then goes to
            // AB00000001, arriving from an unprinted record.
            addInvoice(t.db(), { "AB00000003", "100-03-04" });
            t.openInEdit();
            t.press(Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(t.window->CurrentCode, "AB00000003");
            t.press(Qt::Key_PageDown);
        } },
    { "ctrlHome",
        [](PrintedInvoiceTest& t) {
            t.openInEdit();
            t.press(Qt::Key_Home, Qt::ControlModifier);
        } },
    { "ctrlEnd",
        [](PrintedInvoiceTest& t) {
            // Dating AB00000002 earlier makes AB00000001 the latest, so Ctrl+End from the first
            // record ends on it.
            t.db().exec("UPDATE 發票列印作業 SET 建檔日期 = '100-03-04' WHERE 發票號碼 = 'AB00000002'");
            t.open();
            testing_support::clickToolbar(t.window.get(), "edit");
            t.press(Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(t.window->CurrentCode, "AB00000002");
            t.press(Qt::Key_End, Qt::ControlModifier);
        } },
    { "search",
        [](PrintedInvoiceTest& t) {
            t.openInEdit();
            t.press(Qt::Key_F2);
            platform::ResultGrid* list = t.window->queryPanelControl().grid();
            // Column 9 of the result list holds the invoice number; Return opens the chosen row.
            for (int row = 1; row <= list->rowCount(); ++row)
                if (list->text(row, 9) == "AB00000001")
                    list->setCurrentRow(row);
            list->setFocus();
            t.press(Qt::Key_Return);
        } },
    { "afterASave",
        [](PrintedInvoiceTest& t) {
            t.openInEdit();
            t.press(Qt::Key_PageUp);
            // F8 without a change still saves the printed record and shows it again.
            t.press(Qt::Key_F8);
            ASSERT_EQ(t.messages.last().text, "資料更新完畢!");
        } },
    { "reload",
        [](PrintedInvoiceTest& t) {
            t.openInEdit();
            t.press(Qt::Key_PageUp);
            testing_support::clickToolbar(t.window.get(), "reload");
        } },
    { "printedFromThePrintPanel",
        [](PrintedInvoiceTest& t) {
            // Made unprinted so that printing from the panel is what marks it printed; the fake
            // preview reports Printed.
            t.db().exec("UPDATE 發票列印作業 SET 列印 = 'N' WHERE 發票號碼 = 'AB00000001'");
            testing_support::FakePreview preview;
            preview.answer = PreviewResult::Printed;
            t.openInEdit();
            t.press(Qt::Key_PageUp);
            // Typed and not saved: the printer got the stored remark.
            QLineEdit* remark = t.box("備註1");
            remark->setFocus();
            QCoreApplication::processEvents(); // entering a box selects its text
            t.press(Qt::Key_End);
            testing_support::typeText(remark, "新");
            ASSERT_EQ(remark->text(), "舊註新");
            // F4 opens the print panel; its box texts are kept to compare after the preview.
            t.press(Qt::Key_F4);
            const QStringList range = t.window->printPanelControl().texts();
            t.window->findChild<QPushButton*>("ssc預覽列印")->click();
            ASSERT_EQ(preview.shown.size(), 1u);
            ASSERT_EQ(t.stored("列印"), "Y");
            ASSERT_EQ(t.window->printPanelControl().texts(), range) << "the print panel keeps its boxes";
            // Back to the record, which must show the stored remark rather than the typed 新.
            t.window->findChild<QPushButton*>("ssc回前畫面_列印")->click();
        },
        true },
};

TEST_P(PrintedInvoiceTest, everyBoxButTheVoidFlagTakesNoKeyAndF8StoresTheVoidFlagAlone)
{
    GetParam().reach(*this);
    ASSERT_EQ(window->CurrentCode, "AB00000001");
    ASSERT_EQ(window->CurrentMode, "修改");
    EXPECT_FALSE(window->InvoiceEditable);
    EXPECT_EQ(box("備註1")->text(), "舊註") << "what is stored and was printed";
    EXPECT_EQ(box("訂單單號")->text(), "100040001");
    EXPECT_EQ(totals(), "100/0/100");
    QComboBox* voided = window->list("作廢");
    // The first key must go to 作廢, drawn with the focus, while no box shows selected text.
    ASSERT_EQ(QApplication::focusWidget(), voided) << "the focus is on " << focusName().toStdString();
    QStyleOptionComboBox drawn;
    drawn.initFrom(voided);
    EXPECT_TRUE(drawn.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange))
        << "作廢 is drawn with the focus";
    QCoreApplication::processEvents();
    for (QLineEdit* b : window->recordPanel()->findChildren<QLineEdit*>())
        EXPECT_FALSE(b->hasSelectedText()) << b->objectName().toStdString() << " looks as if the clerk were in it";
    press(Qt::Key_Down);
    EXPECT_EQ(voided->currentText(), "Y") << "the clerk's first key";
    press(Qt::Key_Up);
    ASSERT_EQ(voided->currentText(), "N");
    messages.shown.clear();

    // Taken with 作廢 back at N and messages cleared, so typeEverywhere must change nothing and say
    // nothing.
    const QStringList before = screen();
    typeEverywhere();
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();

    voided->setFocus();
    press(Qt::Key_Down);
    ASSERT_EQ(voided->currentText(), "Y");
    press(Qt::Key_F8);
    // The stored period 1000102 differs from the date's, so F8 first asks about that, then
    // confirms and stores. Period, remark and order stay as they were, and the now void invoice
    // unlinks its order.
    EXPECT_EQ(
        messages.texts(), QStringList({ "建檔日期與發票月份不符,是否繼續?", "確定更新此筆資料?", "資料更新完畢!" }));
    EXPECT_EQ(stored("作廢"), "Y");
    EXPECT_EQ(stored("發票月份"), "1000102");
    EXPECT_EQ(stored("備註1"), "舊註");
    EXPECT_EQ(stored("訂單單號"), "100040001");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "") << "a void invoice leaves its order";
    EXPECT_EQ(screen(), before) << "the screen shows what is stored";
    EXPECT_EQ(voided->currentText(), "Y");
}

TEST_P(PrintedInvoiceTest, anInvoiceNotPrintedStartsInItsDateWithTheDateSelected)
{
    // A way that prints the invoice cannot reach it unprinted.
    if (GetParam().printsOnTheWay)
        GTEST_SKIP() << "this way prints the invoice";
    // Unprinted, the same ways open the record editable, with the focus in 建檔日期 and its text
    // selected, so the first key replaces the date.
    db().exec("UPDATE 發票列印作業 SET 列印 = 'N' WHERE 發票號碼 = 'AB00000001'");
    GetParam().reach(*this);
    ASSERT_EQ(window->CurrentCode, "AB00000001");
    ASSERT_TRUE(window->InvoiceEditable);
    QLineEdit* date = box("建檔日期");
    ASSERT_EQ(QApplication::focusWidget(), date) << "the focus is on " << focusName().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(date->selectedText(), date->text());
    press(Qt::Key_1);
    EXPECT_EQ(date->text(), "1") << "the clerk's first key types over the whole date";
}

INSTANTIATE_TEST_SUITE_P(Paths, PrintedInvoiceTest, ::testing::ValuesIn(printedPaths), CaseName());

TEST_F(InvoiceWindowTest, anInvoicePrintedElsewhereMeanwhileTakesNoEditAndSaysSo)
{
    addInvoice(db(), { "AB00000001" });
    open();
    window->clickButton("edit");
    ASSERT_TRUE(window->InvoiceEditable);
    QLineEdit* remark = box("備註1");
    remark->setFocus();
    testing_support::typeText(remark, "新");
    // A second connection marks the invoice printed after the edit began.
    platform::Db(databasePath()).exec("UPDATE 發票列印作業 SET 列印 = 'Y'");
    messages.shown.clear();

    // F8 meets the printed flag stored meanwhile: the save is refused under 更新錯誤 and the typed
    // remark is not stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, "此筆發票已列印, 只可修改作廢!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_FALSE(messages.texts().contains("資料更新完畢!"));
    EXPECT_EQ(db().scalar("SELECT ifnull(備註1, '') FROM 發票列印作業")->toString(), "");
}

TEST_F(InvoiceWindowTest, theNumberQuestionComesOnceAndDeleteEndsOnTheLatest)
{
    addInvoice(db(), { "AB00000001" });
    addInvoice(db(), { "AB00000002", "100-03-06" });
    open();
    window->clickButton("edit");
    messages.answers = { MsgAnswer::Yes };
    // Two clicks on the number box ask once; answered Yes, the box stays editable.
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts().count("確定修改發票號碼?"), 1);
    EXPECT_FALSE(window->keyBox()->isReadOnly());

    messages.shown.clear();
    // Deleting AB00000002 ends on AB00000001, the latest left; the next del ends on the message
    // for a table with no records.
    window->clickButton("del");
    EXPECT_EQ(messages.texts(), QStringList({ "確定要刪除此筆資料?", "資料刪除完畢!" }));
    EXPECT_EQ(window->CurrentCode, "AB00000001");
    window->clickButton("del");
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
}

TEST_F(InvoiceWindowTest, anOrderStartsAnInvoiceAndLaterShowsIt)
{
    addPricedOrder(db(), "100040001", "C01", { "1200", "800" });
    // sales::OrderForInvoice hands the order to the window, which clears it on open.
    sales::OrderForInvoice = "100040001";
    open();
    EXPECT_TRUE(sales::OrderForInvoice.isEmpty());
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("訂單單號")->text(), "100040001");
    EXPECT_EQ(label("lbl客戶簡稱"), "大華");
    // The order's two priced lines become invoice lines totalling 2000, with tax 100 at five
    // percent rather than C01's ten.
    EXPECT_EQ(window->LineCount, 2);
    EXPECT_EQ(cell(2, 2), "第2項");
    EXPECT_EQ(totals(), "2000/100/2100") << "5 %, not the customer's 10";
    messages.answers = { MsgAnswer::Ok, MsgAnswer::No };
    window->clickButton("save");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001");
    window.reset();

    // Reopened from the same order, the window shows its invoice in edit mode.
    sales::OrderForInvoice = "100040001";
    open();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "AB00000001");
}

TEST_F(InvoiceWindowTest, anInvoiceAnotherPcIssuedForTheOrderMeanwhileStopsTheSaveAndKeepsTheWindow)
{
    addPricedOrder(db(), "100040001", "C01", { "1200", "800" });
    sales::OrderForInvoice = "100040001";
    open();
    ASSERT_EQ(window->CurrentMode, "新增");
    {
        // A second connection issues AB00000002 for the same order while the window is still in
        // add mode.
        platform::Db other(databasePath());
        invoices::InvoiceHeader h;
        h.number = "AB00000002";
        h.date = "100-04-13";
        h.time = "10:00";
        h.period = "1000304";
        h.customer = "C01";
        h.taxId = "12345678";
        h.taxClass = invoices::Taxable;
        h.order = "100040001";
        invoices::InvoiceStore(other).save({}, h, { { "", "燙金", "1", "2000", "2000" } });
    }
    // The window's save is refused with 此訂單已開立發票! and keeps its number, order, lines and totals;
    // only the other invoice is stored and linked.
    window->clickButton("save");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, "此訂單已開立發票!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(window->keyBox()->text(), "AB00000001");
    EXPECT_EQ(box("訂單單號")->text(), "100040001");
    EXPECT_EQ(window->LineCount, 2);
    EXPECT_EQ(cell(2, 2), "第2項");
    EXPECT_EQ(totals(), "2000/100/2100");
    EXPECT_EQ(invoices(), 1) << "only the other PC's invoice";
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000002");
}

TEST_F(InvoiceWindowTest, theQueryStartsFreshAndFiltersSortsAndBindsItsText)
{
    // Totals of 300 and 100 drive the sort; AB00000002 is voided, AB00000003 falls before the
    // default date range, and AB00000004 has a customer not on file.
    addInvoice(db(), { "AB00000001", "100-04-01", "09:00", "1000304", "C01", "", "N", "N", 300 });
    addInvoice(db(), { "AB00000002", "100-04-02", "09:00", "1000304", "C02", "", "Y", "N", 100 });
    addInvoice(db(), { "AB00000003", "100-01-02", "09:00", "1000304", "C01", "", "N", "N", 100 });
    addInvoice(db(), { "AB00000004", "100-04-03", "09:00", "1000304", "GONE", "", "N", "N", 100 });
    open();
    window->clickButton("search");
    core::QueryPanel& q = window->queryPanelControl();
    // The query opens on criterion 0 with a proposed date range in boxes 2 and 3.
    EXPECT_EQ(q.chosenCriterion(), 0);
    EXPECT_EQ(q.box(2)->text(), "100-02-01");
    EXPECT_EQ(q.box(3)->text(), "100-04-30");
    auto listed = [&q] {
        QStringList numbers;
        for (int r = 1; r <= q.grid()->rowCount(); ++r)
            numbers << q.grid()->text(r, 9);
        return numbers.join(' ');
    };
    EXPECT_EQ(listed(), "AB00000002 AB00000001") << "newest first, within the dates, customers on file";
    EXPECT_EQ(q.grid()->text(1, 5), "Y");

    // Criterion 3 proposes the period in box 0 and hides the date boxes; it lists the three
    // invoices of customers on file.
    q.ChooseCriterion(3);
    EXPECT_EQ(q.box(0)->text(), "1000304");
    EXPECT_FALSE(q.box(2)->isVisibleTo(window.get()));
    q.RunMasterQuery();
    EXPECT_EQ(listed(), "AB00000002 AB00000001 AB00000003");
    // Sort 3 orders by total ascending, ties by number descending: AB00000003 and AB00000002 at
    // 100, then AB00000001 at 300.
    q.chooseSort(3);
    EXPECT_EQ(listed(), "AB00000003 AB00000002 AB00000001") << "total ascending, ties by number descending";
    // chk作廢 keeps the voided invoice alone.
    q.setChecked("chk作廢", true);
    EXPECT_EQ(listed(), "AB00000002");
    q.setChecked("chk作廢", false);

    // A quote and a percent sign are taken as plain text: they match nothing and raise no message.
    for (const char* text : { "'", "%" }) {
        q.ChooseCriterion(1);
        q.box(0)->setText(text);
        q.RunMasterQuery();
        EXPECT_EQ(q.grid()->rowCount(), 0) << text;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InvoiceWindowTest, thePrintPanelProposesTheCurrentNumberToTheEnd)
{
    addInvoice(db(), { "AB00000001" });
    open();
    window->clickButton("edit");
    window->clickButton("print");
    core::PrintPanel& p = window->printPanelControl();
    // The print range runs from the current number to zzzzzzzzzz, both boxes read-only, and reload
    // is disabled while the panel is open.
    EXPECT_EQ(p.box(0)->text(), "AB00000001");
    EXPECT_EQ(p.box(1)->text(), "zzzzzzzzzz");
    EXPECT_TRUE(p.box(0)->isReadOnly());
    EXPECT_TRUE(p.box(1)->isReadOnly());
    EXPECT_NE(window->button("設定"), nullptr);
    EXPECT_FALSE(window->button("reload")->isEnabled());
}

} // namespace
