/*
 * Implements stateless helpers over a SheetGrid, whose rows and columns count from 1. Query
 * results arrive field-major, and F1ArrayToSheet transposes them into the sheet; F1SheetToArray
 * reads the sheet back row-major. The caller keeps the detail line count that F1TrackLastRow
 * raises and the enable helpers compare against. The caller also keeps the list id returned by
 * F1BuildDropDown, which must be built before F1PlaceDropDown can show it.
 */
#include "core/modFml.h"

#include "platform/db/Db.h"
#include "platform/grids/SheetGrid.h"

#include <QWidget>
#include <limits>
#include <optional>
#include <stdexcept>

using platform::SheetGrid;

namespace modFml {

namespace {
    // The old sheet's last row for an in-cell list: below it the list is left where it was.
    constexpr int lastListRow = 16350;

    // Returns array[first][second] as trimmed text, or nothing when either index is out of range,
    // so ragged arrays are read without fault.
    std::optional<QString> trimmedAt(const Array& array, size_t first, size_t second)
    {
        if (first >= array.size() || second >= array[first].size())
            return std::nullopt;
        return platform::textOf(array[first][second]).trimmed();
    }

    // Gives the record count of a field-major array as its longest inner vector, since fields may
    // differ in length; an empty array gives 0.
    size_t secondCount(const Array& array)
    {
        size_t count = 0;
        for (const auto& inner : array)
            count = std::max(count, inner.size());
        return count;
    }
}

void F1SetRowHeights(qint16 twips, SheetGrid& grid) { grid.setRowHeightsTwips(1, grid.rowCount(), twips); }

void F1ClearSheet(SheetGrid& grid)
{
    grid.setRepaint(false);
    grid.selectRange(1, 1, grid.rowCount(), grid.columnCount());
    grid.clearRange(1, 1, grid.rowCount(), grid.columnCount());
    grid.setActiveCell(1, 1);
    grid.scrollToTopLeft();
    grid.setRepaint(true);
}

void F1ArrayToSheet(SheetGrid& grid, const Array& fieldMajor)
{
    const size_t records = secondCount(fieldMajor);
    if (records == 0)
        return;
    // Two fields of 3 and 2 records give a 3 × 2 block, and the missing cell stays an empty
    // QVariant.
    SheetGrid::Block block(records, std::vector<QVariant>(fieldMajor.size()));
    for (size_t f = 0; f < fieldMajor.size(); ++f)
        for (size_t r = 0; r < fieldMajor[f].size(); ++r)
            block[r][f] = platform::textOf(fieldMajor[f][r]).trimmed();
    grid.setBlock(1, 1, block);
}

void F1SheetToArray(SheetGrid& grid, Array& rowMajor)
{
    const int lastRow = grid.lastUsedRow();
    // When nothing is used, callers still get one element rather than an empty array, so indexing
    // [0][0] stays valid.
    if (lastRow == 0) {
        rowMajor = Array { { QVariant() } };
        return;
    }
    rowMajor = grid.block(1, 1, lastRow, grid.columnCount());
}

void F1DeleteRow(SheetGrid& grid, qint16 row)
{
    // Row 5 deletes row 5; row 0 with the cursor on row 3 deletes row 3.
    const int target = row <= 0 ? grid.activeRow() : row;
    grid.deleteRows(target, target);
}

bool F1PrevRowHasData(const SheetGrid& grid)
{
    const int row = grid.activeRow();
    if (row == 1)
        return true;
    for (int c = 1; c <= grid.columnCount(); ++c)
        if (!grid.cellText(row - 1, c).trimmed().isEmpty())
            return true;
    return false;
}

void F1TrackLastRow(qint16& count, const SheetGrid& grid)
{
    // Only a move beyond the counted lines raises the count, and then by one. With count 4, active
    // row 5 gives 5, active row 8 also gives only 5, and active row 3 leaves 4.
    if (grid.activeRow() <= count)
        return;
    if (count == std::numeric_limits<qint16>::max())
        throw std::overflow_error("detail line count beyond 32767");
    ++count;
}

void F1EnableIfInRows(qint16 count, const SheetGrid& grid, QWidget* control)
{
    if (control)
        control->setEnabled(grid.activeRow() <= count);
}

void F1EnableIfPrevRowFilled(QWidget* control, const SheetGrid& grid)
{
    if (control)
        control->setEnabled(F1PrevRowHasData(grid));
}

qint32 F1BuildDropDown(const QString& kind, SheetGrid& grid, qint32 listId, const Array& fieldMajor)
{
    // An id of 0 always asks for a new list. Any other id is looked up, and if the grid finds
    // none, a new list is created as well.
    platform::SheetDropDown* list = listId == 0 ? nullptr : grid.dropDown(listId);
    if (list) {
        list->clear();
    } else {
        // The list takes the grid's own name so the window can find it again by name.
        list = grid.dropDown(grid.createDropDown());
        list->setObjectName(grid.objectName());
    }
    // The cell's own trimmed text is always item 0, even when empty.
    const QString cell = grid.text().trimmed();
    list->addItem(cell);

    // With fewer than two fields, only the cell text is added, even for 數字 and YN, which otherwise
    // read nothing from the array.
    if (fieldMajor.size() >= 2) {
        const size_t records = secondCount(fieldMajor);
        for (size_t r = 0; r < records; ++r) {
            if (kind == QStringLiteral("單位")) {
                if (const auto unit = trimmedAt(fieldMajor, 1, r))
                    list->addItem(*unit);
            } else if (kind == QStringLiteral("數字")) {
                // 數字 and YN add fixed items on the first pass and leave the loop, so they still
                // need at least one record to get here.
                for (int n = 1; n <= 15; ++n)
                    list->addItem(QString::number(n));
                break;
            } else if (kind == QStringLiteral("YN")) {
                // YN offers the other value: cell Y adds N, cell N adds Y, and anything else adds
                // both.
                if (cell == QStringLiteral("Y")) {
                    list->addItem(QStringLiteral("N"));
                } else if (cell == QStringLiteral("N")) {
                    list->addItem(QStringLiteral("Y"));
                } else {
                    list->addItem(QStringLiteral("N"));
                    list->addItem(QStringLiteral("Y"));
                }
                break;
            } else if (trimmedAt(fieldMajor, 1, r) == kind) {
                const auto phrase = trimmedAt(fieldMajor, 2, r);
                if (phrase && *phrase != cell)
                    list->addItem(*phrase);
            }
        }
    }
    list->setShown(false);
    return list->id();
}

void F1PlaceDropDown(qint32 listId, SheetGrid& grid)
{
    platform::SheetDropDown* list = grid.dropDown(listId);
    if (!list)
        return;
    const int row = grid.activeRow();
    // Past lastListRow the list is neither moved nor shown, so it stays hidden as F1BuildDropDown
    // left it.
    if (row > lastListRow)
        return;
    const int column = grid.activeColumn();
    // Hidden columns right of the cell belong to it on screen; the list spans them too.
    int hiddenAfter = 0;
    // The test starts at the active column itself. With column 3 active, columns 3 and 4 hidden
    // and 5 shown, hiddenAfter is 2; with column 3 shown it stays 0. For column 3, row 10,
    // hiddenAfter 0 and 4 items, the edges are 2, 9, 3, 15.
    while (column + hiddenAfter + 1 <= grid.columnCount() && grid.isColumnHidden(column + hiddenAfter))
        ++hiddenAfter;
    list->setEdges({ column - 1, row - 1, column + hiddenAfter, row + list->count() + 1 });

    const QString text = grid.text();
    int selection = -1;
    if (!text.isEmpty()) {
        // The search runs from the last item back, so a later duplicate wins over item 0. An empty
        // cell keeps -1, which means no current item.
        for (int i = list->count() - 1; i >= 0; --i) {
            if (list->itemText(i) == text) {
                selection = i;
                break;
            }
        }
    }
    list->setCurrentIndex(selection);
    list->setShown(true);
}

} // namespace modFml
