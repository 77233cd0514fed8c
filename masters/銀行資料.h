#pragma once
// The firm's own bank accounts, and where the collection and payment write-offs name them.

#include "core/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& bankTable(); // 銀行資料
core::MasterPolicy bankPolicy();

} // namespace masters
