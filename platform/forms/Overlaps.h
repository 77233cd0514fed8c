#pragma once
// Controls that lie over a sibling on purpose (a marker over a box, a frame drawn around its
// boxes) are declared where the window places them; every other overlap of two visible
// siblings is a layout fault.

#include <QString>
#include <initializer_list>

class QWidget;

namespace platform {

struct IntendedOverlap {
    const char16_t* upper; // the control placed over the other
    const char16_t* lower;
};

// Marks each pair, found by control name under `root`, as meant to overlap.
void declareOverlaps(QWidget* root, std::initializer_list<IntendedOverlap> pairs);
void declareOverlap(QWidget* upper, const QWidget* lower);
bool overlapIntended(const QWidget* a, const QWidget* b);

} // namespace platform
