/*
 * Lays out 付款銷帳明細表 from paymentListSpec on CollectionListLayout.
 */
#include "payables/rpt付款銷帳明細表.h"

#include "payables/PaymentLists.h"

rpt付款銷帳明細表::rpt付款銷帳明細表(platform::Db& db, QString printDate)
    : receivables::CollectionListLayout(db, payables::paymentListSpec(), std::move(printDate))
{
}
