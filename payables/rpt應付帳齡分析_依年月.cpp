/*
 * Builds the payables-by-month layout on the shared receivables layout, reading the database and
 * using payables wording.
 */
#include "payables/rpt應付帳齡分析_依年月.h"

#include "payables/PayablesAgeing.h"

rpt應付帳齡分析_依年月::rpt應付帳齡分析_依年月(platform::Db& db, QString printDate)
    : receivables::ReceivablesLayout(
          receivables::ReceivablesLayoutKind::ByMonth, &db, std::move(printDate), payables::payablesWords())
{
}
