/*
 * Holds the data routines of the maintenance window. The backup and compaction times live on the
 * first row of 使用者資料 by rowid, which readTimes and saveTimes both address. A backup vacuums the
 * database into a temporary file beside the target, then renames it over the target. The temporary
 * file is removed on any failure, and SQLite errors are turned into messages naming the chosen
 * path. Compaction vacuums in place. The password change reads the stored password and hands the
 * write to core. The order-number mode is stored in 系統設定 and copied into mod一般 after the commit.
 */
#include "maintenance/系統維護.h"

#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "platform/db/Db.h"
#include "platform/db/Vacuum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <filesystem>
#include <sqlite3.h>

namespace maintenance {

using platform::textOf;

MaintenanceTimes readTimes(platform::Db& db)
{
    MaintenanceTimes t;
    // ORDER BY rowid picks the same first row that saveTimes writes.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 備份時間, 重整時間 FROM 使用者資料 ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        t.backup = textOf(q.value(0)).trimmed();
        t.compaction = textOf(q.value(1)).trimmed();
    }
    return t;
}

void saveTimes(platform::Db& db, const QString& backup, const QString& compaction)
{
    platform::Transaction tx(db);
    const std::optional<QVariant> first
        = db.scalar(QStringLiteral("SELECT rowid FROM 使用者資料 ORDER BY rowid LIMIT 1"));
    qint64 row = 0;
    if (first) {
        row = first->toLongLong();
    } else {
        // An empty table gets a row with a NULL user to hold the times. last_insert_rowid gives
        // its rowid on this connection.
        db.exec(QStringLiteral("INSERT INTO 使用者資料 (使用者) VALUES (NULL)"));
        row = db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
    }
    // An empty argument keeps the stored time, so one time can be updated alone.
    if (!backup.trimmed().isEmpty())
        db.exec(QStringLiteral("UPDATE 使用者資料 SET 備份時間 = ? WHERE rowid = ?"), { backup.trimmed(), row });
    if (!compaction.trimmed().isEmpty())
        db.exec(QStringLiteral("UPDATE 使用者資料 SET 重整時間 = ? WHERE rowid = ?"), { compaction.trimmed(), row });
    tx.commit();
}

QString timeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("  ") + when.toString(QStringLiteral("HH:mm:ss"));
}

QString defaultBackupFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString defaultBackupName(const QString& folder, const QString& companyName, const QString& rocDate)
{
    // A name shorter than four characters is kept whole. The separators are replaced so the name
    // cannot make subfolders.
    QString head = companyName.left(4);
    head.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QDir(folder).filePath(head + QLatin1Char('-') + rocDate + QStringLiteral(".db"));
}

namespace {

    QString comparable(const QString& path)
    {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, as a new backup target
        // usually is. The absolute path is used then.
        return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    }

    bool isLiveFile(const QString& target, const QString& database)
    {
        const QString t = comparable(target);
        // The target is compared with the database file and each of its companion files. The
        // comparison ignores case where the separator is a backslash.
        for (const char* suffix : { "", "-journal", "-wal", "-shm" })
            if (t.compare(comparable(database + QLatin1String(suffix)),
                    QDir::separator() == QLatin1Char('\\') ? Qt::CaseInsensitive : Qt::CaseSensitive)
                == 0)
                return true;
        return false;
    }

} // namespace

void backupDatabase(platform::Db& db, const QString& target)
{
    const QString path = target.trimmed();
    if (path.isEmpty() || isLiveFile(path, db.path()))
        throw BackupTargetError(QStringLiteral("備份檔不可為使用中的資料庫檔案!"));
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    const QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        // Only the default folder is created; any other missing folder is an error.
        const bool isDefault = !defaultBackupFolder().isEmpty()
            && QDir::cleanPath(folder.absolutePath()) == QDir::cleanPath(QDir(defaultBackupFolder()).absolutePath());
        if (!isDefault)
            throw platform::DbError(QStringLiteral("找不到路徑: %1").arg(shown));
        if (!QDir().mkpath(folder.absolutePath()))
            throw platform::DbError(
                QStringLiteral("無法建立資料夾: %1").arg(QDir::toNativeSeparators(folder.absolutePath())));
    }
    // The work file sits in the target's folder, so the rename stays on one file system. For
    // target "A.db" it is named like ".A.db.1a2b3c4d.tmp", with eight hex digits.
    const QString work = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                             .arg(info.fileName())
                                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    try {
        platform::vacuumInto(db, work);
    } catch (const platform::DbError& e) {
        QFile::remove(work);
        // SQLite names the work file, in English; the clerk is told about the file chosen.
        switch (e.nativeCode().toInt() & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            throw platform::DbError(QStringLiteral("沒有使用權限: %1").arg(shown), e.nativeCode());
        case SQLITE_FULL:
            throw platform::DbError(QStringLiteral("磁碟空間不足: %1").arg(shown), e.nativeCode());
        default:
            throw platform::DbError(QStringLiteral("資料庫備份失敗: %1").arg(shown), e.nativeCode());
        }
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    std::error_code error;
    // The error_code overload reports failure instead of throwing. An existing file at path is
    // replaced, while a directory there makes it fail. UTF-16 keeps non-ASCII paths intact.
    std::filesystem::rename(std::filesystem::path(work.toStdU16String()), std::filesystem::path(path.toStdU16String()), error);
    if (error) {
        QFile::remove(work);
        throw platform::DbError(
            (info.isDir() ? QStringLiteral("沒有使用權限: %1") : QStringLiteral("寫入檔案錯誤: %1")).arg(shown));
    }
}

void compactDatabase(platform::Db& db) { platform::vacuum(db); }

PasswordChange changePassword(
    platform::Db& db, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 密碼 FROM 使用者資料 WHERE 使用者 = ? ORDER BY rowid LIMIT 1"), { user });
    if (!q.next())
        return PasswordChange::Refused;
    const QVariant stored = q.value(0);
    // finish releases the read before setUserPassword writes to the same table.
    q.finish();
    // A NULL stored password accepts any old one.
    if (!stored.isNull() && !core::passwordMatches(stored.toString(), oldPassword))
        return PasswordChange::Refused;
    core::setUserPassword(db, user, newPassword);
    return PasswordChange::Changed;
}

void storeOrderNumberDateMode(platform::Db& db, const QString& mode)
{
    platform::Transaction tx(db);
    // Deleting all rows before the insert leaves the table with exactly one row.
    db.exec(QStringLiteral("DELETE FROM 系統設定"));
    db.exec(QStringLiteral("INSERT INTO 系統設定 (設定1) VALUES (?)"), { mode });
    tx.commit();
    // The global is set only after the commit, so a throw leaves it unchanged. It is trimmed here,
    // though stored as given.
    mod一般::OrderNumberDateMode = mode.trimmed();
}

} // namespace maintenance
