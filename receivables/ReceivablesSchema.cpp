#include "platform/db/Schema.h"
#include "receivables/ReceivablesRegistration.h"
#include "receivables/收款銷帳資料.h"

namespace receivables {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(collectionTable());
    registry.addTable(collectionLineTable());
    // The customer master's cascade and delete check, and a customer's lines when its accounts
    // are recomputed (through the write-offs naming it, then their lines by the key).
    registry.addIndex(QStringLiteral("收款銷帳資料_客戶代號"), QStringLiteral("收款銷帳資料"),
        { QStringLiteral("客戶代號") });
    // The bank master's cascade and delete check.
    registry.addIndex(QStringLiteral("收款銷帳資料_銀行代號"), QStringLiteral("收款銷帳資料"),
        { QStringLiteral("銀行代號") });
    // The searches and lists by receipt date (in number order) and the cheques by due date.
    registry.addIndex(QStringLiteral("收款銷帳資料_日期"), QStringLiteral("收款銷帳資料"),
        { QStringLiteral("日期"), QStringLiteral("銷帳單號") });
    registry.addIndex(QStringLiteral("收款銷帳資料_到期日"), QStringLiteral("收款銷帳資料"),
        { QStringLiteral("到期日") });
    // A customer's billing months: the open months of one customer and of one month.
    registry.addIndex(QStringLiteral("訂單資料_客戶代號_請款年月"), QStringLiteral("訂單資料"),
        { QStringLiteral("客戶代號"), QStringLiteral("請款年月") });

    // One row per customer and billing month with priced lines or an account row. 應收金額 is
    // what the month's statement bills: the exact sum of the priced lines' 小計 of the
    // customer's orders of that month plus its tax at the customer's rate, rounded to whole
    // units half away from zero; 已收金額 is the account's (0 without a row).
    registry.addView(QStringLiteral("訂單未銷明細"),
        QStringLiteral(
            "SELECT 月.客戶代號 AS 客戶代號, 月.請款年月 AS 請款年月, "
            "money_value(月.應收) AS 應收金額, money_value(月.已收) AS 已收金額, "
            "money_value(月.應收 - 月.已收) AS 未收金額 "
            "FROM (SELECT 合.客戶代號 AS 客戶代號, 合.請款年月 AS 請款年月, "
            "合.小計 + money_percent(合.小計, ifnull(客戶資料.發票稅率, 0), 0) AS 應收, 合.已收 AS 已收 "
            "FROM (SELECT 客戶代號, 請款年月, sum(小計) AS 小計, sum(已收) AS 已收 "
            "FROM (SELECT 訂單資料.客戶代號 AS 客戶代號, 訂單資料.請款年月 AS 請款年月, "
            "money_micros(訂單批價.小計) AS 小計, 0 AS 已收 "
            "FROM 訂單資料 INNER JOIN 訂單批價 ON 訂單批價.訂單單號 = 訂單資料.訂單單號 "
            "WHERE 訂單資料.請款年月 <> '' "
            "UNION ALL SELECT 客戶代號, 請款年月, 0, money_micros(已收金額) FROM 客戶帳款) "
            "GROUP BY 客戶代號, 請款年月) AS 合 "
            "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 合.客戶代號) AS 月"));

    // One row per collection with its customer's short name; a collection whose customer is
    // gone stays, without a name. The amounts are numbers, 0 when empty.
    registry.addView(QStringLiteral("收款銷帳明細表"),
        QStringLiteral("SELECT 收款銷帳資料.銷帳單號 AS 銷帳單號, 收款銷帳資料.日期 AS 日期, "
                       "收款銷帳資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
                       "收款銷帳資料.支票號碼 AS 支票號碼, ifnull(收款銷帳資料.支票金額, 0) AS 支票金額, "
                       "收款銷帳資料.到期日 AS 到期日, 收款銷帳資料.票面銀行 AS 票面銀行, "
                       "ifnull(收款銷帳資料.現金, 0) AS 現金, ifnull(收款銷帳資料.合計, 0) AS 合計, "
                       "ifnull(收款銷帳資料.收款未銷, 0) AS 收款未銷, 收款銷帳資料.備註 AS 備註 "
                       "FROM 收款銷帳資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 收款銷帳資料.客戶代號"));
}

} // namespace receivables
