#pragma once
// Where a grid draws the text of its cells.

class QAbstractItemView;

namespace platform {

// The grid draws each cell's text two pixels inside its lines rather than the style's three:
// the column widths were chosen for a narrow inset, and the wider one cut a value that fitted
// there ("1…" for 1210).
void drawCellTextCloseToItsLines(QAbstractItemView* grid);

} // namespace platform
