#include "platform/db/Database.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <memory>

namespace platform {

QString ConnectionString;

namespace {
    std::unique_ptr<Db> shared;
} // namespace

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
