#include "platform/forms/Windows.h"
#include "purchasing/PurchasingRegistration.h"
#include "purchasing/frm採購作業系統.h"
#include "purchasing/frm採購明細表.h"

namespace purchasing {

void registerWindows()
{
    // The main screen's img採購作業系統1 and img採購明細表1 open them.
    platform::registerWindow(QStringLiteral("frm採購作業系統"), [] { return new frm採購作業系統; });
    platform::registerWindow(QStringLiteral("frm採購明細表"), [] { return new frm採購明細表; });
}

} // namespace purchasing
