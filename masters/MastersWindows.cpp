/*
 * Maps each master-data window's name to a factory that builds a new, unparented instance on every
 * call.
 */
#include "masters/MastersRegistration.h"
#include "masters/frm品名基本資料.h"
#include "masters/frm員工管理系統.h"
#include "masters/frm客戶管理系統.h"
#include "masters/frm客戶銀行資料.h"
#include "masters/frm廠商管理系統.h"
#include "masters/frm片語基本資料.h"
#include "masters/frm銀行基本資料.h"
#include "platform/forms/Windows.h"

namespace masters {

void registerWindows()
{
    // The registered name is the class name, so a lookup by that text yields this class.
    platform::registerWindow(QStringLiteral("frm客戶管理系統"), [] { return new frm客戶管理系統; });
    platform::registerWindow(QStringLiteral("frm廠商管理系統"), [] { return new frm廠商管理系統; });
    platform::registerWindow(QStringLiteral("frm客戶銀行資料"), [] { return new frm客戶銀行資料; });
    platform::registerWindow(QStringLiteral("frm片語基本資料"), [] { return new frm片語基本資料; });
    platform::registerWindow(QStringLiteral("frm銀行基本資料"), [] { return new frm銀行基本資料; });
    platform::registerWindow(QStringLiteral("frm員工管理系統"), [] { return new frm員工管理系統; });
    platform::registerWindow(QStringLiteral("frm品名基本資料"), [] { return new frm品名基本資料; });
}

} // namespace masters
