#pragma once
// The employee master, where deliveries and purchase orders name an employee, and the
// serving filter the query and the roster share.

#include "core/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& employeeTable(); // 員工資料
core::MasterPolicy employeePolicy();

// 在職 / 離職 / 全部, in option order.
enum class Serving { Serving = 0, Left = 1, All = 2 };
// The condition of the choice on 離職日期; empty for 全部.
QString servingCondition(Serving choice);

} // namespace masters
