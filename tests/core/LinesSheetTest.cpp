// The lines sheet on its own, as a dialog without the record frame owns it: a small sheet
// built from its column rules.

#include "core/LinesSheet.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/Deadlines.h"

#include <QPushButton>
#include <QTest>

using core::CellKeys;
using core::DeleteKey;
using core::LinesSheet;
using namespace testing_support;

namespace {

// A bare dialog that hosts a LinesSheet; the tests read and write its LineCount to see how the
// sheet counts lines.
class LinesDialog : public platform::FormWindow {
public:
    explicit LinesDialog(core::LinesSpec spec)
        : platform::FormWindow(platform::EscapeKey::Unbound, nullptr, Qt::Dialog)
    {
        resize(platform::px(9000), platform::px(6000));
        // LineCount's default initializer has already run, so it is 0 when the sheet receives it;
        // the tests then see the sheet's changes through dialog->LineCount.
        sheet = std::make_unique<LinesSheet>(this, std::move(spec), LineCount);
    }
    qint16 LineCount = 0;
    std::unique_ptr<LinesSheet> sheet;
};

// SetUp opens a dialog built from spec(); a test that needs other options edits a fresh spec and
// calls open() again, which replaces the dialog.
class LinesSheetTest : public ::testing::Test {
protected:
    void SetUp() override { open(spec()); }

    core::LinesSpec spec()
    {
        core::LinesSpec s;
        // Six columns whose rules the tests rely on: an uppercase code with an F9 action offered
        // only while empty, a name that extends on edit with its own too-long message, and three
        // numeric columns with 2, 3 and 0 decimals, the last keeping a blank entry blank. The
        // total column accepts no typing.
        s.columns = {
            { .heading = "代號",
                .widthTwips = 1000,
                .keys = CellKeys::UpperCase,
                .byteLimit = 6,
                .f9 = [this] { ++f9Runs; },
                .helper = core::HelperWhen::CellEmpty },
            { .heading = "名稱",
                .widthTwips = 2000,
                .byteLimit = 4,
                .tooLongMessage = "最多只可輸入4個字!",
                .editExtends = true,
                .deleteKey = DeleteKey::DiscardedOnKeyedLine },
            { .heading = "數量",
                .widthTwips = 900,
                .alignment = Qt::AlignRight,
                .format = "0.00",
                .keys = CellKeys::Decimal,
                .byteLimit = 10,
                .decimals = 2 },
            { .heading = "單價", .widthTwips = 900, .keys = CellKeys::Decimal, .decimals = 3 },
            { .heading = "模數", .widthTwips = 700, .keys = CellKeys::Digits, .decimals = 0, .blankStaysBlank = true },
            { .heading = "合計", .widthTwips = 900, .keys = CellKeys::EnterOnly, .deleteKey = DeleteKey::Discarded },
        };
        // Positions and sizes are in twips, like the dialog size set through platform::px.
        s.gridTwips = QRect(120, 120, 8000, 4000);
        s.deleteButton = { "cmd刪除", "明細刪除", QRect(120, 4300, 1300, 450) };
        s.helperButton = { "cmd輔助", "輔助(F9)", QRect(1600, 4300, 1300, 450) };
        // The key column decides whether a line has its key; Delete in 名稱 is refused only while 代號
        // holds text.
        s.keyHeading = "代號";
        return s;
    }
    void open(core::LinesSpec s)
    {
        dialog = std::make_unique<LinesDialog>(std::move(s));
        dialog->show();
        ASSERT_TRUE(testing_support::waitActive(dialog.get()));
        grid()->setFocus();
    }
    platform::SheetGrid* grid() { return dialog->sheet->grid(); }
    // Sheet columns are one greater than model columns and sheet rows one greater than model rows;
    // see the col - 1 and row - 1 used with model indexes.
    int col(const char* heading) { return dialog->sheet->column(QString::fromUtf8(heading)); }
    // Reads the stored text, which can differ from what the grid displays through a column format.
    QString cell(int row, const char* heading) { return grid()->cellText(row, col(heading)); }
    void at(int row, const char* heading)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, col(heading));
    }
    // Enter ends the edit, and only then is the entry rounded, cut or filtered by its column's
    // rules.
    void typeCell(int row, const char* heading, const QString& text)
    {
        at(row, heading);
        typeText(grid(), text);
        pressEnter(grid());
    }

    // Collects each message box the sheet raises, so the tests check its text, title and icon
    // without a dialog appearing.
    RecordingMessages messages;
    std::unique_ptr<LinesDialog> dialog;
    int f9Runs = 0;
};

TEST(RoundedEntryTest, roundsHalfAwayFromZeroToPlainText)
{
    struct Case {
        const char* entry;
        int decimals;
        bool blankStaysBlank;
        const char* result;
    };
    for (const Case& c : { Case { "2.5", 0, false, "3" }, Case { "-7.5", 0, false, "-8" },
             Case { "2.675", 2, false, "2.68" }, Case { "1.2345", 3, false, "1.235" }, Case { "7.50", 2, false, "7.5" },
             Case { "1,000", 2, false, "1000" }, Case { "abc", 2, false, "0" }, Case { "12abc", 0, false, "12" },
             Case { "", 2, false, "0" }, Case { " ", 0, true, "" } })
        EXPECT_EQ(core::roundedEntry(c.entry, c.decimals, c.blankStaysBlank), c.result)
            << c.entry << " to " << c.decimals;
}

TEST_F(LinesSheetTest, anEditEndsRoundedAsPlainTextAndIsShownThroughTheColumnsFormat)
{
    struct Case {
        const char* heading;
        const char* typed;
        const char* stored;
    };
    for (const Case& c : { Case { "數量", "2.675", "2.68" }, Case { "數量", "7.5", "7.5" },
             Case { "單價", "1.2345", "1.235" }, Case { "模數", "24", "24" } }) {
        typeCell(1, c.heading, c.typed);
        EXPECT_EQ(cell(1, c.heading), c.stored) << c.heading << " " << c.typed;
    }
    EXPECT_EQ(grid()->displayText(1, col("數量")), "7.50") << "shown through 0.00, held as typed";
    // Model row 0 is sheet row 1; the right alignment comes from the column spec.
    EXPECT_TRUE(grid()->model()->index(0, col("數量") - 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(messages.shown.empty());
    // Typing into row 1 makes it the first and only line.
    EXPECT_EQ(dialog->LineCount, 1);
}

// 名稱 has a byte limit of 4, and its three-character entry keeps only the first two with the
// column's own message.
TEST_F(LinesSheetTest, anOverLongEntryIsCutWithItsColumnsMessageAndNotRounded)
{
    typeCell(1, "名稱", "金色箔");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "最多只可輸入4個字!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(cell(1, "名稱"), "金色");

    // 數量 has no message of its own, so the default message names its limit of 10. The 12-character
    // entry is cut to 10 and left unrounded; rounding it to 2 places would have given 12345679.
    typeCell(1, "數量", "12345678.995");
    EXPECT_EQ(messages.last().text, "最多只可輸入10個字元!");
    EXPECT_EQ(cell(1, "數量"), "12345678.9") << "a cut entry is not rounded";

    // Because 名稱 has editExtends, typing "色" after "金" appends to the existing text instead of
    // replacing it.
    grid()->setCellText(2, col("名稱"), "金");
    typeCell(2, "名稱", "色");
    EXPECT_EQ(cell(2, "名稱"), "金色") << "typing extends the text";
}

// Row 1 first shows each column's key filter: uppercase for 代號, letters dropped from decimals, the
// point dropped from digits, and nothing accepted in the enter-only 合計 column. Row 3 then lies
// below a blank row 2, so typing, Enter and F9 there are all refused.
TEST_F(LinesSheetTest, keysFollowTheirColumnAndALineNeedsTheRowAbove)
{
    struct Case {
        const char* heading;
        const char* typed;
        const char* stored;
    };
    for (const Case& c : { Case { "代號", "ab1", "AB1" }, Case { "數量", "1a.5", "1.5" }, Case { "模數", "2.4x", "24" },
             Case { "合計", "9", "" } }) {
        typeCell(1, c.heading, c.typed);
        EXPECT_EQ(cell(1, c.heading), c.stored) << c.heading << " " << c.typed;
    }
    EXPECT_TRUE(messages.shown.empty());

    // Row 2 is blank, so row 3 cannot take an entry.
    at(3, "名稱");
    typeText(grid(), "x");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_FALSE(grid()->isEditing());
    pressEnter(grid());
    ASSERT_EQ(messages.shown.size(), 2u) << "Enter is refused too";
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(grid()->activeRow(), 3) << "and does not move on";
    at(3, "代號");
    pressKey(grid(), Qt::Key_F9);
    EXPECT_EQ(f9Runs, 0) << "no picker below a blank row";
    EXPECT_EQ(cell(3, "名稱"), "");
    EXPECT_EQ(dialog->LineCount, 1);
}

// One line keyed "A1" is shown, and Delete is tried in columns with different deleteKey rules.
TEST_F(LinesSheetTest, deleteAndF2AreDiscardedWhereTheColumnSaysSo)
{
    dialog->sheet->showRows({ { "A1", "甲", "5", "", "", "100" } });
    auto pressDelete = [this](const char* heading) {
        at(1, heading);
        pressKey(grid(), Qt::Key_Delete);
        return cell(1, heading);
    };
    // 合計 is Discarded, so Delete never clears it.
    EXPECT_EQ(pressDelete("合計"), "100");
    EXPECT_EQ(pressDelete("名稱"), "甲") << "the line has its key";
    EXPECT_EQ(pressDelete("數量"), "");
    // Once the code is emptied, the line has no key and Delete in 名稱 clears the cell.
    grid()->setCellText(1, col("代號"), "");
    EXPECT_EQ(pressDelete("名稱"), "");

    at(1, "代號");
    pressKey(grid(), Qt::Key_F2);
    EXPECT_FALSE(grid()->isEditing());
}

// With three lines, row 4 lies outside the count, so the button is disabled and a direct
// deleteLine call changes nothing.
TEST_F(LinesSheetTest, deletingALineWorksOnlyWithinTheLineCount)
{
    dialog->sheet->showRows({ { "A" }, { "B" }, { "C" } });
    ASSERT_EQ(dialog->LineCount, 3);
    QPushButton* remove = dialog->sheet->deleteButton();
    at(4, "代號");
    EXPECT_FALSE(remove->isEnabled());
    dialog->sheet->deleteLine();
    EXPECT_EQ(dialog->LineCount, 3);

    at(2, "代號");
    EXPECT_TRUE(remove->isEnabled());
    // Deleting row 2 removes "B" and moves "C" up into row 2.
    remove->click();
    EXPECT_EQ(dialog->LineCount, 2);
    EXPECT_EQ(cell(2, "代號"), "C");
    // Three deletes at row 1 with only two lines left: the third finds no line and the count stays
    // at 0.
    for (int i = 0; i < 3; ++i) {
        at(1, "代號");
        dialog->sheet->deleteLine();
    }
    EXPECT_EQ(dialog->LineCount, 0) << "never below 0";
    EXPECT_FALSE(remove->isEnabled());

    // With deleteButtonDeletes false, the button is still enabled by the same rule, but clicking
    // it leaves the row in place.
    auto s = spec();
    s.deleteButtonDeletes = false;
    open(s);
    dialog->sheet->showRows({ { "A" } });
    at(1, "代號");
    EXPECT_TRUE(dialog->sheet->deleteButton()->isEnabled());
    dialog->sheet->deleteButton()->click();
    EXPECT_EQ(cell(1, "代號"), "A") << "the button only follows its enable rule";
}

// Row 5 lies past both filled rows; for each active row, showing no rows must leave no line,
// nothing to store and a disabled delete button.
TEST_F(LinesSheetTest, noRowsShownMeansNoLineWhereverTheActiveCellStands)
{
    QPushButton* remove = dialog->sheet->deleteButton();
    for (int row : { 1, 2, 5 }) {
        SCOPED_TRACE(row);
        dialog->sheet->showRows({ { "A" }, { "B" } });
        dialog->sheet->clear();
        at(row, "代號");
        dialog->sheet->showRows({});
        EXPECT_EQ(dialog->LineCount, 0);
        EXPECT_EQ(dialog->sheet->lastStoredRow(), 0);
        EXPECT_TRUE(dialog->sheet->storedRows().empty());
        EXPECT_FALSE(remove->isEnabled());
    }
    // The first line typed is the first line counted.
    typeCell(1, "代號", "a");
    EXPECT_EQ(dialog->LineCount, 1);
    EXPECT_TRUE(remove->isEnabled());
}

// The helper is offered only in 代號 and only while that cell is empty (HelperWhen::CellEmpty); the
// button and F9 run the same action.
TEST_F(LinesSheetTest, theHelperFollowsItsColumnAndRunsTheF9Action)
{
    QPushButton* helper = dialog->sheet->helperButton();
    at(1, "代號");
    EXPECT_TRUE(helper->isEnabled());
    helper->click();
    EXPECT_EQ(f9Runs, 1);
    pressKey(grid(), Qt::Key_F9);
    EXPECT_EQ(f9Runs, 2);
    typeCell(1, "代號", "A");
    // Moving away and back re-enters the now filled code cell, where the helper state is checked.
    at(1, "名稱");
    at(1, "代號");
    EXPECT_FALSE(helper->isEnabled()) << "only for a line without a code";
    at(1, "名稱");
    EXPECT_FALSE(helper->isEnabled());
    pressKey(grid(), Qt::Key_F9);
    EXPECT_EQ(f9Runs, 2) << "no action in this column";
}

// The last stored row is the larger of the line count and the last row whose text is not blank.
// Row 3's "丙" lifts it from 1 to 3, while row 5 holds only spaces and does not count.
TEST_F(LinesSheetTest, aSaveStoresRowsUpToTheLineCountOrTheLastRowHoldingText)
{
    dialog->sheet->showRows({ { " A ", "甲" } });
    EXPECT_EQ(dialog->sheet->lastStoredRow(), 1);
    grid()->setCellText(3, col("名稱"), "丙");
    grid()->setCellText(5, col("名稱"), "  ");
    ASSERT_EQ(dialog->sheet->lastStoredRow(), 3);
    const auto rows = dialog->sheet->storedRows();
    ASSERT_EQ(rows.size(), 3u);
    // Stored text is trimmed, so " A " is saved as "A", and the blank row 2 is kept as an empty
    // row.
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({ "A", "甲" }));
    EXPECT_EQ(rows[1].join(""), "");
    EXPECT_EQ(rows[2].value(1), "丙");

    dialog->LineCount = 4;
    // A line count of 4 passes the last text row 3, so 4 wins.
    EXPECT_EQ(dialog->sheet->lastStoredRow(), 4);

    auto s = spec();
    // A custom lastStoredRow hook replaces the rule; here only the line count counts, so row 3's
    // text is not stored.
    s.lastStoredRow = [](const LinesSheet& sheet) { return int(sheet.lineCount()); };
    open(s);
    dialog->sheet->showRows({ { "A" } });
    grid()->setCellText(3, col("名稱"), "丙");
    EXPECT_EQ(dialog->sheet->storedRows().size(), 1u);
}

// With enterMovesOn, Tab past the last column moves to the next row, and Enter on a blank row
// moves along it. Two Enters from 代號 reach 數量 without making row 2 a line.
TEST_F(LinesSheetTest, leavingTheLastLineOrABlankEntryBelowItMakesNoLine)
{
    auto s = spec();
    s.enterMovesOn = true;
    open(s);
    dialog->sheet->showRows({ { "A", "甲", "1", "2", "3", "" } });
    at(1, "模數");
    pressKey(grid(), Qt::Key_Tab); // over 合計
    pressKey(grid(), Qt::Key_Tab); // past the last column
    ASSERT_EQ(grid()->activeRow(), 2);
    pressEnter(grid());
    pressEnter(grid());
    EXPECT_EQ(grid()->activeColumn(), col("數量"));
    EXPECT_EQ(dialog->LineCount, 1);

    // Typed and erased again: the entry ends blank and the row stays no line.
    at(2, "代號");
    // The typed "B" is erased before Tab ends the edit, so the entry ends blank.
    typeText(grid(), "B");
    pressKey(grid(), Qt::Key_Backspace);
    pressKey(grid(), Qt::Key_Tab);
    EXPECT_EQ(dialog->LineCount, 1);
    EXPECT_EQ(dialog->sheet->storedRows().size(), 1u);
    EXPECT_FALSE(dialog->sheet->deleteButton()->isEnabled());

    // After the Tab, the active cell is row 2's 名稱, and a non-blank entry there makes row 2 the
    // second line.
    typeText(grid(), "乙");
    pressKey(grid(), Qt::Key_Tab);
    EXPECT_EQ(dialog->LineCount, 2) << "a typed entry makes the line";
}

// An edit must be judged by the column it was typed in, even when the active cell has already
// moved. Moving by the program uses row 1 and clicking uses row 2, so a 名稱 edit never extends text
// left by the other way.
TEST_F(LinesSheetTest, anEditLeftForAnotherCellIsJudgedByItsOwnColumn)
{
    // A window moving the cursor (a queued move to the amount) makes the other cell current
    // before the edit ends; so may a click. A name judged as a quantity would end as 0, a
    // quantity judged as a name would keep its third place.
    struct Case {
        const char* edited;
        const char* typed;
        const char* other;
        const char* stored;
    };
    // Each way on a line of its own: 名稱 goes on from its text.
    for (bool byClick : { false, true })
        for (const Case& c : { Case { "名稱", "金色", "數量", "金色" }, Case { "數量", "2.675", "名稱", "2.68" },
                 Case { "單價", "1.2345", "代號", "1.235" } }) {
            const int row = byClick ? 2 : 1;
            at(row, c.edited);
            typeText(grid(), QString::fromUtf8(c.typed));
            ASSERT_TRUE(grid()->isEditing()) << c.edited;
            if (byClick) {
                // Model indexes are zero-based, hence row - 1 and col - 1 for the click target.
                const QRect target = grid()->visualRect(grid()->model()->index(row - 1, col(c.other) - 1));
                QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, target.center());
            } else {
                grid()->setActiveCell(row, col(c.other));
            }
            EXPECT_FALSE(grid()->isEditing()) << c.edited;
            EXPECT_EQ(cell(row, c.edited), c.stored)
                << c.edited << " left for " << c.other << (byClick ? " by a click" : " by the program");
            EXPECT_EQ(grid()->activeColumn(), col(c.other));
        }
    EXPECT_TRUE(messages.shown.empty());
}

// Refilling with showRows and clear must not fire the totals or selection hooks; only a real edit
// or move does.
TEST_F(LinesSheetTest, hooksStayQuietWhileTheSheetIsRefilled)
{
    int totals = 0;
    int moves = 0;
    dialog->sheet->hooks.totals = [&] { ++totals; };
    dialog->sheet->hooks.selectionChanged = [&] { ++moves; };
    dialog->sheet->showRows({ { "A" }, { "B" } });
    dialog->sheet->clear();
    EXPECT_EQ(totals, 0);
    EXPECT_EQ(moves, 0);
    typeCell(1, "代號", "C");
    EXPECT_EQ(totals, 1);
    at(1, "名稱");
    EXPECT_GE(moves, 1);
}

} // namespace
