#pragma once
// The vendor master's table and the tables that name a vendor.

#include "core/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& vendorTable(); // 廠商資料
core::MasterPolicy vendorPolicy();

} // namespace masters
