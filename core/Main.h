#pragma once
// Start-up: the database, the single-instance test, the splash, the login and the main screen.

class QString;

namespace core {

int Main(int argc, char** argv);

// The optional database password beside the database file (Vantrel.ini, [Database] Password).
QString readDatabasePassword(const QString& databasePath);

} // namespace core
