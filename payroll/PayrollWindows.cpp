/*
 * Registers six payroll windows with platform::registerWindow by name; each call of a factory
 * creates a new window with no parent.
 */
#include "payroll/CustomItemNamesWindow.h"
#include "payroll/PayrollRegistration.h"
#include "payroll/frm勞健保稅金明細表.h"
#include "payroll/frm薪資狀況表.h"
#include "payroll/frm薪資發放系統.h"
#include "payroll/frm薪資轉帳明細.h"

#include "platform/forms/Windows.h"

namespace payroll {

void registerWindows()
{
    // The main screen's 薪資 menu opens them.
    platform::registerWindow(QStringLiteral("frm薪資發放系統"), [] { return new frm薪資發放系統; });
    // The two custom item windows come from CustomItemNamesWindow.h and are registered under their
    // own class names.
    platform::registerWindow(QStringLiteral("frm加項自訂項目"), [] { return new frm加項自訂項目; });
    platform::registerWindow(QStringLiteral("frm減項自訂項目"), [] { return new frm減項自訂項目; });
    platform::registerWindow(QStringLiteral("frm薪資狀況表"), [] { return new frm薪資狀況表; });
    platform::registerWindow(QStringLiteral("frm薪資轉帳明細"), [] { return new frm薪資轉帳明細; });
    platform::registerWindow(QStringLiteral("frm勞健保稅金明細表"), [] { return new frm勞健保稅金明細表; });
}

} // namespace payroll
