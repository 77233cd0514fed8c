#pragma once
// What the statement layouts share: their faces, rectangles, rules, the heading block every
// page carries, and amounts printed through FormatAmount.

#include "platform/report/Section.h"
#include "platform/text/Money.h"

namespace accounting::statement {

platform::report::TextStyle ming(double points = 12, platform::report::Align align = platform::report::Align::Left,
    bool bold = false);
platform::report::TwipsRect at(int left, int top, int width, int height);
// A horizontal rule from `left` to `right` at `top`.
void rule(platform::report::Section& s, const QString& name, int top, int left, int right);
QString amountText(const platform::Money& amount);

// The heading of both statements: company name, title, page number, the months and the
// print date, a rule; the tops differ by spacing and form (twips from the band's top).
struct HeadingTops {
    int pageRow, dateRow, rule;
    int right; // right edge of the printed width
};
void addHeading(platform::report::Section& header, const QString& title, const HeadingTops& tops);
// Fills the heading's fields: months through "###/##", company name and print date.
void fillHeading(platform::report::Section& header, const QString& printDate);

} // namespace accounting::statement
