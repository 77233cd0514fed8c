#include "invoices/InvoicesRegistration.h"
#include "invoices/frm多張發票號碼.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/frm發票列印作業_邊界設定.h"
#include "invoices/frm依單號排發票明細.h"
#include "invoices/frm依客戶排發票明細.h"
#include "invoices/frm統一發票明細.h"
#include "invoices/frm發票月份資料.h"
#include "invoices/frm發票月份輔助視窗.h"
#include "platform/forms/Windows.h"

namespace invoices {

void registerWindows()
{
    // The main screen's img發票列印作業1 opens it; the order window shows it modally.
    platform::registerWindow(QStringLiteral("frm發票列印作業"), [] { return new frm發票列印作業; });
    // The main screen's img發票月份資料1 opens it.
    platform::registerWindow(QStringLiteral("frm發票月份資料"), [] { return new frm發票月份資料; });
    platform::registerWindow(QStringLiteral("frm發票月份輔助視窗"), [] { return new frm發票月份輔助視窗; });
    // The order window asks it before issuing an order of more than four priced lines.
    platform::registerWindow(QStringLiteral("frm多張發票號碼"), [] { return new frm多張發票號碼; });
    // Invoice issuing's toolbar button 設定 shows it modally.
    platform::registerWindow(QStringLiteral("frm發票列印作業_邊界設定"), [] { return new frm發票列印作業_邊界設定; });
    // The main screen's 電子發票 group opens the usage list.
    platform::registerWindow(QStringLiteral("frm統一發票明細"), [] { return new frm統一發票明細; });
    platform::registerWindow(QStringLiteral("frm依客戶排發票明細"), [] { return new frm依客戶排發票明細; });
    platform::registerWindow(QStringLiteral("frm依單號排發票明細"), [] { return new frm依單號排發票明細; });
}

} // namespace invoices
