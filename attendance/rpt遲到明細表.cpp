/*
 * Builds the late-arrival detail list from the shared list layout, without a day-hours argument.
 */
#include "attendance/rpt遲到明細表.h"

rpt遲到明細表::rpt遲到明細表(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::lateArrival(), attendance::Sheet::DetailList), printDate)
{
}
