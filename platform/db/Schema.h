#pragma once
// Table definitions and the schema registry. Each subsystem registers its tables,
// indexes, views (the old saved queries) and default rows; opening a database creates
// whatever is missing and never drops data.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Db;

enum class ColumnType {
    Text, // TEXT, compared without regard to ASCII case like the old database
    Memo, // long text, same collation
    Long, // INTEGER
    Double, // REAL
    Currency, // NUMERIC
    DateTime, // TEXT, ISO 8601
    Boolean, // INTEGER 0/1
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0; // characters; 0 = unbounded
};

class TableDef {
public:
    TableDef() = default;
    TableDef(QString name, std::vector<Column> columns, QStringList primaryKey = {});

    const QString& name() const { return m_name; }
    const std::vector<Column>& columns() const { return m_columns; }
    const QStringList& primaryKey() const { return m_primaryKey; }
    QStringList columnNames() const;
    int indexOf(const QString& column) const; // -1 when absent
    const Column* column(const QString& name) const;

    // Columns a later schema version added to this table: a file of an older version may lack
    // them and gets them added. Every other column is one each version of ours has had.
    TableDef& columnsAddedIn(int version, const QStringList& columns);
    int sinceVersion(const QString& column) const; // 1 unless named above

    QString createSql() const;
    // INSERT with every column in declared order, values bound by position.
    QString insertSql() const;
    // UPDATE of every column in declared order, then the `where` columns bound after them.
    QString updateSql(const QStringList& where) const;
    // UPDATE of every column in declared order with a condition of its own (values bound after).
    QString updateSqlWhere(const QString& condition) const;

private:
    QString m_name;
    std::vector<Column> m_columns;
    QStringList m_primaryKey;
    std::vector<std::pair<QString, int>> m_added;
};

QString columnDeclaration(const Column& c);

// What an existing file is, measured against the registry, read without changing it.
struct SchemaCheck {
    enum class State {
        Fresh, // no tables, views or indexes: a new file
        Older, // ours, of an older schema version (or from before files carried it)
        Current, // ours, of this version
        Newer, // ours, written by a newer version of the program
        Foreign, // not ours: another program's tables under our names, or nothing of ours at all
    };
    State state = State::Fresh;
    int fileVersion = 0; // the schema version the file carries; 0 when it carries none
    QString detail; // for Foreign: what does not fit (a table, its missing columns)
};

// An existing file that is not this program's database, or one a newer version of it wrote.
// Nothing in the file was changed; `message()` names the file for the clerk.
class ForeignDatabaseError : public DbError {
public:
    using DbError::DbError;
};

// The file's schema version lives in `PRAGMA user_version`: the high half marks a file as
// this program's, the low half counts schema versions. A file without the mark is either one
// of ours from before the mark or another program's; only the columns tell them apart.
constexpr int schemaVersionMark = 0x56540000;
constexpr int schemaVersionMask = 0xffff;

class SchemaRegistry {
public:
    static SchemaRegistry& instance();

    // The schema version this program writes. Raise it whenever a table, column, index or view
    // changes (and name the columns added to an existing table with columnsAddedIn): a file
    // already at this version is not looked at again.
    void setVersion(int version) { m_version = version; }
    int version() const { return m_version; }

    // Registering a name again replaces the earlier definition.
    void addTable(const TableDef& table, std::function<void(Db&)> seedWhenCreated = {});
    // A table whose rows follow from other tables (kept by triggers, filled by `fill` when it
    // is created): no data of its own, so copying or clearing tables one by one leaves it out.
    void addDerivedTable(const TableDef& table, std::function<void(Db&)> fill);
    bool isDerived(const QString& table) const;
    void addIndex(const QString& name, const QString& table, const QStringList& columns, bool unique = false);
    void addView(const QString& name, const QString& select);
    // `body` is everything after "CREATE TRIGGER name". Triggers are made after the views; one
    // whose text changed is replaced, and then every derived table the file had is emptied and
    // filled again, so what the triggers keep starts from what the new ones compute.
    void addTrigger(const QString& name, const QString& body);

    const TableDef* table(const QString& name) const;

    // Brings `db` up to date: creates missing tables (running their seed), adds missing
    // columns, indexes, views and triggers, and replaces views and triggers whose text changed. A database already
    // at the registry's version is left untouched after a single pragma read. A file that is
    // not ours or is newer than this program throws ForeignDatabaseError, changed in nothing.
    void apply(Db& db) const;
    // Reads what `db` holds against the registry; changes nothing.
    SchemaCheck check(Db& db) const;
    // A digest of every definition: a test pins it to the version, so a changed schema
    // cannot keep the version of the files it would have to upgrade.
    int fingerprint() const;

private:
    struct TableEntry {
        TableDef def;
        std::function<void(Db&)> seed;
        bool derived = false;
    };
    struct IndexEntry {
        QString name, table;
        QStringList columns;
        bool unique;
    };
    struct ViewEntry {
        QString name, select;
    };
    struct TriggerEntry {
        QString name, body;
    };
    std::vector<TableEntry> m_tables;
    std::vector<IndexEntry> m_indexes;
    std::vector<ViewEntry> m_views;
    std::vector<TriggerEntry> m_triggers;
    int m_version = 1;
};

// Every subsystem's schema; defined beside the window registration in app/. Idempotent.
void registerAllSchemas();

} // namespace platform
