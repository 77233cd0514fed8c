#pragma once
// The purchase detail list as data: its statement over the saved query 採購明細表 (built from
// the print criteria and the sort choice), the description of its layout and of its criteria window.

#include "core/CriteriaWindow.h"
#include "sales/DeliveryListLayout.h"

namespace purchasing {

// `sopt排序`: 0 日期, 1 廠商.
enum class PurchaseListOrder { ByDate = 0, ByVendor = 1 };

// Orders dated ReportDateFrom to ReportDateTo whose vendor code or short name holds
// ReportFilter1 and whose purchaser code or name holds ReportFilter2.
sales::ListStatement purchaseListStatement(PurchaseListOrder order);

sales::ListSpec purchaseListSpec(PurchaseListOrder order);

core::CriteriaWindowSpec purchaseListWindowSpec();

} // namespace purchasing
