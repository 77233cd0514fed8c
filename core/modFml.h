#pragma once
// The shared procedures over a window's editable detail grid: load it from query rows, read
// it back for saving, keep count of the detail lines, refuse a line after an incomplete one,
// enable the row buttons, and offer in-cell drop-down lists.
//
// They keep no state: each detail window holds its own `qint16 DetailRowCount` (rows 1 to
// DetailRowCount are the lines it stores) and its list id (0 until the list exists).

#include "core/mod一般.h"

#include <QString>

class QWidget;

namespace platform {
class SheetGrid;
}

namespace modFml {

// [first index][second index], both from 0. Field-major ([field][record]) is how a fetch of
// all rows comes; row-major ([sheet row - 1][sheet column - 1]) is how F1SheetToArray gives it.
using Array = mod一般::ValueTable;

// Every row of the sheet (not only the used ones) gets `twips` of height.
void F1SetRowHeights(qint16 twips, platform::SheetGrid& grid);
// Empties the whole sheet and shows its top-left corner with cell (1, 1) active.
void F1ClearSheet(platform::SheetGrid& grid);
// Writes a field-major array from cell (1, 1) as trimmed texts (Null as empty).
void F1ArrayToSheet(platform::SheetGrid& grid, const Array& fieldMajor);
// Replaces `rowMajor` with the used rows of the sheet, every column, values as the cells hold
// them; an empty sheet gives one empty element.
void F1SheetToArray(platform::SheetGrid& grid, Array& rowMajor);
// Deletes a whole row (0 or less: the active row); the rows below move up.
void F1DeleteRow(platform::SheetGrid& grid, qint16 row);
// True when a line may be typed in the active row: row 1, or the row above holds something.
bool F1PrevRowHasData(const platform::SheetGrid& grid);
// Raises `count` by one when the active row lies below it. Throws std::overflow_error
// rather than wrap past 32767.
void F1TrackLastRow(qint16& count, const platform::SheetGrid& grid);
void F1EnableIfInRows(qint16 count, const platform::SheetGrid& grid, QWidget* control);
void F1EnableIfPrevRowFilled(QWidget* control, const platform::SheetGrid& grid);
// Creates (listId 0) or refills the grid's in-cell list and hides it; returns its id. The list
// starts with the active cell's text; `kind` is a phrase category of 片語資料 (field 1 the
// category, field 2 the phrase) or one of "單位", "數字", "YN".
qint32 F1BuildDropDown(const QString& kind, platform::SheetGrid& grid, qint32 listId, const Array& fieldMajor);
// Puts the list over the active cell, preselects the cell's value and shows it.
void F1PlaceDropDown(qint32 listId, platform::SheetGrid& grid);

} // namespace modFml
