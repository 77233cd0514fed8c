#pragma once
// Table definitions and the schema registry. Each subsystem registers its tables,
// indexes, views (the old saved queries) and default rows; opening a database creates
// whatever is missing and never drops data.

#include <QString>
#include <QStringList>
#include <functional>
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
};

QString columnDeclaration(const Column& c);

class SchemaRegistry {
public:
    static SchemaRegistry& instance();

    // Registering a name again replaces the earlier definition.
    void addTable(const TableDef& table, std::function<void(Db&)> seedWhenCreated = {});
    void addIndex(const QString& name, const QString& table, const QStringList& columns, bool unique = false);
    void addView(const QString& name, const QString& select);

    const TableDef* table(const QString& name) const;

    // Brings `db` up to date: creates missing tables (running their seed), adds missing
    // columns, indexes and views, and replaces views whose text changed. A database already
    // at the registry's fingerprint is left untouched after a single pragma read.
    void apply(Db& db) const;
    int fingerprint() const;

private:
    struct TableEntry {
        TableDef def;
        std::function<void(Db&)> seed;
    };
    struct IndexEntry {
        QString name, table;
        QStringList columns;
        bool unique;
    };
    struct ViewEntry {
        QString name, select;
    };
    std::vector<TableEntry> m_tables;
    std::vector<IndexEntry> m_indexes;
    std::vector<ViewEntry> m_views;
};

// Every subsystem's schema; defined beside the window registration in app/. Idempotent.
void registerAllSchemas();

} // namespace platform
