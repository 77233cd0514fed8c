/*
 * Builds the unapplied-collections list from the shared collection list layout.
 */
#include "receivables/rpt收款未銷明細表.h"

rpt收款未銷明細表::rpt收款未銷明細表(platform::Db& db, QString printDate)
    : receivables::CollectionListLayout(db, receivables::unappliedListSpec(), std::move(printDate))
{
}
