/*
 * Registers the four attendance windows: overtime, leave, late arrivals and the annual-leave list.
 * Each one goes under its unit name, with a factory lambda that builds a new window of that class.
 */
#include "attendance/AttendanceRegistration.h"
#include "attendance/frm加班作業系統.h"
#include "attendance/frm特休明細表.h"
#include "attendance/frm請假作業系統.h"
#include "attendance/frm遲到扣款作業.h"
#include "platform/forms/Windows.h"

namespace attendance {

void registerWindows()
{
    // The main screen's 薪資 menu opens them.
    platform::registerWindow(QStringLiteral("frm加班作業系統"), [] { return new frm加班作業系統; });
    platform::registerWindow(QStringLiteral("frm請假作業系統"), [] { return new frm請假作業系統; });
    platform::registerWindow(QStringLiteral("frm遲到扣款作業"), [] { return new frm遲到扣款作業; });
    platform::registerWindow(QStringLiteral("frm特休明細表"), [] { return new frm特休明細表; });
}

} // namespace attendance
