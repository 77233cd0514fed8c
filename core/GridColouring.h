#pragma once
// Paints a result grid in the program's seven grid colours (the values start-up keeps in
// mod顏色), in the roles every result grid gives them.

#include "platform/grids/GridColours.h"

namespace platform {
class ResultGrid;
}

namespace core {

platform::GridColours gridColoursFromGlobals();
void applyGridColours(platform::ResultGrid& grid);

} // namespace core
