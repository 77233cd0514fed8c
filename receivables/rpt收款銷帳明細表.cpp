/*
 * Builds the collection write-off list from the shared collection list layout.
 */
#include "receivables/rpt收款銷帳明細表.h"

rpt收款銷帳明細表::rpt收款銷帳明細表(platform::Db& db, QString printDate)
    : receivables::CollectionListLayout(db, receivables::collectionListSpec(), std::move(printDate))
{
}
