/*
 * Prints purchase orders. fillPurchaseWorkTable copies the chosen orders' lines into the temporary
 * table 採購明細報表, padded by core::fillPaddedLines with eight lines per page. The temporary view 採購單
 * joins each work row with its order header, its vendor and the company, and purchasePrintQuery
 * selects from that view for the layout. The fill and the query both take their condition from
 * scopeCondition over 採購單號, so the query selects the same orders that were filled.
 * PrintPurchaseOrders hands these steps to core::PrintRoutine, together with the HideUnitPrice and
 * mod一般::DotMatrix globals.
 */
#include "purchasing/PurchasePrint.h"

#include "core/DocumentPrintRows.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "purchasing/rpt採購單_xp.h"

namespace purchasing {

// Set from request.hideUnitPrice by the setGlobals step of PrintPurchaseOrders.
bool HideUnitPrice = false;

namespace {
    constexpr int NumberWidth = 9; // 採購資料.採購單號
    constexpr int LinesPerPage = 8;

    // IF NOT EXISTS lets ensurePurchaseWorkTable run before every fill on the same connection. All
    // item columns are TEXT with NOCASE comparison; 序 is the only integer.
    const QString workTableSql
        = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 採購明細報表 ("
                         "物料代號 TEXT COLLATE NOCASE, 物料名稱 TEXT COLLATE NOCASE, 數量 TEXT COLLATE NOCASE, "
                         "單位 TEXT COLLATE NOCASE, 單價 TEXT COLLATE NOCASE, 小計 TEXT COLLATE NOCASE, 序 INTEGER, "
                         "採購單號 TEXT COLLATE NOCASE)");

    // The layout reads the first twenty-three columns by position. Every work row comes back,
    // also when its order's vendor or the company row is missing; no column is ever Null.
    const QString printViewSql = QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS 採購單 AS SELECT "
        "ifnull(公司.公司名稱, '') AS 公司名稱, ifnull(公司.公司地址, '') AS 公司地址, "
        "ifnull(公司.電話, '') AS 電話, ifnull(公司.傳真, '') AS 傳真, "
        "ifnull(採購資料.採購日期, '') AS 採購日期, 採購明細報表.採購單號 AS 採購單號, "
        "ifnull(採購資料.廠商代號, '') AS 廠商代號, ifnull(廠商資料.廠商全銜, '') AS 廠商全銜, "
        "ifnull(廠商資料.統一編號, '') AS 統一編號, ifnull(廠商資料.通訊地址, '') AS 通訊地址, "
        "ifnull(廠商資料.電話1, '') AS 電話1, ifnull(採購資料.業務員名稱, '') AS 業務員名稱, "
        "ifnull(採購資料.發票號碼, '') AS 發票號碼, ifnull(採購明細報表.物料代號, '') AS 物料代號, "
        "ifnull(採購明細報表.物料名稱, '') AS 物料名稱, ifnull(採購明細報表.數量, '') AS 數量, "
        "ifnull(採購明細報表.單位, '') AS 單位, ifnull(採購明細報表.單價, '') AS 單價, "
        "ifnull(採購明細報表.小計, '') AS 小計, ifnull(採購資料.合計, '') AS 合計, "
        "ifnull(採購資料.稅額, '') AS 稅額, ifnull(採購資料.總計, '') AS 總計, "
        "ifnull(採購資料.備註, '') AS 備註, 採購明細報表.序 AS 序 "
        "FROM 採購明細報表 LEFT JOIN main.採購資料 ON 採購資料.採購單號 = 採購明細報表.採購單號 "
        "LEFT JOIN main.廠商資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號 "
        "LEFT JOIN (SELECT 公司名稱, 公司地址, 電話, 傳真 FROM main.公司基本資料 LIMIT 1) AS 公司 ON 1 = 1");

    // Returns the condition on 採購單號 for the request's scope and appends its values to params. The
    // fill and the print query each call it with their own parameter list.
    QString scopeCondition(const PurchasePrintRequest& r, QVariantList& params)
    {
        return core::numberScopeCondition(
            QStringLiteral("採購單號"), r.scope, r.single, r.rangeFrom, r.rangeTo, params);
    }
} // namespace

core::PrintPanelSpec purchasePanelSpec()
{
    core::PrintPanelSpec s;
    s.scopeOptions = true;
    s.initialScope = core::PrintScope::Single;
    s.scopeLocksBoxes = true;
    // The lower and upper boxes differ only in their criterion and in the upper box being bound by
    // UpperBound::Key.
    const core::RangeBox lower { core::Criterion::ReportFrom, 9, core::UpperBound::None, NumberWidth, false, true };
    const core::RangeBox upper { core::Criterion::ReportTo, 9, core::UpperBound::Key, NumberWidth, false, true };
    s.boxes = { { QStringLiteral("採購單號:"), lower, true }, { QString(), upper, false } };
    s.lowerBoxTakesShownKey = true;
    s.reports = { QStringLiteral("採購單"), QStringLiteral("不列印單價") };
    s.printerChoice = true;
    return s;
}

void ensurePurchaseWorkTable(platform::Db& db)
{
    db.exec(workTableSql);
    db.exec(printViewSql);
}

void fillPurchaseWorkTable(platform::Db& db, const PurchasePrintRequest& request)
{
    // The table and view are created first, so the fill also works on a connection where they do
    // not exist yet.
    ensurePurchaseWorkTable(db);
    // The spec is built on the first call and then reused.
    static const core::PaddedLines padded {
        .workTable = QStringLiteral("temp.採購明細報表"),
        .headerTable = QStringLiteral("main.採購資料"),
        .lineTable = QStringLiteral("main.採購明細"),
        .keyColumn = QStringLiteral("採購單號"),
        .columns = { QStringLiteral("物料代號"), QStringLiteral("物料名稱"), QStringLiteral("數量"),
            QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計") },
        .linesPerPage = LinesPerPage,
        .blank = QString(),
    };
    QVariantList params;
    const QString where = scopeCondition(request, params);
    core::fillPaddedLines(db, padded, where, params);
}

PrintQuery purchasePrintQuery(const PurchasePrintRequest& request)
{
    PrintQuery q;
    // Reads the view, so it returns rows only after the work table has been filled for the same
    // request.
    q.sql = QStringLiteral("SELECT * FROM temp.採購單") + scopeCondition(request, q.params)
        + QStringLiteral("ORDER BY 採購單號, 序");
    return q;
}

core::PrintOutcome PrintPurchaseOrders(platform::Db& db, const PurchasePrintRequest& request, qint16 preview)
{
    core::PrintPolicy policy;
    policy.kind = core::PrintKind::Document;
    core::PrintJob job;
    const PrintQuery q = purchasePrintQuery(request);
    job.checkSql = q.sql;
    job.checkParams = q.params;
    // The request is captured by value, so the fill and the globals use this call's criteria.
    job.fillWorkTable = [request](platform::Db& d) { fillPurchaseWorkTable(d, request); };
    job.setGlobals = [request] {
        HideUnitPrice = request.hideUnitPrice;
        mod一般::DotMatrix = request.dotMatrix;
    };
    job.arrayFeed = true;
    job.layout = [] { return std::make_unique<rpt採購單_xp>(); };
    job.title = QStringLiteral("採購單");
    return core::PrintRoutine(db, policy, job, preview);
}

} // namespace purchasing
