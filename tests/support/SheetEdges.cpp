/*
 * Walks every text, line and box of a page and checks its corners against the sheet's width and
 * height. Each item with any corner outside the sheet becomes one readable entry naming its kind
 * and coordinates, and text entries also carry the text. Every entry ends with the sheet size.
 */
#include "support/SheetEdges.h"

#include <algorithm>

namespace testing_support {

using namespace platform::report;

namespace {
    bool onSheet(const Page& page, int left, int top, int right, int bottom)
    {
        // min and max let a line drawn right to left or bottom to top be checked like any box. An
        // edge lying exactly on the width or height still counts as on the sheet.
        return std::min(left, right) >= 0 && std::min(top, bottom) >= 0 && std::max(left, right) <= page.width.value()
            && std::max(top, bottom) <= page.height.value();
    }

    QString where(const char* kind, int left, int top, int right, int bottom)
    {
        return QStringLiteral("%1 from %2,%3 to %4,%5")
            .arg(QLatin1String(kind))
            .arg(left)
            .arg(top)
            .arg(right)
            .arg(bottom);
    }
} // namespace

QStringList pastTheSheet(const Page& page)
{
    QStringList past;
    for (const PageText& t : page.texts) {
        const TwipsRect& r = t.rect;
        // A text is judged by its whole rectangle, not by where its ink lands.
        if (!onSheet(page, r.left.value(), r.top.value(), r.right().value(), r.bottom().value()))
            past << where("text", r.left.value(), r.top.value(), r.right().value(), r.bottom().value())
                    + QStringLiteral(" |%1|").arg(t.text);
    }
    // A line is checked by its two end points only.
    for (const PageLine& l : page.lines)
        if (!onSheet(page, l.from.x.value(), l.from.y.value(), l.to.x.value(), l.to.y.value()))
            past << where("line", l.from.x.value(), l.from.y.value(), l.to.x.value(), l.to.y.value());
    for (const PageBox& b : page.boxes) {
        const TwipsRect& r = b.rect;
        if (!onSheet(page, r.left.value(), r.top.value(), r.right().value(), r.bottom().value()))
            past << where("box", r.left.value(), r.top.value(), r.right().value(), r.bottom().value());
    }
    // The sheet size is added after all three walks, so every entry names it once.
    for (QString& p : past)
        p += QStringLiteral(" on a sheet of %1 x %2").arg(page.width.value()).arg(page.height.value());
    return past;
}

} // namespace testing_support
