#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace conversion {

// Why a source could not be read, in the classes the import and conversion windows map to
// their messages: the file itself (missing, a folder), its format (foreign, damaged, truncated,
// a table or column it lacks), or anything else with its own description.
struct SourceFailure {
    enum class Kind { None, Path, Format, Other };
    Kind kind = Kind::None;
    QString detail; // names the table, row and column where there is one
    // What a reading library said of a damaged file, in its own words: for the report beside
    // the target, never for the message box.
    QString diagnosis {};

    explicit operator bool() const { return kind != Kind::None; }
};

// One table of a source database, read forward once. Values come as text, numbers, or null;
// a row is in the order of columns().
class SourceTable {
public:
    virtual ~SourceTable() = default;
    virtual QStringList columns() const = 0;
    // The next row into `row`; false at the end or on a failure (then failure() says which).
    virtual bool next(std::vector<QVariant>& row) = 0;
    virtual SourceFailure failure() const = 0;
    // Rows the table says it holds, for progress; -1 when unknown.
    virtual qint64 rowCount() const { return -1; }
};

// A database file given as a source: an old .mdb (Jet 3 or 4) or a database of this program,
// told apart by their first bytes and opened read-only; nothing is ever created.
class SourceDatabase {
public:
    virtual ~SourceDatabase() = default;
    static std::unique_ptr<SourceDatabase> open(const QString& path, SourceFailure& failure);

    virtual QStringList tableNames() const = 0;
    // Looked up case-blind; a missing table gives a Format failure and null.
    virtual std::unique_ptr<SourceTable> table(const QString& name, SourceFailure& failure) = 0;
};

} // namespace conversion
