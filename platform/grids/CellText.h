#pragma once
// Where a grid draws the text of its cells.

class QAbstractItemView;

namespace platform {

// The grid draws each cell's text two pixels inside its lines, as the old grids did: their
// column widths were chosen for that, and the style's own wider inset cut a value that fitted
// there ("1…" for 1210).
void drawCellTextCloseToItsLines(QAbstractItemView* grid);

} // namespace platform
