#pragma once
// The seven colours of every result grid, each held as the decimal text of
// red + 256 × green + 65536 × blue, as start-up sets them.

#include <QColor>
#include <QString>

namespace mod顏色 {

extern QString GridColour1; // area outside the cells
extern QString GridColour2; // cell background
extern QString GridColour3; // heading background
extern QString GridColour4; // heading text
extern QString GridColour5; // selection background
extern QString GridColour6; // selection text
extern QString GridColour7; // grid lines

void SetGridColours();
// A colour number held as text (0x00BBGGRR order) as a QColor.
QColor ColourOf(const QString& colourNumber);

} // namespace mod顏色
