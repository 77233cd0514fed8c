#pragma once
// The customer master's table and the tables that name a customer.

#include "core/MasterStore.h"

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace masters {

const platform::TableDef& customerTable(); // 客戶資料
const platform::TableDef& customerBankTable(); // 客戶銀行資料
// The one declaration of where a customer's code is named; each subsystem's tables are
// listed here as the customer master must treat them.
core::MasterPolicy customerPolicy();

// A document's save, inside its transaction: the customer it names must still be stored.
// Throws platform::MissingRowError ("客戶「…」已被刪除, 無法儲存!").
void requireCustomer(platform::Db& db, const QString& code);

} // namespace masters
