#pragma once
// What the workshop owes its vendors per payment month, and the saved queries the payables
// windows and lists read.
//
// A month is payable what its purchase orders total with tax (the sum of 總計, 0 without
// orders); paid is the month's 廠商帳款.已付金額 (0 without a row); unpaid their difference, so
// a month whose orders were deleted after payment shows its negative balance. The months of a
// vendor are those of its orders with a 付款年月 and those of its account rows.

#include <QString>

namespace platform {
class SchemaRegistry;
}

namespace payables {

// 採購未付明細 (廠商代號, 付款年月, 應付金額, 已付金額, 未付金額), built for one vendor at a time.
QString openMonthsViewSql();
// A condition on `vendor`, a qualified vendor code column of the statement it joins: the vendor
// has a month of 採購未付明細 whose 未付金額 is not 0. Read vendor by vendor, so a statement
// that filters its vendors first reads only theirs.
QString owedVendorCondition(const QString& vendor);

// The views, tables' indexes and both payment tables.
void registerPayablesSchema(platform::SchemaRegistry& registry);

} // namespace payables
