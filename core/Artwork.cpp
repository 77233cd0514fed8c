/*
 * Draws every picture the program shows with QPainter at run time, so no image files are needed.
 * The shared helpers give a transparent start, a top-to-bottom gradient, the two-line title and a
 * gold stamp; the public functions combine them at fixed sizes or at shares of the size passed in.
 * loginBackground calls loginButton, so the drawn background already carries both buttons in their
 * plain state.
 */
#include "core/Artwork.h"

#include "platform/text/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace core::artwork {

namespace {
    const QString kai = QStringLiteral("標楷體");
    const QString ming = QStringLiteral("新細明體");

    // A new QPixmap's pixels are undefined, so pictures with see-through corners start from this;
    // the opaque backgrounds paint every pixel and skip it.
    QPixmap blank(QSize size)
    {
        QPixmap p(size);
        p.fill(Qt::transparent);
        return p;
    }

    void fillVertical(QPainter& p, QRect area, QColor top, QColor bottom)
    {
        QLinearGradient g(0, area.top(), 0, area.bottom());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(area, g);
    }

    // `top` is a share of the height: the name fills 12 % from there and the subtitle the next 8
    // %, so at 0.74 they span 0.74–0.86 h and 0.86–0.94 h.
    void drawTitleText(QPainter& p, qreal w, qreal h, qreal top)
    {
        p.setPen(QColor(255, 225, 130));
        p.setFont(platform::fontOf(QStringLiteral("Sans"), 36, true));
        p.drawText(QRectF(0, h * top, w, h * 0.12), Qt::AlignCenter, QStringLiteral("Vantrel"));
        p.setFont(platform::fontOf(QStringLiteral("標楷體"), 18, true));
        p.drawText(
            QRectF(0, h * (top + 0.12), w, h * 0.08), Qt::AlignCenter, QStringLiteral("燙金加工 辦公室管理系統"));
    }

    // A foil stamp: the workshop's mark, a gold disc with an embossed ring.
    void drawStamp(QPainter& p, QPointF centre, qreal radius)
    {
        // The focus sits a third of the radius up and left, with a reach of 1.4 radii, so the disc
        // is lit from its upper left and darkens toward the lower right.
        QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
        g.setColorAt(0, QColor(255, 240, 170));
        g.setColorAt(0.6, QColor(214, 168, 60));
        g.setColorAt(1, QColor(140, 100, 20));
        p.setBrush(g);
        p.setPen(QPen(QColor(110, 80, 10), radius / 12));
        p.drawEllipse(centre, radius, radius);
        // Without clearing the brush, the inner ring would paint over the disc's gradient.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 248, 210), radius / 16));
        p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    }
} // namespace

QPixmap functionImage(const QString& caption)
{
    QPixmap pm = blank({ 220, 40 });
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(255, 255, 240));
    g.setColorAt(1, QColor(214, 232, 200));
    QPainterPath path;
    // Inset by one pixel so the 1.5 px outline is not clipped at the edges.
    path.addRoundedRect(QRectF(1, 1, 218, 38), 8, 8);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(70, 120, 60), 1.5));
    p.drawPath(path);
    // The stamp spans x 11–33, clear of the caption box that starts at x 40.
    drawStamp(p, { 22, 20 }, 11);
    p.setPen(QColor(20, 50, 20));
    p.setFont(platform::fontOf(kai, 15, true));
    p.drawText(QRect(40, 0, 176, 40), Qt::AlignCenter, caption);
    return pm;
}

QPixmap groupButton(const QString& group, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the name, so groups with the same name get the same colour.
    const uint hue = qHash(group) % 360;
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(int(hue), 90, 255));
    g.setColorAt(1, QColor::fromHsv(int(hue), 200, 170));
    p.setBrush(g);
    p.setPen(QPen(Qt::white, 2));
    // Inset by 3 px so the 2 px white outline stays inside the pixmap.
    p.drawRoundedRect(QRectF(3, 3, size.width() - 6, size.height() - 6), 10, 10);
    p.setPen(Qt::white);
    p.setFont(platform::fontOf(kai, 20, true));
    // Only the group's first character fits on the button.
    p.drawText(pm.rect(), Qt::AlignCenter, group.left(1));
    return pm;
}

QPixmap panelBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    fillVertical(p, pm.rect(), QColor(226, 245, 214), QColor(196, 232, 180));
    return pm;
}

QPixmap screenBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0, 0, 192));
    g.setColorAt(1, QColor(0, 0, 110));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap titlePicture(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, pm.rect(), QColor(40, 40, 60), QColor(10, 10, 20));
    const qreal w = size.width(), h = size.height();
    // A sheet being stamped: the foil line and its gold impression.
    p.setBrush(QColor(250, 248, 240));
    p.setPen(Qt::NoPen);
    // The sheet spans 0.15–0.85 w and 0.42–0.72 h; the stamp drawn next (centre 0.3 h, radius 0.14
    // w) overlaps its top edge.
    p.drawRect(QRectF(w * 0.15, h * 0.42, w * 0.7, h * 0.3));
    drawStamp(p, { w / 2, h * 0.3 }, w * 0.14);
    QLinearGradient foil(w * 0.3, 0, w * 0.7, 0);
    foil.setColorAt(0, QColor(200, 150, 40));
    foil.setColorAt(0.5, QColor(255, 230, 140));
    foil.setColorAt(1, QColor(200, 150, 40));
    p.setBrush(foil);
    // The pen is still NoPen from the sheet, so the foil stripe has no outline; its gradient is
    // brightest at its middle.
    p.drawRect(QRectF(w * 0.28, h * 0.52, w * 0.44, h * 0.08));
    drawTitleText(p, w, h, 0.74);
    return pm;
}

QPixmap loginBackground(QSize size, QRect okArea, QRect cancelArea)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, pm.rect(), QColor(40, 40, 60), QColor(10, 10, 20));
    const qreal w = size.width(), h = size.height();
    // With radius 0.12 h around 0.2 h, the stamp ends at 0.32 h, just above the title that starts
    // at 0.34 h.
    drawStamp(p, { w / 2, h * 0.2 }, h * 0.12);
    drawTitleText(p, w, h, 0.34);
    p.setPen(QPen(QColor(200, 160, 60), 1));
    p.drawLine(QPointF(w * 0.2, h * 0.58), QPointF(w * 0.8, h * 0.58));
    // The buttons are drawn unhighlighted into the very areas the caller passes in.
    p.drawPixmap(okArea, loginButton(QStringLiteral("確定"), okArea.size(), false));
    p.drawPixmap(cancelArea, loginButton(QStringLiteral("取消"), cancelArea.size(), false));
    return pm;
}

QPixmap loginButton(const QString& caption, QSize size, bool highlighted)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    // Highlighted buttons are gold, others grey, in both the fill and the outline.
    g.setColorAt(0, highlighted ? QColor(255, 236, 150) : QColor(230, 230, 230));
    g.setColorAt(1, highlighted ? QColor(214, 168, 60) : QColor(150, 150, 160));
    p.setBrush(g);
    p.setPen(QPen(highlighted ? QColor(255, 250, 220) : QColor(90, 90, 100), 2));
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 8, 8);
    p.setPen(QColor(30, 30, 30));
    p.setFont(platform::fontOf(kai, 14, true));
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

QPixmap smallIcon(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels under half the shorter side leave room for the rim pen: on 32 × 32 the radius is
    // 14 and the rim reaches about 14.6, inside the 16 available.
    drawStamp(p, QPointF(size.width() / 2.0, size.height() / 2.0), std::min(size.width(), size.height()) / 2.0 - 2);
    return pm;
}

QPixmap aboutBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, pm.rect(), QColor(236, 240, 250), QColor(200, 210, 235));
    drawStamp(p, { 40, 40 }, 24);
    p.setPen(QColor(30, 40, 90));
    p.setFont(platform::fontOf(QStringLiteral("Sans"), 20, true));
    // The text box runs from 20 to 60, centred on the stamp's y of 40, and stops 14 px before the
    // right edge.
    p.drawText(QRect(76, 20, size.width() - 90, 40), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantrel"));
    return pm;
}

} // namespace core::artwork
