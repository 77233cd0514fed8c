/*
 * Builds the shared attendance list layout from the overtime kind's detail-list spec and the print
 * date.
 */
#include "attendance/rpt加班明細表.h"

rpt加班明細表::rpt加班明細表(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::overtime(), attendance::Sheet::DetailList), printDate)
{
}
