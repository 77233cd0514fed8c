#pragma once
// The drawing vocabulary the materials area's lists share: faces, places and rules in twips.

#include "platform/report/Section.h"

namespace stock::layout {

using namespace platform::report;

inline TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
inline TextStyle ming(double points, Align align = Align::Left)
{
    return { QStringLiteral("新細明體"), points, false, align };
}
inline TwipsRect at(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
inline void rule(Section& s, const QString& name, int left, int right, int top)
{
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

} // namespace stock::layout
