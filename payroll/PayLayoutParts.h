#pragma once
// Small helpers the payroll layouts share to place their controls: rectangles in twips from a
// section's top left, the two faces of the printouts, rules, and the custom items' headings.

#include "platform/report/Section.h"

#include <QString>

namespace payroll::layout {

inline platform::report::TwipsRect at(int left, int top, int width, int height)
{
    using platform::report::Twips;
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

inline platform::report::TextStyle ming(double points, platform::report::Align align = platform::report::Align::Left,
    bool bold = false)
{
    return { QStringLiteral("新細明體"), points, bold, align };
}

inline platform::report::TextStyle kai(double points)
{
    return { QStringLiteral("標楷體"), points, false, platform::report::Align::Centre };
}

inline void rule(platform::report::Section& s, const QString& name, int left, int right, int top)
{
    using platform::report::Twips;
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

// The first three characters of a custom item's name, as the column headings show it (cut
// between whole characters).
QString shortItemName(const QString& name);

// A pay date of the criteria ("1000405", "9999999") as the headings print it ("100/04/05").
QString headingDate(const QString& rocDate);

} // namespace payroll::layout
