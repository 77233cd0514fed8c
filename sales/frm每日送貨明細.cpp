/*
 * Builds the daily delivery list's layout and criteria window from shared specs; neither takes
 * options.
 */
#include "sales/frm每日送貨明細.h"

rpt每日送貨明細::rpt每日送貨明細(platform::Db& db, QString printDate)
    : sales::DeliveryListLayout(db, sales::dailyDeliveryListSpec(), std::move(printDate))
{
}

frm每日送貨明細::frm每日送貨明細(QWidget* parent)
    : core::CriteriaWindow(sales::dailyDeliveryWindowSpec(), parent)
{
}
