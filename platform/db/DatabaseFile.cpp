/*
 * Picks the database file start-up opens and opens it as the shared connection, turning each
 * refusal into a message that names the file. chooseDatabasePath prefers the program's folder and
 * defaultDatabasePath adds a per-user fallback and creates its folder. openOwnDatabase checks
 * write permission before touching the connection, then replaces ConnectionString, lets database()
 * open it and sorts the error it throws into foreign, damaged or other.
 */
#include "platform/db/DatabaseFile.h"

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
    const QString fileName = QStringLiteral("Vantrel.db");

    // A damaged file or one that is no database at all.
    bool isDamage(const DbError& e)
    {
        // The native code is SQLite's result code as text; a code that is not a number is never
        // taken as damage.
        bool numeric = false;
        const int code = e.nativeCode().toInt(&numeric);
        return numeric && dbFailure(code, {}) == DbFailure::Damaged;
    }
} // namespace

QString databaseFileText(const QString& path)
{
    return QStringLiteral("資料庫檔案「%1」").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool canWrite(const QString& path)
{
    const QFileInfo info(path);
    // A missing path is never writable, so a program folder that is absent sends
    // chooseDatabasePath to the user folder.
    const auto anyoneWrites = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && info.isWritable() && (info.permissions() & anyoneWrites);
}

QString chooseDatabasePath(const QString& programDir, const QString& userDir)
{
    const QString beside = QDir(programDir).filePath(fileName);
    if (QFileInfo::exists(beside) || canWrite(programDir))
        return beside;
    return QDir(userDir).filePath(fileName);
}

QString defaultDatabasePath()
{
    QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The standard location can be empty, so a folder under the home directory stands in.
    if (userDir.isEmpty())
        userDir = QDir::home().filePath(QStringLiteral(".vantrel"));
    const QString path = chooseDatabasePath(QCoreApplication::applicationDirPath(), userDir);
    // The folder is created here so SQLite can create the file in it on first open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString openOwnDatabase(const QString& path)
{
    const QFileInfo file(path);
    // SQLite would open such a file read-only without a word, or fail at the first save.
    if (file.exists() && (!canWrite(path) || !canWrite(file.absolutePath())))
        return QStringLiteral("%1無法寫入 (檔案或所在資料夾為唯讀), 無法開啟!").arg(databaseFileText(path));
    closeDatabase();
    ConnectionString = path;
    try {
        database();
        return {};
    } catch (const ForeignDatabaseError& e) {
        return e.message();
    } catch (const DbError& e) {
        if (isDamage(e))
            return QStringLiteral("%1已損壞或不是本系統的資料庫, 無法開啟!").arg(databaseFileText(path));
        return QStringLiteral("%1無法開啟: %2").arg(databaseFileText(path), e.message());
    }
}

} // namespace platform
