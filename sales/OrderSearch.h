#pragma once
// The order window's search: seven criteria over four label-and-box pairs (box 0 the text,
// box 1 a second text, boxes 2 and 3 the order-date range), eight status boxes and four sort
// orders, one row per order with the unit price of its first price line.

#include "core/QueryPanel.h"

namespace sales {

// The panel's data; `layout` is told the boxes of a chosen criterion.
core::QueryPanelSpec orderSearchSpec();

// The default order-date range: the first day of the month 60 days ago, the month's end.
QString searchDateFrom();
QString searchDateTo();

} // namespace sales
