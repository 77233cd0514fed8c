/*
 * Drives the purchase order window end to end against a test database: each test opens frm採購作業系統
 * over fixture rows, types into its boxes and sheet grid as a clerk would, presses its buttons and
 * keys, and checks boxes, labels, message boxes, stored rows and material stock. Picker and dialog
 * windows are registered by unit name as StandIn objects, whose callbacks record what they were
 * handed and write answers into the shared globals the window reads back. Answers to questions are
 * queued in messages.answers before each action that asks, and the clock is fixed so default dates
 * and payment months are known.
 */
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "purchasing/PurchaseStore.h"
#include "purchasing/PurchaseTestData.h"
#include "purchasing/frm採購作業系統.h"
#include "stock/frm物料輔助視窗.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using platform::MsgAnswer;
using purchasing::PurchaseStore;
using testing_support::purchaseHeader;
using testing_support::purchaseLine;
using testing_support::purchaseRows;
using testing_support::StandIn;
using testing_support::stockOfMaterial;

namespace {

// Registers a factory under the unit name that returns a StandIn holding the callback; the
// callbacks below record what they see into fixture fields or shared globals.
void registerStandIn(const QString& unit, std::function<void()> answer)
{
    platform::registerWindow(unit, [answer] { return new StandIn(answer); });
}

// Shared fixture: the clock is fixed at 26 April 2011, vendor V001 (甲廠) has rate 5 and closing day
// 25, M0001 costs 100 with stock 0, and M0002 costs 5 with stock 3.
class PurchaseWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::setFixedNow(QDateTime(QDate(2011, 4, 26), QTime(10, 0)));
        testing_support::addPurchaseVendor(db(), "V001", "甲廠");
        testing_support::addPurchaseEmployee(db(), "E01", "王小明");
        testing_support::addPurchaseMaterial(db(), "M0001", "金箔", "100", "0");
        testing_support::addPurchaseMaterial(db(), "M0002", "銀箔", "5", "3");
        // The vendor picker counts its openings and keeps the search text it was given.
        registerStandIn("frm廠商輔助視窗", [this] {
            ++vendorPickerOpened;
            vendorPickedWith = lookups::PickSearchText;
        });
        // The material picker counts its openings and keeps the vendor it was filtered by.
        registerStandIn("frm物料輔助視窗", [this] {
            ++materialPickerOpened;
            materialPickerVendor = stock::MaterialPickerVendor;
        });
        // The phrase picker answers with a code and the unit 公斤 through mod一般::PickResult.
        registerStandIn("frm片語輔助視窗", [] {
            mod一般::PickResult[0] = "01-001";
            mod一般::PickResult[1] = "公斤";
        });
    }
    void TearDown() override
    {
        // The window goes first, before the base teardown.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm採購作業系統>();
        window->show();
        // A failed ASSERT here returns only from open, so a test calling it goes on running after
        // a window that never became active.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    QString text(const char* column) { return box(column)->text(); }
    QString label(const char* name) { return window->labelText(QString::fromUtf8(name)); }
    // Rows are numbered from 1 for the first order line, as every test here uses them.
    QString cell(int row, const char* heading)
    {
        return window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
    }
    // Enter ends the edit, which is when the column's rules and lookups run.
    void typeCell(int row, const char* heading, const QString& typed)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, window->column(QString::fromUtf8(heading)));
        testing_support::typeText(grid, typed);
        testing_support::pressEnter(grid);
    }
    // Types into the vendor or purchaser box one character at a time and presses Enter.
    void enterBox(const char* column, const QString& typed)
    {
        QLineEdit* b = box(column);
        b->setFocus();
        // Selecting first lets the typed text replace what the box already holds.
        b->selectAll();
        testing_support::typeText(b, typed);
        QTest::keyClick(b, Qt::Key_Return);
    }
    QString stored(const QString& number, const QString& column)
    {
        auto v = db().scalar("SELECT " + column + " FROM 採購資料 WHERE 採購單號 = ?", { number });
        return v ? v->toString() : QStringLiteral("<none>");
    }
    // The order: 甲廠, 王小明, M0001 × 10 at 100 and M0002 × 2 at 5.
    void enterOrder()
    {
        box("採購日期")->setText("1000426");
        // A short name typed into the vendor box resolves to code V001.
        enterBox("廠商代號", "甲廠");
        enterBox("員工代號", "E01");
        typeCell(1, "物料代號", "M0001");
        typeCell(1, "數量", "10");
        typeCell(2, "物料代號", "M0002");
        typeCell(2, "數量", "2");
    }
    std::unique_ptr<frm採購作業系統> window;
    int vendorPickerOpened = 0;
    QString vendorPickedWith;
    int materialPickerOpened = 0;
    QString materialPickerVendor;
};

// ---------------------------------------------------------------- the whole order

TEST_F(PurchaseWindowTest, aNewOrderIsNumberedRaisesStockAndOpensTheVendorsMonth)
{
    open();
    // A new window starts in add mode, dated from the fixed clock, with no number yet.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(text("採購日期"), "1000426");
    EXPECT_TRUE(text("採購單號").isEmpty());
    // Copy stays off until an order is saved or shown.
    EXPECT_FALSE(window->toolbar2Button("複製")->isEnabled());
    enterOrder();
    EXPECT_EQ(text("廠商代號"), "V001");
    EXPECT_EQ(label("lbl廠商簡稱"), "甲廠");
    EXPECT_EQ(text("付款年月"), "10005") << "the 26th is past closing day 25";
    EXPECT_EQ(label("lbl員工姓名"), "王小明");
    EXPECT_EQ(cell(1, "物料名稱"), "金箔");
    EXPECT_EQ(cell(1, "單位"), "張");
    EXPECT_EQ(cell(1, "單價"), "100");
    EXPECT_EQ(cell(1, "小計"), "1000");
    EXPECT_EQ(cell(2, "小計"), "10");
    // 1000 + 10 = 1010; 5% of 1010 is 50.5, shown as 51; 1010 + 51 = 1061.
    EXPECT_EQ(label("lbl合計"), "1010");
    EXPECT_EQ(label("lbl稅額"), "51");
    EXPECT_EQ(label("lbl總計"), "1061");

    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(window->CurrentMode, "修改");
    // The first order stored gets 100040001, and the window switches to edit mode on it.
    EXPECT_EQ(window->CurrentCode, "100040001");
    EXPECT_EQ(text("採購單號"), "100040001");
    EXPECT_EQ(purchaseRows(db(), "SELECT 序, 物料代號, 數量, 單價, 小計 FROM 採購明細 ORDER BY 序"),
        QStringList({ "1|M0001|10|100|1000", "2|M0002|2|5|10" }));
    // Saving raises stock by the quantities: 0 + 10 and 3 + 2.
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "10");
    EXPECT_EQ(stockOfMaterial(db(), "M0002"), "5");
    // Saving also opens a vendor account row for the payment month, with nothing paid.
    EXPECT_EQ(purchaseRows(db(), "SELECT 廠商代號, 付款年月, 已付金額 FROM 廠商帳款"), QStringList({ "V001|10005|0" }));
    EXPECT_EQ(stored("100040001", "業務員名稱"), "王小明");
    EXPECT_EQ(stored("100040001", "總計"), "1061");
    EXPECT_TRUE(window->toolbar2Button("複製")->isEnabled());

    // 10 → 4 lowers the stock by 6.
    typeCell(1, "數量", "4");
    // The update asks a question first; Yes is queued so it goes ahead.
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "4");
    messages.answers = { MsgAnswer::Yes };
    // Deleting the only order leaves the table empty and takes the quantities back off the stock.
    window->clickButton("del");
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "0");
    EXPECT_EQ(stockOfMaterial(db(), "M0002"), "3");
}

// ---------------------------------------------------------------- header

struct MonthCase {
    // One closing-day case: the vendor's closing day, the order date typed, and the payment month
    // expected.
    const char* name;
    const char* closingDay;
    const char* date;
    const char* month;
};
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

class PurchaseMonthTest : public PurchaseWindowTest, public testing::WithParamInterface<MonthCase> { };

TEST_P(PurchaseMonthTest, theVendorsClosingDayGivesThePaymentMonth)
{
    const MonthCase& c = GetParam();
    // No WHERE clause is needed since V001 is the only vendor.
    db().exec("UPDATE 廠商資料 SET 結帳日 = ?", { QString::fromUtf8(c.closingDay) });
    open();
    box("採購日期")->setText(QString::fromUtf8(c.date));
    // The month is set when the vendor is entered, after the date.
    enterBox("廠商代號", "V001");
    EXPECT_EQ(text("付款年月"), QString::fromUtf8(c.month));
    // A later date change leaves the month.
    box("採購日期")->setText("1000101");
    EXPECT_EQ(text("付款年月"), QString::fromUtf8(c.month));
}

// On the 25th with closing day 25 the month stays 10004, on the 26th it moves to 10005, 0991226
// rolls over into 10001, and closing day 0 keeps 30 April in 10004.
INSTANTIATE_TEST_SUITE_P(ClosingDays, PurchaseMonthTest,
    testing::Values(MonthCase { "OnTheClosingDay", "25", "1000425", "10004" },
        MonthCase { "DayAfter", "25", "1000426", "10005" }, MonthCase { "DecemberRollsOver", "25", "0991226", "10001" },
        MonthCase { "ClosingDayZero", "0", "1000430", "10004" }),
    CaseName());

TEST_F(PurchaseWindowTest, aPickerClosedAfterEnterEmptiesTheVendorAfterTheButtonNothing)
{
    open();
    enterBox("廠商代號", "V001");
    // Focus leaves the vendor box first, so PickVendor runs as it would from the button.
    box("員工代號")->setFocus();
    window->PickVendor();
    EXPECT_EQ(vendorPickerOpened, 1);
    EXPECT_EQ(text("廠商代號"), "V001");
    EXPECT_EQ(label("lbl廠商簡稱"), "甲廠");
    // The tax rate comes from the vendor row, 5 for V001.
    EXPECT_EQ(window->CurrentTaxRate, platform::Money(5));

    // The quote is taken as plain text, and the search text reaches the picker as typed.
    enterBox("廠商代號", "X'Y");
    EXPECT_EQ(vendorPickerOpened, 2) << "a quote matches nothing and opens the picker";
    EXPECT_EQ(vendorPickedWith, "X'Y");
    EXPECT_TRUE(text("廠商代號").isEmpty());
    EXPECT_TRUE(label("lbl廠商簡稱").isEmpty());
    // Clearing the vendor also resets the tax rate to an empty Money.
    EXPECT_EQ(window->CurrentTaxRate, platform::Money());
    EXPECT_EQ(text("付款年月"), "10004");
    EXPECT_EQ(messages.shown.size(), 0u) << "no error box";

    // A purchaser typed but never taken is not stored; a departed one is found.
    testing_support::addPurchaseEmployee(db(), "E02", "陳離職", "1000101");
    // A lookup by name finds E02 even though it has a leave date.
    enterBox("員工代號", "陳離職");
    EXPECT_EQ(text("員工代號"), "E02");
}

// ---------------------------------------------------------------- lines

struct GridCase {
    // One column edit: the cell typed into, the text typed, and what the cell, the message box and
    // row 1's subtotal show afterwards.
    const char* name;
    int row;
    const char* heading;
    const char* typed;
    const char* cell; // what the cell holds afterwards
    const char* message; // empty: none
    const char* subtotal; // of row 1; empty: not checked
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class PurchaseGridTest : public PurchaseWindowTest, public testing::WithParamInterface<GridCase> { };

TEST_P(PurchaseGridTest, anEditEndsAsItsColumnRules)
{
    const GridCase& c = GetParam();
    open();
    // The base line: 2.5 × 10.333 = 25.8325, shown as a subtotal of 26.
    typeCell(1, "數量", "2.5");
    typeCell(1, "單價", "10.333");
    // Messages from the base line are dropped so only the edit under test is checked.
    messages.shown.clear();
    const QString typed = QString::fromUtf8(c.typed);
    if (QString::fromUtf8(c.heading) == u"數量" && typed == u"abc") {
        // Letters cannot be typed here: an entry holding them reads as 0.
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(c.row, window->column("數量"));
        // Typing "1" opens the cell editor, whose text is then replaced with letters.
        testing_support::typeText(grid, "1");
        testing_support::openEditor(grid)->setText(typed);
        testing_support::pressEnter(grid);
    } else {
        typeCell(c.row, c.heading, typed);
    }
    EXPECT_EQ(cell(c.row, c.heading), QString::fromUtf8(c.cell));
    // An empty message string means no message box may appear.
    if (*c.message) {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
    } else {
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(",").toStdString();
    }
    if (*c.subtotal) {
        EXPECT_EQ(cell(1, "小計"), QString::fromUtf8(c.subtotal));
    }
}

// Against price 10.333: 3.1 gives 32.0323, shown as 32; price 7.123 with quantity 2.5 gives
// 17.8075, shown as 18; letters read as 0 and give 0; a typed name finds M0002 and leaves row 1's
// subtotal at 26; and a row under the blank row 2 is refused.
INSTANTIATE_TEST_SUITE_P(Columns, PurchaseGridTest,
    testing::Values(GridCase { "ProductRoundsHalfAway", 1, "數量", "2.5", "2.5", "", "26" },
        GridCase { "QuantityDropsTrailingZero", 1, "數量", "3.10", "3.1", "", "32" },
        GridCase { "PriceToThreePlaces", 1, "單價", "7.12345", "7.123", "", "18" },
        GridCase { "TextReadsAsZero", 1, "數量", "abc", "0", "", "0" },
        GridCase { "LongNameCut", 1, "物料名稱", "金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金",
            "金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金金",
            "最多只可輸入100個字!", "" },
        GridCase { "LongUnitCut", 1, "單位", "公斤重", "公斤", "最多只可輸入4個字!", "" },
        GridCase { "LongCodeCutAndNotLookedUp", 1, "物料代號", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO",
            "最多只可輸入15個字!", "" },
        GridCase { "NameAsCodeFillsTheRow", 1, "物料代號", "銀箔", "M0002", "", "26" },
        GridCase { "RowBelowABlankRow", 3, "物料名稱", "X", "", "前一列資料尚未輸入!", "" }),
    CaseName());

TEST_F(PurchaseWindowTest, aLineKeyedWithEnterAndTabStoresWhatWasTypedAndNoBlankLine)
{
    open();
    box("採購日期")->setText("1000426");
    enterBox("廠商代號", "V001");
    enterBox("員工代號", "E01");
    platform::SheetGrid* grid = window->sheet();
    auto keys = [grid](const QString& typed) {
        if (!typed.isEmpty())
            testing_support::typeText(grid, typed);
        testing_support::pressEnter(grid);
    };
    box("付款年月")->setFocus();
    // Enter in the payment month box moves focus into the grid.
    QTest::keyClick(box("付款年月"), Qt::Key_Return);
    ASSERT_TRUE(grid->hasFocus());
    keys("M0001"); // the material fills the line; Enter moves on to 物料名稱
    keys(""); // and on to 數量
    keys("10");
    keys(""); // over 單位
    ASSERT_EQ(grid->activeColumn(), window->column("單價"));
    keys("1234.5"); // over the material's cost of 100
    EXPECT_EQ(cell(1, "物料代號"), "M0001");
    EXPECT_EQ(cell(1, "數量"), "10");
    EXPECT_EQ(cell(1, "單價"), "1234.5");
    // 10 × 1234.5 = 12345.
    EXPECT_EQ(cell(1, "小計"), "12345");
    EXPECT_EQ(materialPickerOpened, 0);
    // Into 小計, typed over, and Tab past the last column onto the next row.
    testing_support::typeText(grid, "12340");
    testing_support::pressKey(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeColumn(), 1);
    EXPECT_FALSE(grid->isEditing());
    // The subtotal typed over, 12340, becomes the sum; its 5% tax is 617 and the total is 12957.
    EXPECT_EQ(label("lbl合計"), "12340");
    EXPECT_EQ(label("lbl稅額"), "617");
    EXPECT_EQ(label("lbl總計"), "12957");

    // F8 on the window saves, as the stored rows below show.
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!")) << messages.texts().join(",").toStdString();
    // One line only: the row Tab moved onto is not stored.
    EXPECT_EQ(purchaseRows(db(), "SELECT 序, 物料代號, 數量, 單價, 小計 FROM 採購明細 ORDER BY 序"),
        QStringList({ "1|M0001|10|1234.5|12340" }));
    EXPECT_EQ(stored("100040001", "總計"), "12957");
    // The code matched a material, so no picker was opened at any point.
    EXPECT_EQ(materialPickerOpened, 0);
}

TEST_F(PurchaseWindowTest, pickersInTheLinesGetTheVendorAndF9InQuantityDoesNothing)
{
    open();
    enterBox("廠商代號", "V001");
    // An unknown code opens the material picker, filtered by the vendor's short name.
    typeCell(1, "物料代號", "NOSUCH");
    EXPECT_EQ(materialPickerOpened, 1);
    EXPECT_EQ(materialPickerVendor, "甲廠");
    // The shared vendor filter is empty again once the picker has closed.
    EXPECT_TRUE(stock::MaterialPickerVendor.isEmpty());
    EXPECT_EQ(cell(1, "物料代號"), "NOSUCH") << "a closed picker keeps the typed text";
    window->sheet()->setActiveCell(1, window->column("數量"));
    // F9 in the quantity column opens no picker, so the count stays 1.
    testing_support::pressKey(window->sheet(), Qt::Key_F9);
    EXPECT_EQ(materialPickerOpened, 1);
    window->sheet()->setActiveCell(1, window->column("單位"));
    // F9 in the unit column opens the phrase picker; its unit fills the cell and the cursor moves
    // on to price.
    testing_support::pressKey(window->sheet(), Qt::Key_F9);
    EXPECT_EQ(cell(1, "單位"), "公斤");
    EXPECT_EQ(window->sheet()->activeColumn(), window->column("單價"));
}

// ---------------------------------------------------------------- save and delete

TEST_F(PurchaseWindowTest, theChecksComeInOrderAndAnExistingNumberStoresNothing)
{
    // A stored order 100040001 is already there for the duplicate check at the end.
    PurchaseStore(db()).add(purchaseHeader("100040001"), { purchaseLine("M0001", "1") });
    open();
    // Each step fills in a little more and expects the next check to fail, so the checks must run
    // in this order.
    const std::vector<std::pair<std::function<void()>, const char*>> steps = {
        { [] {}, "「廠商」、「採購日期」欄位不可為空白!" },
        { [this] { enterBox("廠商代號", "V001"); box("採購日期")->setText("1000231"); }, "「採購日期」輸入錯誤!" },
        { [this] { box("採購日期")->setText("100426"); box("交貨日期")->setText("1001301"); }, "「交貨日期」輸入錯誤!" },
        { [this] { box("交貨日期")->clear(); box("付款年月")->setText("10013"); }, "「付款年月」輸入錯誤!" },
    };
    for (const auto& [prepare, message] : steps) {
        prepare();
        window->clickButton("save");
        EXPECT_EQ(messages.last().text, QString::fromUtf8(message));
    }
    EXPECT_EQ(text("採購日期"), "0100426") << "a six-digit date is padded";
    box("付款年月")->setText("10005");
    // The number typed clashes with the stored order.
    box("採購單號")->setText("100040001");
    typeCell(1, "物料代號", "M0002");
    typeCell(1, "數量", "9");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "採購單號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    // Nothing was stored: M0002 keeps its stock of 3 and the window stays in add mode.
    EXPECT_EQ(stockOfMaterial(db(), "M0002"), "3");
    EXPECT_EQ(window->CurrentMode, "新增");
}

TEST_F(PurchaseWindowTest, renumberingShowsTheSmallestAndADuplicateLeavesTheDeleteOnTheShownOrder)
{
    // Three orders with quantities 1, 2 and 4 raise M0001 to 7.
    PurchaseStore(db()).add(purchaseHeader("100040001"), { purchaseLine("M0001", "1") });
    PurchaseStore(db()).add(purchaseHeader("100040005"), { purchaseLine("M0001", "2") });
    PurchaseStore(db()).add(purchaseHeader("100040009"), { purchaseLine("M0001", "4") });
    open();
    window->clickButton("edit");
    // Edit shows the last order, 100040009.
    EXPECT_EQ(window->CurrentCode, "100040009");
    messages.answers = { MsgAnswer::Yes };
    // Clicking the number box asks whether to renumber; Yes is queued for it.
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents(); // the question comes after the press
    box("採購單號")->setText("100040005");
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "採購單號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    // The failed renumber moves no stock: 1 + 2 + 4 is still 7.
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "7");
    messages.answers = { MsgAnswer::Yes };
    // Delete removes the order on screen, 100040009, taking 4 off: 7 − 4 = 3.
    window->clickButton("del");
    EXPECT_EQ(purchaseRows(db(), "SELECT 採購單號 FROM 採購資料 ORDER BY 1"), QStringList({ "100040001", "100040005" }));
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "3");

    messages.answers = { MsgAnswer::Yes };
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents(); // the question comes after the press
    // The order shown after the delete is 100040005 (see the rows below), renumbered to 100040007.
    box("採購單號")->setText("100040007");
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(window->CurrentCode, "100040001") << "the smallest number is shown";
    EXPECT_EQ(purchaseRows(db(), "SELECT 採購單號, 數量 FROM 採購明細 ORDER BY 1"),
        QStringList({ "100040001|1", "100040007|2" }));
    // Renumbering changes no quantities, so the stock stays 3.
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "3");
}

TEST_F(PurchaseWindowTest, aFailedDisplayKeepsSaveDeleteAndCopyOff)
{
    PurchaseStore(db()).add(purchaseHeader("100040001"), { purchaseLine("M0001", "1") });
    open();
    // With the vendor rows gone the order can no longer be shown.
    db().exec("DELETE FROM 廠商資料");
    window->clickButton("edit");
    EXPECT_EQ(messages.last().text, "依採購單號顯示資料發生錯誤!");
    EXPECT_FALSE(window->button("save")->isEnabled());
    EXPECT_FALSE(window->button("del")->isEnabled());
    EXPECT_FALSE(window->toolbar2Button("複製")->isEnabled());
}

// ---------------------------------------------------------------- copy and quick find

TEST_F(PurchaseWindowTest, aCopyIsDatedByTheDialogAndQuickFindOpensOrSaysNotFound)
{
    auto h = purchaseHeader("100040001");
    h.deliveryDate = "1000430";
    h.invoice = "AB12345678";
    PurchaseStore(db()).add(h, { purchaseLine("M0001", "10", "100") });
    QString proposed;
    registerStandIn("frm複製資料", [&] {
        proposed = lookups::DialogNumber;
        EXPECT_EQ(lookups::CopyKind, "採購");
        lookups::CopyConfirmed = true;
        lookups::DialogNumber = "100040020";
        lookups::DialogDate = "1000527";
    });
    open();
    window->clickButton("edit");
    window->toolbar2Button("複製")->trigger();
    // The proposed number is the next one after 100040001.
    EXPECT_EQ(proposed, "100040002");
    EXPECT_EQ(messages.last().text, "資料複製完畢!");
    EXPECT_EQ(messages.last().title, "資料更新");
    EXPECT_EQ(window->CurrentCode, "100040020");
    // Delivery date and invoice are left blank on the copy; the source keeps its invoice.
    EXPECT_EQ(stored("100040020", "交貨日期"), "");
    EXPECT_EQ(stored("100040020", "發票號碼"), "");
    EXPECT_EQ(stored("100040020", "採購日期"), "1000527");
    // 27 May is past closing day 25, so the copy pays in 10006.
    EXPECT_EQ(stored("100040020", "付款年月"), "10006");
    EXPECT_EQ(stored("100040001", "發票號碼"), "AB12345678");
    // The copy's 10 units come on top of the source's 10.
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "20");
    // Each payment month has its own vendor account row.
    EXPECT_EQ(purchaseRows(db(), "SELECT 付款年月 FROM 廠商帳款 ORDER BY 1"), QStringList({ "10005", "10006" }));

    registerStandIn("frm速查", [] { lookups::DialogNumber = "100049998"; });
    window->toolbar2Button("速查")->trigger();
    // An unknown number leaves the shown order as it was.
    EXPECT_EQ(messages.last().text, "找不到採購單號「100049998」!");
    EXPECT_EQ(window->CurrentCode, "100040020");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last dialog is gone
    registerStandIn("frm速查", [] { lookups::DialogNumber = "100040001"; });
    window->toolbar2Button("速查")->trigger();
    EXPECT_EQ(window->CurrentCode, "100040001");
    EXPECT_EQ(text("發票號碼"), "AB12345678");
}

// ---------------------------------------------------------------- search and print

TEST_F(PurchaseWindowTest, theSearchProposesTheDatesAndKeepsTheRowWithinTheList)
{
    // With the clock at 13 April, the search proposes the range 1000201 to 1000430.
    platform::setFixedNow(QDateTime(QDate(2011, 4, 13), QTime(10, 0)));
    for (int i = 1; i <= 9; ++i)
        PurchaseStore(db()).add(purchaseHeader(QStringLiteral("10004000%1").arg(i), "V001", "1000410"),
            { purchaseLine("M0001", "1") });
    open();
    window->clickButton("search");
    core::QueryPanel* panel = window->searchPanel();
    EXPECT_EQ(panel->dateBox(0)->text(), "1000201");
    EXPECT_EQ(panel->dateBox(1)->text(), "1000430");
    EXPECT_EQ(panel->grid()->rowCount(), 9);
    // The last of nine rows is selected, then every order above 100040005 is deleted and the query
    // run again.
    panel->grid()->setCurrentRow(8);
    db().exec("DELETE FROM 採購資料 WHERE 採購單號 > '100040005'");
    panel->RunMasterQuery();
    EXPECT_EQ(panel->grid()->rowCount(), 5);
    EXPECT_EQ(panel->grid()->currentRow(), 5) << "past the end: the last row";
    // The status bar's second panel shows the row count.
    EXPECT_EQ(window->statusBar()->findChild<QLabel*>("StatusBar1_Panel2")->text(), "5");
}

TEST_F(PurchaseWindowTest, thePrintPanelOffersOneOrderOrARange)
{
    // An order with no lines is enough for the print panel.
    PurchaseStore(db()).add(purchaseHeader("100040001"), {});
    open();
    window->clickButton("edit");
    window->clickButton("print");
    EXPECT_FALSE(window->findChild<QRadioButton*>("sopt條件設定1")->isVisibleTo(window.get()));
    // The range starts at the shown order's number.
    EXPECT_EQ(window->orderPanel()->box(0)->text(), "100040001");
    EXPECT_EQ(window->orderPanel()->box(1)->text(), "zzzzzzzzz");
    EXPECT_TRUE(window->orderPanel()->dotMatrix());
}

// 好 composed after a material's name and left by a click on the next line's name goes into its
// own line once, with either engine; the next word composed there comes without it.
TEST_F(PurchaseWindowTest, aWordComposedInACellStaysThereWhenTheClerkClicksAnotherCell)
{
    // Both engines run in one test, so the tables are cleared and the window rebuilt on each pass
    // for the save to get 100040001 again.
    for (const auto kind : { testing_support::Engine::Ibus, testing_support::Engine::Fcitx5 }) {
        SCOPED_TRACE(testing_support::engineName(kind));
        db().exec("DELETE FROM 採購資料");
        db().exec("DELETE FROM 採購明細");
        testing_support::ReplayedEngine engine(kind);
        open();
        enterOrder();
        platform::SheetGrid* grid = window->sheet();
        const int name = window->column(QStringLiteral("物料名稱"));
        testing_support::clickCell(grid, 1, name);
        testing_support::compose(testing_support::composing好());
        testing_support::clickCell(grid, 2, name);
        // Gives the engine time to deliver its commit before the cells are read.
        testing_support::letTheEngineCatchUp();
        EXPECT_EQ(cell(1, "物料名稱"), "金箔好");
        EXPECT_EQ(cell(2, "物料名稱"), "銀箔");

        // 燙金 is composed in row 2's name cell and committed with Enter, and a second Enter ends
        // the cell edit before saving.
        testing_support::compose(testing_support::composing燙金());
        testing_support::commitWithEnter(QStringLiteral("燙金"), kind);
        testing_support::pressEnter(grid);
        window->clickButton("save");
        EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
        EXPECT_EQ(purchaseRows(db(), "SELECT 序, 物料名稱 FROM 採購明細 ORDER BY 序"),
            QStringList({ "1|金箔好", "2|銀箔燙金" }));
        window.reset();
    }
}

} // namespace
