#pragma once
// The delivery tables: one header per delivery note and its lines, each line naming one order
// and the quantity delivered on it; the two views that list orders whose closed flag or shipped
// quantity disagrees with their stored delivery lines; and the header as a keyed record.

#include "core/MasterStore.h"

namespace platform {
class SchemaRegistry;
class TableDef;
}

namespace sales {

const platform::TableDef& deliveryTable(); // 送貨資料
const platform::TableDef& deliveryLineTable(); // 送貨明細

// Tables, indexes and the two mismatch views.
void registerDeliverySchema(platform::SchemaRegistry& registry);

// The header as a record: navigation by delivery date then number, the newest delivery last.
core::MasterPolicy deliveryPolicy();

} // namespace sales
