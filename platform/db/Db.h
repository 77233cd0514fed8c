#pragma once
// One SQLite connection with the old database's meanings: `val()`, case-blind text
// keys, a rollback journal and a busy timeout so PCs sharing the file wait for each other.

#include "platform/db/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

struct sqlite3;

namespace platform {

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
    // Several statements separated by ';', no parameters (schema scripts only).
    void execScript(const QString& sql);

    bool inTransaction() const { return m_depth > 0; }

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

// Text of a field the way the old program read it: Null as empty.
inline QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace platform
