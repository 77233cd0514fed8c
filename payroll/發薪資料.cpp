/*
 * Holds the pay record schema and the store over it. payColumns fixes the order of the 59 columns
 * of 發薪資料, and load, save, payColumn and isNumberColumn all work by position in that order.
 * PayRecordStore walks, reads, writes and deletes rows through platform::Db, turning Currency
 * columns into Money text on the way in and out. saveItemNames writes the single row of a custom
 * item table. LoadCustomItemNames fills the ten item name globals from personnel::payItemNames.
 */
#include "payroll/發薪資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Money.h"

#include <QSqlQuery>

namespace payroll {

using platform::Column;
using platform::ColumnType;

namespace {
    // Text columns carry a width. Number columns are Currency with width 0.
    Column text(const QString& name, int width) { return { name, ColumnType::Text, width }; }
    Column number(const QString& name) { return { name, ColumnType::Currency, 0 }; }
    // Turns a UTF-16 literal into a QString, so the Chinese column names below can be written as
    // u"" literals.
    QString s(const char16_t* t) { return QString::fromUtf16(t); }

    // The first three columns must stay 薪資單號, 發薪日期 and 員工代號, because save reads them as row[0],
    // row[1] and row[2].
    std::vector<Column> payColumns()
    {
        std::vector<Column> c = { text(s(u"薪資單號"), 17), text(s(u"發薪日期"), 7), text(s(u"員工代號"), 10),
            text(s(u"日月薪"), 2) };
        for (const char16_t* n : { u"應到天數", u"實到天數", u"工作時數", u"本薪", u"全勤獎金", u"職務加給" })
            c.push_back(number(s(n)));
        // Adds 加班費1時, 加班費1單 and 加班費1元, then the same three for 2.
        for (int k = 1; k <= 2; ++k) {
            c.push_back(number(QStringLiteral("加班費%1時").arg(k)));
            c.push_back(text(QStringLiteral("加班費%1單").arg(k), 1));
            c.push_back(number(QStringLiteral("加班費%1元").arg(k)));
        }
        c.push_back(number(s(u"其他加項")));
        // Each of the five custom additions takes a name column and an amount column: 加項1, 加項1元
        // and so on up to 加項5元.
        for (int k = 1; k <= 5; ++k) {
            c.push_back(text(QStringLiteral("加項%1").arg(k), 8));
            c.push_back(number(QStringLiteral("加項%1元").arg(k)));
        }
        for (const char16_t* n : { u"勞保費", u"健保費", u"所得稅" })
            c.push_back(number(s(n)));
        // Each leave kind adds two amounts and a one-character unit: 事假1, 事假2 and 事假單位, then the
        // same for 病假, 遲到 and 曠職.
        for (const char16_t* n : { u"事假", u"病假", u"遲到", u"曠職" }) {
            c.push_back(number(s(n) + QStringLiteral("1")));
            c.push_back(number(s(n) + QStringLiteral("2")));
            c.push_back(text(s(n) + s(u"單位"), 1));
        }
        for (const char16_t* n : { u"特休", u"借支", u"其他減項" })
            c.push_back(number(s(n)));
        for (int k = 1; k <= 5; ++k) {
            c.push_back(text(QStringLiteral("減項%1").arg(k), 8));
            c.push_back(number(QStringLiteral("減項%1元").arg(k)));
        }
        for (const char16_t* n : { u"加項合計", u"減項合計", u"實發金額" })
            c.push_back(number(s(n)));
        c.push_back(text(s(u"備註"), 100));
        return c;
    }

    const QString& key() { static const QString k = QStringLiteral("薪資單號"); return k; }
} // namespace

const platform::TableDef& payRecordTable()
{
    // Built once, on the first call, with 薪資單號 as its key.
    static const platform::TableDef t(QStringLiteral("發薪資料"), payColumns(), { key() });
    return t;
}

const platform::TableDef& customItemTable(bool additions)
{
    // Makes the five name columns 加項1..加項5 or 減項1..減項5, each Text of width 8. These tables get no
    // key.
    auto make = [](const QString& word) {
        std::vector<Column> c;
        for (int k = 1; k <= 5; ++k)
            c.push_back(text(word + QString::number(k), 8));
        return c;
    };
    static const platform::TableDef add(QStringLiteral("自訂加項"), make(QStringLiteral("加項")));
    static const platform::TableDef sub(QStringLiteral("自訂減項"), make(QStringLiteral("減項")));
    return additions ? add : sub;
}

QString payListViewName() { return QStringLiteral("員工薪資表"); }

QString payListViewSelect()
{
    // The LEFT JOIN keeps pay records that have no personnel row. For those, 員工姓名 and 轉帳帳號 come
    // out Null.
    return QStringLiteral("SELECT 發薪資料.*, 人事資料.員工姓名 AS 員工姓名, 人事資料.轉帳帳號 AS 轉帳帳號 "
                          "FROM 發薪資料 LEFT JOIN 人事資料 ON 人事資料.員工代號 = 發薪資料.員工代號");
}

int payColumn(const QString& name) { return payRecordTable().indexOf(name); }

bool isNumberColumn(int column)
{
    const auto& cols = payRecordTable().columns();
    // Any position outside the table, negative included, counts as not a number column.
    return column >= 0 && column < int(cols.size()) && cols[size_t(column)].type == ColumnType::Currency;
}

PayRecordStore::PayRecordStore(platform::Db& db)
    : m_db(db)
{
}

std::optional<QString> PayRecordStore::greatestNumber()
{
    // 薪資單號 is a text column, so "greatest" is by character order: "9" sorts above "10" unless
    // numbers share one width.
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 薪資單號 FROM 發薪資料 ORDER BY 薪資單號 DESC LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> PayRecordStore::move(PayMove direction, const QString& current)
{
    QString sql;
    QVariantList params;
    switch (direction) {
    case PayMove::First:
        sql = QStringLiteral("SELECT 薪資單號 FROM 發薪資料 ORDER BY 薪資單號 LIMIT 1");
        break;
    case PayMove::Last:
        sql = QStringLiteral("SELECT 薪資單號 FROM 發薪資料 ORDER BY 薪資單號 DESC LIMIT 1");
        break;
    case PayMove::Previous:
        // Previous is the greatest number below `current`, and Next is the smallest above it.
        sql = QStringLiteral("SELECT 薪資單號 FROM 發薪資料 WHERE 薪資單號 < ? ORDER BY 薪資單號 DESC LIMIT 1");
        params = { current };
        break;
    case PayMove::Next:
        sql = QStringLiteral("SELECT 薪資單號 FROM 發薪資料 WHERE 薪資單號 > ? ORDER BY 薪資單號 LIMIT 1");
        params = { current };
        break;
    }
    QSqlQuery& q = m_db.prepared(sql, params);
    if (!q.next())
        return std::nullopt;
    const QString found = q.value(0).toString();
    // Ends the shared prepared query's result set before its value is handed back.
    q.finish();
    return found;
}

std::optional<QStringList> PayRecordStore::load(const QString& number)
{
    // The number is trimmed before lookup, so " 001 " finds the row stored as "001".
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT * FROM 發薪資料 WHERE 薪資單號 = ?"), { number.trimmed() });
    if (!q.next())
        return std::nullopt;
    QStringList values;
    // Values are read by position up to the table's column count, so SELECT * must return the
    // columns in payColumns order.
    const int n = int(payRecordTable().columns().size());
    for (int i = 0; i < n; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull())
            values << QString();
        else if (isNumberColumn(i))
            values << platform::Money::fromVariant(v).toString();
        else
            values << v.toString().trimmed();
    }
    q.finish();
    return values;
}

QString PayRecordStore::save(const QStringList& values, const std::optional<QString>& replacing)
{
    const int n = int(payRecordTable().columns().size());
    QVariantList row;
    for (int i = 0; i < n; ++i) {
        // Entries missing from a short `values` list are stored as empty text, or as Money's text
        // of an empty entry in number columns.
        const QString v = i < values.size() ? values[i] : QString();
        row << (isNumberColumn(i) ? platform::Money::fromText(v).toString() : v.trimmed());
    }
    const QString number = row[0].toString();
    const QString payDate = row[1].toString();
    const QString employee = row[2].toString();
    // Nothing is committed until tx.commit(). When either duplicate error is thrown first, the
    // transaction is left uncommitted along with the delete of the replaced row.
    platform::Transaction tx(m_db);
    // The old row is deleted before the pair check, so an edit that keeps its date and employee is
    // not refused by its own earlier row.
    if (replacing)
        m_db.exec(QStringLiteral("DELETE FROM 發薪資料 WHERE 薪資單號 = ?"), { *replacing });
    // The key stands for the pay date and employee; after a personnel code change it no longer
    // guards that pair, so the pair is checked itself.
    if (m_db.exists(QStringLiteral("SELECT 1 FROM 發薪資料 WHERE 發薪日期 = ? AND 員工代號 = ?"), { payDate, employee }))
        throw DuplicatePayError(QStringLiteral("發薪日期、員工重複!"));
    // The pair check passes, but the insert can still meet a row already under the same 薪資單號. That
    // key clash is reported as the same duplicate error.
    try {
        m_db.exec(payRecordTable().insertSql(), row);
    } catch (const platform::DuplicateKeyError&) {
        throw DuplicatePayError(QStringLiteral("發薪日期、員工重複!"));
    }
    tx.commit();
    return number;
}

bool PayRecordStore::remove(const QString& number)
{
    platform::Transaction tx(m_db);
    // Reads whether the row was there before deleting, so the result tells the caller whether
    // anything went away. A missing number deletes nothing and still commits.
    const bool found = m_db.exists(QStringLiteral("SELECT 1 FROM 發薪資料 WHERE 薪資單號 = ?"), { number });
    m_db.exec(QStringLiteral("DELETE FROM 發薪資料 WHERE 薪資單號 = ?"), { number });
    tx.commit();
    return found;
}

void saveItemNames(platform::Db& db, bool additions, const QStringList& names)
{
    const platform::TableDef& t = customItemTable(additions);
    QVariantList row;
    // Exactly five values are written: a shorter list is padded with empty names, and names past
    // the fifth are dropped.
    for (int k = 0; k < 5; ++k)
        row << (k < names.size() ? names[k].trimmed() : QString());
    platform::Transaction tx(db);
    // Clearing the table before the insert keeps it at a single row, however many it held before.
    db.exec(QStringLiteral("DELETE FROM [%1]").arg(t.name()));
    db.exec(t.insertSql(), row);
    tx.commit();
}

} // namespace payroll

#include "personnel/人事資料.h"

namespace payroll {

QString AdditionName1, AdditionName2, AdditionName3, AdditionName4, AdditionName5;
QString DeductionName1, DeductionName2, DeductionName3, DeductionName4, DeductionName5;

QString& AdditionName(int k)
{
    QString* names[] = { &AdditionName1, &AdditionName2, &AdditionName3, &AdditionName4, &AdditionName5 };
    // k is clamped, so 0 or less gives the first name and 6 or more gives the fifth.
    return *names[qBound(1, k, 5) - 1];
}

QString& DeductionName(int k)
{
    QString* names[] = { &DeductionName1, &DeductionName2, &DeductionName3, &DeductionName4, &DeductionName5 };
    return *names[qBound(1, k, 5) - 1];
}

void LoadCustomItemNames(platform::Db& db)
{
    // Clearing first means a throw from payItemNames leaves every name empty rather than keeping
    // names from an earlier load.
    for (int k = 1; k <= 5; ++k)
        AdditionName(k).clear(), DeductionName(k).clear();
    const QStringList add = personnel::payItemNames(db, true);
    const QStringList sub = personnel::payItemNames(db, false);
    for (int k = 1; k <= 5; ++k) {
        // QStringList::value returns an empty string past the list's end, so a short list leaves
        // the rest of the names empty.
        AdditionName(k) = add.value(k - 1);
        DeductionName(k) = sub.value(k - 1);
    }
}

} // namespace payroll
