#pragma once
// A fault of a layout (a field naming no column, a group on a missing column, a detail
// that asks to be laid out again forever): the run stops, so no half-right page prints.

#include <QString>
#include <stdexcept>

namespace platform::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message, const QString& title = {})
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_title(title)
    {
    }
    const QString& message() const { return m_message; }
    // The operation that failed, when a layout names it ("查詢錯誤" for a figure it computes);
    // empty: the print's own title.
    const QString& title() const { return m_title; }

private:
    QString m_message;
    QString m_title;
};

} // namespace platform::report
