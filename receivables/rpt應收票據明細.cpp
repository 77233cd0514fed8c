/*
 * Builds the cheque list layout from the spec for the chosen cheque order.
 */
#include "receivables/rpt應收票據明細.h"

rpt應收票據明細::rpt應收票據明細(platform::Db& db, QString printDate, receivables::ChequeOrder order)
    : receivables::CollectionListLayout(db, receivables::chequeListSpec(order), std::move(printDate))
{
}
