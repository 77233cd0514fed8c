/*
 * Reads and writes a personnel record's detail tables and its insurance columns. Each detail table
 * has a static TableDef and a DetailTable built from it, whose grid columns are the table's
 * columns except 員工代號 and 序. loadDetailRows fills a grid in that order; saveDetailRows deletes the
 * employee's rows and reinserts the grid in one transaction, filling 員工代號 and 序 itself. For annual
 * leave, takenDays records 已休天數 at load so that a later save can merge in bookings made meanwhile.
 * The insurance data lives in columns of 人事資料 and is updated in place.
 */
#include "personnel/人事明細.h"

#include "personnel/人事資料.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"
#include "platform/text/Money.h"

namespace personnel {

using platform::Column;
using platform::ColumnType;
using platform::Money;

namespace {
    // Text columns of the given width. 員工代號 and 序 are shared by the tables and are filled by the
    // save itself, never taken from the grid.
    Column text(const char16_t* name, int width) { return { QString::fromUtf16(name), ColumnType::Text, width }; }
    const Column employee { QStringLiteral("員工代號"), ColumnType::Text, 10 };
    const Column serial { QStringLiteral("序"), ColumnType::Long, 0 };

    // The grid's columns are the table's columns in declaration order, without 員工代號 and 序; for
    // example, 人事學歷 gives 學校名稱, 科系, 畢肄業時間.
    DetailTable detail(const platform::TableDef& t, QStringList numbers, bool serialled, QString orderBy)
    {
        DetailTable d;
        d.table = &t;
        for (const Column& c : t.columns())
            if (c.name != employee.name && c.name != serial.name)
                d.columns << c.name;
        d.numberColumns = std::move(numbers);
        d.serial = serialled;
        d.orderBy = std::move(orderBy);
        return d;
    }

    // Brackets a table or column name. The order-by text is not bracketed and goes into the SQL as
    // given.
    QString q(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }
} // namespace

// Each table definition is a function-local static, built once on first use and returned by
// reference.
const platform::TableDef& familyTable()
{
    static const platform::TableDef t(QStringLiteral("人事家庭"),
        { text(u"稱謂", 20), text(u"姓名", 20), text(u"年齡", 10), text(u"服務單位", 50), text(u"職稱", 20),
            text(u"扶養", 1), employee, serial });
    return t;
}

const platform::TableDef& experienceTable()
{
    static const platform::TableDef t(QStringLiteral("人事經歷"),
        { text(u"公司名稱", 50), text(u"職稱", 50), text(u"薪資", 10), text(u"在職期間", 50), employee, serial });
    return t;
}

const platform::TableDef& educationTable()
{
    static const platform::TableDef t(QStringLiteral("人事學歷"),
        { text(u"學校名稱", 50), text(u"科系", 50), text(u"畢肄業時間", 50), employee, serial });
    return t;
}

const platform::TableDef& annualLeaveTable()
{
    // Keyed by 員工代號 and 年度 and without 序, so a year may appear only once per employee.
    static const platform::TableDef t(QStringLiteral("人事特休"),
        { text(u"年度", 3), text(u"特休天數", 10), text(u"已休天數", 10), text(u"剩餘天數", 10), text(u"說明", 50),
            employee },
        { QStringLiteral("員工代號"), QStringLiteral("年度") });
    return t;
}

const platform::TableDef& salaryChangeTable()
{
    // 序 is part of the key, and the save renumbers it 1..n, so rows never clash on it.
    static const platform::TableDef t(QStringLiteral("人事調薪"),
        { text(u"年度", 7), text(u"薪資", 10), text(u"調整金額", 10), text(u"調整後薪資", 10), employee, serial },
        { QStringLiteral("員工代號"), QStringLiteral("序") });
    return t;
}

const DetailTable& familyRows()
{
    static const DetailTable d = detail(familyTable(), { QStringLiteral("年齡") }, true, QStringLiteral("序"));
    return d;
}

const DetailTable& experienceRows()
{
    static const DetailTable d = detail(experienceTable(), { QStringLiteral("薪資") }, true, QStringLiteral("序"));
    return d;
}

const DetailTable& educationRows()
{
    static const DetailTable d = detail(educationTable(), {}, true, QStringLiteral("序"));
    return d;
}

const DetailTable& annualLeaveRows()
{
    static const DetailTable d = detail(annualLeaveTable(),
        { QStringLiteral("特休天數"), QStringLiteral("已休天數"), QStringLiteral("剩餘天數") }, false,
        QStringLiteral("年度"));
    return d;
}

const DetailTable& salaryChangeRows()
{
    static const DetailTable d = detail(salaryChangeTable(),
        { QStringLiteral("薪資"), QStringLiteral("調整金額"), QStringLiteral("調整後薪資") }, true,
        QStringLiteral("年度, 序"));
    return d;
}

// Selects the grid's columns by name for the trimmed code, so each row's cells line up with
// DetailTable::columns. An employee without rows yields an empty vector.
std::vector<QStringList> loadDetailRows(platform::Db& db, const DetailTable& d, const QString& code)
{
    QStringList columns;
    for (const QString& c : d.columns)
        columns << q(c);
    QSqlQuery query = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE 員工代號 = ? ORDER BY %3")
                                  .arg(columns.join(QStringLiteral(", ")), q(d.table->name()), d.orderBy),
        { code.trimmed() });
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << platform::textOf(query.value(i)).trimmed();
        rows.push_back(row);
    }
    return rows;
}

// Maps each row's trimmed 年度 to its 已休天數 text; if a year repeats, the later row wins.
TakenDays takenDays(const std::vector<QStringList>& rows)
{
    TakenDays taken;
    const int year = annualLeaveRows().columns.indexOf(QStringLiteral("年度"));
    const int days = annualLeaveRows().columns.indexOf(QStringLiteral("已休天數"));
    for (const QStringList& row : rows)
        taken[row.value(year).trimmed()] = row.value(days);
    return taken;
}

namespace {
    // A leave booked from another PC while the dialog was open moved 已休天數 of its year; the
    // grid still holds the old figure, so the difference is added back.
    void keepBookings(platform::Db& db, const QString& code, std::vector<QStringList>& rows, const TakenDays& asRead)
    {
        const QStringList& cols = annualLeaveRows().columns;
        const int year = cols.indexOf(QStringLiteral("年度"));
        const int granted = cols.indexOf(QStringLiteral("特休天數"));
        const int taken = cols.indexOf(QStringLiteral("已休天數"));
        const int remaining = cols.indexOf(QStringLiteral("剩餘天數"));
        // Reads the stored 已休天數 per year inside the save's transaction. Only a year present both
        // as read and as stored is adjusted. The change is added to the grid's figure, and 剩餘天數
        // becomes 特休天數 minus the result, each rounded to 3 places. For example: read 2, now stored
        // 3, grid edited to 2.5 and granted 7 gives taken 3.5 and remaining 3.5.
        TakenDays stored;
        QSqlQuery query = db.exec(QStringLiteral("SELECT 年度, 已休天數 FROM 人事特休 WHERE 員工代號 = ?"), { code });
        while (query.next())
            stored[platform::textOf(query.value(0)).trimmed()] = platform::textOf(query.value(1));
        for (QStringList& row : rows) {
            const QString y = row.value(year).trimmed();
            const auto before = asRead.find(y);
            const auto now = stored.find(y);
            if (before == asRead.end() || now == stored.end())
                continue;
            const Money change = Money::fromText(now->second) - Money::fromText(before->second);
            if (change.isZero())
                continue;
            const Money days = (Money::fromText(row.value(taken)) + change).round(3);
            row[taken] = days.toString();
            row[remaining] = (Money::fromText(row.value(granted)) - days).round(3).toString();
        }
    }
} // namespace

void saveDetailRows(platform::Db& db, const DetailTable& d, const QString& code, const std::vector<QStringList>& given,
    const TakenDays* asRead)
{
    const QString key = code.trimmed();
    // Copied because the bookings merge rewrites cells before they are stored.
    std::vector<QStringList> rows = given;
    platform::Transaction tx(db);
    if (asRead)
        keepBookings(db, key, rows, *asRead);
    // The whole set is replaced: every row of the employee is deleted and the grid inserted in
    // order, so rows removed in the dialog disappear.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE 員工代號 = ?").arg(q(d.table->name())), { key });
    const QString insert = d.table->insertSql();
    for (size_t r = 0; r < rows.size(); ++r) {
        QVariantList values;
        // Values follow the table's column order to match insertSql. 員工代號 gets the trimmed code
        // and 序 the 1-based position, so the third grid row is stored as 序 3.
        for (const Column& c : d.table->columns()) {
            if (c.name == employee.name) {
                values << key;
            } else if (c.name == serial.name) {
                values << qint64(r + 1);
            } else {
                const QString cell = rows[r].value(d.columns.indexOf(c.name)).trimmed();
                values << (d.numberColumns.contains(c.name) ? numberText(cell) : cell);
            }
        }
        db.exec(insert, values);
    }
    // Committed only after every insert, so a throw from any exec leaves nothing committed.
    tx.commit();
}

std::optional<QStringList> loadInsurance(platform::Db& db, const QString& code)
{
    QStringList columns;
    for (const QString& c : insuranceColumns())
        columns << q(c);
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT %1 FROM 人事資料 WHERE 員工代號 = ?").arg(columns.join(QStringLiteral(", "))),
        { code.trimmed() });
    // No row means the record is gone, which is reported as nullopt rather than as an empty list.
    if (!query.next())
        return std::nullopt;
    QStringList texts;
    for (int i = 0; i < columns.size(); ++i)
        texts << platform::textOf(query.value(i)).trimmed();
    return texts;
}

QVariant insuredAmount(const QString& typed)
{
    const Money amount = Money::fromText(typed);
    // For example, "1500" is stored as its number text, while "0" becomes Null.
    return amount.isZero() ? QVariant() : QVariant(amount.toString());
}

void saveInsurance(platform::Db& db, const QString& code, const QStringList& texts)
{
    const QString key = code.trimmed();
    const QStringList columns = insuranceColumns();
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) {
        sets << q(columns[i]) + QStringLiteral(" = ?");
        const QString typed = texts.value(i).trimmed();
        // Columns whose names start with 加保金額 go through insuredAmount; dates and other texts are
        // stored trimmed, blank as empty text.
        values << (columns[i].startsWith(QStringLiteral("加保金額")) ? insuredAmount(typed) : QVariant(typed));
    }
    // The key is the last placeholder, matching the WHERE clause after all the SET values.
    values << key;
    platform::Transaction tx(db);
    // Checked inside the transaction, so a record deleted meanwhile raises the error instead of an
    // UPDATE touching no row.
    platform::requireRow(db, QStringLiteral("人事資料"), QStringLiteral("員工代號"), key,
        QStringLiteral("此筆人事資料已不存在, 無法儲存!"));
    db.exec(QStringLiteral("UPDATE 人事資料 SET %1 WHERE 員工代號 = ?").arg(sets.join(QStringLiteral(", "))), values);
    tx.commit();
}

bool insuranceMarked(const QStringList& texts)
{
    const QStringList columns = insuranceColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString typed = texts.value(i).trimmed();
        // Stops at the first non-blank date or nonzero amount. A shorter list reads missing
        // entries as empty, so an all-blank list gives false.
        if (columns[i].startsWith(QStringLiteral("加保金額")) ? !Money::fromText(typed).isZero() : !typed.isEmpty())
            return true;
    }
    return false;
}

} // namespace personnel
