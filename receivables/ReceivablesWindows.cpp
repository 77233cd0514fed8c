#include "platform/forms/Windows.h"
#include "receivables/ReceivablesRegistration.h"
#include "receivables/frm客戶輔助視窗_帳款.h"
#include "receivables/frm大宗郵件明細.h"
#include "receivables/frm應收帳齡分析.h"
#include "receivables/frm應收票據明細.h"
#include "receivables/frm收款銷帳作業.h"
#include "receivables/frm每月請款總表.h"
#include "receivables/frm請款明細表.h"

namespace receivables {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm客戶輔助視窗_帳款"), [] { return new frm客戶輔助視窗_帳款; });
    // The main screen's img收款銷帳作業1 opens it.
    platform::registerWindow(QStringLiteral("frm收款銷帳作業"), [] { return new frm收款銷帳作業; });
    // The main screen's img應收票據明細1 opens it.
    platform::registerWindow(QStringLiteral("frm應收票據明細"), [] { return new frm應收票據明細; });
    // The main screen's img請款明細表1, img每月請款總表1, img應收帳齡分析1 and img大宗郵件明細1.
    platform::registerWindow(QStringLiteral("frm請款明細表"), [] { return new frm請款明細表; });
    platform::registerWindow(QStringLiteral("frm每月請款總表"), [] { return new frm每月請款總表; });
    platform::registerWindow(QStringLiteral("frm應收帳齡分析"), [] { return new frm應收帳齡分析; });
    platform::registerWindow(QStringLiteral("frm大宗郵件明細"), [] { return new frm大宗郵件明細; });
}

} // namespace receivables
