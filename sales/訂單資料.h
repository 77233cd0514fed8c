#pragma once
// The order side's tables: orders, their price lines, the customer accounts per billing
// month and the stamping plates in store; and where an order's number is named.

#include "core/MasterStore.h"

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace sales {

const platform::TableDef& orderTable(); // 訂單資料
const platform::TableDef& orderPriceTable(); // 訂單批價
const platform::TableDef& customerAccountTable(); // 客戶帳款
const platform::TableDef& plateTable(); // 燙版資料

// The order table as a keyed record: navigation by order date then number, the number
// carried into the lines, deliveries, invoices and plates, the delete refused while a
// delivery or a plate names the order.
core::MasterPolicy orderPolicy();

// A save that names an order (its pricing, a delivery line), inside its transaction: the order
// must still be stored. Throws platform::MissingRowError ("訂單「…」已被刪除, 無法儲存!").
void requireOrder(platform::Db& db, const QString& number);

} // namespace sales
