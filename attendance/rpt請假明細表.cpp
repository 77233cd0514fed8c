/*
 * Builds the leave detail list from the shared attendance list layout, passing the personnel hours
 * per day.
 */
#include "attendance/rpt請假明細表.h"
#include "personnel/人事資料.h"

rpt請假明細表::rpt請假明細表(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::leave(), attendance::Sheet::DetailList), printDate, personnel::payConventions().dayHours)
{
}
