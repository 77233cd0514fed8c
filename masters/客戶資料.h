#pragma once
// The customer master's table and the tables that name a customer.

#include "core/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& customerTable(); // 客戶資料
const platform::TableDef& customerBankTable(); // 客戶銀行資料
// The one declaration of where a customer's code is named; each subsystem's tables are
// listed here as the customer master must treat them.
core::MasterPolicy customerPolicy();

} // namespace masters
