/*
 * Paints a page model's items with a QPainter whose unit is one twip: all lines first, then all
 * boxes, then all texts, so texts lie over the rules. Fonts come from pageFont, sized in twips,
 * and are set again only when a text's style differs from the one before it. pageImage runs the
 * same painting into a scaled white image.
 */
#include "platform/report/PagePainter.h"

#include "platform/text/Fonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace platform::report {

namespace {
    QRect rectOf(const TwipsRect& r) { return { r.left.value(), r.top.value(), r.width.value(), r.height.value() }; }

    int flagsOf(Align align)
    {
        const int h = align == Align::Centre ? Qt::AlignHCenter
            : align == Align::Right          ? Qt::AlignRight
                                             : Qt::AlignLeft;
        return h | Qt::AlignTop | Qt::TextWordWrap;
    }

    QPen penOf(Twips width)
    {
        QPen pen(Qt::black);
        pen.setWidth(width.value());
        // A square cap carries each end of a rule half its width past its end point.
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }
    // A box one line high holds one line: a text wider than the box (the installed faces run wider
    // than the ones the layouts were measured in) is drawn narrower to fit, not wrapped onto a line
    // the box cuts off or clipped mid-figure. Taller boxes wrap their text.
    void drawText(QPainter& painter, const PageText& t)
    {
        const QRect box = rectOf(t.rect);
        const QFontMetrics metrics = painter.fontMetrics();
        // A box at least two line spacings high, or a text with an explicit line break, is drawn
        // wrapped as it is.
        if (box.height() >= 2 * metrics.lineSpacing() || t.text.contains(u'\n')) {
            painter.drawText(box, flagsOf(t.style.align), t.text);
            return;
        }
        const int flags = (flagsOf(t.style.align) & ~Qt::TextWordWrap) | Qt::TextSingleLine;
        const int wide = metrics.horizontalAdvance(t.text);
        // The check uses ink rather than advance, so a blank trailing side bearing past the box
        // does not cause squeezing. A box of no width is drawn unscaled.
        if (inkWidth(painter.font(), t.text) <= box.width() || box.width() <= 0) {
            painter.drawText(box, flags, t.text);
            return;
        }
        painter.save();
        painter.translate(box.left(), box.top());
        // Squeezes horizontally by box width over advance. A text of 1200 twips in a 1000-twip box
        // is drawn at 0.83 of its width from the box's left edge.
        painter.scale(double(box.width()) / wide, 1.0);
        painter.drawText(QRect(0, 0, wide, box.height()), flags, t.text);
        painter.restore();
    }
} // namespace

double inkWidth(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    // Only a positive right bearing is taken off. A glyph whose ink overhangs its advance leaves
    // the width equal to the advance.
    return metrics.horizontalAdvance(text) - std::max(0.0, metrics.rightBearing(text.back()));
}

QFont pageFont(const TextStyle& style)
{
    QFont font = platform::fontOf(style.face, style.points, style.bold);
    // The pixel size is in painter units, which are twips, so 10 points give 200.
    font.setPixelSize(qRound(style.points * 20));
    return font;
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const PageLine& l : page.lines) {
        painter.setPen(penOf(l.width));
        painter.drawLine(l.from.x.value(), l.from.y.value(), l.to.x.value(), l.to.y.value());
    }
    for (const PageBox& b : page.boxes) {
        painter.setPen(penOf(b.lineWidth));
        painter.drawRect(rectOf(b.rect));
    }
    painter.setPen(Qt::black);
    const TextStyle* current = nullptr;
    for (const PageText& t : page.texts) {
        if (!current || !(t.style == *current)) {
            painter.setFont(pageFont(t.style));
            current = &t.style;
        }
        drawText(painter, t);
    }
    painter.restore();
}

QSizeF pageInches(const Page& page) { return QSizeF(page.width.value(), page.height.value()) / 1440.0; }

QImage pageImage(const Page& page, double dotsPerInch)
{
    // There are 1440 twips to an inch, so at 96 dpi a Letter sheet of 12240 twips is 816 pixels
    // wide. Neither side drops below one pixel.
    const double scale = dotsPerInch / 1440.0;
    QImage image(qMax(1, qRound(page.width.value() * scale)), qMax(1, qRound(page.height.value() * scale)),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

} // namespace platform::report
