/*
 * Prepares the quotation print: a work table of padded lines and a view joining it to the stored
 * header and customer, both temporary objects of the connection. It also describes the print panel
 * and builds the print job. PrintQuotation gives the job the query over the view with its
 * parameters, a callback that refills the work table, and a factory for the chosen variant's
 * layout. scopeCondition builds the number filter from the same request for both the fill and the
 * query, so both cover the same quotations.
 */
#include "quotations/QuotationPrint.h"

#include "core/DefaultPrinter.h"
#include "core/DocumentPrintRows.h"
#include "platform/db/Db.h"
#include "quotations/rpt報價單.h"

namespace quotations {

namespace {
    constexpr int NumberWidth = 9; // 報價資料.報價單號
    // Each quotation's lines are padded to a multiple of this, so one with 16 lines fills 30 rows,
    // two pages.
    constexpr int LinesPerPage = 15;

    // Holds the six line columns plus 序 and the number; IF NOT EXISTS lets every fill run this
    // without error.
    const QString workTableSql = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS 報價明細報表 ("
        "項目 TEXT COLLATE NOCASE, 內容 TEXT COLLATE NOCASE, 數量 TEXT COLLATE NOCASE, 單位 TEXT COLLATE NOCASE, "
        "單價 TEXT COLLATE NOCASE, 小計 TEXT COLLATE NOCASE, 序 INTEGER, 報價單號 TEXT COLLATE NOCASE)");

    // The layouts read the first twenty-four columns by position. A quotation whose customer
    // row is missing still prints, without the customer's name and rate.
    const QString printViewSql = QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS 報價單 AS SELECT "
        "報價明細報表.報價單號 AS 報價單號, 報價資料.報價日期 AS 報價日期, 報價資料.客戶代號 AS 客戶代號, "
        "客戶資料.客戶全銜 AS 客戶名稱, 報價資料.印件名稱 AS 印件名稱, 報價資料.成品規格 AS 成品規格, "
        "報價資料.訂購數量 AS 訂購數量, 報價資料.單位 AS 單位, 報價資料.聯絡人 AS 聯絡人, "
        "報價資料.聯絡電話 AS 聯絡電話, 報價資料.傳真電話 AS 傳真電話, 報價明細報表.項目 AS 項目, "
        "報價明細報表.內容 AS 內容, 報價明細報表.數量 AS 數量, 報價明細報表.單位 AS 明細單位, "
        "報價明細報表.單價 AS 單價, 報價明細報表.小計 AS 小計, 報價資料.備註 AS 備註, 報價資料.合計 AS 合計, "
        "報價資料.稅額 AS 稅額, 報價資料.總計 AS 總計, 報價資料.成交單價 AS 成交單價, "
        "客戶資料.發票稅率 AS 發票稅率, 報價資料.稅率別 AS 稅率別, 報價明細報表.序 AS 序 "
        "FROM 報價明細報表 INNER JOIN main.報價資料 ON 報價資料.報價單號 = 報價明細報表.報價單號 "
        "LEFT JOIN main.客戶資料 ON 客戶資料.客戶代號 = 報價資料.客戶代號");

    // Returns the condition text and appends its values to params, so the caller's list must be
    // the one bound to the statement.
    QString scopeCondition(const QuotationPrintRequest& r, QVariantList& params)
    {
        return core::numberScopeCondition(
            QStringLiteral("報價單號"), r.scope, r.single, r.rangeFrom, r.rangeTo, params);
    }
} // namespace

core::PrintPanelSpec quotationPanelSpec()
{
    core::PrintPanelSpec s;
    s.scopeOptions = true;
    s.initialScope = core::PrintScope::Single;
    s.scopeLocksBoxes = true;
    const core::RangeBox lower { core::Criterion::ReportFrom, 10, core::UpperBound::None, NumberWidth, false, true };
    const core::RangeBox upper { core::Criterion::ReportTo, 10, core::UpperBound::Key, NumberWidth, false, true };
    s.boxes = { { QStringLiteral("報價單號:"), lower, true }, { QString(), upper, false } };
    s.lowerBoxTakesShownKey = true;
    s.reports = { QStringLiteral("報價單"), QStringLiteral("不印單價"), QStringLiteral("不印金額"),
        QStringLiteral("不印單價、金額") };
    return s;
}

void ensureQuotationWorkTable(platform::Db& db)
{
    // Both statements keep existing objects, so rows already in the work table survive this call.
    db.exec(workTableSql);
    db.exec(printViewSql);
}

void fillQuotationWorkTable(platform::Db& db, const QuotationPrintRequest& request)
{
    ensureQuotationWorkTable(db);
    // The fill spec is built once; padding rows carry a null QVariant in the six line columns.
    static const core::PaddedLines padded {
        .workTable = QStringLiteral("temp.報價明細報表"),
        .headerTable = QStringLiteral("main.報價資料"),
        .lineTable = QStringLiteral("main.報價明細"),
        .keyColumn = QStringLiteral("報價單號"),
        .columns = { QStringLiteral("項目"), QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單位"),
            QStringLiteral("單價"), QStringLiteral("小計") },
        .linesPerPage = LinesPerPage,
        .blank = QVariant(),
    };
    QVariantList params;
    const QString where = scopeCondition(request, params);
    core::fillPaddedLines(db, padded, where, params);
}

PrintQuery quotationPrintQuery(const QuotationPrintRequest& request)
{
    PrintQuery q;
    q.sql = QStringLiteral("SELECT * FROM temp.報價單") + scopeCondition(request, q.params)
        + QStringLiteral("ORDER BY 報價單號, 序");
    return q;
}

core::PrintOutcome PrintQuotation(platform::Db& db, const QuotationPrintRequest& request, qint16 preview)
{
    core::PrintPolicy policy;
    policy.kind = core::PrintKind::Document;
    core::PrintJob job;
    const PrintQuery q = quotationPrintQuery(request);
    job.checkSql = q.sql;
    job.checkParams = q.params;
    // The request and variant are captured by value, so the callbacks stay valid after
    // PrintQuotation returns.
    job.fillWorkTable = [request](platform::Db& d) { fillQuotationWorkTable(d, request); };
    job.arrayFeed = true;
    job.layout = [variant = request.variant]() { return makeQuotationLayout(variant); };
    job.title = QStringLiteral("報價單");
    return core::PrintRoutineOnDefaultPrinter(db, policy, job, preview);
}

} // namespace quotations
