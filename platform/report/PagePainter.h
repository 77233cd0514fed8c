#pragma once
// Paints one page of a page model. The PDF writer, the printer and the preview all call
// paintPage; each sets the painter's transform so that one unit is one twip.

#include "platform/report/PageModel.h"

class QPainter;
class QFont;
class QImage;
class QSizeF;

namespace platform::report {

// Paints `page` with the painter's origin at the sheet's top left corner, in twips.
void paintPage(QPainter& painter, const Page& page);
// The font of a text style, sized in twips (20 to a point) for a one-twip unit.
QFont pageFont(const TextStyle& style);
// How far a one-line text's ink reaches from its start, in the font's units: its advance less
// the blank its last character leaves on its right (a closing "：" inks only its left half).
double inkWidth(const QFont& font, const QString& text);
// The page as a white image at `dotsPerInch` (the preview shows these).
QImage pageImage(const Page& page, double dotsPerInch);
// The sheet's width and height in inches, as it lies.
QSizeF pageInches(const Page& page);

} // namespace platform::report
