/*
 * Builds the delivery status list's layout and criteria window from the shared delivery-list
 * specs.
 */
#include "sales/frm送貨狀況表.h"

rpt送貨狀況表::rpt送貨狀況表(platform::Db& db, QString printDate)
    : sales::DeliveryListLayout(db, sales::deliveryStatusListSpec(), std::move(printDate))
{
}

frm送貨狀況表::frm送貨狀況表(QWidget* parent)
    : core::CriteriaWindow(sales::deliveryStatusWindowSpec(), parent)
{
}
