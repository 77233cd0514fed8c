/*
 * Registers each sales window by name with the platform, each with a factory lambda that builds a
 * new window whenever that name is opened. It also adds the order-delivery repair to the tasks run
 * at first activation. The window registrations run again on every call to registerWindows, but
 * the repair task is guarded so it is added only once per process.
 */
#include "core/StartupTasks.h"
#include "platform/forms/Windows.h"
#include "sales/DeliveryPickers.h"
#include "sales/OrderDeliveryRepair.h"
#include "sales/SalesRegistration.h"
#include "sales/frm客戶庫存表.h"
#include "sales/frm每日送貨明細.h"
#include "sales/frm燙版儲位資料.h"
#include "sales/frm訂單一覽明細.h"
#include "sales/frm訂單作業系統.h"
#include "sales/frm訂單批價.h"
#include "sales/frm訂單輔助視窗.h"
#include "sales/frm送貨作業系統.h"
#include "sales/frm送貨狀況表.h"

namespace sales {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm訂單作業系統"), [] { return new frm訂單作業系統; });

    // Deliveries: the window, its pickers, and the repair at the main screen's first activation.
    platform::registerWindow(QStringLiteral("frm送貨作業系統"), [] { return new frm送貨作業系統; });
    platform::registerWindow(QStringLiteral("frm客戶輔助視窗_送貨"), [] { return new frm客戶輔助視窗_送貨; });
    platform::registerWindow(QStringLiteral("frm訂單輔助視窗_送貨"), [] { return new frm訂單輔助視窗_送貨; });

    // Delivery lists.
    platform::registerWindow(QStringLiteral("frm送貨狀況表"), [] { return new frm送貨狀況表; });
    platform::registerWindow(QStringLiteral("frm每日送貨明細"), [] { return new frm每日送貨明細; });
    platform::registerWindow(QStringLiteral("frm客戶庫存表"), [] { return new frm客戶庫存表; });

    // A function-local static is initialized once, so a second call to registerWindows does not
    // add RepairOrderDeliveryState again. C++ also makes that first initialization thread-safe.
    static const bool repairRegistered = [] {
        core::registerFirstActivationTask(&RepairOrderDeliveryState);
        return true;
    }();
    Q_UNUSED(repairRegistered);
    platform::registerWindow(QStringLiteral("frm訂單批價"), [] { return new frm訂單批價; });
    platform::registerWindow(QStringLiteral("frm訂單一覽明細"), [] { return new frm訂單一覽明細; });
    platform::registerWindow(QStringLiteral("frm訂單輔助視窗"), [] { return new frm訂單輔助視窗; });

    // The stamping-plate register.
    platform::registerWindow(QStringLiteral("frm燙版儲位資料"), [] { return new frm燙版儲位資料; });
}

} // namespace sales
