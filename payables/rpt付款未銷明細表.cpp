/*
 * Lays out 付款未銷明細表 from unappliedPaymentListSpec on CollectionListLayout.
 */
#include "payables/rpt付款未銷明細表.h"

#include "payables/PaymentLists.h"

rpt付款未銷明細表::rpt付款未銷明細表(platform::Db& db, QString printDate)
    : receivables::CollectionListLayout(db, payables::unappliedPaymentListSpec(), std::move(printDate))
{
}
