/*
 * Builds a section's controls: each add method appends one Control of its kind, sets the fields
 * that kind uses and returns a reference, which stays valid as later controls are appended at the
 * back of the deque. A lookup by name scans the controls in the order they were added.
 */
#include "platform/report/Section.h"

#include "platform/report/ReportError.h"

#include <utility>

namespace platform::report {

Section::Section(SectionKind kind, QString name)
    : m_kind(kind)
    , m_name(std::move(name))
{
}

Control& Section::addLabel(const QString& name, const QString& caption, TwipsRect rect, TextStyle style)
{
    Control& c = m_controls.emplace_back(ControlKind::Label, name, rect);
    c.style = style;
    c.setText(caption);
    return c;
}

Control& Section::addField(
    const QString& name, const QString& dataField, TwipsRect rect, TextStyle style, const QString& mask)
{
    Control& c = m_controls.emplace_back(ControlKind::Field, name, rect);
    c.style = style;
    c.dataField = dataField;
    c.mask = mask;
    return c;
}

Control& Section::addLine(const QString& name, TwipsPoint from, TwipsPoint to, Twips width)
{
    // A line keeps its start as the rectangle's corner and the signed distance to its end as width
    // and height: from (100, 200) to (40, 200) gives width -60, height 0.
    Control& c
        = m_controls.emplace_back(ControlKind::Line, name, TwipsRect { from.x, from.y, to.x - from.x, to.y - from.y });
    c.lineWidth = width;
    return c;
}

Control& Section::addBox(const QString& name, TwipsRect rect, Twips lineWidth)
{
    Control& c = m_controls.emplace_back(ControlKind::Box, name, rect);
    c.lineWidth = lineWidth;
    return c;
}

Control& Section::addSubReport(const QString& name, TwipsRect rect)
{
    return m_controls.emplace_back(ControlKind::SubReport, name, rect);
}

bool Section::hasSubReports() const
{
    for (const Control& c : m_controls)
        if (c.kind() == ControlKind::SubReport)
            return true;
    return false;
}

Control& Section::control(const QString& name)
{
    // Names compare exactly, case included; with two controls of one name the first added is
    // returned.
    for (auto& c : m_controls)
        if (c.name() == name)
            return c;
    throw ReportError(QStringLiteral("報表 %1 區段沒有控制項「%2」").arg(m_name, name));
}

} // namespace platform::report
