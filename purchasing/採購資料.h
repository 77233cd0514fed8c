#pragma once
// The purchase tables: one header per purchase order, its lines, and the vendor's account row
// per payment month that payment write-offs raise; the header as a keyed record in number
// order, and the routine that opens a vendor's month (the payables windows use it too).

#include "core/MasterStore.h"

namespace platform {
class Db;
class SchemaRegistry;
class TableDef;
} // namespace platform

namespace purchasing {

const platform::TableDef& purchaseTable(); // 採購資料
const platform::TableDef& purchaseLineTable(); // 採購明細
const platform::TableDef& vendorAccountTable(); // 廠商帳款

// Tables, indexes and the detail list's saved query 採購明細表.
void registerPurchaseSchema(platform::SchemaRegistry& registry);

core::MasterPolicy purchasePolicy();

// Adds the vendor's account row for the payment month (已付金額 0) unless it exists; an
// existing row is never changed. An empty month opens nothing. Runs inside the caller's
// transaction. Throws DbError.
void OpenVendorMonth(platform::Db& db, const QString& vendor, const QString& month);

} // namespace purchasing
