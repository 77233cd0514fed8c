/*
 * Resets every busy statement of the connection, found by walking sqlite3_next_stmt, then runs
 * VACUUM or VACUUM INTO through Db::exec.
 */
#include "platform/db/Vacuum.h"

#include "platform/db/Db.h"

#include <sqlite3.h>

namespace platform {

namespace {
    void finishStatements(Db& db)
    {
        sqlite3* handle = db.handle();
        // sqlite3_reset keeps the statement in the connection's list, so the walk goes on from it
        // to the next.
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
            if (sqlite3_stmt_busy(s))
                sqlite3_reset(s);
    }
} // namespace

void vacuumInto(Db& db, const QString& path)
{
    finishStatements(db);
    db.exec(QStringLiteral("VACUUM INTO ?"), { path });
}

void vacuum(Db& db)
{
    finishStatements(db);
    db.exec(QStringLiteral("VACUUM"));
}

} // namespace platform
