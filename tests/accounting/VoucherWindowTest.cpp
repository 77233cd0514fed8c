// The transfer voucher window, driven by keys offscreen with scripted messages: saving and
// its checks, numbering, approval, copy and renumbering, the lines sheet and the search.

#include "accounting/VoucherTestData.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/會計科目資料.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Toolbar.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::addTransferVoucher;
using testing_support::approvalOf;
using testing_support::storedLines;
using testing_support::StandIn;
using testing_support::TransferLine;
using platform::MsgAnswer;

namespace {

// Sheet columns of the transfer voucher.
enum Col { DebitCode = 1, DebitName, DebitAmount, DebitRef, DebitText, CreditCode, CreditName, CreditAmount, CreditRef, CreditText };

class VoucherWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().exec("INSERT INTO 會計科目資料 VALUES ('1141', '應收帳款', '11', '流動資產', '借方')");
        db().exec("INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('01', '付一月房租')");
        platform::registerWindow("frm會計科目輔助視窗", [this] {
            return new StandIn([this] {
                ++accountPickerOpened;
                pickedWith = lookups::PickSearchText;
                mod一般::PickResult.fill(QString());
                if (!accountAnswer.isEmpty())
                    accounting::LookupAccount(db(), accountAnswer);
            });
        });
        platform::registerWindow("frm摘要輔助視窗", [] {
            return new StandIn([] {
                mod一般::PickResult[0] = "01";
                mod一般::PickResult[1] = "付一月房租";
            });
        });
        platform::registerWindow("frm複製資料", [this] {
            return new StandIn([this] {
                lookups::DialogNumber = copyNumber;
                lookups::DialogDate = "1130413";
                lookups::CopyConfirmed = true;
            });
        });
    }
    void TearDown() override
    {
        // The window is destroyed before the window registrations are restored and the database is
        // torn down.
        window.reset();
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm傳票輸入作業>();
        window->show();
        // A fatal assertion in this helper only leaves the helper, not the test, so a window that
        // never becomes active fails the test without stopping it.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    platform::SheetGrid* grid() { return window->sheet(); }
    QString cell(int row, int column) { return grid()->cellText(row, column); }
    void typeCell(int row, int column, const QString& text)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, column);
        testing_support::typeText(grid(), text);
        testing_support::pressEnter(grid());
        // Processing events lets the work Enter started, such as a code lookup or a cursor move,
        // finish before the caller reads the cell.
        QCoreApplication::processEvents();
    }
    void typeBox(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // The box is cleared first so the typed text replaces what it held instead of joining it.
        box->clear();
        testing_support::typeText(box, text);
    }
    // 1141 5000 against 4101 5000 dated `date`, in add mode.
    void enterBalancedVoucher(const QString& date = "1130105")
    {
        window->clickButton("add");
        typeBox(window->box("日期"), date);
        typeCell(1, DebitCode, "1141");
        typeCell(1, DebitAmount, "5000");
        typeCell(1, CreditCode, "4101");
        typeCell(1, CreditAmount, "5000");
    }
    void unlockNumber()
    {
        // A click on the number box unlocks it for renumbering (the renumbering test checks
        // CodeUnlocked). The short wait lets the click's handling settle before a number is typed.
        QTest::mouseClick(window->keyBox(), Qt::LeftButton);
        QTest::qWait(20);
    }
    std::unique_ptr<accounting::VoucherWindow> window;
    int accountPickerOpened = 0;
    QString pickedWith;
    QString accountAnswer;
    QString copyNumber = "11304130001";
};

// The number is the date followed by a four-digit sequence: 1130105 gives 11301050001, and a
// second voucher on the same date gives 11301050002. After the first save, the window is in edit
// mode (修改).
TEST_F(VoucherWindowTest, aBalancedVoucherIsNumberedFromItsDateAndShownAsStored)
{
    open();
    EXPECT_EQ(messages.texts(), QStringList({ "資料庫無任何資料, 請先新增資料!" }));
    window->clickButton("add");
    typeBox(window->box("日期"), "1130105");
    typeCell(1, DebitCode, "1141");
    EXPECT_EQ(cell(1, DebitName), "應收帳款");
    // After a code is looked up, the cursor skips the name and stands on the amount of the same
    // side.
    EXPECT_EQ(grid()->activeColumn(), DebitAmount) << "the cursor stands on the amount of the same side";
    typeCell(1, DebitAmount, "5000");
    typeCell(1, CreditCode, "4101");
    EXPECT_EQ(grid()->activeColumn(), CreditAmount);
    typeCell(1, CreditAmount, "5000");
    EXPECT_EQ(window->box("借方金額")->text(), "5000");
    messages.shown.clear();
    window->clickButton("save");
    EXPECT_EQ(messages.texts(), QStringList({ "資料儲存完畢!" }));
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "11301050001");
    EXPECT_EQ(window->keyBox()->text(), "11301050001");
    // The header keeps the date, an empty 單號 and a null approval.
    EXPECT_EQ(db().scalar("SELECT DATE || '/' || 單號 || '/' || ifnull(審單, 'null') FROM 轉帳傳票作業")->toString(),
        "1130105//null");
    // The name 銷貨收入 comes from the lookup of 4101. The empty reference and description fields show
    // as nothing between commas.
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList({ "1:1141,應收帳款,5000,,,4101,銷貨收入,5000,," }));
    EXPECT_TRUE(window->copyButton()->isEnabled());

    enterBalancedVoucher();
    window->clickButton("save");
    EXPECT_EQ(window->CurrentCode, "11301050002");
}

// One refused save: the date and the row-1 cells to type, as pairs of sheet column and text, then
// the first message and its title.
struct CheckCase {
    const char* name;
    const char* date;
    std::vector<std::pair<int, const char*>> cells; // row 1
    const char* message;
    const char* title;
};
// Gives gtest the case's name when it prints the parameter.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class VoucherCheckTest : public VoucherWindowTest, public testing::WithParamInterface<CheckCase> { };

TEST_P(VoucherCheckTest, aRefusedSaveStoresNothing)
{
    const CheckCase& c = GetParam();
    open();
    window->clickButton("add");
    typeBox(window->box("日期"), QString::fromUtf8(c.date));
    for (const auto& [column, text] : c.cells)
        typeCell(1, column, QString::fromUtf8(text));
    messages.shown.clear();
    window->clickButton("save");
    // Asserted so that front() is never read from an empty list.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown.front().title, QString::fromUtf8(c.title));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 轉帳傳票作業")->toInt(), 0);
    // The window stays in add mode (新增) after the refusal.
    EXPECT_EQ(window->CurrentMode, "新增");
}

// Unbalanced means 1000 against 900. 1130230 names February 30, which does not exist. Balance and
// field checks are titled 警告 and date checks 錯誤.
INSTANTIATE_TEST_SUITE_P(Checks, VoucherCheckTest,
    testing::Values(
        CheckCase { "unbalanced", "1130105", { { 1, "1141" }, { 3, "1000" }, { 6, "4101" }, { 8, "900" } },
            "借貸不合不能儲存!", "警告" },
        CheckCase { "accountWithoutAmount", "1130105", { { 1, "1141" }, { 6, "4101" } }, "金額不可為零!", "警告" },
        CheckCase { "amountWithoutAccount", "1130105", { { 3, "700" }, { 8, "700" } }, "科目不可為空白!", "警告" },
        CheckCase { "impossibleDate", "1130230", { { 1, "1141" }, { 3, "5" }, { 6, "4101" }, { 8, "5" } },
            "「日期」日期輸入錯誤!", "錯誤" },
        CheckCase { "emptyDate", "", { { 1, "1141" }, { 3, "5" }, { 6, "4101" }, { 8, "5" } }, "「日期」日期輸入錯誤!",
            "錯誤" }),
    CaseName());

TEST_F(VoucherWindowTest, answeringNoToTheUpdateWritesNothing)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } });
    open();
    typeCell(1, DebitAmount, "7");
    typeCell(1, CreditAmount, "7");
    // The first question the window asks is answered No.
    messages.answers = { MsgAnswer::No };
    window->clickButton("save");
    EXPECT_EQ(messages.texts(), QStringList({ "確定更新此筆資料?" }));
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList({ "1:1141,應收帳款,5,,,4101,銷貨收入,5,," }));
}

// Debit 0.1 + 0.2 must equal credit 0.3 exactly, which binary floating point would miss. The blank
// row 2 counts as a line and keeps its number. Row 3's missing credit amount is stored as 0.
TEST_F(VoucherWindowTest, exactAmountsBalanceAndEmptyRowsKeepTheirNumbers)
{
    addTransferVoucher(db(), "11301050001", "1130105",
        { { "6101", "薪資支出", "0.1", "2101", "應付票據", "0.3" }, { "", "", "0", "", "", "0" },
            { "6101", "薪資支出", "0.2" } });
    open();
    EXPECT_EQ(window->LineCount, 3);
    EXPECT_EQ(window->box("借方金額")->text(), "0.3");
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料更新完畢!")) << messages.texts().join('/').toStdString();
    EXPECT_EQ(storedLines(db(), "11301050001"),
        QStringList({ "1:6101,薪資支出,0.1,,,2101,應付票據,0.3,,", "2:,,0,,,,,0,,", "3:6101,薪資支出,0.2,,,,,0,," }));
}

TEST_F(VoucherWindowTest, aVoucherShownApprovedIsLockedWhileItsBoxStaysTicked)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } }, true);
    open();
    // An approved voucher loads with approval state "1".
    EXPECT_EQ(window->LoadedApprovalState, "1");
    const QString locked = "此筆資料已審單, 故無法「修改」或「刪除」!";
    messages.shown.clear();
    window->clickButton("save");
    window->clickButton("del");
    EXPECT_EQ(messages.texts(), QStringList({ locked, locked }));
    EXPECT_EQ(approvalOf(db(), "11301050001"), "V");

    // Unticking the approval box and saving is accepted even though the voucher is locked, and it
    // clears the stored approval to null.
    window->approvalBox()->setChecked(false);
    window->clickButton("save");
    EXPECT_EQ(approvalOf(db(), "11301050001"), "<null>");

    // A new voucher saved ticked is stored approved and locked at once.
    enterBalancedVoucher();
    // Ticked before the save, the new voucher 11301050002 is stored approved and is locked at
    // once.
    window->approvalBox()->setChecked(true);
    window->clickButton("save");
    EXPECT_EQ(approvalOf(db(), "11301050002"), "V");
    messages.shown.clear();
    window->clickButton("del");
    EXPECT_EQ(messages.texts(), QStringList({ locked }));
}

TEST_F(VoucherWindowTest, theCopyOfAnApprovedVoucherIsUnapprovedAndTheOriginalUnchanged)
{
    // The fields are, in order: debit code, name and amount; credit code, name and amount; debit
    // and credit text; debit and credit reference.
    TransferLine l { "1141", "應收帳款", "5", "4101", "銷貨收入", "5", "", "", "D-1", "C-1" };
    addTransferVoucher(db(), "11301050001", "1130105", { l }, true, "R-1");
    open();
    messages.shown.clear();
    window->copyButton()->trigger();
    EXPECT_EQ(lookups::CopyKind, "傳票");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, "資料複製完畢!");
    EXPECT_EQ(messages.shown.front().title, "資料更新");
    EXPECT_EQ(window->CurrentCode, "11304130001");
    EXPECT_EQ(approvalOf(db(), "11304130001"), "<null>");
    // The concatenation equals the date alone, so the copy's 單號 is empty even though the
    // original's is R-1.
    EXPECT_EQ(db().scalar("SELECT 單號 || DATE FROM 轉帳傳票作業 WHERE ID = '11304130001'")->toString(), "1130413");
    // The references D-1 and C-1 are not carried into the copy.
    EXPECT_EQ(storedLines(db(), "11304130001"), QStringList({ "1:1141,應收帳款,5,,,4101,銷貨收入,5,," }));
    EXPECT_EQ(approvalOf(db(), "11301050001"), "V");
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList({ "1:1141,應收帳款,5,D-1,,4101,銷貨收入,5,C-1," }));
}

TEST_F(VoucherWindowTest, anEmptyCopyNumberIsRefused)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } });
    open();
    copyNumber = "";
    messages.shown.clear();
    window->copyButton()->trigger();
    EXPECT_EQ(messages.texts(), QStringList({ "「傳票單號」欄位不可為空白!" }));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 轉帳傳票作業")->toInt(), 1);
}

TEST_F(VoucherWindowTest, aRefusedRenumberingLeavesBothAndADeleteTakesOnlyTheShownVoucher)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } });
    addTransferVoucher(db(), "11301050002", "1130105", { { "1141", "應收帳款", "9", "4101", "銷貨收入", "9" } });
    open();
    // Moves to 11301050001, so the number typed next differs from the shown voucher's own number.
    window->clickButton("first");
    EXPECT_EQ(window->CurrentCode, "11301050001");
    unlockNumber();
    EXPECT_TRUE(window->CodeUnlocked);
    window->keyBox()->setText("11301050002");
    messages.shown.clear();
    window->clickButton("save");
    EXPECT_EQ(messages.shown.back().text, "傳票單號重複!");
    EXPECT_EQ(messages.shown.back().title, "更新錯誤");
    EXPECT_EQ(storedLines(db(), "11301050002"), QStringList({ "1:1141,應收帳款,9,,,4101,銷貨收入,9,," }));
    EXPECT_EQ(storedLines(db(), "11301050001").size(), 1);

    // The delete takes the shown voucher, 11301050001, not the number still typed in the box.
    window->clickButton("del");
    EXPECT_EQ(approvalOf(db(), "11301050001"), "<none>");
    EXPECT_EQ(storedLines(db(), "11301050002").size(), 1) << "the typed number's voucher stays";
}

TEST_F(VoucherWindowTest, renumberingToAFreeNumberMovesHeaderAndLines)
{
    addTransferVoucher(db(), "11301050001", "1130105",
        { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" }, { "1141", "應收帳款", "1", "4101", "銷貨收入", "1" } });
    open();
    unlockNumber();
    window->keyBox()->setText("11301050100");
    window->clickButton("save");
    EXPECT_EQ(window->CurrentCode, "11301050100");
    EXPECT_EQ(window->keyBox()->text(), "11301050100");
    EXPECT_EQ(storedLines(db(), "11301050100").size(), 2);
    EXPECT_EQ(approvalOf(db(), "11301050001"), "<none>");
}

// ---------------------------------------------------------------- the lines sheet

struct GridCase {
    const char* name;
    int column;
    const char* typed;
    const char* kept;
    const char* message; // empty: none
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class VoucherGridTest : public VoucherWindowTest, public testing::WithParamInterface<GridCase> { };

TEST_P(VoucherGridTest, anEntryEndsAsItsColumnRules)
{
    const GridCase& c = GetParam();
    open();
    window->clickButton("add");
    // The picker closes with nothing chosen, so a typed code that matches no account leaves the
    // cell empty.
    accountAnswer = ""; // the picker closes with nothing chosen
    messages.shown.clear();
    typeCell(1, c.column, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(1, c.column), QString::fromUtf8(c.kept));
    // An empty message string means no message may appear at all.
    if (*c.message)
        EXPECT_EQ(messages.texts(), QStringList({ QString::fromUtf8(c.message) }));
    else
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('/').toStdString();
}

// Descriptions count bytes, two per Chinese character. Twenty-six characters (52 bytes) keep 25
// (50 bytes). "a" plus 25 characters (51 bytes) keeps "a" plus 24 (49 bytes), since a 25th
// character would make 51. Amounts keep only digits, so "1a.-2" becomes "12".
INSTANTIATE_TEST_SUITE_P(Cells, VoucherGridTest,
    testing::Values(GridCase { "codeIsUpperCased", DebitCode, "a", "", "" },
        GridCase { "amountRefusesLettersPointAndMinus", DebitAmount, "1a.-2", "12", "" },
        GridCase { "amountLosesLeadingZeros", CreditAmount, "007", "7", "" },
        GridCase { "elevenDigitAmountKeepsTen", DebitAmount, "12345678901", "1234567890", "最多只可輸入10個字元!" },
        GridCase { "elevenCharacterCodeKeepsTenUnlooked", DebitCode, "ABCDEFGHIJK", "ABCDEFGHIJ", "最多只可輸入10個字元!" },
        GridCase { "descriptionKeepsFiftyBytes", DebitText, "一二三四五六七八九十一二三四五六七八九十一二三四五六",
            "一二三四五六七八九十一二三四五六七八九十一二三四五", "最多只可輸入50個字元!" },
        GridCase { "aLetterAndTwentyFiveCharacters", CreditText, "a一二三四五六七八九十一二三四五六七八九十一二三四五",
            "a一二三四五六七八九十一二三四五六七八九十一二三四", "最多只可輸入50個字元!" },
        GridCase { "namesTakeNoTyping", DebitName, "x", "", "" }),
    CaseName());

TEST_F(VoucherGridTest, aTypedLetterShowsUpperCaseInTheEditor)
{
    open();
    window->clickButton("add");
    grid()->setFocus();
    grid()->setActiveCell(1, DebitCode);
    testing_support::typeText(grid(), "a");
    QLineEdit* editor = testing_support::openEditor(grid());
    ASSERT_NE(editor, nullptr);
    // The letter is upper-cased while it is still being typed, not only when the cell is left.
    EXPECT_EQ(editor->text(), "A");
}

TEST_F(VoucherGridTest, anUnknownCodeOpensThePickerOnTheTypedTextAndEscKeepsTheCell)
{
    open();
    window->clickButton("add");
    typeCell(1, DebitCode, "1141");
    // ZZ9 matches no account, so the picker opens once, searching on ZZ9. With no answer, the cell
    // keeps its earlier 1141.
    typeCell(1, DebitCode, "ZZ9");
    EXPECT_EQ(accountPickerOpened, 1);
    EXPECT_EQ(pickedWith, "ZZ9");
    EXPECT_EQ(cell(1, DebitCode), "1141");
    accountAnswer = "6101";
    // With an answer set, the unknown QQ is replaced by the chosen account and its name.
    typeCell(1, CreditCode, "QQ");
    EXPECT_EQ(cell(1, CreditCode), "6101");
    EXPECT_EQ(cell(1, CreditName), "薪資支出");
}

TEST_F(VoucherGridTest, belowABlankRowNothingIsTypedAndKeysAreSwallowed)
{
    open();
    window->clickButton("add");
    typeCell(1, DebitCode, "1141");
    grid()->setFocus();
    // Row 2 is blank, so row 3 refuses typing. F9 and Right are then swallowed: no picker opens
    // and the cursor stays put.
    grid()->setActiveCell(3, DebitCode);
    messages.shown.clear();
    testing_support::typeText(grid(), "1");
    EXPECT_EQ(messages.texts(), QStringList({ "前一列資料尚未輸入!" }));
    testing_support::pressKey(grid(), Qt::Key_F9);
    testing_support::pressKey(grid(), Qt::Key_Right);
    EXPECT_EQ(accountPickerOpened, 0);
    EXPECT_EQ(grid()->activeColumn(), DebitCode);
    EXPECT_EQ(cell(3, DebitCode), "");
}

TEST_F(VoucherGridTest, f9OnADescriptionPutsThePhraseTextAndMovesOn)
{
    open();
    window->clickButton("add");
    grid()->setFocus();
    grid()->setActiveCell(1, DebitText);
    testing_support::pressKey(grid(), Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(1, DebitText), "付一月房租");
    EXPECT_EQ(grid()->activeColumn(), DebitText + 1);
    // Filling only the description makes row 1 count as a line.
    EXPECT_EQ(window->LineCount, 1);
}

TEST_F(VoucherGridTest, f2StartsNoEditAndDeleteEmptiesOnlyAmountsAndDescriptions)
{
    addTransferVoucher(db(), "11301050001", "1130105",
        { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5", "借說明", "貸說明" } });
    open();
    grid()->setFocus();
    grid()->setActiveCell(1, DebitText);
    // F2 opens no editor. Delete empties amounts and descriptions only; code and name stay.
    testing_support::pressKey(grid(), Qt::Key_F2);
    EXPECT_EQ(testing_support::openEditor(grid()), nullptr);
    for (int column : { DebitCode, DebitName, DebitAmount, DebitText }) {
        grid()->setActiveCell(1, column);
        testing_support::pressKey(grid(), Qt::Key_Delete);
    }
    EXPECT_EQ(cell(1, DebitCode), "1141");
    EXPECT_EQ(cell(1, DebitName), "應收帳款");
    EXPECT_EQ(cell(1, DebitAmount), "");
    EXPECT_EQ(cell(1, DebitText), "");
}

TEST_F(VoucherGridTest, deletingTheMiddleLineMovesTheLastUpAndRecountsTheTotals)
{
    addTransferVoucher(db(), "11301050001", "1130105",
        { { "1141", "應收帳款", "1", "4101", "銷貨收入", "1" }, { "1141", "應收帳款", "20", "4101", "銷貨收入", "20" },
            { "6101", "薪資支出", "300", "2101", "應付票據", "300" } });
    open();
    grid()->setFocus();
    grid()->setActiveCell(2, DebitAmount);
    // Deletes the line the cursor stands on, row 2. Row 3 moves up and the totals become 1 + 300 =
    // 301 on each side.
    window->findChild<QPushButton*>("scmd刪除")->click();
    EXPECT_EQ(window->LineCount, 2);
    EXPECT_EQ(cell(2, DebitCode), "6101");
    EXPECT_EQ(window->box("借方金額")->text(), "301");
    EXPECT_EQ(window->box("貸方金額")->text(), "301");
}

// ---------------------------------------------------------------- search

TEST_F(VoucherWindowTest, theDefaultSearchRangeOfALeapYearsFifteenthOfMarch)
{
    // 2024 is year 113 in the Minguo calendar (2024 − 1911). The default range runs from the first
    // of that year, 1130101, to the last day of the current month, 1130331.
    platform::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    open();
    window->clickButton("search");
    EXPECT_EQ(window->searchPanel()->dateBox(0)->text(), "1130101");
    EXPECT_EQ(window->searchPanel()->dateBox(1)->text(), "1130331");
}

TEST_F(VoucherWindowTest, fewerRowsThanTheRememberedRowSelectTheLast)
{
    platform::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    // Dates 1130301 to 1130304, each numbered with sequence 0001.
    for (int i = 1; i <= 4; ++i)
        addTransferVoucher(db(), QStringLiteral("113030%1").arg(i) + "0001", QStringLiteral("113030%1").arg(i),
            { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } });
    open();
    window->clickButton("search");
    core::QueryPanel* search = window->searchPanel();
    ASSERT_EQ(search->grid()->rowCount(), 4);
    // Row 4 is remembered as current. The narrowed query returns a single row, so the last row,
    // row 1, is selected.
    search->grid()->setCurrentRow(4);
    search->queryBox()->setText("11303020001");
    search->RunMasterQuery();
    EXPECT_EQ(search->grid()->rowCount(), 1);
    EXPECT_EQ(search->grid()->currentRow(), 1);
}

// 燙金 composed in 貸方說明 and left by a click on 借方說明 goes into 貸方說明 once, with either
// engine; 借方說明 keeps its text, and the toolbar's 儲存 stores both as shown.
TEST_F(VoucherWindowTest, aWordComposedInADescriptionStaysThereWhenTheClerkClicksAnotherCell)
{
    // Both replayed input engines run in turn. Each round empties the voucher tables and opens a
    // new window, so each round saves as 11301050001.
    for (const auto kind : { testing_support::Engine::Ibus, testing_support::Engine::Fcitx5 }) {
        SCOPED_TRACE(testing_support::engineName(kind));
        db().exec("DELETE FROM 轉帳傳票作業");
        db().exec("DELETE FROM 轉帳傳票作業明細");
        testing_support::ReplayedEngine engine(kind);
        open();
        enterBalancedVoucher();
        typeCell(1, DebitText, "收取貨款");
        testing_support::clickCell(grid(), 1, CreditText);
        testing_support::compose(testing_support::composing燙金());
        // The click leaves the credit description while 燙金 may still be composing.
        testing_support::clickCell(grid(), 1, DebitText);
        testing_support::letTheEngineCatchUp();
        EXPECT_EQ(cell(1, CreditText), "燙金");
        EXPECT_EQ(cell(1, DebitText), "收取貨款");

        // 好 composed after 收取貨款 goes in before the toolbar's 儲存 reads the lines.
        testing_support::compose(testing_support::composing好());
        messages.shown.clear();
        ASSERT_TRUE(testing_support::clickToolbar(window.get(), QStringLiteral("save")));
        testing_support::letTheEngineCatchUp();
        EXPECT_EQ(messages.texts(), QStringList({ "資料儲存完畢!" }));
        EXPECT_EQ(storedLines(db(), "11301050001"),
            QStringList({ "1:1141,應收帳款,5000,,收取貨款好,4101,銷貨收入,5000,,燙金" }));
        // Destroyed here so the next round's open builds a fresh window.
        window.reset();
    }
}

} // namespace
