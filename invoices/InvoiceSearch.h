#pragma once
// The invoice window's query panel as data: five criteria with a range of creation dates,
// the voided-only box, four sorts and ten result columns.

#include "core/QueryPanel.h"

#include <functional>

namespace invoices {

// `taxClassText` gives the chosen text of cbo查詢_課稅別 when the query runs.
core::QueryPanelSpec invoiceSearchSpec(std::function<QString()> taxClassText);
// scmd客戶查詢 beside criterion box 0, shown for 客戶名稱 only: the customer picker puts the
// chosen short name into the box.
void addCustomerSearchButton(core::QueryPanel& panel);

// The default creation-date range: the first of the month 60 days ago to the end of this month.
QString searchDateFrom();
QString searchDateTo();

} // namespace invoices
