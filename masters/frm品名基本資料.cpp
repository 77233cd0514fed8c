/*
 * Describes the product-name master as one CodeTableSpec and hands it to CodeTableWindow, which
 * builds the window from it. The spec bundles the record policy, the entry fields, the query
 * panel's columns and criteria, the print panel and the roster. The layout lambda makes the roster
 * report for a print date and ignores its int argument.
 */
#include "masters/frm品名基本資料.h"

#include "masters/rpt品名名冊資料表.h"
#include "masters/品名資料.h"

namespace {

masters::CodeTableSpec productNameSpec()
{
    using masters::CodeField;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm品名基本資料");
    s.record
        = masters::codeRecordPolicy(QStringLiteral("品名基本資料"), QStringLiteral("品名"), QStringLiteral("發票品名"));
    s.record.closeQuestion = QStringLiteral("確定離開品名基本資料嗎？");
    s.record.requiredColumns = { QStringLiteral("品名代號"), QStringLiteral("發票品名") };
    s.record.requiredMessage = QStringLiteral("「品名代號」、「發票品名」欄位不可為空白!");
    s.data = masters::productNamePolicy();
    s.fields = {
        { QStringLiteral("品名代號"), QStringLiteral("品名代號:"), 180, 0, 3000, 20 },
        { QStringLiteral("發票品名"), QStringLiteral("發票品名:"), 180, 1, 7200, 50 },
        { QStringLiteral("單價"), QStringLiteral("單　　價:"), 180, 2, 1500, 10, CodeField::Kind::Text,
            CodeField::Keys::Price },
        { QStringLiteral("備註"), QStringLiteral("備　　註:"), 180, 3, 7200, 50 },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("品名資料");
    q.selectList = QStringLiteral("品名代號, 發票品名, 單價, 備註, 品名代號 as H品名代號");
    q.orderBy = QStringLiteral("品名代號");
    // Five widths for the five selected columns; the trailing zero hides H品名代號, the copy of the
    // key.
    q.widthsTwips = { 2000, 4700, 1200, 2000, 0 };
    q.criteria = {
        { QStringLiteral("品名代號"), QStringLiteral("品名代號:"), QStringLiteral("品名代號"), 20 },
        { QStringLiteral("發票品名"), QStringLiteral("發票品名:"), QStringLiteral("發票品名"), 50 },
    };
    q.frameName = QStringLiteral("span查詢條件");
    q.focusGridOnEntry = true;
    // Columns count from zero in the select list, so index 2 is 單價.
    q.rightAlignedColumns = { 2 };
    q.cancelKeepsOpenState = true;
    s.print = masters::codePrintPanel(20, 20, true);
    s.roster = masters::productNameRosterSpec();
    s.layout = [](platform::Db& db, const QString& printDate, int) {
        // This master has no print filter, so the filter value is not used.
        return std::make_unique<rpt品名名冊資料表>(db, printDate);
    };
    return s;
}

} // namespace

frm品名基本資料::frm品名基本資料(QWidget* parent)
    : masters::CodeTableWindow(productNameSpec(), parent)
{
}
