#pragma once
// One control of a section: a label, a field (bound to a column or set by a handler,
// shown through an output mask), a line or a box, at twip positions within its section.

#include "platform/report/PageModel.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace platform::report {

class Report;

// A sub-report control holds a child layout that its section's Format places there; the
// child runs on its own rows when the section prints and the section grows with it.
enum class ControlKind { Label, Field, Line, Box, SubReport };

// What a summary field shows. Count and Sum run over the detail rows placed so far in
// their scope (a group, named in `summaryGroup`, or the whole report when it is empty).
enum class Summary { None, Count, Sum, PageNumber, PageCount };

class Control {
public:
    Control(ControlKind kind, QString name, TwipsRect rect);

    ControlKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // Position in the section. A line runs from (left, top) to (right, bottom).
    TwipsRect rect;
    TextStyle style;
    bool visible = true;
    Twips lineWidth { 15 };

    // Field binding: the column whose value the engine puts into the field for each row.
    QString dataField;
    QString mask; // output mask ("###/##/##", "#,##0"); empty shows the value's text
    Summary summary = Summary::None;
    QString summaryGroup;

    // Label caption or field text. setValue shows the value through the mask.
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value);

    // The child layout of a sub-report control; a new instance replaces the one before.
    void setReport(std::shared_ptr<Report> child) { m_report = std::move(child); }
    Report* report() const { return m_report.get(); }

private:
    ControlKind m_kind;
    QString m_name;
    QString m_text;
    QVariant m_value;
    // The mask m_text was made with from m_value; null once a text was set directly.
    QString m_textMask;
    bool m_textFromValue = false;
    std::shared_ptr<Report> m_report;
};

} // namespace platform::report
