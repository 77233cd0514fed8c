/*
 * Builds the leave confirmation sheet from the shared attendance list layout, passing the
 * personnel hours per day.
 */
#include "attendance/rpt請假確認單.h"
#include "personnel/人事資料.h"

rpt請假確認單::rpt請假確認單(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::leave(), attendance::Sheet::Confirmation), printDate, personnel::payConventions().dayHours)
{
}
