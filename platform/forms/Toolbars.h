#pragma once
// A toolbar placed at a given size grows to what its buttons need at the installed face, so
// no button goes behind the overflow button and no caption under an icon is cut.

#include <QToolBar>

#include <algorithm>

namespace platform {

// Call once the bar holds its buttons; it keeps its place and never shrinks.
inline void fitToButtons(QToolBar* bar)
{
    const QSize needed = bar->sizeHint();
    bar->resize(std::max(bar->width(), needed.width()), std::max(bar->height(), needed.height()));
}

} // namespace platform
