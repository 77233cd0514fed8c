#include "platform/forms/Windows.h"
#include "sales/SalesRegistration.h"
#include "sales/frm訂單作業系統.h"

namespace sales {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm訂單作業系統"), [] { return new frm訂單作業系統; });
}

} // namespace sales
