/*
 * Builds the shared attendance window with the late-arrival kind.
 */
#include "attendance/frm遲到扣款作業.h"

frm遲到扣款作業::frm遲到扣款作業(QWidget* parent)
    : attendance::AttendanceWindow(attendance::AttendanceKind::lateArrival(), parent)
{
}
