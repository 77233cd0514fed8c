/*
 * Builds the shared attendance window with the leave kind.
 */
#include "attendance/frm請假作業系統.h"

frm請假作業系統::frm請假作業系統(QWidget* parent)
    : attendance::AttendanceWindow(attendance::AttendanceKind::leave(), parent)
{
}
