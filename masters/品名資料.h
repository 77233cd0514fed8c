#pragma once
// The product names uniform invoices print, each with a default unit price.

#include "core/MasterStore.h"

namespace platform {
class TableDef;
}

namespace masters {

const platform::TableDef& productNameTable(); // 品名資料
core::MasterPolicy productNamePolicy();

} // namespace masters
