/*
 * Drives SheetGrid with real key and mouse events to check its editing cycle and its cell storage.
 * Typing or F2 opens an edit whose starting text editStarting may change, and editEnding may
 * rewrite or cancel the text before it reaches the cell. keyPressed may replace or drop each
 * character. Sheet rows and columns count from 1, while Qt's own column indexes count from 0. The
 * key helpers from testing_support need the grid shown, active and focused, which SetUp waits for.
 */
#include "platform/grids/SheetGrid.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::SheetGrid;
using namespace testing_support;

namespace {

class SheetGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setHeadings({ "品名", "數量", "單價" });
        grid.setRowCount(50);
        grid.resize(600, 400);
        grid.show();
        grid.activateWindow();
        // Key events go to the focused widget, so the test stops here if the window never becomes
        // active rather than sending keys that nothing receives.
        ASSERT_TRUE(testing_support::waitActive(&grid));
        grid.setFocus();
    }
    SheetGrid grid;
};

TEST_F(SheetGridTest, aTypedKeyStartsAnEmptyEditThatEnterCommits)
{
    grid.setCellText(1, 1, "舊");
    QString startText = "unset";
    // The handler records the starting text: a typed key must start from empty, not from the
    // cell's "舊".
    QObject::connect(&grid, &SheetGrid::editStarting, [&](QString& text, bool&) { startText = text; });
    QSignalSpy recalculated(&grid, &SheetGrid::recalculated);

    typeText(&grid, "鋁箔a");
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(startText, "");
    EXPECT_EQ(grid.cellText(1, 1), "舊") << "nothing reaches the cell before Enter";
    pressEnter(&grid);

    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.cellText(1, 1), "鋁箔a");
    EXPECT_EQ(recalculated.count(), 1);
    // With the grid's default setting, Enter commits without moving, so row 1 stays active.
    EXPECT_EQ(grid.activeRow(), 1);
}

TEST_F(SheetGridTest, editKeyOpensTheCellTextAndAHandlerMayReplaceIt)
{
    grid.setCellText(2, 1, "金");
    grid.setActiveCell(2, 1);
    // F2 starts from the cell text "金", the handler makes it "金色", and typing "箔" appends to it,
    // giving "金色箔".
    QObject::connect(&grid, &SheetGrid::editStarting, [](QString& text, bool&) { text += "色"; });

    pressKey(&grid, Qt::Key_F2);
    typeText(&grid, "箔");
    pressEnter(&grid);

    EXPECT_EQ(grid.cellText(2, 1), "金色箔") << "the edit goes on from the end of the text, not over it";
}

TEST_F(SheetGridTest, editEndingMayRewriteOrCancel)
{
    grid.setCellText(1, 2, "5");
    QObject::connect(&grid, &SheetGrid::editEnding, [](QString& text, bool& cancel) {
        // Setting cancel keeps the old "5"; otherwise only the first two characters are stored, so
        // "abcd" becomes "ab".
        if (text == "x")
            cancel = true;
        else
            text = text.left(2);
    });
    grid.setActiveCell(1, 2);
    typeText(&grid, "x");
    pressEnter(&grid);
    EXPECT_EQ(grid.cellText(1, 2), "5");

    grid.setActiveCell(1, 1);
    typeText(&grid, "abcd");
    pressEnter(&grid);
    EXPECT_EQ(grid.cellText(1, 1), "ab");
}

TEST_F(SheetGridTest, anEditEndsOnceWhenItsHandlerTakesTheFocus)
{
    // A message box from the end-of-edit handler takes the focus away from the editor.
    int endings = 0;
    QObject::connect(&grid, &SheetGrid::editEnding, [&](QString&, bool&) {
        ++endings;
        // This takes the focus from the editor in the middle of ending; a count of 1 shows that
        // the focus change does not end the edit a second time.
        grid.setFocus();
    });
    typeText(&grid, "7");
    pressEnter(&grid);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(grid.cellText(1, 1), "7");
}

TEST_F(SheetGridTest, keyPressedHandlerDropsOrReplacesCharacters)
{
    QObject::connect(&grid, &SheetGrid::keyPressed, [](int& code) {
        // Setting the code to 0 drops the key; subtracting 'a' - 'A' (32) turns a lowercase letter
        // into its capital, so "ab-c" is stored as "ABC".
        if (code == '-')
            code = 0;
        else if (code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
    });

    typeText(&grid, "-");
    EXPECT_FALSE(grid.isEditing()) << "a dropped key opens no edit";
    typeText(&grid, "ab-c");
    pressEnter(&grid);
    EXPECT_EQ(grid.cellText(1, 1), "ABC");
}

TEST_F(SheetGridTest, f9AsksForThePickerOfTheActiveColumnAlsoWhileEditing)
{
    QSignalSpy picker(&grid, &SheetGrid::pickerRequested);
    grid.setActiveCell(3, 2);
    pressKey(&grid, Qt::Key_F9);
    // Typing 1 opens an edit, so the second F9 is pressed while editing and must still report
    // column 2.
    typeText(&grid, "1");
    pressKey(&grid, Qt::Key_F9);
    ASSERT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.at(0).at(0).toInt(), 2);
    EXPECT_EQ(picker.at(1).at(0).toInt(), 2);
}

// The clerk arrives in a cell holding a value by a key, types, and leaves with Enter: what
// was typed replaces the value, as in a spreadsheet.
struct ArrivalCase {
    const char* name;
    bool enterMovesOn;
    std::vector<int> keys; // from cell (1, 1), which holds "100" like every cell
    const char* typed; // then Enter
    int row, column; // the cell that takes the typing
    const char* afterwards; // that cell's text
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class SheetArrivalTest : public SheetGridTest, public testing::WithParamInterface<ArrivalCase> { };

TEST_P(SheetArrivalTest, typingReplacesTheValueOfTheCellArrivedIn)
{
    const ArrivalCase& c = GetParam();
    grid.setEnterMovesOn(c.enterMovesOn);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            grid.setCellText(row, column, "100");
    grid.setActiveCell(1, 1);
    for (const int key : c.keys) {
        // A '7' in keys means typing that digit, which opens an edit on the current cell; any
        // other entry is pressed as a key.
        if (key == '7') {
            typeText(&grid, "7");
            continue;
        }
        // Return is sent with a carriage return as its text and other keys with none; pending
        // events are processed after each press, so each move lands before the next key.
        pressKey(&grid, key, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::processEvents();
    }
    // Each case must end outside an edit, so the typing that follows starts a fresh edit that
    // replaces "100" rather than extending it.
    ASSERT_FALSE(grid.isEditing()) << "arriving opens no edit";
    ASSERT_EQ(grid.activeRow(), c.row);
    ASSERT_EQ(grid.activeColumn(), c.column);

    typeText(&grid, QString::fromUtf8(c.typed));
    pressEnter(&grid);
    EXPECT_EQ(grid.cellText(c.row, c.column), QString::fromUtf8(c.afterwards));
    EXPECT_FALSE(grid.isEditing());
}

// In TabPastTheLastColumn, three Tabs go from (1, 1) to (1, 2), then (1, 3), then wrap to (2, 1).
// In EnterMovingOn, two Returns move right twice to (1, 3). EnterThatStays, with moving on turned
// off, commits the 7 and stays at (1, 1).
INSTANTIATE_TEST_SUITE_P(Keys, SheetArrivalTest,
    testing::Values(ArrivalCase { "Tab", false, { Qt::Key_Tab }, "1234.5", 1, 2, "1234.5" },
        ArrivalCase { "TabOutOfAnEdit", false, { '7', Qt::Key_Tab }, "9", 1, 2, "9" },
        ArrivalCase { "BacktabOutOfAnEdit", false, { Qt::Key_Tab, '7', Qt::Key_Backtab }, "9", 1, 1, "9" },
        ArrivalCase { "TabPastTheLastColumn", false, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab }, "5", 2, 1, "5" },
        ArrivalCase { "EnterMovingOn", true, { Qt::Key_Return, Qt::Key_Return }, "24", 1, 3, "24" },
        ArrivalCase { "EnterEndingAnEditMovesOn", true, { '7', Qt::Key_Return }, "9", 1, 2, "9" },
        ArrivalCase { "EnterThatStays", false, { '7', Qt::Key_Return }, "9", 1, 1, "9" },
        ArrivalCase { "ArrowDown", false, { Qt::Key_Down }, "3", 2, 1, "3" }),
    CaseName());

TEST_F(SheetGridTest, anEditMovedOnFromEndsOnceAndAHandlerMayStillExtendIt)
{
    grid.setCellText(1, 2, "金");
    int endings = 0;
    QObject::connect(&grid, &SheetGrid::editEnding, [&](QString&, bool&) {
        ++endings;
        grid.setFocus(); // as a message box would
    });
    // A column that goes on from the cell's text keeps doing so when arrived at by Tab.
    QObject::connect(&grid, &SheetGrid::editStarting, [&](QString& text, bool&) {
        // Only column 2 starts from the cell text, so after Tab the edit there begins as "金" and
        // typing "箔" gives "金箔".
        if (grid.activeColumn() == 2)
            text = grid.text();
    });
    typeText(&grid, "A");
    // Tab commits "A" to (1, 1) and moves to (1, 2); the handler's focus change must not end that
    // edit a second time.
    pressKey(&grid, Qt::Key_Tab);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(grid.cellText(1, 1), "A");
    typeText(&grid, "箔");
    pressKey(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.cellText(1, 2), "金箔");
    EXPECT_EQ(grid.activeColumn(), 3);
}

TEST_F(SheetGridTest, blocksKeepValueKindsAndDeletedRowsCloseUp)
{
    // The middle row is all empty, yet the last used row is 3 because row 3 holds values. Each
    // value keeps its kind, so 2.0 stays a double shown as "2" and "3" stays a text.
    grid.setBlock(1, 1, { { "A", 2.0, "3" }, { {}, {}, {} }, { "C", 1.5, QVariant() } });
    EXPECT_EQ(grid.lastUsedRow(), 3);
    EXPECT_EQ(grid.cellText(1, 2), "2");
    EXPECT_EQ(grid.value(1, 2).typeId(), QMetaType::Double);
    EXPECT_EQ(grid.value(1, 3).typeId(), QMetaType::QString);
    EXPECT_DOUBLE_EQ(grid.cellNumber(1, 3), 3) << "a text that reads as a number";
    EXPECT_DOUBLE_EQ(grid.cellNumber(1, 1), 0);

    // Only row 2 goes: "C" moves up into row 2, which it could not do if two rows had been
    // removed.
    grid.deleteRows(2, 2);
    EXPECT_EQ(grid.cellText(2, 1), "C");
    EXPECT_EQ(grid.lastUsedRow(), 2);
    EXPECT_EQ(grid.rowCount(), 50) << "the sheet keeps its size";

    // Reads rows 1 to 2 and columns 1 to 3; an empty value comes back as an invalid QVariant.
    const SheetGrid::Block back = grid.block(1, 1, 2, 3);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1][1].toDouble(), 1.5);
    EXPECT_FALSE(back[1][2].isValid());
}

TEST_F(SheetGridTest, aBlockBelowTheSheetGrowsItAndValuesPastTheLastColumnAreDropped)
{
    grid.setRowCount(2);
    // Row 3 is past the two rows, so the sheet grows to 3. The second value of each row would fall
    // in column 4, past the three headings, and is dropped.
    grid.setBlock(2, 3, { { "x", "beyond" }, { "y", "beyond" } });
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(3, 3), "y");
    EXPECT_EQ(grid.cellText(3, 4), "");
}

TEST_F(SheetGridTest, columnsAreFoundByHeadingAndWidthZeroHides)
{
    EXPECT_EQ(grid.columnOf("單價"), 3);
    // A heading that is not found gives 0, which no sheet column uses since they count from 1.
    EXPECT_EQ(grid.columnOf("小計"), 0);
    EXPECT_EQ(grid.heading(2), "數量");
    grid.setColumnWidthTwips(2, 0);
    // Sheet column 2 is Qt column 1.
    EXPECT_TRUE(grid.isColumnHidden(1));
    grid.setColumnWidthTwips(2, 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
}

TEST_F(SheetGridTest, aDropDownIsFoundByNameAndReportsTheChoice)
{
    const int id = grid.createDropDown();
    platform::SheetDropDown* list = grid.dropDown(id);
    ASSERT_NE(list, nullptr);
    // The list takes the grid's name, and dropDownId finds it by that name; any other name gives
    // no id.
    list->setObjectName(grid.objectName());
    list->addItems({ "張", "片", "組" });
    list->setEdges({ 0, 0, 1, 5 });
    list->setShown(true);
    EXPECT_EQ(grid.dropDownId("fml明細"), id);
    EXPECT_EQ(grid.dropDownId("other"), std::nullopt);

    QSignalSpy chosen(&grid, &SheetGrid::dropDownChosen);
    // Down moves from the first item to "片" and reports the list's name and id once.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "fml明細");
    EXPECT_EQ(chosen.at(0).at(1).toInt(), id);
    EXPECT_EQ(list->currentText(), "片");
    // The list's top left lands on the corner of Qt column 0, row 0.
    EXPECT_EQ(list->geometry().topLeft(), QPoint(grid.columnViewportPosition(0), grid.rowViewportPosition(0)));
}

} // namespace
