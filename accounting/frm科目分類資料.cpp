/*
 * Builds the account-class window from codeRecordPolicy with a few changes and hands the spec to
 * CodeTableWindow, which does the work. No code is proposed and F4 does not print. A print panel
 * is set up, but no roster or layout is given.
 */
#include "accounting/frm科目分類資料.h"

#include "accounting/科目分類資料.h"

namespace {

masters::CodeTableSpec classSpec()
{
    using masters::CodeField;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm科目分類資料");
    s.record
        = masters::codeRecordPolicy(QStringLiteral("科目分類資料"), QStringLiteral("分類"), QStringLiteral("分類說明"));
    s.record.closeQuestion = QStringLiteral("確定離開科目分類資料嗎？");
    s.record.requiredColumns = { QStringLiteral("分類代號"), QStringLiteral("分類說明") };
    s.record.requiredMessage = QStringLiteral("所有欄位皆不可為空白!");
    s.record.f4Prints = false;
    // With proposesCode off, the user types every class code.
    s.record.proposesCode = false;
    s.data = accounting::accountClassPolicy();
    s.fields = {
        { QStringLiteral("分類代號"), QStringLiteral("分類代號:"), 180, 0, 1500, 10, CodeField::Kind::Text,
            CodeField::Keys::Digits },
        { QStringLiteral("分類說明"), QStringLiteral("分類說明:"), 180, 1, 3300, 20 },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("科目分類資料");
    // The hidden H分類代號 copy of the key gets width 0, so it travels in each row unseen.
    q.selectList = QStringLiteral("分類代號, 分類說明, 分類代號 As H分類代號");
    q.orderBy = QStringLiteral("分類代號");
    q.widthsTwips = { 1500, 4000, 0 };
    q.criteria = {
        { QStringLiteral("分類代號"), QStringLiteral("分類代號:"), QStringLiteral("分類代號"), 10 },
        { QStringLiteral("分類說明"), QStringLiteral("分類說明:"), QStringLiteral("分類說明"), 20 },
    };
    q.focusGridOnEntry = true;
    s.print = masters::codePrintPanel(10, 10, true);
    // No roster: 列印 and 預覽列印 do nothing.
    return s;
}

} // namespace

frm科目分類資料::frm科目分類資料(QWidget* parent)
    : masters::CodeTableWindow(classSpec(), parent)
{
}
