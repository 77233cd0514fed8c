/*
 * Describes the firm's bank-account master as one CodeTableSpec and hands it to CodeTableWindow.
 * The spec gives the fields, the query panel and the roster. Unlike the other masters, it sets its
 * own title for next-code errors, and the print panel's range boxes do not upper-case letters.
 */
#include "masters/frm銀行基本資料.h"

#include "masters/rpt銀行名冊資料表.h"
#include "masters/銀行資料.h"

namespace {

masters::CodeTableSpec bankSpec()
{
    using masters::CodeField;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm銀行基本資料");
    s.record
        = masters::codeRecordPolicy(QStringLiteral("銀行基本資料"), QStringLiteral("銀行"), QStringLiteral("銀行名稱"));
    s.record.nextCodeErrorTitle = QStringLiteral("取得代號流水號錯誤");
    s.record.requiredColumns = { QStringLiteral("銀行代號"), QStringLiteral("銀行名稱") };
    s.record.requiredMessage = QStringLiteral("「銀行代號」、「銀行名稱」欄位不可為空白!");
    s.data = masters::bankPolicy();
    s.fields = {
        { QStringLiteral("銀行代號"), QStringLiteral("銀行代號:"), 180, 0, 900, 4 },
        { QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱:"), 180, 1, 3300, 20 },
        { QStringLiteral("戶名"), QStringLiteral("戶　　名:"), 180, 2, 3300, 20 },
        { QStringLiteral("帳號"), QStringLiteral("帳　　號:"), 180, 3, 3300, 20 },
        { QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), 180, 4, 3300, 20 },
        { QStringLiteral("傳真號碼"), QStringLiteral("傳真號碼:"), 180, 5, 3300, 20 },
        { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 180, 6, 9900, 100 },
    };
    core::QueryPanelSpec& q = s.query;
    // The table name is written in brackets for the query.
    q.table = QStringLiteral("[銀行資料]");
    q.selectList = QStringLiteral("銀行代號, 銀行名稱, 戶名, 帳號, 聯絡電話, 傳真號碼, 銀行代號 as H銀行代號");
    q.orderBy = QStringLiteral("銀行代號");
    // Seven widths for the seven selected columns; the two zeros hide 傳真號碼 and H銀行代號.
    q.widthsTwips = { 1200, 2500, 2200, 2000, 2000, 0, 0 };
    q.criteria = {
        { QStringLiteral("銀行代號"), QStringLiteral("銀行代號:"), QStringLiteral("銀行代號"), 4 },
        { QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱:"), QStringLiteral("銀行名稱"), 20 },
        { QStringLiteral("戶　　名"), QStringLiteral("戶　　名:"), QStringLiteral("戶名"), 20 },
        { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), QStringLiteral("通訊地址"), 50 },
    };
    // Query text is matched as typed, without upper-casing.
    q.upperCaseQueryText = false;
    q.cancelKeepsOpenState = true;
    q.focusGridOnEntry = true;
    q.focusBoxOnChoice = false;
    // The bank's range boxes keep letters as typed.
    s.print = masters::codePrintPanel(5, 4, false);
    s.roster = masters::bankRosterSpec();
    s.layout = [](platform::Db& db, const QString& printDate, int) {
        return std::make_unique<rpt銀行名冊資料表>(db, printDate);
    };
    return s;
}

} // namespace

frm銀行基本資料::frm銀行基本資料(QWidget* parent)
    : masters::CodeTableWindow(bankSpec(), parent)
{
}
