/*
 * Maps each accounting window's unit name to a factory that builds a new instance on every call,
 * so the platform can open a window by name alone. The windows cover the chart and phrase
 * maintenance screens, their three pickers, voucher entry and batch approval, the books and the
 * statements.
 */
#include "accounting/AccountingRegistration.h"
#include "accounting/ChartPickers.h"
#include "accounting/LedgerWindows.h"
#include "accounting/StatementWindows.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm現金支出傳票.h"
#include "accounting/frm摘要基本資料.h"
#include "accounting/frm整批審單作業.h"
#include "accounting/frm會計科目資料.h"
#include "accounting/frm科目分類資料.h"
#include "platform/forms/Windows.h"

namespace accounting {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm科目分類資料"), [] { return new frm科目分類資料; });
    platform::registerWindow(QStringLiteral("frm會計科目資料"), [] { return new frm會計科目資料; });
    platform::registerWindow(QStringLiteral("frm摘要基本資料"), [] { return new frm摘要基本資料; });
    // These three names must equal the unitName strings in ChartPickers.cpp, since lookups::pick
    // shows a picker by that name; renaming only one side leaves the picker unreachable.
    platform::registerWindow(QStringLiteral("frm分類輔助視窗"), [] { return new frm分類輔助視窗; });
    platform::registerWindow(QStringLiteral("frm會計科目輔助視窗"), [] { return new frm會計科目輔助視窗; });
    platform::registerWindow(QStringLiteral("frm摘要輔助視窗"), [] { return new frm摘要輔助視窗; });
    // Voucher entry, then the cash expense and cash receipt vouchers, then batch approval.
    platform::registerWindow(QStringLiteral("frm傳票輸入作業"), [] { return new frm傳票輸入作業; });
    platform::registerWindow(QStringLiteral("frm現金支出傳票"), [] { return new frm現金支出傳票; });
    platform::registerWindow(QStringLiteral("frm現金收入傳票"), [] { return new frm現金收入傳票; });
    platform::registerWindow(QStringLiteral("frm整批審單作業"), [] { return new frm整批審單作業; });
    // The four books whose layouts build on LedgerLayout, followed by the trial balance, income
    // statement and balance sheet.
    platform::registerWindow(QStringLiteral("frm普通日記帳"), [] { return new frm普通日記帳; });
    platform::registerWindow(QStringLiteral("frm現金帳"), [] { return new frm現金帳; });
    platform::registerWindow(QStringLiteral("frm明細分類帳"), [] { return new frm明細分類帳; });
    platform::registerWindow(QStringLiteral("frm總分類帳"), [] { return new frm總分類帳; });
    platform::registerWindow(QStringLiteral("frm試算表"), [] { return new frm試算表; });
    platform::registerWindow(QStringLiteral("frm損益表"), [] { return new frm損益表; });
    platform::registerWindow(QStringLiteral("frm資產負債表"), [] { return new frm資產負債表; });
}

} // namespace accounting
