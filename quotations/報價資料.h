#pragma once
// The quotation tables: one header per quotation, its cost lines, and the single-row default
// remark new quotations start with; the header as a keyed record in number order.

#include "core/MasterStore.h"

namespace platform {
class SchemaRegistry;
class TableDef;
}

namespace quotations {

const platform::TableDef& quotationTable(); // 報價資料
const platform::TableDef& quotationLineTable(); // 報價明細
const platform::TableDef& defaultRemarkTable(); // 備註預設值

// Tables, indexes and the list's saved query 報價一覽明細.
void registerQuotationSchema(platform::SchemaRegistry& registry);

core::MasterPolicy quotationPolicy();

} // namespace quotations
