#include "platform/db/Schema.h"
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
    // An order's lines: display, copy, rename and delete.
    registry.addIndex(QStringLiteral("訂單批價_訂單單號"), QStringLiteral("訂單批價"),
        { QStringLiteral("訂單單號"), QStringLiteral("序") });
    registry.addIndex(QStringLiteral("客戶帳款_客戶代號"), QStringLiteral("客戶帳款"),
        { QStringLiteral("客戶代號"), QStringLiteral("請款年月") });
    registry.addIndex(QStringLiteral("燙版資料_訂單單號"), QStringLiteral("燙版資料"), { QStringLiteral("訂單單號") });
    registry.addIndex(QStringLiteral("燙版資料_客戶代號"), QStringLiteral("燙版資料"), { QStringLiteral("客戶代號") });

    // Deliveries: their tables, indexes and the two views of the start-up repair.
    registerDeliverySchema(registry);

    // Delivery notes and lists: the half-sheet paper setting and the lists' saved queries.
    registry.addTable(marginTable());
    registerDeliveryListSchema(registry);
}

} // namespace sales
