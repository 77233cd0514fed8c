#include "platform/db/Schema.h"
#include "receivables/BillingViews.h"
#include "receivables/OpenMonths.h"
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
    // A customer's billing months: the open months of one customer and of one month, and the
    // orders of a month to sum their lines (the order number read from the index).
    registry.addIndex(QStringLiteral("訂單資料_客戶代號_請款年月_訂單單號"), QStringLiteral("訂單資料"),
        { QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("訂單單號") });

    // One row per customer and billing month with priced lines or an account row.
    registry.addView(QStringLiteral("訂單未銷明細"), openMonthsViewSql());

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

    registerBillingSchema(registry);
}

} // namespace receivables
