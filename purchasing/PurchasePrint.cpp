#include "purchasing/PurchasePrint.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "purchasing/rpt採購單_xp.h"

namespace purchasing {

bool HideUnitPrice = false;

namespace {
    constexpr int NumberWidth = 9; // 採購資料.採購單號
    constexpr int LinesPerPage = 8;

    const QString workTableSql = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS 採購明細報表 ("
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

    // 列印單筆 the shown number as it stands; 列印範圍 the trimmed bounds compared as text, an
    // empty or open upper box without an upper end.
    QString scopeCondition(const PurchasePrintRequest& r, QVariantList& params)
    {
        switch (r.scope) {
        case core::PrintScope::Single:
            params << r.single.trimmed();
            return QStringLiteral(" WHERE 採購單號 = ? ");
        case core::PrintScope::Range:
            params << r.rangeFrom.trimmed();
            if (r.rangeTo.trimmed().isEmpty() || core::isOpenUpperKey(r.rangeTo))
                return QStringLiteral(" WHERE 採購單號 >= ? ");
            params << r.rangeTo.trimmed();
            return QStringLiteral(" WHERE 採購單號 BETWEEN ? AND ? ");
        case core::PrintScope::All:
            break;
        }
        return QStringLiteral(" ");
    }

    QVariant lineText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

core::PrintPanelSpec purchasePanelSpec()
{
    core::PrintPanelSpec s;
    s.scopeOptions = true;
    s.initialScope = core::PrintScope::Single;
    s.scopeLocksBoxes = true;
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
    ensurePurchaseWorkTable(db);
    db.exec(QStringLiteral("DELETE FROM temp.採購明細報表"));
    QVariantList params;
    const QString where = scopeCondition(request, params);
    QStringList numbers;
    QSqlQuery orders
        = db.exec(QStringLiteral("SELECT 採購單號 FROM main.採購資料") + where + QStringLiteral("ORDER BY 採購單號"), params);
    while (orders.next())
        numbers << orders.value(0).toString();

    const QString insert = QStringLiteral("INSERT INTO temp.採購明細報表 (物料代號, 物料名稱, 數量, 單位, 單價, 小計, 序, 採購單號) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QString& number : numbers) {
        QSqlQuery& q = db.prepared(QStringLiteral("SELECT 物料代號, 物料名稱, 數量, 單位, 單價, 小計 FROM main.採購明細 "
                                                  "WHERE 採購單號 = ? ORDER BY 序"),
            { number });
        std::vector<QVariantList> lines;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < 6; ++c)
                row << lineText(q.value(c));
            lines.push_back(row);
        }
        q.finish();
        int n = 0;
        for (QVariantList& row : lines) {
            row << ++n << number;
            db.prepared(insert, row).finish();
        }
        const int blanks = n == 0 ? LinesPerPage : (LinesPerPage - n % LinesPerPage) % LinesPerPage;
        for (int b = 0; b < blanks; ++b)
            db.prepared(insert, { QString(), QString(), QString(), QString(), QString(), QString(), ++n, number })
                .finish();
    }
}

PrintQuery purchasePrintQuery(const PurchasePrintRequest& request)
{
    PrintQuery q;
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
