#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"
#include "sales/DeliveryLists.h"
#include "sales/SalesRegistration.h"
#include "sales/訂單資料.h"
#include "sales/送貨資料.h"
#include "sales/邊界設定.h"

namespace sales {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(orderTable());
    registry.addTable(orderPriceTable());
    registry.addTable(customerAccountTable());
    registry.addTable(plateTable());
    // Navigation and the newest order; the customer master's cascade and delete check.
    registry.addIndex(QStringLiteral("訂單資料_訂單日期"), QStringLiteral("訂單資料"),
        { QStringLiteral("訂單日期"), QStringLiteral("訂單單號") });
    registry.addIndex(QStringLiteral("訂單資料_客戶代號"), QStringLiteral("訂單資料"), { QStringLiteral("客戶代號") });
    // An order's lines: display, copy, rename and delete; with 小計, a month's sum is read from
    // the index alone.
    registry.addIndex(QStringLiteral("訂單批價_訂單單號_序_小計"), QStringLiteral("訂單批價"),
        { QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("小計") });
    // A customer's account rows; with 已收金額, a month's receipts are read from the index alone.
    registry.addIndex(QStringLiteral("客戶帳款_客戶代號_請款年月_已收金額"), QStringLiteral("客戶帳款"),
        { QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額") });
    registry.addIndex(QStringLiteral("燙版資料_訂單單號"), QStringLiteral("燙版資料"), { QStringLiteral("訂單單號") });
    registry.addIndex(QStringLiteral("燙版資料_客戶代號"), QStringLiteral("燙版資料"), { QStringLiteral("客戶代號") });

    // Deliveries: their tables, indexes and the two views of the start-up repair.
    registerDeliverySchema(registry);
    // The plate register's proposed code, search and lists.
    registry.addIndex(QStringLiteral("燙版資料_日期"), QStringLiteral("燙版資料"), { QStringLiteral("日期") });

    // One row per order with its customer: the work-order ticket and the customer stock list.
    // An order whose customer row is missing still prints, without the customer's name.
    registry.addView(QStringLiteral("工作單"),
        QStringLiteral("SELECT 訂單資料.訂單單號, 訂單資料.訂單日期, 訂單資料.客戶代號, 客戶資料.客戶簡稱, "
                       "客戶資料.聯絡人, 訂單資料.品名, 訂單資料.小品名, 訂單資料.尺寸1, 訂單資料.尺寸2, "
                       "訂單資料.數量, 訂單資料.模數, 訂單資料.車數, 訂單資料.燙金種類, 訂單資料.燙金材料, "
                       "訂單資料.上光種類, 訂單資料.客戶單號, 訂單資料.交貨日期, 訂單資料.來片, 訂單資料.來版, "
                       "訂單資料.來紙, 訂單資料.機台, 訂單資料.備註, 訂單資料.已出數量, 訂單資料.完成日期, "
                       "訂單資料.送清, %1 - %2 AS 未出數量 "
                       "FROM 訂單資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號")
            .arg(platform::stored::number(QStringLiteral("訂單資料.數量")),
                platform::stored::number(QStringLiteral("訂單資料.已出數量"))));
    // One row per price line of each order (one row with empty line columns for an order not
    // priced): the order list. The order's billing month and total are 請款年月 and 合計.
    registry.addView(QStringLiteral("訂單一覽明細"),
        QStringLiteral(
            "SELECT 訂單資料.訂單單號, 訂單批價.序, 訂單資料.訂單日期, 訂單資料.客戶代號, 客戶資料.客戶簡稱, "
            "訂單資料.品名, 訂單資料.完成日期, 訂單資料.送清, 訂單資料.請款年月, 訂單資料.合計, "
            "訂單批價.內容, 訂單批價.模數, 訂單批價.車數, 訂單批價.數量, 訂單批價.單價, 訂單批價.小計, "
            "訂單批價.備註, 訂單資料.尺寸1, 訂單資料.尺寸2 "
            "FROM (訂單資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號) "
            "LEFT JOIN 訂單批價 ON 訂單批價.訂單單號 = 訂單資料.訂單單號"));

    // Delivery notes and lists: the half-sheet paper setting and the lists' saved queries.
    registry.addTable(marginTable());
    registerDeliveryListSchema(registry);
}

} // namespace sales
