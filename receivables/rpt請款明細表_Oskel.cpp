#include "receivables/rpt請款明細表_Oskel.h"

rpt請款明細表_Oskel::rpt請款明細表_Oskel(platform::Db& db, QString printDate)
    : receivables::StatementLayout(db, receivables::firmDesign(), std::move(printDate))
{
}
