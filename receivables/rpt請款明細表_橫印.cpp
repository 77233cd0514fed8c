#include "receivables/rpt請款明細表_橫印.h"

rpt請款明細表_橫印::rpt請款明細表_橫印(platform::Db& db, QString printDate)
    : receivables::StatementLayout(db, receivables::landscapeDesign(), std::move(printDate))
{
}
