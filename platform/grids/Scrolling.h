#pragma once
// A grid whose columns are meant to run past its right edge (a wide list read by scrolling
// sideways) says so; every other grid holds its columns whole.

#include <QAbstractScrollArea>
#include <QVariant>

namespace platform {

inline void declareScrollsSideways(QAbstractScrollArea* grid) { grid->setProperty("scrollsSideways", true); }
inline bool scrollsSideways(const QAbstractScrollArea* grid) { return grid->property("scrollsSideways").toBool(); }

} // namespace platform
