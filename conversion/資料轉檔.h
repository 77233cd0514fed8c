#pragma once
// The conversion of an older database into the program's current one: every table of the
// program, except the chart of accounts' two default tables, is emptied and refilled from the
// table of the same name in the old file, column by column by name, in one exclusive
// transaction, after a dated safety copy of the current file.

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform {
class Db;
} // namespace platform

namespace conversion {

// What a running conversion shows; each hook may be left empty.
struct ConversionProgress {
    // Before each listed table, the kept ones included: its number from 1, the count, and the
    // share done as the label shows it ("33 %").
    std::function<void(int table, int tables, const QString& percent)> tableStarted {};
    // The table being refilled (never a kept one).
    std::function<void(const QString& table)> tableShown {};
    // The share of the table's rows copied ("40 %"): at most ten times a second, and at its end.
    std::function<void(const QString& percent)> rowsCopied {};
};

struct RefusedRows {
    QString table {};
    qint64 rows = 0;
};

struct ConversionOutcome {
    qint64 rowsCopied = 0;
    std::vector<RefusedRows> refused {}; // tables that refused rows (a repeated key), in order
};

struct ConversionRequest {
    QString oldPath {}; // trimmed before use
    std::vector<platform::TableDef> tables {}; // in the order they are converted
    int lockWaitMilliseconds = 10000; // how long another PC's open transaction is waited for
};

// A conversion that stopped; the current database is as it was before it.
class ConversionError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// The two tables whose rows stay as the current file has them.
bool keepsItsRows(const QString& table);

// The program's tables, each as the schema registry defines it, in the order the database
// file lists them (the order they were created in).
std::vector<platform::TableDef> programTables(platform::Db& db);

// `RocToday` + ".db" beside the database file.
QString safetyCopyPath(const QString& databasePath, const QString& rocToday);
// The safety copy, made as the backup is and replacing a file of that name. Throws DbError.
void copyCurrentDatabase(platform::Db& db, const QString& rocToday);

// Converts; throws ConversionError (or DbError) with nothing changed.
ConversionOutcome convertOldDatabase(
    platform::Db& db, const ConversionRequest& request, const ConversionProgress& progress = {});

// "資料轉檔完畢！", followed by the tables that refused rows and how many.
QString completionText(const ConversionOutcome& outcome);

} // namespace conversion
