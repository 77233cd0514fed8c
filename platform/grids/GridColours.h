#pragma once
// The seven colours a result grid is painted in. Platform code knows nothing of where the
// program keeps them; the core fills this from its start-up values.

#include <QColor>

namespace platform {

struct GridColours {
    QColor outside; // the grid's area beyond the last row and column
    QColor cells; // cell background
    QColor headingBack; // heading row background; invalid = the style's own heading colours
    QColor headingText; // heading row text
    QColor selectionBack; // selected row background
    QColor selectionText; // selected row text
    QColor lines; // grid lines between cells
};

} // namespace platform
