/*
 * Selects the by-customer receivables layout, which takes no database handle.
 */
#include "receivables/rpt應收帳齡分析.h"

rpt應收帳齡分析::rpt應收帳齡分析(QString printDate)
    : receivables::ReceivablesLayout(receivables::ReceivablesLayoutKind::ByCustomer, nullptr, std::move(printDate))
{
}
