/*
 * Helpers that seed and read the attendance tables through platform::Db for the window tests.
 * addBalance and balanceOf write and read one 人事特休 row keyed by employee code and year. The three
 * value builders lay out a whole row in the table's column order. insertRow writes such a list
 * without naming columns, so the list's length and order must match the table.
 */
#pragma once
// Attendance fixtures: employees, annual-leave balances and records of the three tables as
// the windows store them.

#include "personnel/PersonnelFixtures.h"
#include "platform/db/Db.h"

#include <QStringList>

namespace testing_support {

// 人事特休 row of an employee and a three-digit year.
inline void addBalance(platform::Db& db, const QString& code, const QString& year, const QString& entitled,
    const QString& taken, const QString& left)
{
    db.exec("INSERT INTO 人事特休 (員工代號, 年度, 特休天數, 已休天數, 剩餘天數, 說明) VALUES (?, ?, ?, ?, ?, '')",
        { code, year, entitled, taken, left });
}

// 已休天數 / 剩餘天數 of the row, "<none>" without one.
inline QString balanceOf(platform::Db& db, const QString& code, const QString& year)
{
    // Only the first matching row counts, and both figures come back as text joined by " / ", for
    // example "3.5 / 3.5".
    QSqlQuery q = db.exec("SELECT 已休天數, 剩餘天數 FROM 人事特休 WHERE 員工代號 = ? AND 年度 = ?", { code, year });
    if (!q.next())
        return QStringLiteral("<none>");
    return platform::textOf(q.value(0)) + QStringLiteral(" / ") + platform::textOf(q.value(1));
}

inline QStringList overtimeValues(const QString& number, const QString& code, const QString& name, const QString& date,
    const QString& payDate, const QString& category, const QString& minutes, const QStringList& times = {})
{
    // Thirteen values in all: QStringList::value gives an empty string for each of the four time
    // slots that times lacks, and two further slots are always empty.
    return { number, code, name, date, payDate, category, times.value(0), times.value(1), times.value(2),
        times.value(3), QString(), minutes, QString() };
}

inline QStringList leaveValues(const QString& number, const QString& code, const QString& name, const QString& date,
    const QString& payDate, const QString& category, const QString& days, const QString& hours,
    const QString& remark = {})
{
    return { number, code, name, date, payDate, category, days, hours, remark };
}

inline QStringList lateValues(const QString& number, const QString& code, const QString& name, const QString& date,
    const QString& payDate, const QString& minutes, const QString& remark = {})
{
    return { number, code, name, date, payDate, minutes, remark };
}

inline void insertRow(platform::Db& db, const QString& table, const QStringList& values)
{
    QStringList marks;
    // One placeholder per value, so three values give "?,?,?".
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(',')),
        QVariantList(values.begin(), values.end()));
}

} // namespace testing_support
