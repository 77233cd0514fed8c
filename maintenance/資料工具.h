#pragma once
// The bulk routines of the maintenance windows: a master table exported as Big5 text, every
// table but the kept ones emptied, the chart of accounts reset from its default tables, and
// the service access code.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace maintenance {

// A failed export, its message worded for the clerk: "資料庫路徑錯誤!" when the database cannot
// be read, "業務檔路徑錯誤!" when the table is missing or the statement is refused,
// "業務檔格式錯誤!" when the table lacks a column the export names, and for the file what
// went wrong, with its path.
class ExportError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// Every row of `table` (rowid order) as one line: each column of its TableDef, blanks
// trimmed, Null empty, joined by "," and ended by CR LF, in Big5 ("?" for a character it
// cannot hold). The file is replaced only once the whole table is written. Throws ExportError.
void exportTable(platform::Db& db, const QString& table, const QString& path);
void exportTable(platform::Db& db, const platform::TableDef& table, const QString& path);
// The export's message for a failure of the database layer (see ExportError).
QString exportFailureText(const platform::DbError& e);

// The tables whose rows the clearing keeps, for the option chosen.
QStringList keptTables(bool keepPhrases);
// Empties every ordinary table of the database but the kept ones, in one transaction; views
// and temporary print tables stay. Returns the tables emptied. Throws DbError; nothing
// changes then.
QStringList clearTables(platform::Db& db, bool keepPhrases);

// 會計科目資料 and 科目分類資料 replaced by the rows of their default tables, in one
// transaction. Throws DbError; both keep their rows then.
void resetChartOfAccounts(platform::Db& db);

// The service access code is the database password, compared exactly; an empty password
// matches no code.
bool accessCodeMatches(const QString& typed);

} // namespace maintenance
