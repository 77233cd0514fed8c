#include "platform/forms/Windows.h"
#include "sales/SalesRegistration.h"
#include "sales/frm訂單一覽明細.h"
#include "sales/frm訂單作業系統.h"
#include "sales/frm訂單批價.h"
#include "sales/frm訂單輔助視窗.h"

namespace sales {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm訂單作業系統"), [] { return new frm訂單作業系統; });
    platform::registerWindow(QStringLiteral("frm訂單批價"), [] { return new frm訂單批價; });
    platform::registerWindow(QStringLiteral("frm訂單一覽明細"), [] { return new frm訂單一覽明細; });
    platform::registerWindow(QStringLiteral("frm訂單輔助視窗"), [] { return new frm訂單輔助視窗; });
}

} // namespace sales
