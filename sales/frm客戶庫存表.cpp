/*
 * Builds the customer stock list's layout from the chosen stock options, and its criteria window
 * from a shared spec.
 */
#include "sales/frm客戶庫存表.h"

rpt客戶庫存表::rpt客戶庫存表(platform::Db& db, QString printDate, sales::StockChoices choices)
    : sales::DeliveryListLayout(db, sales::customerStockListSpec(choices), std::move(printDate))
{
}

frm客戶庫存表::frm客戶庫存表(QWidget* parent)
    : core::CriteriaWindow(sales::customerStockWindowSpec(), parent)
{
}
