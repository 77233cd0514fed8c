/*
 * Registers each payables window under its object name with a factory that builds a new instance
 * on every call, so the platform can open any of them by name. The owed-vendor picker comes first,
 * then the five windows of the main screen's 應付帳款 group.
 */
#include "payables/PayablesRegistration.h"
#include "payables/frm付款銷帳作業.h"
#include "payables/frm廠商應付明細.h"
#include "payables/frm廠商輔助視窗_帳款.h"
#include "payables/frm應付帳齡分析.h"
#include "payables/frm應付票據明細.h"
#include "payables/frm每月付款總表.h"
#include "platform/forms/Windows.h"

namespace payables {

void registerWindows()
{
    // The payment write-off window's spec names this picker as its party picker, so the two names
    // must stay equal.
    platform::registerWindow(QStringLiteral("frm廠商輔助視窗_帳款"), [] { return new frm廠商輔助視窗_帳款; });
    // The main screen's 應付帳款 group: img付款銷帳作業1, img廠商應付明細1, img每月付款總表1,
    // img應付帳齡分析1 and img應付票據明細1.
    platform::registerWindow(QStringLiteral("frm付款銷帳作業"), [] { return new frm付款銷帳作業; });
    platform::registerWindow(QStringLiteral("frm廠商應付明細"), [] { return new frm廠商應付明細; });
    platform::registerWindow(QStringLiteral("frm每月付款總表"), [] { return new frm每月付款總表; });
    platform::registerWindow(QStringLiteral("frm應付帳齡分析"), [] { return new frm應付帳齡分析; });
    platform::registerWindow(QStringLiteral("frm應付票據明細"), [] { return new frm應付票據明細; });
}

} // namespace payables
