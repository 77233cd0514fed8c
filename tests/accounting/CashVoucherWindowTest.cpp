// The cash voucher windows, driven by keys offscreen with scripted messages: saving with the
// class filled from the account, the checks, the hidden total, copy, the one-sided sheet's
// keys, the search's four criteria, the print panel and closing.

#include "accounting/VoucherTestData.h"
#include "accounting/frm現金支出傳票.h"
#include "accounting/會計科目資料.h"
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;
using testing_support::addCashVoucher;
using testing_support::CashLine;
using testing_support::StandIn;
using testing_support::storedCashVoucher;

namespace {

// Sheet column indices passed to cellText and setActiveCell. Code is 1, so Name is 2 and so on up
// to Text at 6; the cursor checks below compare activeColumn against these values.
enum Col { Code = 1, Name, Amount, ClassCode, ClassName, Text };
// Table kind passed to addCashVoucher and storedCashVoucher. Paid goes with the frm現金支出傳票 window,
// which open() builds by default; Received goes with frm現金收入傳票, built by open(false).
const QString Paid = QStringLiteral("現金支出");
const QString Received = QStringLiteral("現金收入");

// Fixture that drives a voucher window built by open(). It counts how often the account picker
// opens and records the search text the window handed it.
class CashVoucherWindowTest : public testing_support::DatabaseTest {
protected:
    // Pins the clock and seeds account 6101 and phrase 01. It then replaces three helper windows
    // with StandIn objects whose callbacks fill the globals that the voucher window reads back
    // after each helper closes.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fixed now keeps any date the window derives from the clock the same on every run.
        platform::setFixedNow(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        // OR REPLACE makes the 6101 row carry exactly this name, class code 61 and class name,
        // which the sheet later copies into a line's class columns.
        db().exec("INSERT OR REPLACE INTO 會計科目資料 VALUES ('6101', '薪資支出', '61', '營業費用', '借方')");
        db().exec("INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('01', '付一月房租')");
        platform::registerWindow("frm會計科目輔助視窗", [this] {
            return new StandIn([this] {
                ++accountPickerOpened;
                pickedWith = lookups::PickSearchText;
                mod一般::PickResult.fill(QString());
                accounting::LookupAccount(db(), "6101");
            });
        });
        // Writes code 01 and its phrase into PickResult slots 0 and 1; the description cell takes
        // the phrase from slot 1.
        platform::registerWindow("frm摘要輔助視窗", [] {
            return new StandIn([] {
                mod一般::PickResult[0] = "01";
                mod一般::PickResult[1] = "付一月房租";
            });
        });
        // Answers the copy dialog with a fixed new number and date and confirms it. Every copy in
        // these tests therefore lands on 11304130001.
        platform::registerWindow("frm複製資料", [] {
            return new StandIn([] {
                lookups::DialogNumber = "11304130001";
                lookups::DialogDate = "1130413";
                lookups::CopyConfirmed = true;
            });
        });
    }
    void TearDown() override
    {
        window.reset();
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    // Waits until the window is active so the keys typed afterwards reach it.
    void open(bool expense = true)
    {
        if (expense)
            window = std::make_unique<frm現金支出傳票>();
        else
            window = std::make_unique<frm現金收入傳票>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    platform::SheetGrid* grid() { return window->sheet(); }
    QString cell(int row, int column) { return grid()->cellText(row, column); }
    QLineEdit* total() { return window->findChild<QLineEdit*>("txt合計"); }
    // Enter commits the cell. processEvents lets the account lookup and the cursor move finish
    // before the caller checks the sheet.
    void typeCell(int row, int column, const QString& text)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, column);
        testing_support::typeText(grid(), text);
        testing_support::pressEnter(grid());
        QCoreApplication::processEvents();
    }
    // Clearing first makes the typed text replace the box's previous value rather than append to
    // it.
    void typeBox(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->clear();
        testing_support::typeText(box, text);
    }
    // Moves the cursor to the cell first, because F9's effect depends on the active column.
    void f9At(int row, int column)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, column);
        testing_support::pressKey(grid(), Qt::Key_F9);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<accounting::VoucherWindow> window;
    int accountPickerOpened = 0;
    // Starts as "-" so that a recorded empty search text proves the picker really ran.
    QString pickedWith = "-";
};

TEST_F(CashVoucherWindowTest, anExpenseIsSavedWithTheAccountsClassAndItsTotal)
{
    // With no stored voucher, opening shows the empty-database notice.
    open();
    EXPECT_EQ(messages.texts(), QStringList({ "資料庫無任何資料, 請先新增資料!" }));
    window->clickButton("add");
    EXPECT_TRUE(total()->isHidden());
    typeBox(window->box("日期"), "1130210");
    typeCell(1, Code, "6101");
    // Accepting 6101 fills its name and both class cells from the account row seeded in SetUp.
    EXPECT_EQ(cell(1, Name), "薪資支出");
    EXPECT_EQ(cell(1, ClassCode), "61");
    EXPECT_EQ(cell(1, ClassName), "營業費用");
    EXPECT_EQ(grid()->activeColumn(), Amount);
    typeCell(1, Amount, "2000");
    EXPECT_EQ(grid()->activeColumn(), ClassName) << "an accepted amount moves past the hidden class code";
    messages.shown.clear();
    window->clickButton("save");
    EXPECT_EQ(messages.texts(), QStringList({ "資料儲存完畢!" }));
    // The code is the typed date followed by a serial; a later test shows the second voucher of
    // the day ending in 0002.
    EXPECT_EQ(window->CurrentCode, "11302100001");
    // The stored form is one "row:fields" entry per line, with the empty description last,
    // followed by the total entry.
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001"), QStringList({ "1:6101,薪資支出,2000,61,營業費用,", "合計=2000" }));

    // A receipt of the same date numbers from its own table; deleting it leaves the expense.
    window.reset();
    open(false);
    window->clickButton("add");
    typeBox(window->box("日期"), "1130210");
    typeCell(1, Code, "6101");
    typeCell(1, Amount, "300");
    window->clickButton("save");
    EXPECT_EQ(window->CurrentCode, "11302100001");
    // Answers Yes to the delete confirmation.
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("del");
    // Deleting the receipt clears the receipt table while the expense saved above stays.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 現金收入資料")->toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 現金支出資料")->toInt(), 1);
}

struct CheckCase {
    const char* name;
    const char* date;
    // Cells are typed in vector order, so a case can build rows one at a time.
    std::vector<std::tuple<int, int, const char*>> cells; // row, column, text
    const char* message;
    const char* title;
};
// Makes gtest print the case name instead of the raw struct bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CashCheckTest : public CashVoucherWindowTest, public testing::WithParamInterface<CheckCase> { };

TEST_P(CashCheckTest, aRefusedSaveStoresNothing)
{
    const CheckCase& c = GetParam();
    open();
    window->clickButton("add");
    typeBox(window->box("日期"), QString::fromUtf8(c.date));
    for (const auto& [row, column, text] : c.cells)
        typeCell(row, column, QString::fromUtf8(text));
    messages.shown.clear();
    window->clickButton("save");
    // ASSERT stops here, so front() below always has a message to read.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown.front().title, QString::fromUtf8(c.title));
    // The refused save must leave the expense table empty.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 現金支出資料")->toInt(), 0);
}

// The first case reaches row 2 holding text but no amount, so the zero-amount warning fires even
// though row 1 is complete. The two date cases expect the error title where the other cases expect
// the warning title.
INSTANTIATE_TEST_SUITE_P(Checks, CashCheckTest,
    testing::Values(
        CheckCase { "lineWithoutAmount", "1130210", { { 1, Code, "6101" }, { 1, Amount, "5" }, { 2, Text, "x" } },
            "金額不可為零!", "警告" },
        CheckCase { "amountWithoutAccount", "1130210", { { 1, Amount, "700" } }, "科目不可為空白!", "警告" },
        CheckCase { "impossibleDate", "1130230", { { 1, Code, "6101" }, { 1, Amount, "5" } }, "「日期」輸入錯誤!", "錯誤" },
        CheckCase { "emptyDate", "", { { 1, Code, "6101" }, { 1, Amount, "5" } }, "「日期」輸入錯誤!", "錯誤" }),
    CaseName());

TEST_F(CashVoucherWindowTest, anEmptyRowBetweenLinesStopsTheSave)
{
    // The empty middle line is stored as it is. false and "12" fill the approval flag and the
    // stored total.
    addCashVoucher(db(), Paid, "11302100001", "1130210",
        { { "6101", "薪資支出", "5", "61", "營業費用" }, {}, { "6101", "薪資支出", "7", "61", "營業費用" } }, false, "12");
    open();
    // The empty row still counts, so the window shows three lines.
    EXPECT_EQ(window->LineCount, 3);
    messages.shown.clear();
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("金額不可為零!")) << messages.texts().join('/').toStdString();
    // Four entries are the three stored lines plus the total, so the refused save rewrote nothing.
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001").size(), 4) << "the stored voucher is untouched";
}

TEST_F(CashVoucherWindowTest, theHiddenTotalFollowsTheLinesAndAVoucherWithoutLinesStoresZero)
{
    // The stored total 999 disagrees with the lines on purpose: 300 + (-20) = 280.
    addCashVoucher(db(), Paid, "11302100001", "1130210", { { "6101", "薪資支出", "300", "61", "營業費用" },
        { "6101", "薪資支出", "-20", "61", "營業費用" } }, false, "999");
    open();
    EXPECT_EQ(total()->text(), "280") << "a shown voucher totals its lines, not the stored figure";
    window->clickButton("save");
    // Saving rewrites the stored total with the summed 280.
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001").last(), "合計=280");

    window->clickButton("add");
    EXPECT_EQ(total()->text(), "");
    typeBox(window->box("日期"), "1130210");
    typeCell(1, Code, "6101");
    typeCell(1, Amount, "500");
    EXPECT_EQ(total()->text(), "500");
    grid()->setActiveCell(1, Amount);
    window->findChild<QPushButton*>("scmd刪除")->click();
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(total()->text(), "");
    window->clickButton("save");
    // A voucher with no line left saves only a zero total, under the day's next serial 0002.
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100002"), QStringList({ "合計=0" }));
}

TEST_F(CashVoucherWindowTest, aVoucherKeptWithoutLinesSavesAgainWithItsStoredTotal)
{
    // As a converted file holds it: the header and its total, no line.
    addCashVoucher(db(), Paid, "11302100001", "1130210", {}, false, "1500");
    open();
    EXPECT_EQ(window->LineCount, 0);
    // With no line to sum, the shown total is the stored 1500. Compare the 280 above, where lines
    // exist.
    EXPECT_EQ(total()->text(), "1500");
    messages.shown.clear();
    window->clickButton("save");
    // Saving an existing voucher asks for confirmation before updating.
    EXPECT_EQ(messages.texts(), QStringList({ "確定更新此筆資料?", "資料更新完畢!" }));
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001"), QStringList({ "合計=1500" }));
    window->copyButton()->trigger();
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11304130001"), QStringList({ "合計=1500" })) << "the copy keeps it too";
}

TEST_F(CashVoucherWindowTest, aCopyKeepsTheClassAndTheTotalAndIsUnapproved)
{
    // true stores the source as approved, and the line carries the description 退款.
    addCashVoucher(db(), Received, "11302100001", "1130210", { { "6101", "薪資支出", "300", "61", "營業費用", "退款" } },
        true, "300");
    open(false);
    window->copyButton()->trigger();
    EXPECT_EQ(window->CurrentCode, "11304130001");
    EXPECT_EQ(storedCashVoucher(db(), Received, "11304130001"),
        QStringList({ "1:6101,薪資支出,300,61,營業費用,退款", "合計=300" }));
    // The copy's approval column is NULL even though its source was approved.
    EXPECT_TRUE(db().scalar("SELECT 審單 FROM 現金收入資料 WHERE 傳票單號 = '11304130001'")->isNull());
}

// ---------------------------------------------------------------- the lines sheet

struct KeyCase {
    // name labels the case. column is where F9 is pressed, pickerOpened is how many times the
    // account picker is expected to open, and helperEnabled is the expected state of the helper
    // button.
    const char* name;
    int column;
    int pickerOpened;
    bool helperEnabled;
    const char* kept; // the cell after F9
    int cursor; // the column after F9
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class CashSheetKeyTest : public CashVoucherWindowTest, public testing::WithParamInterface<KeyCase> { };

TEST_P(CashSheetKeyTest, f9AndTheHelperFollowTheColumn)
{
    const KeyCase& c = GetParam();
    // The stored line holds 1101, so a cell reading 6101 after F9 can only come from the picker.
    addCashVoucher(db(), Paid, "11302100001", "1130210", { { "1101", "現金", "5", "11", "流動資產", "舊" } });
    open();
    grid()->setFocus();
    grid()->setActiveCell(1, c.column);
    QCoreApplication::processEvents();
    // The helper button's state is read before F9, right after the cursor lands on the column.
    EXPECT_EQ(window->findChild<QPushButton*>("scmd輔助")->isEnabled(), c.helperEnabled);
    f9At(1, c.column);
    EXPECT_EQ(accountPickerOpened, c.pickerOpened);
    if (c.pickerOpened) {
        // The window clears the search text before opening the picker, even though the cell held
        // 1101.
        EXPECT_EQ(pickedWith, "") << "the picker lists every account, whatever the cell holds";
    }
    EXPECT_EQ(cell(1, c.column), QString::fromUtf8(c.kept));
    EXPECT_EQ(grid()->activeColumn(), c.cursor);
}

// Only Code and Text enable the helper. F9 on Code takes 6101 and moves on to Amount, while F9 on
// Text takes the phrase and keeps the cursor there.
INSTANTIATE_TEST_SUITE_P(Columns, CashSheetKeyTest,
    testing::Values(KeyCase { "codeListsEveryAccount", Code, 1, true, "6101", Amount },
        KeyCase { "nameHasNoPicker", Name, 0, false, "現金", Name },
        KeyCase { "amountHasNoPicker", Amount, 0, false, "5", Amount },
        KeyCase { "classHasNoPicker", ClassName, 0, false, "流動資產", ClassName },
        KeyCase { "descriptionTakesThePhraseAndStays", Text, 0, true, "付一月房租", Text }),
    CaseName());

TEST_F(CashVoucherWindowTest, namesAndClassesTakeNoTypingAndNoDelete)
{
    addCashVoucher(db(), Paid, "11302100001", "1130210", { { "6101", "薪資支出", "5", "61", "營業費用" } });
    open();
    // Typing and Delete are both tried on each read-only column; every cell is checked once
    // afterwards.
    for (int column : { Name, ClassName }) {
        typeCell(1, column, "x");
        grid()->setActiveCell(1, column);
        testing_support::pressKey(grid(), Qt::Key_Delete);
    }
    // Delete on the code cell also leaves 6101 in place.
    grid()->setActiveCell(1, Code);
    testing_support::pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(cell(1, Code), "6101");
    EXPECT_EQ(cell(1, Name), "薪資支出");
    EXPECT_EQ(cell(1, ClassName), "營業費用");
}

// ---------------------------------------------------------------- search

TEST_F(CashVoucherWindowTest, reenteringTheSearchOnTheCodeStartsAfresh)
{
    // The voucher is stored as approved, which the search grid shows as V in column 7.
    addCashVoucher(db(), Paid, "11302100001", "1130210", { { "6101", "薪資支出", "5", "61", "營業費用" } }, true);
    open();
    window->clickButton("search");
    core::QueryPanel* search = window->searchPanel();
    // Keeps the default start date so the test can check it is restored later.
    const QString from = search->dateBox(0)->text();
    search->ChooseCriterion(1);
    search->queryBox()->setText("6101");
    search->dateBox(0)->setText("1130101");
    search->RunMasterQuery();
    ASSERT_EQ(search->grid()->rowCount(), 1);
    EXPECT_EQ(search->grid()->text(1, 7), "V");
    // Leaving through edit and opening search again must reset both boxes.
    window->clickButton("edit");
    window->clickButton("search");
    EXPECT_EQ(search->queryBox()->text(), "");
    EXPECT_EQ(search->dateBox(0)->text(), from);
}

// ---------------------------------------------------------------- print panel and closing

TEST_F(CashVoucherWindowTest, thePrintPanelStartsOnTheDateOfTheShownVoucher)
{
    addCashVoucher(db(), Paid, "11302100001", "1130210", { { "6101", "薪資支出", "5", "61", "營業費用" } });
    open();
    window->clickButton("print");
    core::PrintPanel* panel = window->voucherPrintPanel();
    auto printerShown = [this] { return window->findChild<QRadioButton*>("sopt印表機0")->isVisible(); };
    // Report 1, keyed by the voucher's date, is chosen on entry, and its range boxes start as
    // checked on the next lines.
    EXPECT_EQ(panel->report(), 1);
    EXPECT_EQ(panel->shownKey(), "1130210");
    EXPECT_EQ(panel->texts(), QStringList({ "1130201", "1130210" }));
    EXPECT_FALSE(printerShown());
    // Reports 0 and 2 are keyed by voucher number, running from the shown number to a run of z
    // that sorts after any digit code. Only report 2 shows the printer choice.
    for (int report : { 0, 2 }) {
        panel->chooseReport(report);
        EXPECT_EQ(panel->shownKey(), "11302100001");
        EXPECT_EQ(panel->texts(), QStringList({ "11302100001", "zzzzzzzzzzz" }));
        EXPECT_EQ(printerShown(), report == 2);
    }
    window->clickButton("edit");
    window->clickButton("print");
    EXPECT_EQ(panel->report(), 1) << "every entry starts on the list by date";

    // A range with no voucher in it makes the preview report that nothing was found.
    panel->chooseScope(core::PrintScope::Range);
    panel->box(0)->setText("1130301");
    panel->box(1)->setText("1130331");
    messages.shown.clear();
    window->findChild<QPushButton*>("ssc預覽列印")->click();
    EXPECT_EQ(messages.texts(), QStringList({ "查無任何資料!" }));
}

TEST_F(CashVoucherWindowTest, leavingClosesAtOnceWhileEscAsksTheWindowsQuestion)
{
    open(false);
    messages.shown.clear();
    // Answering No to the Esc question must keep the window open.
    messages.answers = { MsgAnswer::No };
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList({ "確定離開現金收入傳票嗎？" }));
    EXPECT_TRUE(window->isVisible());
    messages.shown.clear();
    // The exit button closes without asking anything.
    window->clickButton("exit");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
