#pragma once
// The annual-leave list's data: every employee's code and name (the window's EmployeeList,
// read once), and the list statement of serving employees with an entitlement in a year.

#include "core/mod一般.h"

#include <QVariantList>

namespace platform {
class Db;
}

namespace attendance {

// 員工代號 and 員工姓名 of every 人事資料 row (leavers included) in code order, as
// table[column][row]; empty when there is none. Throws DbError.
mod一般::ValueTable loadEmployeeList(platform::Db& db);

struct ListQuery {
    QString sql;
    QVariantList params;
};
// The list of ReportDateFrom's year for the codes ReportFrom to ReportTo (an open upper code,
// "zzzzzzzzzz", has no upper end) by ReportOption: 1 days taken above 0, 2 days left above 0,
// anything else every row with an entitlement. Serving employees only, in code order.
ListQuery annualLeaveQuery();

} // namespace attendance
