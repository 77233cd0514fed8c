/*
 * Holds the seven grid colours as the decimal text of a packed colour number, filled in by
 * SetGridColours, and turns such text back into a QColor by taking its three low bytes.
 */
#include "core/mod顏色.h"

namespace mod顏色 {

QString GridColour1;
QString GridColour2;
QString GridColour3;
QString GridColour4;
QString GridColour5;
QString GridColour6;
QString GridColour7;

namespace {
    // Red is the low byte: (0, 192, 192) gives 0 + 49152 + 12582912 = 12632064.
    QString number(int r, int g, int b) { return QString::number(r + 256 * g + 65536 * b); }
}

void SetGridColours()
{
    GridColour1 = number(0, 192, 192);
    GridColour2 = number(253, 254, 239);
    GridColour3 = number(0, 0, 217);
    GridColour4 = number(255, 255, 255);
    GridColour5 = number(62, 139, 255);
    GridColour6 = number(255, 255, 255);
    GridColour7 = number(255, 74, 74);
}

QColor ColourOf(const QString& colourNumber)
{
    // Text that does not parse as a number gives 0, so black.
    const qlonglong n = colourNumber.toLongLong();
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

} // namespace mod顏色
