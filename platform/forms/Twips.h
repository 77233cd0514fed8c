#pragma once
// Window layouts are measured in twips like the old forms: 1440 to the inch, 15 to a
// device-independent pixel at 96 dpi (Qt scales pixels for other screens).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

constexpr int twipsPerPixel = 15;

constexpr int px(int twips) { return (twips + twipsPerPixel / 2) / twipsPerPixel; }
inline QSize toPixels(QSize twips) { return { px(twips.width()), px(twips.height()) }; }
inline QPoint toPixels(QPoint twips) { return { px(twips.x()), px(twips.y()) }; }
// The edges are rounded, not the size: controls that meet in twips meet in pixels.
inline QRect rectTwips(int left, int top, int width, int height)
{
    return { px(left), px(top), px(left + width) - px(left), px(top + height) - px(top) };
}
inline QSize toTwips(QSize pixels) { return pixels * twipsPerPixel; }

// Where CenterForm puts a window: centred across, 210 twips above the middle down.
inline QPoint centredPosition(QSize screenTwips, QSize windowTwips)
{
    const float left = float(screenTwips.width() - windowTwips.width()) / 2.0f;
    const float top = float(screenTwips.height() - windowTwips.height() - 420) / 2.0f;
    return { int(left), int(top) };
}

} // namespace platform
