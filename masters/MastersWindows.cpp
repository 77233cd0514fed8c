#include "masters/MastersRegistration.h"
#include "masters/frm客戶管理系統.h"
#include "masters/frm廠商管理系統.h"
#include "masters/frm客戶銀行資料.h"
#include "platform/forms/Windows.h"

namespace masters {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm客戶管理系統"), [] { return new frm客戶管理系統; });
    platform::registerWindow(QStringLiteral("frm廠商管理系統"), [] { return new frm廠商管理系統; });
    platform::registerWindow(QStringLiteral("frm客戶銀行資料"), [] { return new frm客戶銀行資料; });
}

} // namespace masters
