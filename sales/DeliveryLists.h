#pragma once
// The delivery status, daily delivery and customer stock lists as data: their saved queries,
// their statements (built from the print criteria), the descriptions of their layouts and
// of their criteria windows.

#include "core/CriteriaWindow.h"
#include "sales/DeliveryListLayout.h"

namespace platform {
class SchemaRegistry;
}

namespace sales {

// The saved queries 送貨狀況表 and 送貨明細表.
void registerDeliveryListSchema(platform::SchemaRegistry& registry);

// The 完工 and 送清 choices of the customer stock list (index 0, 1 or 2 of their options).
struct StockChoices {
    int done = 0; // 已完工 / 未完工 / 全部
    int closed = 1; // 已送清 / 未送清 / 全部
};

// Each list's statement from the criteria globals; the rows check and the layout run it.
ListStatement deliveryStatusStatement();
ListStatement dailyDeliveryStatement();
ListStatement customerStockStatement(StockChoices choices);

ListSpec deliveryStatusListSpec();
ListSpec dailyDeliveryListSpec();
ListSpec customerStockListSpec(StockChoices choices);

// The criteria windows; `job` creates the layout (with the window's choices for the stock list).
core::CriteriaWindowSpec deliveryStatusWindowSpec();
core::CriteriaWindowSpec dailyDeliveryWindowSpec();
core::CriteriaWindowSpec customerStockWindowSpec();

} // namespace sales
