#include "receivables/BillingViews.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"
#include "receivables/OpenMonths.h"

namespace receivables {

namespace {
    // The exact sum of an amount column over a group, in millionths.
    QString summed(const QString& column) { return QStringLiteral("sum(%1)").arg(platform::stored::micros(column)); }
} // namespace

QString monthlyBillingViewSql()
{
    // The sums are named in a grouped subquery: the file holds each amount's reading once.
    using platform::stored::value;
    return QStringLiteral(
        "SELECT 請款年月, 客戶代號, 客戶簡稱, 電話1, 聯絡人, %1 AS 合計, %2 AS 稅額, %3 AS 總計 FROM ("
        "SELECT 訂單資料.請款年月 AS 請款年月, 訂單資料.客戶代號 AS 客戶代號, "
        "min(客戶資料.客戶簡稱) AS 客戶簡稱, min(客戶資料.電話1) AS 電話1, min(客戶資料.聯絡人) AS 聯絡人, "
        "%4 AS 合計微, %5 AS 稅額微, %6 AS 總計微 "
        "FROM 訂單資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
        "WHERE 訂單資料.請款年月 <> '' "
        "GROUP BY 訂單資料.客戶代號, 訂單資料.請款年月)")
        .arg(value(QStringLiteral("合計微")), value(QStringLiteral("稅額微")), value(QStringLiteral("總計微")),
            summed(QStringLiteral("訂單資料.合計")), summed(QStringLiteral("訂單資料.稅額")),
            summed(QStringLiteral("訂單資料.總計")));
}

QString billingDetailViewSql()
{
    // 數量, 車數, 模數 and 備註 are the price line's: the statement prints what was billed.
    return QStringLiteral(
        "SELECT 訂單資料.訂單單號 AS 訂單單號, 訂單批價.序 AS 序, 訂單資料.請款年月 AS 請款年月, "
        "訂單資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, 客戶資料.客戶全銜 AS 客戶全銜, "
        "客戶資料.通訊地址 AS 通訊地址, 客戶資料.電話1 AS 電話1, 客戶資料.傳真號碼 AS 傳真號碼, "
        "客戶資料.聯絡人 AS 聯絡人, 客戶資料.統一編號 AS 統一編號, 客戶資料.發票稅率 AS 發票稅率, "
        "客戶資料.收款方式 AS 收款方式, 訂單資料.訂單日期 AS 訂單日期, 訂單資料.完成日期 AS 完成日期, "
        "訂單資料.交貨日期 AS 交貨日期, 訂單資料.客戶單號 AS 客戶單號, 訂單資料.品名 AS 品名, "
        "訂單資料.請款備註 AS 請款備註, 訂單批價.內容 AS 內容, 訂單批價.單位 AS 單位, 訂單批價.單價 AS 單價, "
        "%1 AS 小計, 訂單批價.數量 AS 數量, 訂單批價.車數 AS 車數, "
        "訂單批價.模數 AS 模數, 訂單批價.備註 AS 備註 "
        "FROM 訂單批價 INNER JOIN 訂單資料 ON 訂單資料.訂單單號 = 訂單批價.訂單單號 "
        "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
        "WHERE 訂單資料.請款年月 <> ''")
        .arg(platform::stored::amount(QStringLiteral("訂單批價.小計")));
}

QString receivablesFromWholeHistorySql()
{
    const QString billed
        = billedOfMonthSql(QStringLiteral("合.小計"), QStringLiteral("客戶資料.發票稅率"), SqlFor::Program);
    return QStringLiteral("SELECT 合.請款年月 AS 請款年月, 合.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
                          "客戶資料.電話1 AS 電話1, money_value(%1) AS 應收金額, money_value(合.已收) AS 已收金額, "
                          "money_value(%1 - 合.已收) AS 未收金額, money_value(合.折讓) AS 折讓 "
                          "FROM (%2) AS 合 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 合.客戶代號")
        .arg(billed, wholeHistoryMonthSumsSql());
}

QString receivablesViewSql()
{
    // 已收金額 is the account's, allowances included, so 應收 − 已收 = 未收 on every line; 折讓
    // shows how much of it was allowed rather than paid. The rows are those of 訂單未銷明細, with
    // its figures: a print's months pick them before anything is summed. 應收 is named once (b).
    using platform::stored::value;
    const QString billed = billedOfMonthSql(QStringLiteral("帳月.小計"), QStringLiteral("客戶資料.發票稅率"));
    return QStringLiteral(
        "SELECT 請款年月, 客戶代號, 客戶簡稱, 電話1, %1 AS 應收金額, %2 AS 已收金額, %3 AS 未收金額, %4 AS 折讓 "
        "FROM (SELECT 帳月.請款年月 AS 請款年月, 帳月.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
        "客戶資料.電話1 AS 電話1, %5 AS b, 帳月.已收 AS 已收, ifnull(讓.折讓, 0) AS 折讓 "
        "FROM (%6) AS 帳月 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 帳月.客戶代號 "
        "LEFT JOIN (%7) AS 讓 ON 讓.客戶代號 IS 帳月.客戶代號 AND 讓.請款年月 IS 帳月.請款年月)")
        .arg(value(QStringLiteral("b")), value(QStringLiteral("已收")), value(QStringLiteral("b - 已收")),
            value(QStringLiteral("折讓")), billed, customerMonthsSql(), allowancesSql());
}

void registerBillingSchema(platform::SchemaRegistry& registry)
{
    registry.addView(QStringLiteral("每月請款"), monthlyBillingViewSql());
    registry.addView(QStringLiteral("請款明細"), billingDetailViewSql());
    registry.addView(QStringLiteral("應收帳齡分析"), receivablesViewSql());
    // The receivables of a range of billing months read their account rows by the month.
    registry.addIndex(QStringLiteral("客戶帳款_請款年月"), QStringLiteral("客戶帳款"),
        { QStringLiteral("請款年月"), QStringLiteral("客戶代號") });
    // The summary and the statements read the orders of a range of billing months.
    registry.addIndex(QStringLiteral("訂單資料_請款年月"), QStringLiteral("訂單資料"),
        { QStringLiteral("請款年月"), QStringLiteral("客戶代號") });
}

void createBulkMailTable(platform::Db& db)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 大宗郵件 (客戶代號 TEXT COLLATE NOCASE, 聯絡人 TEXT)"));
}

} // namespace receivables
