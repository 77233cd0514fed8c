/*
 * Reads the seven colour globals of mod顏色 through ColourOf on each call and hands them to a result
 * grid in fixed roles. A change to the globals therefore shows the next time applyGridColours
 * runs.
 */
#include "core/GridColouring.h"

#include "core/mod顏色.h"
#include "platform/grids/ResultGrid.h"

namespace core {

platform::GridColours gridColoursFromGlobals()
{
    using namespace mod顏色;
    return {
        .outside = ColourOf(GridColour1),
        .cells = ColourOf(GridColour2),
        .headingBack = ColourOf(GridColour3),
        .headingText = ColourOf(GridColour4),
        .selectionBack = ColourOf(GridColour5),
        .selectionText = ColourOf(GridColour6),
        .lines = ColourOf(GridColour7),
    };
}

void applyGridColours(platform::ResultGrid& grid) { grid.setColours(gridColoursFromGlobals()); }

} // namespace core
