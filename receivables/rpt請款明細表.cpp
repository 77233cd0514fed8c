#include "receivables/rpt請款明細表.h"

rpt請款明細表::rpt請款明細表(platform::Db& db, QString printDate)
    : receivables::StatementLayout(db, receivables::portraitDesign(), std::move(printDate))
{
}
