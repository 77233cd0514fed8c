#pragma once
// The vendor master's table and the tables that name a vendor.

#include "masters/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& vendorTable(); // 廠商資料
MasterPolicy vendorPolicy();

} // namespace masters
