#pragma once
// Small helpers the billing layouts share: placed rectangles, the two faces, rules, and the
// ROC billing-month heading texts.

#include "platform/report/Section.h"

namespace receivables::layout {

inline platform::report::TwipsRect at(int left, int top, int width, int height)
{
    using platform::report::Twips;
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

inline platform::report::TextStyle ming(
    double points = 11, platform::report::Align align = platform::report::Align::Left)
{
    return { QStringLiteral("新細明體"), points, false, align };
}

inline platform::report::TextStyle kai(
    double points, platform::report::Align align = platform::report::Align::Centre)
{
    return { QStringLiteral("標楷體"), points, false, align };
}

inline void rule(platform::report::Section& s, const QString& name, int top, int left, int right)
{
    using platform::report::Twips;
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

// "10012" as 100 + separator + 12 + end: the year and month without leading zeros.
inline QString monthHeading(const QString& month, const QString& yearWord, const QString& monthWord)
{
    return QString::number(month.left(3).toInt()) + yearWord + QString::number(month.mid(3, 2).toInt()) + monthWord;
}

} // namespace receivables::layout
