/*
 * Loads the employee codes and names for the window, and builds the annual-leave list's SQL and
 * bound parameters from the report criteria held in mod一般.
 */
#include "attendance/AnnualLeaveList.h"

#include "core/PrintCriteria.h"
#include "platform/db/Db.h"

#include <QSqlQuery>

namespace attendance {

mod一般::ValueTable loadEmployeeList(platform::Db& db)
{
    // Two columns filled in step: table[0] codes, table[1] names, one row per employee.
    mod一般::ValueTable table(2);
    QSqlQuery q = db.exec(QStringLiteral("select 員工代號, 員工姓名 from 人事資料 order by 員工代號"));
    while (q.next()) {
        table[0].push_back(platform::textOf(q.value(0)));
        table[1].push_back(platform::textOf(q.value(1)));
    }
    return table;
}

ListQuery annualLeaveQuery()
{
    QString sql = QStringLiteral(
        "select 人事資料.員工代號, 人事資料.員工姓名, 人事資料.到職日期, "
        "人事特休.年度, 人事特休.特休天數, 人事特休.已休天數, 人事特休.剩餘天數 "
        "from 人事資料 INNER JOIN 人事特休 ON 人事資料.員工代號 = 人事特休.員工代號 "
        "where 人事特休.年度 = ? and 人事資料.員工代號 >= ?");
    // Parameters follow the placeholders' order: year, lower code, then the upper code only when
    // that clause is added.
    QVariantList params { mod一般::ReportDateFrom, mod一般::ReportFrom };
    if (!core::isOpenUpperKey(mod一般::ReportTo)) {
        sql += QStringLiteral(" and 人事資料.員工代號 <= ?");
        params << mod一般::ReportTo;
    }
    // The day counts are text, so val() turns them into numbers for the comparisons.
    sql += QStringLiteral(" and (人事資料.離職日期 = '' or 人事資料.離職日期 is null) and val(人事特休.特休天數) <> 0");
    // E.g. option "2" gives 2 and keeps only rows with days left.
    const int option = int(platform::val(mod一般::ReportOption));
    if (option == 1)
        sql += QStringLiteral(" and val(人事特休.已休天數) > 0");
    else if (option == 2)
        sql += QStringLiteral(" and val(人事特休.剩餘天數) > 0");
    sql += QStringLiteral(" order by 人事資料.員工代號 ");
    return { sql, params };
}

} // namespace attendance
