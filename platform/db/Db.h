#pragma once
// One SQLite connection with the old database's meanings: `val()`, case-blind text
// keys, a rollback journal and a busy wait so PCs sharing the file wait for each other.

#include "platform/db/DbError.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>

struct sqlite3;

namespace platform {

// One value of a row as SQLite holds it. A text or blob is its bytes (a text in UTF-8), valid
// only until the next value is read.
struct SqlValue {
    enum class Type { Integer, Real, Text, Blob, Null };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
    // The value as exec()'s query gives it: INTEGER qlonglong, REAL double, TEXT QString,
    // BLOB QByteArray, Null a null QString.
    QVariant toVariant() const;
};

// Where Db::readRows() puts the rows of a statement.
class RowSink {
public:
    virtual ~RowSink() = default;
    // The statement's column names, before any row.
    virtual void setColumns(QStringList names) = 0;
    // The values of each row, column after column from 0, row after row.
    virtual void addValue(int column, const SqlValue& value) = 0;
};

class Db {
public:
    // Opens (creating when missing) the SQLite file at `path`. Throws DbError.
    explicit Db(const QString& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    const QString& path() const { return m_path; }
    QSqlDatabase connection() const;
    sqlite3* handle() const;

    // Runs one statement with bound values and returns the positioned-before-first query.
    // An empty QString binds as the empty text; QVariant() binds Null.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // Statement prepared once per connection and rebound on every call (hot paths).
    // The returned query is shared: finish reading it before the next call with the same text.
    QSqlQuery& prepared(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or nullopt when there is no row.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& params = {});
    bool exists(const QString& sql, const QVariantList& params = {});
    // Runs one statement with values bound as exec() binds them and hands every value of every
    // row to `sink` as SQLite holds it, unconverted: the long reads of the reports keep a text
    // they have seen once without making a string of it again. Throws DbError on a failed
    // statement or step.
    void readRows(const QString& sql, const QVariantList& params, RowSink& sink);
    // For the keyed reads that run on every code typed (a picker's direct lookup), where Qt's
    // query layer costs more than the read: the statement is prepared once per connection and
    // its first row read straight from SQLite into `texts`, column after column (as many as
    // both have), each as textOf() reads the value exec()'s query gives (Null as empty). False
    // when there is no row, `texts` left as they were. The statement is reset before returning,
    // so it holds no lock. Throws DbError.
    bool firstRow(const QString& sql, const QVariantList& params, std::span<QString> texts);
    // Several statements separated by ';', no parameters (schema scripts only).
    void execScript(const QString& sql);

    bool inTransaction() const { return m_depth > 0; }

    // How long, in milliseconds, a statement waits for a lock another connection holds before
    // it fails with BusyError (10,000 unless set). Each wait (for the write lock at the start
    // of a transaction, for the readers at its commit) has the whole limit.
    void setBusyLimit(int milliseconds);
    int busyLimit() const;

private:
    friend class Transaction;
    void begin();
    void commit();
    void rollback();

    QString m_path;
    QString m_name;
    int m_depth = 0;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// Scoped transaction: rolls back unless committed. Nests through savepoints, so a
// routine that guards its own work can be called inside a caller's transaction.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Db& m_db;
    bool m_open = true;
};

// Turns a failed QSqlQuery into DbError or DuplicateKeyError.
[[noreturn]] void throwQueryError(const QSqlError& error, const QString& sql);

// The old database's Val(): the leading number of a text, 0 for empty or Null. Beside the SQL
// function val(), every connection has the exact money functions money_micros(), money_value()
// and money_percent() (platform/text/Money.h).
double val(const QString& text);
double val(const QVariant& value);

// Text of a field the way the old program read it: Null as empty, and a floating-point figure
// in plain digits (platform::plainNumber: "100000", never "1e+05"; 1.1 + 2.2 as "3.3").
QString textOf(const QVariant& v);

} // namespace platform
