#pragma once
// A fault of a layout (a field naming no column, a group on a missing column, a detail
// that asks to be laid out again forever): the run stops, so no half-right page prints.

#include <QString>
#include <stdexcept>

namespace platform::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform::report
