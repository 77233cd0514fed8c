/*
 * Drives frm報價作業系統, the quotation entry window: its modes, the line sheet, totals, checks and
 * saves, renames, copies, deal closing, navigation, search, preview, the default remark and the
 * calculator. The fixture seeds A01, and B01 with rate 0, plus phrase rows that feed the sheet's
 * drop-downs and the phrase helper. open builds and shows the window and waits until it is active.
 * The helpers then type into boxes and cells as a user would. Messages are answered from the
 * fixture's messages queue. Child windows are replaced through registerStandIn, whose answers set
 * the lookup or mod一般 globals that the window reads back.
 */
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetDropDown.h"
#include "platform/grids/SheetGrid.h"
#include "quotations/Calculator.h"
#include "quotations/QuotationTestData.h"
#include "quotations/frm備註預設值.h"
#include "quotations/frm報價作業系統.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/InputMethod.h"
#include "support/StandIn.h"
#include "support/TransactionWatch.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using platform::MsgAnswer;
using quotations::QuotationStore;
using testing_support::addCustomer;
using testing_support::countOf;
using testing_support::quotationHeader;
using testing_support::quotationLines;
using testing_support::StandIn;

namespace {

void registerStandIn(const QString& unit, std::function<void()> answer)
{
    // The factory is registered under the window's name. Each time the window is opened, a new
    // StandIn is built around `answer`.
    platform::registerWindow(unit, [answer] { return new StandIn(answer); });
}

class QuotationWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "陳記");
        addCustomer(db(), "B01", "林家", 0);
        db().exec("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('1', '13-項目', '燙金'), ('2', '13-項目', '打凸'), "
                  "('3', '01-單位', '式'), ('4', '08-成品規格', 'A4')");
    }
    void TearDown() override
    {
        // The window is destroyed before the database fixture is torn down.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm報價作業系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    QString text(const char* column) { return box(column)->text(); }
    QString cell(int row, const char* heading)
    {
        return window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
    }
    // Enter ends the edit, so the window's end-of-cell work runs before the test reads the sheet:
    // rounding, the subtotal and the totals.
    void typeCell(int row, const char* heading, const QString& typed)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, window->column(QString::fromUtf8(heading)));
        testing_support::typeText(grid, typed);
        testing_support::pressEnter(grid);
    }
    // Calls EnterCustomer as leaving the box would. `typed` may be a code or a short name, as
    // TheCustomerFoundByShortNameBringsItsRate shows.
    void customer(const char* typed)
    {
        box("客戶代號")->setText(QString::fromUtf8(typed));
        window->EnterCustomer();
    }
    void confirmNumberChange()
    {
        // A Yes is queued for the question that the click on the key box asks. processEvents lets
        // the click's handler run before the caller goes on.
        messages.answers = { MsgAnswer::Yes };
        QTest::mouseClick(window->keyBox(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString stored(const QString& number, const QString& column)
    {
        auto v = db().scalar("SELECT " + column + " FROM 報價資料 WHERE 報價單號 = ?", { number });
        return v ? v->toString() : QStringLiteral("<none>");
    }
    QComboBox* taxKind() { return window->findChild<QComboBox*>("cbo稅率別"); }
    QString remark() { return window->findChild<QPlainTextEdit*>("txt備註")->toPlainText(); }
    std::unique_ptr<frm報價作業系統> window;
};

// ---------------------------------------------------------------- opening and modes

TEST_F(QuotationWindowTest, ItOpensOnANewQuotationWithItsDefaults)
{
    QuotationStore(db()).saveDefaultRemark("交期另議");
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(1));
    open();
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(text("報價日期"), "1000413");
    EXPECT_EQ(text("成交狀態"), "N");
    EXPECT_TRUE(box("成交狀態")->isReadOnly());
    EXPECT_EQ(taxKind()->currentText(), "外稅");
    EXPECT_EQ(remark(), "交期另議");
    EXPECT_EQ(window->keyBox()->text(), "");
    EXPECT_FALSE(window->keyBox()->isReadOnly());
    // In add mode the number box can be typed into and has its own back colour.
    EXPECT_EQ(platform::backColor(window->keyBox()), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(QApplication::focusWidget(), box("客戶代號"));
    EXPECT_FALSE(window->toolbar2Button("成交")->isEnabled());
    EXPECT_TRUE(window->toolbar2Button("小算盤")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());

    window->clickButton("edit");
    EXPECT_EQ(window->CurrentMode, "修改");
    // Edit shows the only stored quotation and enables 成交.
    EXPECT_EQ(window->keyBox()->text(), "100040001");
    EXPECT_TRUE(window->toolbar2Button("成交")->isEnabled());
}

TEST_F(QuotationWindowTest, EditOnAnEmptyTableSaysSoAndLocksTheFields)
{
    open();
    window->clickButton("edit");
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    // With nothing to edit, the fields are locked and save is disabled.
    EXPECT_TRUE(box("客戶代號")->isReadOnly());
    EXPECT_FALSE(window->button("save")->isEnabled());
}

// ---------------------------------------------------------------- customer, lines and totals

struct RateCase {
    const char* name;
    QVariant rate;
    double fraction;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class QuotationRateTest : public QuotationWindowTest, public ::testing::WithParamInterface<RateCase> { };

TEST_P(QuotationRateTest, TheCustomerFoundByShortNameBringsItsRate)
{
    db().exec("UPDATE 客戶資料 SET 發票稅率 = ?, 電話1 = '02-1', 聯絡人 = '陳先生' WHERE 客戶代號 = 'A01'",
        { GetParam().rate });
    open();
    customer("陳記");
    EXPECT_EQ(text("客戶代號"), "A01");
    EXPECT_EQ(window->labelText("lbl客戶簡稱"), "陳記");
    EXPECT_EQ(text("聯絡電話"), "02-1");
    EXPECT_EQ(text("聯絡人"), "陳先生");
    // The stored percentage becomes a fraction: 5 gives 0.05. A rate of 0, an empty value or a
    // negative value gives 0.
    EXPECT_DOUBLE_EQ(window->CurrentTaxRate, GetParam().fraction);
}

INSTANTIATE_TEST_SUITE_P(Rates, QuotationRateTest,
    ::testing::Values(RateCase { "Five", 5, 0.05 }, RateCase { "Zero", 0, 0 }, RateCase { "Empty", QString(""), 0 },
        RateCase { "Negative", -3, 0 }),
    CaseName());

TEST_F(QuotationWindowTest, LinesRoundAsTheyEndAndTheTotalsFollowTheTaxKind)
{
    open();
    customer("A01");
    typeCell(1, "數量", "2.346");
    // Quantities round to two places, so 2.346 gives 2.35.
    EXPECT_EQ(cell(1, "數量"), "2.35");
    typeCell(1, "數量", "3");
    typeCell(1, "單價", "12.3456");
    // Unit prices round to three places. The subtotal is 3 × 12.346 = 37.038, which shows as 37.
    EXPECT_EQ(cell(1, "單價"), "12.346");
    EXPECT_EQ(cell(1, "小計"), "37");

    struct Case {
        const char* subtotal;
        const char* kind;
        const char* sum;
        const char* tax;
        const char* total;
    };
    for (const Case& c : { Case { "10000", "外稅", "10000", "500", "10500" },
             Case { "12345", "外稅", "12345", "617", "12962" }, Case { "12345", "未稅", "12345", "0", "12345" } }) {
        taxKind()->setCurrentText(QString::fromUtf8(c.kind));
        typeCell(1, "小計", QString::fromUtf8(c.subtotal));
        EXPECT_EQ(QStringList({ text("合計"), text("稅額"), text("總計") }), QStringList({ c.sum, c.tax, c.total }))
            << c.subtotal << c.kind;
    }
    taxKind()->setCurrentText("外稅");
    EXPECT_EQ(text("稅額"), "617") << "a change of the tax kind recomputes";

    box("訂購數量")->setText("");
    // With no quantity nothing is written. With a total of 1000 and a quantity of 3, the deal unit
    // price is 1000 / 3 = 333.333.
    window->ComputeDealUnitPrice();
    EXPECT_EQ(text("成交單價"), "") << "no quantity: nothing computed";
    typeCell(1, "小計", "1000");
    box("訂購數量")->setText("3");
    window->ComputeDealUnitPrice();
    EXPECT_EQ(text("成交單價"), "333.333");
    EXPECT_EQ(text("成交總價"), "1000");
}

TEST_F(QuotationWindowTest, CellsKeepTheirLimitsAndALineNeedsTheOneAbove)
{
    open();
    // 25 of these characters fit a limit of 50, two fit a limit of 4 and three do not. These
    // characters therefore count as two each, while "pcs" counts as three.
    typeCell(1, "內容", QString(26, QChar(u'燙')));
    EXPECT_EQ(messages.last().text, "最多只可輸入50個字元!");
    EXPECT_EQ(cell(1, "內容"), QString(25, QChar(u'燙')));
    typeCell(1, "單位", "公斤重");
    EXPECT_EQ(messages.last().text, "最多只可輸入4個字元!");
    EXPECT_EQ(cell(1, "單位"), "公斤");
    typeCell(1, "單位", "pcs");
    EXPECT_EQ(cell(1, "單位"), "pcs");
    typeCell(1, "數量", "2");
    typeCell(1, "單價", "5");
    ASSERT_EQ(cell(1, "小計"), "10");
    typeCell(1, "數量", "12345678901");
    EXPECT_EQ(messages.last().text, "最多只可輸入10個字元!");
    EXPECT_EQ(cell(1, "數量"), "1234567890");
    // The value cut to 1234567890 does not recompute the subtotal, so the 2 × 5 result stays.
    EXPECT_EQ(cell(1, "小計"), "10") << "a cut quantity leaves the amount";

    const auto before = messages.shown.size();
    window->sheet()->setFocus();
    // Row 2 is still empty, so typing in row 3 is refused with a single message and the cell stays
    // empty.
    window->sheet()->setActiveCell(3, window->column("項目"));
    testing_support::typeText(window->sheet(), "x");
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(cell(3, "項目"), "");

    window->sheet()->setActiveCell(2, window->column("項目"));
    QCoreApplication::processEvents();
    const auto lists = window->sheet()->findChildren<platform::SheetDropDown*>();
    ASSERT_FALSE(lists.isEmpty());
    QStringList items;
    for (platform::SheetDropDown* list : lists)
        if (list->isShown())
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
    // The item column lists a blank entry and then only the 13-項目 phrases. The unit and size
    // phrases are left out.
    EXPECT_EQ(items, QStringList({ "", "燙金", "打凸" }));
}

TEST_F(QuotationWindowTest, AnAmountArrivedAtIsTypedOverAndAPickedContentMovesOn)
{
    registerStandIn("frm片語輔助視窗", [] {
        mod一般::PickResult[0] = "9";
        mod一般::PickResult[1] = "亮金";
    });
    open();
    customer("A01");
    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    grid->setActiveCell(1, window->column("內容"));
    // F9 opens the phrase helper on the content cell. The answer given in its place fills the
    // cell, and the cursor moves on as it would after typing.
    testing_support::pressKey(grid, Qt::Key_F9);
    EXPECT_EQ(cell(1, "內容"), "亮金");
    ASSERT_EQ(grid->activeColumn(), window->column("數量")) << "on as after a typed entry";
    testing_support::typeText(grid, "10");
    testing_support::pressKey(grid, Qt::Key_Tab);
    testing_support::pressKey(grid, Qt::Key_Tab); // over 單位
    testing_support::typeText(grid, "2469");
    testing_support::pressEnter(grid);
    // 10 × 2469 = 24690 is filled in, and the cursor stops on 小計.
    ASSERT_EQ(cell(1, "小計"), "24690");
    ASSERT_EQ(grid->activeColumn(), window->column("小計"));
    testing_support::typeText(grid, "9");
    testing_support::pressEnter(grid);
    // Typing over a computed subtotal replaces it. With 外稅 and A01's 5%, 9 gives a tax of 0.45,
    // which shows as 0.
    EXPECT_EQ(cell(1, "小計"), "9");
    EXPECT_EQ(QStringList({ text("合計"), text("稅額"), text("總計") }), QStringList({ "9", "0", "9" }));

    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!")) << messages.texts().join(",").toStdString();
    EXPECT_EQ(stored("100040001", "合計"), "9");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細"), 1);
}

TEST_F(QuotationWindowTest, ALineTypedAfterDeletingInAddModeIsSaved)
{
    open();
    customer("A01");
    typeCell(1, "項目", "燙金");
    window->sheet()->setActiveCell(1, 1);
    window->lines().deleteLine();
    // Deleting the only line leaves zero lines. A second delete keeps the count at zero.
    EXPECT_EQ(window->LineCount, 0);
    window->lines().deleteLine();
    EXPECT_EQ(window->LineCount, 0) << "never below nothing";
    typeCell(1, "項目", "打凸");
    window->clickButton("save");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 項目 = '打凸'"), 1);
}

// ---------------------------------------------------------------- saving

TEST_F(QuotationWindowTest, ANewQuotationIsNumberedAndTheWindowEndsOnTheGreatest)
{
    // Saving numbers the new quotation 100040001 from the current month. The window then moves to
    // edit mode on the greatest stored number, 100050001. The tax is 100 × 5% = 5.
    QuotationStore(db()).add(quotationHeader("100050001", "B01"), {});
    open();
    customer("A01");
    typeCell(1, "小計", "100");
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(stored("100040001", "合計"), "100");
    EXPECT_EQ(stored("100040001", "稅額"), "5");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "100050001");
    EXPECT_EQ(window->keyBox()->text(), "100050001");
}

TEST_F(QuotationWindowTest, TheChecksComeInTheirOrder)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), {});
    open();
    window->clickButton("edit");
    confirmNumberChange();
    window->keyBox()->clear();
    box("客戶代號")->setText("ZZ");
    box("報價日期")->setText("1001399");
    messages.shown.clear();
    window->clickButton("save");
    // Each save shows only the first failed check: the empty number comes first, then the
    // customer, then the date.
    ASSERT_EQ(messages.texts(), QStringList({ "「報價單號」欄位不可為空白!" }));
    window->keyBox()->setText("100040001");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "「客戶」欄位不可為空白!");
    // ZZ has no short name, so the customer check clears the code.
    EXPECT_EQ(text("客戶代號"), "") << "a code without its short name is dropped";
    customer("A01");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "「報價日期」日期輸入錯誤!");
    EXPECT_EQ(messages.last().title, "錯誤");
}

TEST_F(QuotationWindowTest, ATakenNumberIsRefusedWithNothingStoredAndNoTransactionOpen)
{
    QuotationStore(db()).add(quotationHeader("100040007", "B01"), quotationLines(1));
    open();
    customer("A01");
    window->keyBox()->setText("100040007");
    typeCell(1, "項目", "燙金");
    // TransactionWatch records each message and whether a transaction was open while it was on
    // screen. The duplicate must be reported after any rollback.
    testing_support::TransactionWatch watch(db());
    window->clickButton("save");
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_EQ(watch.shown.back().text, "報價單號重複!");
    EXPECT_EQ(watch.shown.back().title, "儲存錯誤");
    EXPECT_FALSE(watch.openWhileShown);
    EXPECT_EQ(stored("100040007", "客戶代號"), "B01");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細"), 1);
    // The refused save leaves B01's quotation and its single line untouched, and the window stays
    // in add mode.
    EXPECT_EQ(window->CurrentMode, "新增");
}

TEST_F(QuotationWindowTest, ARenameMovesTheLinesAndATakenNumberChangesNothing)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), {});
    QuotationStore(db()).add(quotationHeader("100040005", "A01"), quotationLines(2));
    open();
    window->clickButton("edit");
    ASSERT_EQ(window->CurrentCode, "100040005");
    confirmNumberChange();
    // Renaming onto a taken number is refused with an update error, and the two lines stay under
    // 100040005.
    window->keyBox()->setText("100040001");
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "報價單號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 報價單號 = '100040005'"), 2);

    window->keyBox()->setText("100040009");
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 報價單號 = '100040009'"), 2);
    EXPECT_EQ(stored("100040005", "報價單號"), "<none>");
    // After a rename succeeds, the window shows the first quotation, 100040001.
    EXPECT_EQ(window->CurrentCode, "100040001") << "the first quotation is shown";
}

TEST_F(QuotationWindowTest, ACopyIsStoredOpenAndACancelStoresNothing)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(2));
    db().exec("UPDATE 報價資料 SET 成交狀態 = 'Y'");
    QString proposed;
    bool confirm = false;
    registerStandIn("frm複製資料", [&] {
        proposed = lookups::DialogNumber;
        EXPECT_EQ(lookups::CopyKind, "報價");
        lookups::CopyConfirmed = confirm;
        lookups::DialogNumber = "100040020";
        lookups::DialogDate = "1000420";
    });
    open();
    window->clickButton("edit");
    window->CopyQuotation();
    // The copy dialog is offered the next free number. Without confirmation, nothing is stored.
    EXPECT_EQ(proposed, "100040002");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價資料"), 1);

    confirm = true;
    window->CopyQuotation();
    EXPECT_EQ(messages.last().text, "資料複製完畢!");
    // The copy takes its number and date from the dialog and starts open with state N. It brings
    // both lines along, and the source keeps its Y.
    EXPECT_EQ(stored("100040020", "成交狀態"), "N");
    EXPECT_EQ(stored("100040020", "報價日期"), "1000420");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 報價單號 = '100040020'"), 2);
    EXPECT_EQ(window->CurrentCode, "100040020");
    EXPECT_EQ(stored("100040001", "成交狀態"), "Y");

    // The last dialog is deleted before a new factory is registered under the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last dialog is gone
    registerStandIn("frm複製資料", [] {
        lookups::CopyConfirmed = true;
        lookups::DialogNumber = "1000400211";
        lookups::DialogDate = "1000420";
    });
    window->CopyQuotation();
    EXPECT_EQ(messages.last().title, "錯誤");
    // 1000400211 is ten characters long. The copy is refused with an error and no row is added.
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價資料"), 2) << "an over-long number is refused";
}

TEST_F(QuotationWindowTest, AWonQuotationKeepsItsNumberAndItsDeleteSaysSo)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(1));
    open();
    window->clickButton("edit");
    messages.answers = { MsgAnswer::Yes };
    window->toolbar2Button("成交")->trigger();
    EXPECT_EQ(messages.last().text, "確定此筆報價單已成交?");
    // Closing the deal writes Y both to the database and to the box.
    EXPECT_EQ(stored("100040001", "成交狀態"), "Y");
    EXPECT_EQ(text("成交狀態"), "Y");

    const auto before = messages.shown.size();
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // After a deal is closed, clicking the number box offers no number change and the box stays
    // read-only.
    EXPECT_EQ(messages.shown.size(), before) << "no number change offered";
    EXPECT_TRUE(window->keyBox()->isReadOnly());

    messages.answers = { MsgAnswer::No };
    window->clickButton("del");
    EXPECT_EQ(messages.last().text, "此筆報價單已成交,確定要刪除?");
    // A No to the delete question keeps the closed quotation.
    EXPECT_EQ(stored("100040001", "成交狀態"), "Y");
}

// ---------------------------------------------------------------- navigation and search

TEST_F(QuotationWindowTest, MovesStopAtTheEndsAndAQuotationWithoutItsCustomerCannotBeShown)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), {});
    QuotationStore(db()).add(quotationHeader("100040002", "B01"), {});
    open();
    window->clickButton("edit");
    confirmNumberChange();
    ASSERT_FALSE(window->keyBox()->isReadOnly());
    window->clickButton("next");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    // Moving abandons a pending number change, so the key box is read-only again.
    EXPECT_TRUE(window->keyBox()->isReadOnly()) << "the number change is abandoned";
    window->clickButton("first");
    window->clickButton("previous");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");

    db().exec("DELETE FROM 客戶資料 WHERE 客戶代號 = 'B01'");
    window->clickButton("next");
    // Once B01 is deleted, 100040002 cannot be shown and an error is reported instead.
    EXPECT_EQ(messages.last().text, "依報價單號顯示資料發生錯誤!");
}

TEST_F(QuotationWindowTest, AQuotationWithoutLinesShowsNoneWhereverTheCellStood)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(3));
    QuotationStore(db()).add(quotationHeader("100040002", "A01"), {});
    open();
    window->clickButton("edit");
    window->clickButton("first");
    ASSERT_EQ(window->LineCount, 3);
    // The active cell is on row 3. Moving to a quotation without lines must not leave a line
    // behind at that row.
    window->sheet()->setActiveCell(3, 1);
    window->clickButton("next");
    ASSERT_EQ(window->CurrentCode, "100040002");
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_FALSE(window->lines().deleteButton()->isEnabled());
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("save");
    // Saving a quotation without lines adds no blank line.
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 報價單號 = '100040002'"), 0) << "no blank line";
}

TEST_F(QuotationWindowTest, ShowingAQuotationKeepsItsStoredTotals)
{
    auto header = quotationHeader("100040001", "A01", "1000413", "999");
    header[15] = "7";
    header[16] = "1006";
    QuotationStore(db()).add(header, quotationLines(2));
    open();
    window->clickButton("edit");
    EXPECT_EQ(QStringList({ text("合計"), text("稅額"), text("總計"), text("成交總價") }),
        QStringList({ "999", "7", "1006", "10500" }));
    EXPECT_EQ(window->LineCount, 2);
    EXPECT_DOUBLE_EQ(window->CurrentTaxRate, 0.05);
}

TEST_F(QuotationWindowTest, TheSearchStartsOnItsOwnDefaultsAndRemembersItsRow)
{
    for (const char* number : { "100040001", "100040002", "100040003" })
        QuotationStore(db()).add(quotationHeader(number, "A01", "1000410"), {});
    open();
    window->clickButton("search");
    core::QueryPanel* panel = window->searchPanel();
    // The search dates run from the first day two months back to the end of this month: 1000201 to
    // 1000430.
    EXPECT_EQ(panel->dateBox(0)->text(), "1000201");
    EXPECT_EQ(panel->dateBox(1)->text(), "1000430");
    ASSERT_EQ(panel->grid()->rowCount(), 3);
    // The grid holds the newest quotation first. Column 8 is the number.
    EXPECT_EQ(panel->grid()->text(1, 8), "100040003") << "newest first";
    panel->grid()->setCurrentRow(2);
    panel->openCurrentRow();
    EXPECT_EQ(window->CurrentCode, "100040002");
    window->clickButton("search");
    EXPECT_EQ(panel->chosenCriterion(), 0);
    // The search opens again on criterion 0 and on the row that was last opened.
    EXPECT_EQ(panel->grid()->currentRow(), 2) << "the remembered row";

    panel->setQueryText("ZZZ");
    panel->RunMasterQuery();
    EXPECT_EQ(panel->grid()->rowCount(), 0);
    panel->openCurrentRow();
    // Opening from an empty grid leaves the window in search mode.
    EXPECT_EQ(window->CurrentMode, "查詢");

    platform::setFixedNow(QDateTime(QDate(2011, 1, 15), QTime(10, 0)));
    window->clickButton("add");
    window->clickButton("search");
    // On 2011-01-15 the range runs from 0991101 to 1000131, so two months back crosses into the
    // previous year.
    EXPECT_EQ(panel->dateBox(0)->text(), "0991101");
    EXPECT_EQ(panel->dateBox(1)->text(), "1000131");
}

// ---------------------------------------------------------------- print, remark, calculator

TEST_F(QuotationWindowTest, PreviewShowsTheStoredQuotationInFull)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(2));
    open();
    window->clickButton("edit");
    window->clickButton("print");
    window->quotationPanel()->chooseReport(3);
    window->clickButton("edit");
    testing_support::FakePreview preview;
    window->toolbar2Button("預視")->trigger();
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(preview.shown[0].pages[0].hasText("單     價")) << "rpt報價單";
    // Going back to edit resets the chosen report to 0, so 預視 prints the full rpt報價單 with its unit
    // price column.
    EXPECT_EQ(window->quotationPanel()->report(), 0);
}

TEST_F(QuotationWindowTest, TheDefaultRemarkIsStoredTrimmedAndStartsTheNextQuotation)
{
    frm備註預設值 remarks;
    remarks.show();
    ASSERT_TRUE(testing_support::waitActive(&remarks));
    remarks.remarkBox()->setPlainText("  交期另議  ");
    remarks.SaveDefaultRemark();
    // Saving twice keeps one row, holding the trimmed text. The next entry window then starts with
    // that remark.
    remarks.SaveDefaultRemark();
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 備註預設值"), 1);
    EXPECT_EQ(db().scalar("SELECT 備註 FROM 備註預設值")->toString(), "交期另議");
    open();
    EXPECT_EQ(remark(), "交期另議");
}

TEST_F(QuotationWindowTest, OneCalculatorPerWindowComesForwardOrOpensAnew)
{
    open();
    window->toolbar2Button("小算盤")->trigger();
    QPointer<quotations::Calculator> first = window->calculator();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    const QRect screen = first->screen()->geometry();
    // The calculator opens centred across the screen to within 2 px. Vertically, the test allows
    // up to px(210) + 2.
    EXPECT_NEAR(first->frameGeometry().center().x(), screen.center().x(), 2) << "opened centred";
    EXPECT_NEAR(first->frameGeometry().center().y(), screen.center().y(), platform::px(210) + 2);
    window->toolbar2Button("小算盤")->trigger();
    EXPECT_EQ(window->calculator(), first.data()) << "the same one comes forward";
    first->close();
    // Closing deletes the calculator once the deferred deletes run. The QPointer is then null, and
    // the next trigger builds a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    window->toolbar2Button("小算盤")->trigger();
    ASSERT_TRUE(window->calculator());
    EXPECT_TRUE(window->calculator()->isVisible());
}

struct SumCase {
    const char* name;
    const char* keys;
    const char* shown;
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }
class CalculatorTest : public ::testing::TestWithParam<SumCase> { };

TEST_P(CalculatorTest, KeysGiveTheResult)
{
    quotations::CalculatorEngine engine;
    // Each character of `keys` is pressed as one key.
    for (const char ch : std::string(GetParam().keys))
        engine.press(QLatin1Char(ch));
    EXPECT_EQ(engine.display(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Sums, CalculatorTest,
    ::testing::Values(SumCase { "Decimals", "0.1+0.2=", "0.3" }, SumCase { "Chain", "2+3*4=", "20" },
        SumCase { "Divide", "10/4=", "2.5" }, SumCase { "DivideByZero", "1/0=", "E" },
        SumCase { "ClearAfterError", "1/0=C7", "7" }, SumCase { "OnePoint", "1..5+1=", "2.5" }),
    CaseName());

// 訂購數量 takes figures only: a word composed over the quantity a click selected is refused
// whole, with either engine, and the quantity and the prices worked from it stay.
TEST_F(QuotationWindowTest, aWordFromTheInputMethodOverASelectedQuantityLeavesIt)
{
    open();
    typeCell(1, "小計", "1000");
    QLineEdit* quantity = box("訂購數量");
    for (const auto kind : { testing_support::Engine::Ibus, testing_support::Engine::Fcitx5 }) {
        SCOPED_TRACE(testing_support::engineName(kind));
        testing_support::ReplayedEngine engine(kind);
        // Each engine starts from a quantity of 500. The deal prices are worked out from the 1000
        // subtotal before the composition, so the test can check that they stay unchanged.
        quantity->setText("500");
        window->ComputeDealUnitPrice();
        const QStringList prices { text("成交單價"), text("成交總價") };
        box("報價日期")->setFocus();
        testing_support::compose好OverTheFigureIn(quantity);
        EXPECT_EQ(quantity->text(), "500") << "the composition removes nothing";
        testing_support::commitWithEnter(QStringLiteral("好"), kind);
        EXPECT_EQ(quantity->text(), "500");
        EXPECT_EQ(quantity->selectedText(), "500");
        EXPECT_EQ(QStringList({ text("成交單價"), text("成交總價") }), prices);
    }
}

} // namespace
