/*
 * Builds the late-arrival confirmation sheet from the shared list layout, without a day-hours
 * argument.
 */
#include "attendance/rpt遲到確認單.h"

rpt遲到確認單::rpt遲到確認單(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::lateArrival(), attendance::Sheet::Confirmation), printDate)
{
}
