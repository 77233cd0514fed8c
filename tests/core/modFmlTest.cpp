/*
 * Tests the sheet procedures of modFml against a SheetGrid that has five headed columns and 100
 * rows. The cases cover copying between the sheet and arrays, clearing the sheet, row heights and
 * row deletion, the checks on filled rows that gate typing and the delete button, and the
 * drop-down lists built from phrase records. Each case starts from a fresh SheetFixture grid, and
 * parameterized suites name their cases through PrintTo and CaseName. The last test joins the
 * procedures to the grid's keyPressed and editEnding signals in the order a detail window needs.
 */
#include "core/modFml.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace modFml;
using platform::SheetGrid;

namespace {

// Supplies the starting grid, whose rows and columns are addressed from 1, as fillRow's c + 1
// shows.
class SheetFixture {
protected:
    SheetFixture()
    {
        grid.setHeadings({ "物料代號", "物料名稱", "數量", "單位", "單價" });
        grid.setRowCount(100);
    }
    // texts[0] goes to column 1, so a list shorter than five leaves the rest of the row as it was.
    void fillRow(int row, const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            grid.setCellText(row, c + 1, texts[c]);
    }
    SheetGrid grid;
};

class ModFmlTest : public SheetFixture, public ::testing::Test { };

TEST_F(ModFmlTest, sheetToArrayGivesTheUsedRowsRowMajorOrOneEmptyElement)
{
    // The array starts non-empty, which proves that F1SheetToArray replaces it rather than
    // appending to it.
    Array array { { 1, 2 } };
    F1SheetToArray(grid, array);
    // An empty sheet gives one row holding one invalid QVariant, not an empty array.
    ASSERT_EQ(array.size(), 1u);
    ASSERT_EQ(array[0].size(), 1u);
    EXPECT_FALSE(array[0][0].isValid());

    grid.setCellText(1, 1, "A01");
    grid.setCellNumber(2, 3, 12);
    // A cell holding only a blank still counts as used, so it makes row 3 the last row and the
    // result has 3 rows of 5 columns, indexed as array[row - 1][column - 1].
    grid.setCellText(3, 5, " ");
    F1SheetToArray(grid, array);
    ASSERT_EQ(array.size(), 3u);
    ASSERT_EQ(array[0].size(), 5u);
    EXPECT_EQ(array[0][0].toString(), "A01");
    EXPECT_EQ(array[1][2].typeId(), QMetaType::Double) << "a number stays a number";
    EXPECT_FALSE(array[1][0].isValid());
    EXPECT_EQ(array[2][4].toString(), " ");
}

TEST_F(ModFmlTest, arrayToSheetWritesTrimmedTextsAndLeavesOtherCells)
{
    grid.setCellText(3, 1, "keep");
    grid.setCellText(1, 4, "keep");
    // Two records of three fields, field-major as a fetch returns them.
    const Array fetched { { " A01 ", "A02" }, { "鋁箔", QVariant() }, { 5, 2.5 } };
    F1ArrayToSheet(grid, fetched);
    EXPECT_EQ(grid.cellText(1, 1), "A01");
    EXPECT_EQ(grid.cellText(2, 1), "A02");
    EXPECT_EQ(grid.cellText(1, 2), "鋁箔");
    // An invalid QVariant is written as empty text, and the blanks around " A01 " are trimmed
    // away.
    EXPECT_EQ(grid.cellText(2, 2), "");
    EXPECT_EQ(grid.cellText(2, 3), "2.5");
    EXPECT_EQ(grid.cellText(3, 1), "keep");
    EXPECT_EQ(grid.cellText(1, 4), "keep");

    Array back;
    F1SheetToArray(grid, back);
    // The saved array is row-major, so back[1][0] is row 2, column 1, the cell that fetched[0][1]
    // filled.
    EXPECT_EQ(back[1][0].toString(), "A02") << "load and save swap the two indexes";
}

TEST_F(ModFmlTest, clearSheetEmptiesEverythingAndShowsTheTopLeft)
{
    // The 2000 rows and the far scroll make clearing prove three things: the used range drops to
    // 0, the active cell returns to (1, 1), and the view scrolls back to model row 0 with
    // repainting left on.
    grid.setRowCount(2000);
    grid.setBlock(1, 1, { { "a", "b", "c", "d", "e" } });
    grid.setCellText(1990, 5, "far");
    grid.setActiveCell(1990, 4);
    grid.scrollTo(grid.model()->index(1989, 4));
    F1ClearSheet(grid);
    EXPECT_EQ(grid.lastUsedRow(), 0);
    EXPECT_EQ(grid.activeRow(), 1);
    EXPECT_EQ(grid.activeColumn(), 1);
    EXPECT_EQ(grid.rowAt(0), 0);
    EXPECT_TRUE(grid.repaintOn());
}

TEST_F(ModFmlTest, rowHeightsReachEveryRowOfTheSheet)
{
    grid.setCellText(1, 1, "x");
    // The height is given in twips and converted through platform::px. The last row checked is
    // rowCount() - 1, not the last used row, so every row is changed.
    F1SetRowHeights(400, grid);
    EXPECT_EQ(grid.rowHeight(0), platform::px(400));
    EXPECT_EQ(grid.rowHeight(grid.rowCount() - 1), platform::px(400));
}

TEST_F(ModFmlTest, deleteRowZeroRemovesTheActiveRow)
{
    fillRow(1, { "1" });
    fillRow(2, { "2" });
    fillRow(3, { "3" });
    grid.setActiveCell(2, 3);
    // An argument of 0 deletes the active row, row 2 here, so row 3's "3" moves up to row 2. The
    // next call with 1 deletes row 1 itself.
    F1DeleteRow(grid, 0);
    EXPECT_EQ(grid.cellText(2, 1), "3");
    EXPECT_EQ(grid.lastUsedRow(), 2);
    F1DeleteRow(grid, 1);
    EXPECT_EQ(grid.cellText(1, 1), "3");
}

struct PrevRowCase {
    const char* name;
    int activeRow;
    QStringList rowAbove; // row activeRow - 1
    // Holds both the value F1PrevRowHasData must return and the enabled state the button must end
    // in.
    bool expected;
};

void PrintTo(const PrevRowCase& c, std::ostream* os) { *os << c.name; }
class PrevRowTest : public SheetFixture, public ::testing::TestWithParam<PrevRowCase> { };

TEST_P(PrevRowTest, aLineMayFollowOnlyAFilledOne)
{
    const PrevRowCase& c = GetParam();
    if (c.activeRow > 1)
        fillRow(c.activeRow - 1, c.rowAbove);
    grid.setActiveCell(c.activeRow, 2);
    EXPECT_EQ(F1PrevRowHasData(grid), c.expected);
    QPushButton button;
    // The button starts in the opposite state, so the check below proves that
    // F1EnableIfPrevRowFilled set it.
    button.setEnabled(!c.expected);
    F1EnableIfPrevRowFilled(&button, grid);
    EXPECT_EQ(button.isEnabled(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrevRowTest,
    ::testing::Values(PrevRowCase { "firstRowOfEmptySheet", 1, {}, true },
        PrevRowCase { "aboveHoldsOnlyBlanks", 4, { " ", "  ", "", " ", "   " }, false },
        PrevRowCase { "aboveEmpty", 4, {}, false },
        PrevRowCase { "aboveLastColumnFilled", 4, { "", "", "", "", "1" }, true },
        PrevRowCase { "aboveFirstColumnFilled", 4, { " x " }, true }),
    CaseName());

struct CountCase {
    const char* name;
    qint16 count;
    int activeRow;
    // Expected count after F1TrackLastRow. When the active row lies below the count, the count
    // grows by exactly one, so 2 with row 5 gives 3, not 5.
    qint16 tracked; // after F1TrackLastRow
    bool deleteEnabled; // F1EnableIfInRows with the count before tracking
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
class CountTest : public SheetFixture, public ::testing::TestWithParam<CountCase> { };

TEST_P(CountTest, trackAndEnableFollowTheActiveRow)
{
    const CountCase& c = GetParam();
    grid.setActiveCell(c.activeRow, 1);
    QPushButton button;
    button.setEnabled(!c.deleteEnabled);
    // The button is enabled only when the active row is between 1 and the count: count 3 with row
    // 3 enables it, count 3 with row 4 does not, and a count of 0 never does.
    F1EnableIfInRows(c.count, grid, &button);
    EXPECT_EQ(button.isEnabled(), c.deleteEnabled);
    qint16 count = c.count;
    F1TrackLastRow(count, grid);
    EXPECT_EQ(count, c.tracked);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTest,
    ::testing::Values(CountCase { "noLinesRowOne", 0, 1, 1, false }, CountCase { "farBelowGrowsByOne", 2, 5, 3, false },
        CountCase { "onACountedLine", 2, 2, 2, true }, CountCase { "onTheLastLine", 3, 3, 3, true },
        CountCase { "justBelow", 3, 4, 4, false }),
    CaseName());

TEST_F(ModFmlTest, trackLastRowRefusesToWrapTheCount)
{
    grid.setRowCount(33000);
    grid.setActiveCell(32800, 1);
    // Adding one to 32767 would wrap a qint16, so the call throws std::overflow_error and leaves
    // the count unchanged.
    qint16 count = 32767;
    EXPECT_THROW(F1TrackLastRow(count, grid), std::overflow_error);
    EXPECT_EQ(count, 32767);
}

// 片語資料 ordered by 代號: 代號, 類別, 內容, 備註, field-major.
Array phrases()
{
    // Four records, field-major. The blanks in " 01-單位 " and " P2" check that kinds and contents
    // are trimmed before they are compared or listed.
    return { { "001", "002", "003", "004" }, { "01-單位", "13-項目", "01-單位", " 01-單位 " },
        { "P1", "X1", " P2", "P3" }, { "", "", "", "" } };
}

struct DropDownCase {
    const char* name;
    QString kind;
    QString cell;
    bool withPhrases;
    QStringList expected;
};

void PrintTo(const DropDownCase& c, std::ostream* os) { *os << c.name; }
class DropDownTest : public SheetFixture, public ::testing::TestWithParam<DropDownCase> { };

TEST_P(DropDownTest, listStartsWithTheCellFollowedByTheKindsItems)
{
    const DropDownCase& c = GetParam();
    grid.setActiveCell(2, 4);
    grid.setText(c.cell);
    // An id of 0 builds a new list. The list is registered under "fml明細" and stays hidden until it
    // is placed.
    const qint32 id = F1BuildDropDown(c.kind, grid, 0, c.withPhrases ? phrases() : Array {});
    platform::SheetDropDown* list = grid.dropDown(id);
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    EXPECT_EQ(items, c.expected);
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(grid.dropDownId("fml明細"), id);
}

QStringList numbersAfter(const QString& first)
{
    QStringList items { first };
    for (int n = 1; n <= 15; ++n)
        items << QString::number(n);
    return items;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropDownTest,
    ::testing::Values(DropDownCase { "categoryWithoutSecondCopyOfCell", "01-單位", "P2", true, { "P2", "P1", "P3" } },
        DropDownCase { "categoryEmptyCell", "01-單位", "", true, { "", "P1", "P2", "P3" } },
        DropDownCase { "otherCategory", "13-項目", " X1 ", true, { "X1" } },
        DropDownCase { "unknownCategory", "99-無", "a", true, { "a" } },
        DropDownCase { "yesCell", "YN", "Y", true, { "Y", "N" } },
        DropDownCase { "noCell", "YN", "N", true, { "N", "Y" } },
        DropDownCase { "otherYN", "YN", "x", true, { "x", "N", "Y" } },
        DropDownCase { "numbers", "數字", "7", true, numbersAfter("7") },
        DropDownCase { "unitKindTakesFieldOne", "單位", "", true, { "", "01-單位", "13-項目", "01-單位", "01-單位" } },
        DropDownCase { "arrayNeverFilled", "01-單位", "P2", false, { "P2" } }),
    CaseName());

TEST_F(ModFmlTest, rebuildingAListLeavesNothingOfTheFirstBuild)
{
    grid.setActiveCell(1, 4);
    const qint32 id = F1BuildDropDown("01-單位", grid, 0, phrases());
    F1PlaceDropDown(id, grid);
    grid.setText("P3");
    // Passing the existing id returns that id, replaces every item with the new kind's items and
    // hides the list that the first placement showed.
    EXPECT_EQ(F1BuildDropDown("13-項目", grid, id, phrases()), id);
    const platform::SheetDropDown* list = grid.dropDown(id);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "P3");
    EXPECT_EQ(list->itemText(1), "X1");
    EXPECT_FALSE(list->isShown());
}

struct SelectionCase {
    const char* name;
    QString cell;
    int expected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
class PlaceSelectionTest : public SheetFixture, public ::testing::TestWithParam<SelectionCase> { };

TEST_P(PlaceSelectionTest, cellTextSelectsTheLastExactlyEqualItem)
{
    const qint32 id = F1BuildDropDown("01-單位", grid, 0, phrases());
    platform::SheetDropDown* list = grid.dropDown(id);
    list->clear();
    list->addItems({ "A", "b", "A", "c " });
    grid.setText(GetParam().cell);
    // Placing the list selects the last item exactly equal to the cell text, where case and
    // trailing blanks count. With no equal item the index is -1, as for an empty cell among these
    // items.
    F1PlaceDropDown(id, grid);
    EXPECT_EQ(list->currentIndex(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlaceSelectionTest,
    ::testing::Values(SelectionCase { "laterCopy", "A", 2 }, SelectionCase { "caseCounts", "B", -1 },
        SelectionCase { "trailingBlankCounts", "b ", -1 }, SelectionCase { "withTrailingBlank", "c ", 3 },
        SelectionCase { "emptyCell", "", -1 }),
    CaseName());

TEST_F(ModFmlTest, placeCoversTheActiveCellAndDropsBelowIt)
{
    grid.setRowCount(16384);
    grid.setColumnWidthTwips(5, 0);
    grid.setActiveCell(3, 2);
    grid.setText("P1");
    const qint32 id = F1BuildDropDown("01-單位", grid, 0, phrases());
    platform::SheetDropDown* list = grid.dropDown(id);
    F1PlaceDropDown(id, grid);
    EXPECT_TRUE(list->isShown());
    // For active cell (3, 2) the edges run from top row 2, one above the cell, to 3 + 3 + 1 = 7.
    // The right edge stops at column 2 because column 3 is visible, even though column 5 is
    // hidden.
    EXPECT_EQ(list->edges(), (platform::CellEdges { 1, 2, 2, 3 + 3 + 1 }));
    EXPECT_EQ(list->currentIndex(), 0);

    // Hidden columns to the right of the cell (3, 4 and the hidden 5) are spanned too.
    grid.setColumnWidthTwips(3, 0);
    grid.setColumnWidthTwips(4, 0);
    grid.setActiveCell(16350, 2);
    F1PlaceDropDown(id, grid);
    // With columns 3 to 5 hidden, the right edge spans them up to 5, and the top edge is 16350 -
    // 1.
    EXPECT_EQ(list->edges(), (platform::CellEdges { 1, 16349, 5, 16350 + 3 + 1 }));

    list->setShown(false);
    grid.setActiveCell(16351, 2);
    // At row 16351 placing leaves the list hidden and its top edge still at 16349, while row 16350
    // was still placed.
    F1PlaceDropDown(id, grid);
    EXPECT_FALSE(list->isShown()) << "beyond the old sheet's list rows nothing happens";
    EXPECT_EQ(list->edges().top, 16349);
}

// How a detail window strings the procedures together: lines typed without gaps, counted
// when an edit below them ends.
class DetailWindowFlowTest : public SheetFixture, public ::testing::Test {
protected:
    // Records each message box the code asks for, with its text, title and icon, and supplies
    // answers in place of a clerk.
    testing_support::RecordingMessages messages;
};

TEST_F(DetailWindowFlowTest, aKeyBelowAnEmptyRowIsRefusedAndAnEditBelowTheLinesAddsOne)
{
    qint16 DetailRowCount = 0;
    QPushButton deleteButton;
    QObject::connect(&grid, &SheetGrid::keyPressed, [&](int& key) {
        if (!F1PrevRowHasData(grid)) {
            // Setting the key to 0 swallows it, so no edit starts in a row whose previous row is
            // empty.
            key = 0;
            platform::showExclamation(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"));
        }
    });
    QObject::connect(&grid, &SheetGrid::editEnding, [&](QString&, bool& cancel) {
        // A cancelled edit neither counts a line nor changes the button.
        if (!cancel) {
            F1TrackLastRow(DetailRowCount, grid);
            F1EnableIfInRows(DetailRowCount, grid, &deleteButton);
        }
    });
    grid.show();

    F1ArrayToSheet(grid, { { "A01", "A02" }, { "金箔", "銀箔" } });
    DetailRowCount = 2;
    // With lines in rows 1 and 2, row 4 has an empty row 3 above it, so typing there is refused
    // with exactly one exclamation.
    grid.setActiveCell(4, 1);
    testing_support::typeText(&grid, "9");
    EXPECT_FALSE(grid.isEditing());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);

    grid.setActiveCell(3, 1);
    testing_support::typeText(&grid, "A03");
    // Ending the edit in row 3 grows the count from 2 to 3. The same count then places row 3
    // within the lines, which enables the delete button.
    testing_support::pressEnter(&grid);
    EXPECT_EQ(DetailRowCount, 3);
    EXPECT_TRUE(deleteButton.isEnabled());
    EXPECT_EQ(grid.cellText(3, 1), "A03");
}

} // namespace
