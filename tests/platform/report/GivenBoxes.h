#pragma once
// The layouts held to the boxes their design gives: the invoice forms print into the cells of a
// pre-printed form, and the delivery notes' line columns are sized for the names a row must
// hold. The layout check holds them to these boxes and fills them with the values named for
// them, instead of sampling every field at its full declared width: a figure wider than its box
// is drawn narrower inside it.

#include "platform/report/PageModel.h"

#include <QString>
#include <span>

namespace testing_support {

// The units held so, one bit each in the masks below.
std::span<const char16_t* const> heldLayouts();
// The bit of `unit`; 0 for a layout sampled at full width.
unsigned heldBit(const QString& unit);

// A control where the design puts it, in twips within its section; -1 where the design gives
// no value. A line runs from (left, top) by (width, height); a line or box has no points.
struct GivenBox {
    unsigned layouts;
    const char16_t* section;
    const char16_t* control;
    int left, top, width, height;
    double points = 0;
    platform::report::Align align = platform::report::Align::Left;
    const char16_t* face = u"新細明體";
};
std::span<const GivenBox> givenBoxes();

// A value the design names for a field, which must print inside its box, on its one row unless
// the box is tall enough to wrap; drawn no narrower than `narrowest` of its own width (1: whole).
struct NamedValue {
    unsigned layouts;
    const char16_t* section;
    const char16_t* control;
    const char16_t* value;
    double narrowest = 1;
};
std::span<const NamedValue> namedValues();

} // namespace testing_support
