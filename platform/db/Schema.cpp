/*
 * Turns table, index, view and trigger definitions into SQLite statements and brings a database
 * file up to them. TableDef builds CREATE, INSERT and UPDATE texts from its column list.
 * SchemaRegistry, one per process, collects the definitions, and check() compares a file's objects
 * and user_version against them. apply() runs check() again inside a transaction; for a fresh or
 * older file it creates what is missing, replaces changed views and triggers, refills derived
 * tables and stamps user_version last, so a failure leaves the file as it was.
 */
#include "platform/db/Schema.h"

#include "platform/db/DatabaseFile.h"
#include "platform/db/Db.h"

#include <QCryptographicHash>
#include <QHash>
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

// Text and Memo compare case-blind through NOCASE (ASCII letters only), so a code typed in either
// case matches; DateTime is plain TEXT. For example, a Text column Code declares as [Code] TEXT
// COLLATE NOCASE.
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

// Records the version that brought each named column, so check() does not ask an older file for
// it; returns the definition so calls can be chained.
TableDef& TableDef::columnsAddedIn(int version, const QStringList& columns)
{
    for (const auto& c : columns)
        m_added.emplace_back(c, version);
    return *this;
}

// A column never passed to columnsAddedIn() counts from version 1, which check() requires of every
// file, marked or not; the name compares case-blind.
int TableDef::sinceVersion(const QString& column) const
{
    for (const auto& [name, version] : m_added)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return version;
    return 1;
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

// One ? per column in declaration order, so the bound values must follow columns(): three columns
// give VALUES (?, ?, ?).
QString TableDef::insertSql() const
{
    QStringList marks;
    for (size_t i = 0; i < m_columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(m_name), joinQuoted(columnNames()), marks.join(QLatin1String(", ")));
}

// Every column is set, so the values bound are all columns in order, then one per `where` name:
// columns A, B and where {A} give SET [A] = ?, [B] = ? WHERE [A] = ?.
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

// A table whose name matches exactly replaces the earlier one in its place, so the registration
// order that apply() and fingerprint() follow keeps the first position.
void SchemaRegistry::addTable(const TableDef& table, std::function<void(Db&)> seedWhenCreated)
{
    for (auto& t : m_tables)
        if (t.def.name() == table.name()) {
            t = { table, std::move(seedWhenCreated) };
            return;
        }
    m_tables.push_back({ table, std::move(seedWhenCreated) });
}

// The fill runs when apply() creates the table, and again, after the table is emptied, whenever
// apply() replaces a trigger.
void SchemaRegistry::addDerivedTable(const TableDef& table, std::function<void(Db&)> fill)
{
    addTable(table, std::move(fill));
    for (auto& t : m_tables)
        if (t.def.name() == table.name())
            t.derived = true;
}

bool SchemaRegistry::isDerived(const QString& table) const
{
    for (const auto& t : m_tables)
        if (t.def.name().compare(table, Qt::CaseInsensitive) == 0)
            return t.derived;
    return false;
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

void SchemaRegistry::addTrigger(const QString& name, const QString& body)
{
    for (auto& t : m_triggers)
        if (t.name == name) {
            t.body = body;
            return;
        }
    m_triggers.push_back({ name, body });
}

const TableDef* SchemaRegistry::table(const QString& name) const
{
    for (const auto& t : m_tables)
        if (t.def.name() == name)
            return &t.def;
    return nullptr;
}

// SHA-1 over every definition in registration order, so reordering registrations changes the
// value; columnsAddedIn() versions and seed functions are not part of it. The first four digest
// bytes are read big-endian, the sign bit is dropped and the low bit is set: bytes 80 00 00 00
// give 0x80000000, masked to 0, then 1.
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
    for (const auto& t : m_triggers)
        hash.addData((t.name + u'#' + t.body).toUtf8());
    const QByteArray r = hash.result();
    const quint32 n = (quint32(quint8(r[0])) << 24) | (quint32(quint8(r[1])) << 16) | (quint32(quint8(r[2])) << 8)
        | quint32(quint8(r[3]));
    return int(n & 0x7fffffff) | 1; // never 0, the value of a new file
}

// Reads without changing anything: the version is taken from user_version only when its bits
// outside schemaVersionMask equal schemaVersionMark, otherwise the file is unmarked with version
// 0.
SchemaCheck SchemaRegistry::check(Db& db) const
{
    using State = SchemaCheck::State;
    SchemaCheck found;
    const int stored = db.scalar(QStringLiteral("PRAGMA user_version")).value_or(0).toInt();
    const bool marked = (stored & ~schemaVersionMask) == schemaVersionMark;
    found.fileVersion = marked ? stored & schemaVersionMask : 0;

    QHash<QString, QString> objects; // name in lower case -> its type
    // SQLite's own objects (names starting sqlite_) and triggers are left out, so a file holding
    // only those is still Fresh when user_version is 0.
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_' AND type <> 'trigger'"));
    while (q.next())
        objects.insert(q.value(1).toString().toLower(), q.value(0).toString());

    if (stored == 0 && objects.isEmpty())
        return found; // Fresh
    if (marked && found.fileVersion > m_version) {
        found.state = State::Newer;
        return found;
    }
    auto foreign = [&found](const QString& why) {
        found.state = State::Foreign;
        found.detail = why;
        return found;
    };
    auto typeOf = [&objects](const QString& name) { return objects.value(name.toLower()); };

    // A file without the mark is held to the columns every version of ours has had.
    const int version = marked ? found.fileVersion : 1;
    // Stays false when none of the registered tables is in the file; an unmarked file like that is
    // refused below.
    bool anyTableOfOurs = false;
    // Registered tables absent from the file are skipped, since apply() creates them. Only columns
    // whose sinceVersion() is at most the file's version are required: a column added in 3 is not
    // asked of a file at 2.
    for (const auto& t : m_tables) {
        const QString type = typeOf(t.def.name());
        if (type.isEmpty())
            continue;
        if (type != QLatin1String("table"))
            return foreign(QStringLiteral("「%1」不是資料表").arg(t.def.name()));
        anyTableOfOurs = true;
        QSet<QString> present;
        QSqlQuery info = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), { t.def.name() });
        while (info.next())
            present.insert(info.value(0).toString().toLower());
        QStringList missing;
        for (const auto& c : t.def.columns())
            if (t.def.sinceVersion(c.name) <= version && !present.contains(c.name.toLower()))
                missing << c.name;
        if (missing.size() == 1)
            return foreign(QStringLiteral("資料表「%1」缺少欄位「%2」").arg(t.def.name(), missing.front()));
        if (!missing.isEmpty())
            return foreign(QStringLiteral("資料表「%1」缺少「%2」等 %3 個欄位")
                               .arg(t.def.name(), missing.front(), QString::number(missing.size())));
    }
    // A view or index name taken by another kind of object makes the file foreign; a missing one
    // is left for apply() to create.
    for (const auto& v : m_views) {
        const QString type = typeOf(v.name);
        if (!type.isEmpty() && type != QLatin1String("view"))
            return foreign(QStringLiteral("「%1」不是檢視表").arg(v.name));
    }
    for (const auto& i : m_indexes) {
        const QString type = typeOf(i.name);
        if (!type.isEmpty() && type != QLatin1String("index"))
            return foreign(QStringLiteral("「%1」不是索引").arg(i.name));
    }
    if (!marked && !anyTableOfOurs)
        return foreign(QStringLiteral("沒有本系統的資料表"));
    found.state = marked && found.fileVersion == m_version ? State::Current : State::Older;
    return found;
}

// Fast path without a lock: a file already stamped with this mark and version is left alone.
void SchemaRegistry::apply(Db& db) const
{
    const int wanted = schemaVersionMark | m_version;
    if (db.scalar(QStringLiteral("PRAGMA user_version")).value_or(0).toInt() == wanted)
        return;

    // Every step below runs in this transaction; a throw or an early return rolls it back through
    // the destructor, so nothing half-upgraded is committed.
    Transaction tx(db);
    // Looked at under the write lock, so another PC's upgrade in between is seen.
    const SchemaCheck found = check(db);
    switch (found.state) {
    case SchemaCheck::State::Current:
        return;
    case SchemaCheck::State::Newer:
        throw ForeignDatabaseError(QStringLiteral("%1由較新版本的本系統建立 (資料庫版本 %2, 本程式 %3), 本程式無法開啟!")
                                       .arg(databaseFileText(db.path()), QString::number(found.fileVersion),
                                           QString::number(m_version)),
            {}, __FILE__, __LINE__);
    case SchemaCheck::State::Foreign:
        throw ForeignDatabaseError(
            QStringLiteral("%1不是本系統的資料庫 (%2), 無法開啟!").arg(databaseFileText(db.path()), found.detail), {},
            __FILE__, __LINE__);
    case SchemaCheck::State::Fresh:
    case SchemaCheck::State::Older:
        break;
    }

    std::vector<const TableEntry*> keptBefore; // derived tables the file already had
    // A missing table is created and seeded at once; an existing one only gets the columns it
    // lacks, appended by ALTER TABLE ADD COLUMN, with NULL in the rows already there.
    for (const auto& t : m_tables) {
        const bool exists = db.exists(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), { t.def.name() });
        if (!exists) {
            db.exec(t.def.createSql());
            if (t.seed)
                t.seed(db);
            continue;
        }
        if (t.derived)
            keptBefore.push_back(&t);
        QSet<QString> present;
        QSqlQuery info = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), { t.def.name() });
        while (info.next())
            present.insert(info.value(0).toString().toLower());
        for (const auto& c : t.def.columns())
            if (!present.contains(c.name.toLower()))
                db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(t.def.name()), columnDeclaration(c)));
    }
    // IF NOT EXISTS leaves an index already present under that name as it is, whatever its
    // columns.
    for (const auto& i : m_indexes)
        db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                    .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(i.name), quoted(i.table),
                        joinQuoted(i.columns)));
    // A view is dropped and created again only when the SQL stored in sqlite_master differs from
    // the text built here.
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
    bool triggersReplaced = false;
    for (const auto& t : m_triggers) {
        const QString create = QStringLiteral("CREATE TRIGGER %1 %2").arg(quoted(t.name), t.body);
        const auto current = db.scalar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), { t.name });
        if (current && current->toString() == create)
            continue;
        if (current) {
            db.exec(QStringLiteral("DROP TRIGGER %1").arg(quoted(t.name)));
            triggersReplaced = true;
        }
        db.exec(create);
    }
    // What the old triggers kept is not necessarily what the new ones would have: the rows are
    // computed again from the tables they follow.
    if (triggersReplaced)
        for (const TableEntry* t : keptBefore) {
            // Emptied first, so the fill starts from nothing and no row kept by the old triggers
            // remains.
            db.exec(QStringLiteral("DELETE FROM %1").arg(quoted(t->def.name())));
            if (t->seed)
                t->seed(db);
        }
    // Stamped last, inside the transaction, so other PCs see the new version only together with
    // every change above.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(wanted));
    tx.commit();
}

} // namespace platform
