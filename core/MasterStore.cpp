/*
 * Builds the SQL for a master table from its MasterPolicy and runs it through Db. Free functions
 * turn the policy into statements with bound values (renames, in-use checks, first or last record,
 * a record's place and its neighbour), and MasterStore runs them, passing over any document table
 * that sqlite_master does not list. Each write method opens a Transaction, runs the document
 * statements before or after the master row as its order needs, and commits only after the last
 * statement. Navigation reads a record's place and then the nearest record on either side, in the
 * order given by orderColumns followed by the key.
 */
#include "core/MasterStore.h"

#include "core/MasterStatements.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace core {

using platform::Db;
using platform::Transaction;

namespace {
    // Wraps a name in brackets for SQL, so 客戶代號 becomes [客戶代號].
    QString q(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

    // The old data layer's words for a record that is gone from under the routine.
    const QString noCurrentRecord
        = QStringLiteral("BOF 或 EOF 其中之一為 True，或目前的資料錄已被刪除。要求的操作需要一個目前的資料錄。");

    // Only ASCII 0 to 9 count as digits.
    bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

std::vector<DocumentStatement> renameStatements(const MasterPolicy& policy, const QString& oldCode,
    const QString& newCode, const QString& shortName, bool codeChanged)
{
    const QString key = q(policy.keyColumn);
    const CodeReferences& r = policy.references;
    std::vector<DocumentStatement> out;
    auto add = [&out](const QString& table, const QString& sql, const QVariantList& params) {
        out.push_back({ table, { sql, params } });
    };
    // Code-only columns are rewritten only on a changed code; the short-name lists below run on
    // every save, rewriting the code as well (to itself when unchanged).
    if (codeChanged) {
        for (const QString& table : r.renamedWhenUnlocked)
            add(table, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(q(table), key), { newCode, oldCode });
        for (const DocumentColumns& d : r.renamedWhenUnlockedAt)
            add(d.table, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(q(d.table), q(d.codeColumn)),
                { newCode, oldCode });
    }
    for (const QString& table : r.renamedWithShortName)
        add(table,
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?").arg(q(table), key, q(policy.shortNameColumn)),
            { newCode, shortName, oldCode });
    for (const DocumentColumns& d : r.renamedWithName)
        add(d.table,
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                .arg(q(d.table), q(d.codeColumn), q(d.nameColumn)),
            { newCode, shortName, oldCode });
    return out;
}

namespace {
    // The record order: the ordering columns, then the key.
    QStringList placeColumns(const MasterPolicy& policy)
    {
        QStringList columns;
        // With orderColumns {類別} and key 客戶代號 this gives [類別], [客戶代號].
        for (const QString& c : policy.orderColumns + QStringList { policy.keyColumn })
            columns << q(c);
        return columns;
    }
    QString orderBy(const MasterPolicy& policy, bool descending)
    {
        QStringList terms;
        for (const QString& c : placeColumns(policy))
            terms << c + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        return terms.join(QLatin1String(", "));
    }
} // namespace

QueryStatement edgeStatement(const MasterPolicy& policy, bool last)
{
    // With `last` the order is descending, so LIMIT 1 yields the last record rather than the
    // first.
    return { QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                 .arg(q(policy.keyColumn), q(policy.table->name()), orderBy(policy, last)),
        {} };
}

QueryStatement placeStatement(const MasterPolicy& policy, const QString& code)
{
    return { QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                 .arg(placeColumns(policy).join(QLatin1String(", ")), q(policy.table->name()), q(policy.keyColumn)),
        { code } };
}

QueryStatement neighbourStatement(const MasterPolicy& policy, const QVariantList& place, bool next)
{
    const QStringList columns = placeColumns(policy);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Compares whole rows: for the place ('B', 'K07'), "next" takes rows where (類別, key) > ('B',
    // 'K07') in ascending order, so the first is the successor. "Previous" uses < with descending
    // order, giving the predecessor.
    return { QStringLiteral("SELECT %1 FROM %2 WHERE (%3) %4 (%5) ORDER BY %6 LIMIT 1")
                 .arg(q(policy.keyColumn), q(policy.table->name()), columns.join(QLatin1String(", ")),
                     next ? QStringLiteral(">") : QStringLiteral("<"), marks.join(QLatin1String(", ")),
                     orderBy(policy, !next)),
        place };
}

std::vector<DocumentStatement> inUseStatements(const MasterPolicy& policy, const QString& code)
{
    std::vector<DocumentStatement> out;
    // One statement per listed table; LIMIT 1 stops at the first naming row.
    for (const QString& table : policy.references.blockingDelete)
        out.push_back({ table,
            { QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(q(table), q(policy.keyColumn)), { code } } });
    for (const DocumentColumns& d : policy.references.blockingDeleteAt)
        out.push_back({ d.table,
            { QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(q(d.table), q(d.codeColumn)), { code } } });
    return out;
}

QString proposeNextCode(const QString& greatest)
{
    // Finds the first digit. "C0099": prefix "C", rest "0099"; the nines become zeros from the
    // right and the 0 before them becomes 1, giving "C0100". "999" becomes "000" and then "1000".
    int first = 0;
    while (first < greatest.size() && !isDigit(greatest[first]))
        ++first;
    // A code with no digit at all, such as "ABC", is proposed unchanged.
    if (first == greatest.size())
        return greatest;
    const QString prefix = greatest.left(first);
    const QString rest = greatest.mid(first);
    int end = 0;
    while (end < rest.size() && isDigit(rest[end]))
        ++end;
    // The digits are counted as a whole number; a code that outgrows its width simply widens.
    QString number = rest.left(end);
    int i = number.size() - 1;
    while (i >= 0 && number[i] == u'9') {
        number[i] = u'0';
        --i;
    }
    if (i < 0)
        number.prepend(u'1');
    else
        number[i] = QChar(number[i].unicode() + 1);
    // The width compared is that of the whole rest, including any tail after the digits: "A12B"
    // gives number "13", padded to "013", so the result is "A013" and the tail is dropped.
    if (number.size() < rest.size())
        number = QString(rest.size() - number.size(), u'0') + number;
    return prefix + number;
}

MasterStore::MasterStore(Db& db, MasterPolicy policy)
    : m_db(db)
    , m_policy(std::move(policy))
{
}

bool MasterStore::tableExists(const QString& table)
{
    return m_db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), { table });
}

std::optional<QString> MasterStore::greatestCode()
{
    const QueryStatement last = edgeStatement(m_policy, true);
    const auto v = m_db.scalar(last.sql, last.params);
    if (!v)
        return std::nullopt;
    return platform::textOf(*v).trimmed();
}

QString MasterStore::nextCode()
{
    // Orders by the key alone, not by orderColumns, so the code it grows from can differ from
    // greatestCode's.
    const auto v = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                   .arg(q(m_policy.keyColumn), q(m_policy.table->name())));
    // An empty table yields the policy's firstCode.
    if (!v)
        return m_policy.firstCode;
    return proposeNextCode(platform::textOf(*v));
}

std::optional<QVariantList> MasterStore::load(const QString& code)
{
    QStringList columns;
    for (const QString& c : m_policy.table->columnNames())
        columns << q(c);
    QSqlQuery& query
        = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(columns.join(QLatin1String(", ")), q(m_policy.table->name()), q(m_policy.keyColumn)),
            { code.trimmed() });
    // The query is held by reference, so it is finished on both paths before returning.
    if (!query.next()) {
        query.finish();
        return std::nullopt;
    }
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << query.value(i);
    query.finish();
    return values;
}

bool MasterStore::exists(const QString& code)
{
    return m_db.exists(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(m_policy.table->name()), q(m_policy.keyColumn)),
        { code.trimmed() });
}

MoveResult MasterStore::move(Move direction, const QString& current)
{
    auto edge = [&](bool last) {
        const QueryStatement s = edgeStatement(m_policy, last);
        return m_db.scalar(s.sql, s.params);
    };
    // An empty table leaves the position where it was, reported as Moved.
    const auto firstCode = edge(false);
    if (!firstCode)
        return { MoveResult::Moved, current };
    switch (direction) {
    case Move::First:
        return { MoveResult::Moved, platform::textOf(*firstCode).trimmed() };
    case Move::Last:
        // The table has a first record, so the last record exists too.
        return { MoveResult::Moved, platform::textOf(*edge(true)).trimmed() };
    case Move::Previous:
    case Move::Next:
        break;
    }
    const QueryStatement placeOf = placeStatement(m_policy, current.trimmed());
    QSqlQuery& at = m_db.prepared(placeOf.sql, placeOf.params);
    // The current code is gone: "previous" goes to the last record and "next" fails with the old
    // data layer's message.
    if (!at.next()) {
        at.finish();
        if (direction == Move::Previous)
            return { MoveResult::Moved, platform::textOf(*edge(true)).trimmed() };
        throw platform::DbError(noCurrentRecord);
    }
    QVariantList place;
    // Reads as many values as placeColumns lists: each ordering column, then the key.
    for (int i = 0; i < int(m_policy.orderColumns.size()) + 1; ++i)
        place << at.value(i);
    at.finish();
    const QueryStatement after = neighbourStatement(m_policy, place, direction == Move::Next);
    const auto neighbour = m_db.scalar(after.sql, after.params);
    // No record further in that direction: the position stays, reported as AtEnd.
    if (!neighbour)
        return { MoveResult::AtEnd, current };
    return { MoveResult::Moved, platform::textOf(*neighbour).trimmed() };
}

QString MasterStore::keyValueOf(const QVariantList& values) const
{
    // QList::value gives an empty QVariant for an index outside the list, so a missing column
    // reads as an empty string.
    return values.value(m_policy.table->indexOf(m_policy.keyColumn)).toString();
}

QString MasterStore::shortNameOf(const QVariantList& values) const
{
    return values.value(m_policy.table->indexOf(m_policy.shortNameColumn)).toString();
}

void MasterStore::add(const QVariantList& values)
{
    Transaction tx(m_db);
    m_db.exec(m_policy.table->insertSql(), values);
    tx.commit();
}

void MasterStore::update(const QString& oldCode, bool codeUnlocked, const QVariantList& values)
{
    const QString key = q(m_policy.keyColumn);
    const QString newCode = keyValueOf(values);
    Transaction tx(m_db);
    // A code that differs from the stored one is carried into the documents even without the
    // confirmation (a code left in the box after a move), so no document loses its record.
    for (const DocumentStatement& d :
        renameStatements(m_policy, oldCode, newCode, shortNameOf(values), codeUnlocked || newCode != oldCode))
        if (tableExists(d.table))
            m_db.exec(d.statement.sql, d.statement.params);
    QStringList sets;
    QVariantList bound;
    const auto& columns = m_policy.table->columns();
    // Columns in keptOnUpdate are left out of both SET and the bound values; index i keeps each
    // value beside its column.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!m_policy.keptOnUpdate.contains(columns[i].name)) {
            sets << q(columns[i].name) + QStringLiteral(" = ?");
            bound << values.value(int(i));
        }
    // The WHERE placeholder comes last, so the old code binds last.
    bound << oldCode;
    QSqlQuery written = m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                      .arg(q(m_policy.table->name()), sets.join(QLatin1String(", ")), key),
        bound);
    // No row matched because the record is gone. It is added again from the full `values` (kept
    // columns included) only when the policy allows it.
    if (written.numRowsAffected() == 0) {
        if (!m_policy.editRestoresDeleted)
            throw platform::DbError(noCurrentRecord);
        m_db.exec(m_policy.table->insertSql(), values);
    }
    tx.commit();
}

void MasterStore::remove(const QString& code)
{
    const QString key = q(m_policy.keyColumn);
    Transaction tx(m_db);
    // Every blocking check runs before anything is deleted, so a refusal stops the delete before
    // any row is touched.
    for (const DocumentStatement& d : inUseStatements(m_policy, code))
        if (tableExists(d.table) && m_db.exists(d.statement.sql, d.statement.params))
            throw RecordInUseError(m_policy.inUseMessage);
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(m_policy.table->name()), key), { code });
    // Dependent rows are matched on the master's key column name in each listed table.
    for (const QString& table : m_policy.references.deletedWithMaster)
        if (tableExists(table))
            m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(table), key), { code });
    for (const QString& table : m_policy.references.clearedWithMaster)
        if (tableExists(table))
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = ?").arg(q(table), key), { code });
    tx.commit();
}

} // namespace core
