#include "invoices/RegistersRegistration.h"
#include "invoices/frm客戶發票登錄.h"
#include "invoices/frm廠商發票登錄.h"
#include "platform/forms/Windows.h"

namespace invoices::registers {

void registerWindows()
{
    // The main screen's img廠商發票登錄1 and img客戶發票登錄1 open them.
    platform::registerWindow(QStringLiteral("frm廠商發票登錄"), [] { return new frm廠商發票登錄; });
    platform::registerWindow(QStringLiteral("frm客戶發票登錄"), [] { return new frm客戶發票登錄; });
}

} // namespace invoices::registers
