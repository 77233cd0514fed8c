#pragma once
// The program's database: where its file lies and the shared connection the windows use.

#include <QString>

namespace platform {

class Db;

// The database file every routine opens. Set by start-up (or a test) through useDatabaseFile.
extern QString ConnectionString;

// `Vantrel.db` beside the executable; in the per-user data directory only when none lies beside
// it and the executable's directory cannot be written (an installed program). DatabaseFile.h
// says how start-up opens it.
QString defaultDatabasePath();

// Sets ConnectionString and creates what is missing. Never throws: a file that cannot be
// opened (locked, damaged) reports its error at the first routine that uses it.
void useDatabaseFile(const QString& path);

// The open connection for ConnectionString, brought up to the registered schema when it is
// first opened. Throws DbError when the file cannot be opened or is not a database.
Db& database();

// Closes the shared connection (the next database() reopens it).
void closeDatabase();

} // namespace platform
