#pragma once
// Compaction of a connection's database: in place, or into a new file. SQLite refuses to
// vacuum while a statement of the connection is unfinished, so every statement of the
// connection (the cached ones a window left positioned included) is reset first.

#include <QString>

namespace platform {

class Db;

// A compacted copy of the database written to `path` (bound); the file must not exist.
// Throws DbError.
void vacuumInto(Db& db, const QString& path);
// Compacts the database file in place; outside a transaction. Throws DbError.
void vacuum(Db& db);

} // namespace platform
