#pragma once
// The conversion of an older database into the program's current one: every table of the
// program, except the chart of accounts' two default tables, is emptied and refilled from the
// table of the same name in the old file, column by column by name, in one exclusive
// transaction, after a safety copy of the current file under a name of its own. A file that is
// not an older database of this program is refused before any table is emptied.

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QDateTime>
#include <QString>
#include <QTime>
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

// Something of the old file the conversion did not carry over as it stood.
struct LeftBehind {
    enum class Reason {
        TooLong, // a text longer than its column: the column keeps its default
        NotANumber, // a text in a number column that is no number: stored by the column's rule
        Binary, // binary or OLE data: the column keeps its default
        RowRefused, // a repeated or unstorable key: the whole row
        NoColumn, // a value in a column the current table lacks
        NoTable, // a table the current database lacks: `value` holds its row count
    };
    Reason reason = Reason::TooLong;
    QString table {};
    QString row {}; // "第 3 筆 (C001)": the row's number in the old table and its key; empty for a table
    QString column {};
    QString value {}; // the old value where it is text
};

struct ConversionOutcome {
    qint64 rowsCopied = 0;
    std::vector<RefusedRows> refused {}; // tables that refused rows (a repeated or unkeepable key), in order
    std::vector<LeftBehind> leftBehind {}; // in the order met, table by table
    QString safetyCopy {}; // the safety copy made before the conversion, named in the closing text
    QString report {}; // the list of what was left behind, when one was written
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

// The tables, each with its key columns, that every older database of this program holds; an
// old file without one of them is refused.
const std::vector<std::pair<QString, QStringList>>& identifyingTables();

// `RocToday` + "-" + the time as hhmmss + ".db" beside the database file; a `serial` above 1
// follows as "-2", "-3"...
QString safetyCopyPath(const QString& databasePath, const QString& rocToday, const QTime& time, int serial = 1);
// The safety copy under the first of those names that no file holds yet: a copy is never
// replaced, so an earlier one survives a later conversion the same day. Returns its path;
// throws DbError.
QString copyCurrentDatabase(platform::Db& db, const QString& rocToday, const QTime& time);

// Converts; throws ConversionError (or DbError) with nothing changed.
ConversionOutcome convertOldDatabase(
    platform::Db& db, const ConversionRequest& request, const ConversionProgress& progress = {});

// The plain text list of what was left behind: beside the safety copy, of the same name ending
// in ".txt".
QString reportPath(const QString& safetyCopy);
// Writes the list (UTF-8) for a conversion from `oldPath` at `when`; throws DbError when it
// cannot be written.
void writeLeftBehindReport(
    const QString& path, const QString& oldPath, const QDateTime& when, const ConversionOutcome& outcome);

// "資料轉檔完畢！", followed by the tables that refused rows and how many, the safety copy, and
// the list of what was left behind with its counts.
QString completionText(const ConversionOutcome& outcome);

} // namespace conversion
