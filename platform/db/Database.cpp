#include "platform/db/Database.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace platform {

QString ConnectionString;

namespace {
    std::unique_ptr<Db> shared;

    const QString fileName = QStringLiteral("Vantrel.db");

    bool directoryWritable(const QString& dir)
    {
        QFileInfo info(dir);
        if (!info.isDir() || !info.isWritable())
            return false;
        const QString existing = QDir(dir).filePath(fileName);
        return !QFileInfo::exists(existing) || QFileInfo(existing).isWritable();
    }
} // namespace

QString defaultDatabasePath()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (directoryWritable(exeDir))
        return QDir(exeDir).filePath(fileName);
    QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dataDir.isEmpty())
        dataDir = QDir::home().filePath(QStringLiteral(".vantrel"));
    QDir().mkpath(dataDir);
    return QDir(dataDir).filePath(fileName);
}

void useDatabaseFile(const QString& path)
{
    closeDatabase();
    ConnectionString = path;
    try {
        database();
    } catch (const DbError&) {
        // Reported by the first routine that needs the database (the login).
    }
}

Db& database()
{
    if (!shared || shared->path() != ConnectionString) {
        shared.reset();
        registerAllSchemas();
        auto db = std::make_unique<Db>(ConnectionString);
        SchemaRegistry::instance().apply(*db);
        shared = std::move(db);
        // The connection lives in Qt's SQL registry and its driver plugin, both gone once the
        // application object is: close it with the application, on every way out, never later
        // from this static's destructor.
        qRemovePostRoutine(closeDatabase);
        qAddPostRoutine(closeDatabase);
    }
    return *shared;
}

void closeDatabase() { shared.reset(); }

} // namespace platform
