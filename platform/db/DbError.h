#pragma once
// The one exception type of the data layer. Windows catch it and show `message()`
// under the title of the operation that failed.

#include <QString>
#include <stdexcept>

namespace platform {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& nativeCode = {}, const char* file = "", int line = 0)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_nativeCode(nativeCode)
        , m_file(file)
        , m_line(line)
    {
    }
    const QString& message() const { return m_message; }
    const QString& nativeCode() const { return m_nativeCode; }
    const char* file() const { return m_file; }
    int line() const { return m_line; }

private:
    QString m_message;
    QString m_nativeCode;
    const char* m_file;
    int m_line;
};

// A row that would repeat a unique key; windows say "代號重複!" or "<field>重複!".
class DuplicateKeyError : public DbError {
public:
    using DbError::DbError;
};

} // namespace platform

#define VANTREL_DB_ERROR(msg) ::platform::DbError((msg), QString(), __FILE__, __LINE__)
