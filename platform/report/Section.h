#pragma once
// A band of a layout: report, page and group headers and footers and the detail. Each has a
// height in twips, a new-page-after flag, its controls, and Format / BeforePrint handlers.

#include "platform/report/Control.h"

#include <deque>
#include <functional>

namespace platform::report {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
// Before opens a new page ahead of the section unless the page holds no body yet.
enum class NewPage { None, Before, After };

class Section {
public:
    Section(SectionKind kind, QString name);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    SectionKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    Twips height;
    NewPage newPage = NewPage::None;
    bool visible = true;
    // Nothing below `height` is printed: controls under it are left out, those crossing it
    // are cut at it (a detail whose height its Format sets per row shows only its upper part).
    bool clipsToHeight = false;

    // Handlers; the layout connects its own (`Detail_Format`, `GroupHeader1_Format`, ...).
    std::function<void()> onFormat;
    std::function<void()> onBeforePrint;

    // Controls are added at positions relative to the section's top left corner.
    Control& addLabel(const QString& name, const QString& caption, TwipsRect rect, TextStyle style = {});
    Control& addField(
        const QString& name, const QString& dataField, TwipsRect rect, TextStyle style = {}, const QString& mask = {});
    Control& addLine(const QString& name, TwipsPoint from, TwipsPoint to, Twips width = Twips(15));
    Control& addBox(const QString& name, TwipsRect rect, Twips lineWidth = Twips(15));
    // A sub-report control: its child prints from the control's top left corner down, and
    // what lies below the control moves down by as much as the child is taller than it.
    Control& addSubReport(const QString& name, TwipsRect rect);
    bool hasSubReports() const;

    // The control of that name; ReportError when there is none.
    Control& control(const QString& name);
    std::deque<Control>& controls() { return m_controls; }
    const std::deque<Control>& controls() const { return m_controls; }

private:
    SectionKind m_kind;
    QString m_name;
    std::deque<Control> m_controls; // stable addresses: layouts keep references
};

} // namespace platform::report
