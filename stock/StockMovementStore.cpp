/*
 * Reads and writes one kind of stock movement document, a header row plus numbered line rows,
 * taking its table and column names from the MovementKind. Saving keeps 庫存 in step. add applies
 * each new line through MoveStock. update first backs out the lines stored under the old number,
 * then writes the new ones. remove backs out the lines and deletes the document. Each of these
 * runs inside one Transaction that commits only after its last statement. Numbers are five
 * characters of ROC year and month followed by a four-digit serial.
 */
#include "stock/StockMovementStore.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Money.h"

#include <QSqlQuery>

namespace stock {

using platform::Money;
using platform::textOf;

// The kind is held by reference, so the MovementKind must outlive the store.
StockMovementStore::StockMovementStore(platform::Db& db, const MovementKind& kind)
    : m_db(db)
    , m_kind(kind)
{
}

std::optional<QString> StockMovementStore::greatestNumber()
{
    // The descending order is lexical on the number column, so the first row is the highest number
    // as text.
    const auto found = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                       .arg(m_kind.numberColumn(), m_kind.headerTable()));
    if (!found)
        return std::nullopt;
    return textOf(*found).trimmed();
}

QString StockMovementStore::nextNumber(const QDate& today)
{
    // A date in March 2024 gives ROC year 2024 - 1911 = 113, padded to three digits, then "03":
    // the prefix is "11303".
    const QString prefix
        = QStringLiteral("%1").arg(today.year() - 1911, 3, 10, QLatin1Char('0')) + today.toString(QStringLiteral("MM"));
    // A key range over the prefix, so the greatest number comes from the index.
    QString above = prefix;
    // Raising the last character gives the exclusive upper bound: "11303" becomes "11304".
    // "113030042" falls inside the range and numbers of other months do not.
    above[above.size() - 1] = QChar(above.back().unicode() + 1);
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY %1 DESC LIMIT 1")
                                     .arg(m_kind.numberColumn(), m_kind.headerTable()),
        { prefix, above });
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(textOf(q.value(0)).trimmed().right(4))) + 1;
    q.finish();
    // 9999 is the last serial that fits the four digits.
    if (serial > 9999)
        throw SerialOverflowError(QStringLiteral("%1 月份的%2已編到 9999, 無法再自動編號, 請自行輸入%2!")
                                      .arg(prefix, m_kind.numberColumn()));
    // "11303" plus 43 padded to "0043" gives "113030043".
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

std::optional<ShownMovement> StockMovementStore::load(const QString& number)
{
    ShownMovement shown;
    QSqlQuery& header = m_db.prepared(QStringLiteral("SELECT %1, %2, 備註 FROM %3 WHERE %1 = ?")
                                          .arg(m_kind.numberColumn(), m_kind.dateColumn(), m_kind.headerTable()),
        { number.trimmed() });
    // The header query is finished on both paths, before returning and before the line query is
    // prepared.
    if (!header.next()) {
        header.finish();
        return std::nullopt;
    }
    shown.header = { textOf(header.value(0)).trimmed(), textOf(header.value(1)).trimmed(),
        textOf(header.value(2)).trimmed() };
    header.finish();
    // The column list comes from the kind, so each returned QStringList follows the line table's
    // column order.
    const QStringList columns = m_kind.lines().columnNames();
    QSqlQuery& lines = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 序")
                                         .arg(columns.join(QStringLiteral(", ")), m_kind.lineTable(), m_kind.numberColumn()),
        { number.trimmed() });
    while (lines.next()) {
        QStringList line;
        for (int i = 0; i < columns.size(); ++i)
            line << textOf(lines.value(i)).trimmed();
        shown.lines.push_back(line);
    }
    lines.finish();
    return shown;
}

void StockMovementStore::backOut(const QString& number)
{
    // The rows are read into memory and the select is finished before MoveStock runs any
    // statement.
    std::vector<std::pair<QString, Money>> stored;
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT 物料代號, 數量 FROM %1 WHERE %2 = ?").arg(m_kind.lineTable(), m_kind.numberColumn()),
        { number });
    while (q.next())
        stored.emplace_back(textOf(q.value(0)), Money::fromText(textOf(q.value(1))));
    q.finish();
    for (const auto& [code, quantity] : stored)
        MoveStock(m_db, code, m_kind.sign > 0 ? -quantity : quantity);
    // Only the lines are deleted here; the header row is left to the caller.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.lineTable(), m_kind.numberColumn()), { number });
}

void StockMovementStore::writeLines(const QString& number, const std::vector<MovementLine>& lines)
{
    const QString insert = m_kind.lines().insertSql();
    for (size_t i = 0; i < lines.size(); ++i) {
        const MovementLine& line = lines[i];
        // The quantity is parsed once. The value stored, in Money's text form, is the same value
        // that moves the stock.
        const Money quantity = Money::fromText(line[2]);
        // The parameter order follows insertSql: code, name, quantity, unit, 序 counting from 1 in
        // vector order, then the document number.
        m_db.prepared(insert,
                { line[0].trimmed(), line[1].trimmed(), quantity.toString(), line[3].trimmed(), int(i + 1), number })
            .finish();
        MoveStock(m_db, line[0], m_kind.sign > 0 ? quantity : -quantity);
    }
}

void StockMovementStore::add(const MovementHeader& header, const std::vector<MovementLine>& lines)
{
    const QString number = header.number.trimmed();
    platform::Transaction tx(m_db);
    // The header is inserted before its lines.
    m_db.exec(m_kind.header().insertSql(), { number, header.date.trimmed(), header.remark.trimmed() });
    writeLines(number, lines);
    // If any statement above throws, commit is never reached.
    tx.commit();
}

void StockMovementStore::update(
    const QString& storedNumber, const MovementHeader& header, const std::vector<MovementLine>& lines)
{
    const QString number = header.number.trimmed();
    platform::Transaction tx(m_db);
    // The backout runs before the header update, so the old lines, found under the stored number,
    // are reversed even when the clerk changed the number.
    backOut(storedNumber);
    // The update matches storedNumber. Zero rows means the document was deleted meanwhile, and
    // throwing abandons the whole transaction, the backout included.
    if (m_db.exec(m_kind.header().updateSql({ m_kind.numberColumn() }),
                { number, header.date.trimmed(), header.remark.trimmed(), storedNumber })
            .numRowsAffected()
        == 0)
        throw platform::DbError(
            QStringLiteral("%1「%2」已被刪除, 無法更新!").arg(m_kind.numberColumn(), storedNumber));
    // The new lines are written under the new number.
    writeLines(number, lines);
    tx.commit();
}

void StockMovementStore::remove(const QString& number)
{
    platform::Transaction tx(m_db);
    backOut(number);
    // With an unknown number, backOut found no lines and this deletes nothing, so no stock moves.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.headerTable(), m_kind.numberColumn()), { number });
    tx.commit();
}

} // namespace stock
