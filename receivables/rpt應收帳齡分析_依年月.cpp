/*
 * Selects the by-month receivables layout and hands it the database handle.
 */
#include "receivables/rpt應收帳齡分析_依年月.h"

rpt應收帳齡分析_依年月::rpt應收帳齡分析_依年月(platform::Db& db, QString printDate)
    : receivables::ReceivablesLayout(receivables::ReceivablesLayoutKind::ByMonth, &db, std::move(printDate))
{
}
