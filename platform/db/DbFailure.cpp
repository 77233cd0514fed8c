#include "platform/db/DbFailure.h"

#include <sqlite3.h>

namespace platform {

namespace {

    bool writeFailed(int code)
    {
        switch (code) {
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_DELETE:
            return true;
        default:
            return false;
        }
    }

    // SQLite names a missing table, view or column in these words, whether a statement or a
    // view that reads it is prepared.
    bool namesSomethingMissing(const QString& text)
    {
        for (const char* words : { "no such table", "no such view", "no such column", "has no column named" })
            if (text.contains(QLatin1String(words), Qt::CaseInsensitive))
                return true;
        return false;
    }

} // namespace

DbFailure dbFailure(int code, const QString& sqliteText)
{
    switch (code & 0xff) {
    // SQLITE_BUSY: another connection kept the lock this one waited for past its limit;
    // SQLITE_LOCKED: a table in use by a connection sharing this one's cache. Both pass with
    // time, so both read as the busy message and the clerk saves again.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFailure::Busy;
    case SQLITE_ERROR:
        return namesSomethingMissing(sqliteText) ? DbFailure::MissingTable : DbFailure::Other;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return DbFailure::NotWritable;
    case SQLITE_IOERR:
        return writeFailed(code) ? DbFailure::NotWritable : DbFailure::Other;
    case SQLITE_FULL:
        return DbFailure::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbFailure::Damaged;
    default:
        return DbFailure::Other;
    }
}

QString dbErrorText(int code, const QString& sqliteText)
{
    QString words;
    switch (dbFailure(code, sqliteText)) {
    case DbFailure::Busy:
        return BusyError().message();
    case DbFailure::Other:
        return sqliteText;
    case DbFailure::MissingTable:
        words = QStringLiteral("資料庫缺少資料表或欄位, 可能是其他版本的資料庫!");
        break;
    case DbFailure::NotWritable:
        words = QStringLiteral("資料庫檔案無法寫入, 檔案或所在資料夾可能是唯讀或沒有權限!");
        break;
    case DbFailure::DiskFull:
        words = QStringLiteral("磁碟空間不足, 資料無法寫入!");
        break;
    case DbFailure::Damaged:
        words = QStringLiteral("資料庫檔案已損壞, 請通知維護人員!");
        break;
    }
    return sqliteText.isEmpty() ? words : words + QLatin1Char('\n') + sqliteText;
}

void throwDbError(const QString& sqliteText, const QString& nativeCode)
{
    bool numeric = false;
    const int code = nativeCode.toInt(&numeric);
    if (numeric && dbFailure(code, sqliteText) == DbFailure::Busy)
        throw BusyError(nativeCode, __FILE__, __LINE__);
    if (sqliteText.contains(QLatin1String("UNIQUE constraint failed"))
        || sqliteText.contains(QLatin1String("PRIMARY KEY must be unique")))
        throw DuplicateKeyError(sqliteText, nativeCode, __FILE__, __LINE__);
    throw DbError(numeric ? dbErrorText(code, sqliteText) : sqliteText, nativeCode, __FILE__, __LINE__);
}

} // namespace platform
