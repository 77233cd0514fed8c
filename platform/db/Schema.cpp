#include "platform/db/Schema.h"

#include "platform/db/Db.h"

#include <QCryptographicHash>
#include <QSet>

namespace platform {

namespace {
    QString quoted(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

    QString joinQuoted(const QStringList& names)
    {
        QStringList q;
        for (const auto& n : names)
            q << quoted(n);
        return q.join(QLatin1String(", "));
    }
} // namespace

QString columnDeclaration(const Column& c)
{
    QString type;
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        type = QStringLiteral("TEXT COLLATE NOCASE");
        break;
    case ColumnType::Long:
    case ColumnType::Boolean:
        type = QStringLiteral("INTEGER");
        break;
    case ColumnType::Double:
        type = QStringLiteral("REAL");
        break;
    case ColumnType::Currency:
        type = QStringLiteral("NUMERIC");
        break;
    case ColumnType::DateTime:
        type = QStringLiteral("TEXT");
        break;
    }
    return quoted(c.name) + QLatin1Char(' ') + type;
}

TableDef::TableDef(QString name, std::vector<Column> columns, QStringList primaryKey)
    : m_name(std::move(name))
    , m_columns(std::move(columns))
    , m_primaryKey(std::move(primaryKey))
{
}

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const auto& c : m_columns)
        names << c.name;
    return names;
}

int TableDef::indexOf(const QString& column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == column)
            return int(i);
    return -1;
}

const Column* TableDef::column(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_columns[size_t(i)];
}

QString TableDef::createSql() const
{
    QStringList parts;
    for (const auto& c : m_columns)
        parts << columnDeclaration(c);
    if (!m_primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(joinQuoted(m_primaryKey));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(m_name), parts.join(QLatin1String(", ")));
}

QString TableDef::insertSql() const
{
    QStringList marks;
    for (size_t i = 0; i < m_columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(m_name), joinQuoted(columnNames()), marks.join(QLatin1String(", ")));
}

QString TableDef::updateSql(const QStringList& where) const
{
    QStringList conds;
    for (const auto& w : where)
        conds << quoted(w) + QStringLiteral(" = ?");
    return updateSqlWhere(conds.join(QLatin1String(" AND ")));
}

QString TableDef::updateSqlWhere(const QString& condition) const
{
    QStringList sets;
    for (const auto& c : m_columns)
        sets << quoted(c.name) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(m_name), sets.join(QLatin1String(", ")), condition);
}

SchemaRegistry& SchemaRegistry::instance()
{
    static SchemaRegistry registry;
    return registry;
}

void SchemaRegistry::addTable(const TableDef& table, std::function<void(Db&)> seedWhenCreated)
{
    for (auto& t : m_tables)
        if (t.def.name() == table.name()) {
            t = { table, std::move(seedWhenCreated) };
            return;
        }
    m_tables.push_back({ table, std::move(seedWhenCreated) });
}

void SchemaRegistry::addIndex(const QString& name, const QString& table, const QStringList& columns, bool unique)
{
    for (auto& i : m_indexes)
        if (i.name == name) {
            i = { name, table, columns, unique };
            return;
        }
    m_indexes.push_back({ name, table, columns, unique });
}

void SchemaRegistry::addView(const QString& name, const QString& select)
{
    for (auto& v : m_views)
        if (v.name == name) {
            v.select = select;
            return;
        }
    m_views.push_back({ name, select });
}

const TableDef* SchemaRegistry::table(const QString& name) const
{
    for (const auto& t : m_tables)
        if (t.def.name() == name)
            return &t.def;
    return nullptr;
}

int SchemaRegistry::fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& t : m_tables)
        hash.addData(t.def.createSql().toUtf8());
    for (const auto& i : m_indexes)
        hash.addData(QStringLiteral("%1|%2|%3|%4")
                         .arg(i.name, i.table, i.columns.join(u','), QString::number(i.unique))
                         .toUtf8());
    for (const auto& v : m_views)
        hash.addData((v.name + u'|' + v.select).toUtf8());
    const QByteArray r = hash.result();
    const quint32 n = (quint32(quint8(r[0])) << 24) | (quint32(quint8(r[1])) << 16) | (quint32(quint8(r[2])) << 8)
        | quint32(quint8(r[3]));
    return int(n & 0x7fffffff) | 1; // never 0, the value of a new file
}

void SchemaRegistry::apply(Db& db) const
{
    const int wanted = fingerprint();
    if (db.scalar(QStringLiteral("PRAGMA user_version")).value_or(0).toInt() == wanted)
        return;

    Transaction tx(db);
    for (const auto& t : m_tables) {
        const bool exists = db.exists(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), { t.def.name() });
        if (!exists) {
            db.exec(t.def.createSql());
            if (t.seed)
                t.seed(db);
            continue;
        }
        QSet<QString> present;
        QSqlQuery info = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), { t.def.name() });
        while (info.next())
            present.insert(info.value(0).toString().toLower());
        for (const auto& c : t.def.columns())
            if (!present.contains(c.name.toLower()))
                db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(t.def.name()), columnDeclaration(c)));
    }
    for (const auto& i : m_indexes)
        db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                    .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(i.name), quoted(i.table),
                        joinQuoted(i.columns)));
    for (const auto& v : m_views) {
        const QString create = QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(v.name), v.select);
        const auto current
            = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"), { v.name });
        if (current && current->toString() == create)
            continue;
        if (current)
            db.exec(QStringLiteral("DROP VIEW %1").arg(quoted(v.name)));
        db.exec(create);
    }
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(wanted));
    tx.commit();
}

} // namespace platform
