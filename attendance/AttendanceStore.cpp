/*
 * Implements AttendanceStore and the statements it shares with the window, all on platform::Db
 * prepared queries. save and remove each open a Transaction before anything else. The duplicate
 * check, the numbering, the row write and the 人事特休 booking therefore commit together or not at
 * all. For leave, storedLeave re-reads the record inside that transaction, backOut subtracts its
 * days, and adjustBalance then books the new ones. Each read query is finished once its row is
 * read.
 */
#include "attendance/AttendanceStore.h"

#include "attendance/AttendanceRules.h"
#include "attendance/AttendanceStatements.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"

#include <QSqlQuery>

namespace attendance {

using platform::Money;

AttendanceStore::AttendanceStore(platform::Db& db, const AttendanceKind& kind, int dayHours)
    : m_db(db)
    , m_kind(kind)
    , m_dayHours(dayHours > 0 ? dayHours : 8)
{
}

core::MasterPolicy attendanceRecordPolicy(const AttendanceKind& kind)
{
    core::MasterPolicy p;
    p.table = kind.table;
    p.keyColumn = kind.numberColumn();
    p.orderColumns = { kind.dateColumn() };
    return p;
}

core::QueryStatement nextNumberStatement(const AttendanceKind& kind, const QString& date)
{
    const QString prefix = date.trimmed();
    // Every number that begins with the date sorts from the date up to the date with its
    // last digit raised by one.
    QString above = prefix;
    // Raising the last character gives an exclusive upper bound. "1100415" becomes "1100416", so
    // "1100415001" to "1100415999" fall inside. An empty date leaves both bounds empty, which
    // matches no row, so numbering starts at 001.
    if (!above.isEmpty())
        above[above.size() - 1] = QChar(above.back().unicode() + 1);
    return { QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY %1 DESC LIMIT 1")
                 .arg(kind.numberColumn(), kind.tableName()),
        { prefix, above } };
}

core::QueryStatement duplicateStatement(
    const AttendanceKind& kind, const QStringList& values, const QString& exceptNumber)
{
    const platform::TableDef& table = *kind.table;
    QString sql
        = QStringLiteral("SELECT 1 FROM %1 WHERE 員工代號 = ? AND %2 = ?").arg(kind.tableName(), kind.dateColumn());
    // QStringList::value returns an empty text for an index out of range, so a missing column
    // binds an empty string.
    QVariantList params { values.value(table.indexOf(QStringLiteral("員工代號"))),
        values.value(table.indexOf(kind.dateColumn())) };
    // Only overtime and leave records compare the category as well. Late arrivals are duplicates
    // by employee and date alone.
    if (kind.hasCategory()) {
        sql += QStringLiteral(" AND %1 = ?").arg(kind.categoryColumn);
        params << values.value(table.indexOf(kind.categoryColumn));
    }
    if (!exceptNumber.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(kind.numberColumn());
        params << exceptNumber;
    }
    return { sql + QStringLiteral(" LIMIT 1"), params };
}

core::QueryStatement balanceRowStatement(const QString& employee, const QString& year)
{
    return {
        QStringLiteral(
            "SELECT rowid, 特休天數, 已休天數 FROM 人事特休 WHERE 員工代號 = ? AND 年度 = ? ORDER BY rowid LIMIT 1"),
        { employee, year }
    };
}

int AttendanceStore::column(const QString& name) const { return m_kind.table->indexOf(name); }

QString AttendanceStore::nextNumber(const QString& date)
{
    const QString prefix = date.trimmed();
    const QString number = m_kind.numberColumn();
    qint64 serial = 1;
    try {
        const core::QueryStatement greatest = nextNumberStatement(m_kind, prefix);
        QSqlQuery& q = m_db.prepared(greatest.sql, greatest.params);
        if (q.next())
            serial = qint64(platform::val(platform::textOf(q.value(0)).trimmed().right(3))) + 1;
        q.finish();
    } catch (const platform::DbError& e) {
        throw NumberingError(e.message());
    }
    // Three digits allow serials 1 to 999. Reaching 1000 means the date's numbers are used up.
    if (serial > 999 || serial < 1)
        throw NumberingError(QStringLiteral("「%1」的%2已編到 999, 無法再自動編號, 請自行輸入%2!").arg(prefix, number));
    // The serial is zero-padded to three digits, so 8 becomes "008" and the number becomes
    // "1100415008".
    return prefix + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

std::optional<QStringList> AttendanceStore::load(const QString& number)
{
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_kind.tableName(), m_kind.numberColumn()), { number });
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    QStringList values;
    // Only the columns of the table definition are read, so the texts line up with
    // TableDef::indexOf.
    for (size_t i = 0; i < m_kind.table->columns().size(); ++i)
        values << platform::textOf(q.value(int(i)));
    q.finish();
    return values;
}

bool AttendanceStore::duplicate(const QStringList& values, const QString& exceptNumber)
{
    const core::QueryStatement other = duplicateStatement(m_kind, values, exceptNumber);
    QSqlQuery& q = m_db.prepared(other.sql, other.params);
    const bool found = q.next();
    q.finish();
    return found;
}

bool AttendanceStore::hasBalanceYear(const QString& employee, const QString& year)
{
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT 1 FROM 人事特休 WHERE 員工代號 = ? AND 年度 = ? LIMIT 1"), { employee, year });
    const bool found = q.next();
    q.finish();
    return found;
}

void AttendanceStore::adjustBalance(const QString& employee, const QString& year, const Money& days)
{
    const core::QueryStatement balance = balanceRowStatement(employee, year);
    QSqlQuery& q = m_db.prepared(balance.sql, balance.params);
    // Without a balance row for that employee and year, nothing is booked and nothing fails.
    if (!q.next()) {
        q.finish();
        return;
    }
    const qint64 row = q.value(0).toLongLong();
    const Money entitled = Money::fromText(platform::textOf(q.value(1)));
    // Taken days are rounded to 3 decimals before both columns are written, and the remainder
    // comes from the rounded figure. For example, entitled 7 with taken 2.125 + 0.5 gives 已休 2.625
    // and 剩餘 4.375.
    const Money taken = (Money::fromText(platform::textOf(q.value(2))) + days).round(3);
    q.finish();
    m_db.prepared(QStringLiteral("UPDATE 人事特休 SET 已休天數 = ?, 剩餘天數 = ? WHERE rowid = ?"),
        { balanceText(taken), balanceText(entitled - taken), row });
}

std::optional<AttendanceStore::StoredLeave> AttendanceStore::storedLeave(const QString& number)
{
    // Overtime and late-arrival records have no stored leave, so backOut does nothing for them.
    if (m_kind.kind != Kind::Leave)
        return std::nullopt;
    const auto stored = load(number);
    if (!stored)
        return std::nullopt;
    StoredLeave s;
    s.employee = stored->value(column(QStringLiteral("員工代號"))).trimmed();
    // The balance year is the first three characters of the ROC date, so "1100415" gives "110".
    s.year = stored->value(column(QStringLiteral("請假日期"))).trimmed().left(3);
    s.category = stored->value(column(QStringLiteral("請假類別"))).trimmed();
    s.days = leaveDays(stored->value(column(QStringLiteral("請假工時1"))),
        stored->value(column(QStringLiteral("請假工時2"))), m_dayHours);
    return s;
}

void AttendanceStore::backOut(const std::optional<StoredLeave>& stored)
{
    if (stored && isAnnualLeave(stored->category))
        adjustBalance(stored->employee, stored->year, -stored->days);
}

QString AttendanceStore::save(QStringList& values, const QString& oldNumber)
{
    const int numberAt = column(m_kind.numberColumn());
    platform::Transaction t(m_db);
    // The duplicate rule runs inside the transaction, so it sees the same rows the write will.
    if (duplicate(values, oldNumber))
        throw DuplicateRecordError(QStringLiteral("資料重複!! 不可儲存!"));
    if (oldNumber.isEmpty()) {
        // A number typed by the user is kept. Only an empty one is made, and it is written back
        // into the caller's values.
        if (values[numberAt].isEmpty())
            values[numberAt] = nextNumber(values.value(column(m_kind.dateColumn())));
        QVariantList row(values.begin(), values.end());
        m_db.prepared(m_kind.table->insertSql(), row);
    } else {
        // The stored record, read inside this transaction, is what is backed out: another
        // PC may have changed it since the window showed it.
        const std::optional<StoredLeave> stored = storedLeave(oldNumber);
        // Leave needs the stored row to back out its days, so its absence is refused before any
        // write. The other kinds learn it from the update's row count.
        if (m_kind.kind == Kind::Leave && !stored)
            throw platform::MissingRowError(QStringLiteral("此筆%1資料已被刪除, 無法更新!").arg(m_kind.noun));
        backOut(stored);
        QVariantList row(values.begin(), values.end());
        // The old number is the WHERE parameter, after all column values, so an edit may also
        // change the number itself.
        row << oldNumber;
        QSqlQuery& q = m_db.prepared(m_kind.table->updateSql({ m_kind.numberColumn() }), row);
        if (q.numRowsAffected() == 0)
            throw platform::MissingRowError(QStringLiteral("此筆%1資料已被刪除, 無法更新!").arg(m_kind.noun));
    }
    // The saved record is booked after the stored one was backed out. For example, an annual leave
    // edited from 1 day to 1.5 days books -1 then +1.5, a net +0.5.
    if (m_kind.kind == Kind::Leave && isAnnualLeave(values.value(column(QStringLiteral("請假類別")))))
        adjustBalance(values.value(column(QStringLiteral("員工代號"))),
            values.value(column(QStringLiteral("請假日期"))).left(3),
            leaveDays(values.value(column(QStringLiteral("請假工時1"))),
                values.value(column(QStringLiteral("請假工時2"))), m_dayHours));
    t.commit();
    return values[numberAt];
}

bool AttendanceStore::remove(const QString& number)
{
    platform::Transaction t(m_db);
    // The leave is read before the delete, while its row still exists.
    const std::optional<StoredLeave> stored = storedLeave(number);
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.tableName(), m_kind.numberColumn()), { number });
    // Days are backed out only when a row was really deleted, so a record already gone is not
    // subtracted twice.
    const bool removed = q.numRowsAffected() > 0;
    if (removed)
        backOut(stored);
    t.commit();
    return removed;
}

} // namespace attendance
