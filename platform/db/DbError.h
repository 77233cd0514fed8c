#pragma once
// The one exception type of the data layer. Windows catch it and show `message()`
// under the title of the operation that failed; the kinds a window may answer on their own
// derive from it.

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

// Other PCs kept the file locked longer than a statement may wait. Nothing of the save is
// stored and the window keeps what was typed, so the clerk can simply save again.
class BusyError : public DbError {
public:
    explicit BusyError(const QString& nativeCode = {}, const char* file = "", int line = 0)
        : DbError(QStringLiteral("資料庫忙碌中, 請稍後再試!"), nativeCode, file, line)
    {
    }
};

} // namespace platform

#define VANTREL_DB_ERROR(msg) ::platform::DbError((msg), QString(), __FILE__, __LINE__)
