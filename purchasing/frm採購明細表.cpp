/*
 * Purchase detail list: its layout reuses the delivery list layout, driven by a purchase spec.
 */
#include "purchasing/frm採購明細表.h"

rpt採購明細表::rpt採購明細表(platform::Db& db, QString printDate, purchasing::PurchaseListOrder order)
    : sales::DeliveryListLayout(db, purchasing::purchaseListSpec(order), std::move(printDate))
{
}

frm採購明細表::frm採購明細表(QWidget* parent)
    : core::CriteriaWindow(purchasing::purchaseListWindowSpec(), parent)
{
}
