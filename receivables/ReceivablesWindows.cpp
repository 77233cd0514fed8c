#include "platform/forms/Windows.h"
#include "receivables/ReceivablesRegistration.h"
#include "receivables/frm客戶輔助視窗_帳款.h"
#include "receivables/frm應收票據明細.h"
#include "receivables/frm收款銷帳作業.h"

namespace receivables {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm客戶輔助視窗_帳款"), [] { return new frm客戶輔助視窗_帳款; });
    // The main screen's img收款銷帳作業1 opens it.
    platform::registerWindow(QStringLiteral("frm收款銷帳作業"), [] { return new frm收款銷帳作業; });
    // The main screen's img應收票據明細1 opens it.
    platform::registerWindow(QStringLiteral("frm應收票據明細"), [] { return new frm應收票據明細; });
}

} // namespace receivables
