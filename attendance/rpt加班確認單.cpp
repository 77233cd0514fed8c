/*
 * Builds the shared attendance list layout from the overtime kind's confirmation-sheet spec and
 * the print date.
 */
#include "attendance/rpt加班確認單.h"

rpt加班確認單::rpt加班確認單(platform::Db& db, const QString& printDate)
    : attendance::AttendanceListLayout(db,
        attendance::listSpec(attendance::AttendanceKind::overtime(), attendance::Sheet::Confirmation), printDate)
{
}
