#pragma once
// How long a test waits for something that must happen: long enough that only a hang reaches
// it, however busy the machine is with other work. A test never bounds how fast a thing
// happens; the benchmarks measure that.

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testing_support {

inline constexpr int hangMs = 180'000;

// Waits until `w` is the active window; false when it never becomes active or is closed
// meanwhile.
inline bool waitActive(QWidget* w)
{
    QPointer<QWidget> watched = w;
    return QTest::qWaitFor([&] { return !watched || !watched->isVisible() || watched->isActiveWindow(); }, hangMs)
        && watched && watched->isActiveWindow();
}

inline bool waitExposed(QWidget* w) { return QTest::qWaitForWindowExposed(w, hangMs); }

} // namespace testing_support
