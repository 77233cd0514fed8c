/*
 * Builds the shared attendance window with the overtime kind.
 */
#include "attendance/frm加班作業系統.h"

frm加班作業系統::frm加班作業系統(QWidget* parent)
    : attendance::AttendanceWindow(attendance::AttendanceKind::overtime(), parent)
{
}
