/*
 * Builds the payables-by-vendor layout on the shared receivables layout, using payables wording.
 */
#include "payables/rpt應付帳齡分析.h"

#include "payables/PayablesAgeing.h"

rpt應付帳齡分析::rpt應付帳齡分析(QString printDate)
    : receivables::ReceivablesLayout(
          receivables::ReceivablesLayoutKind::ByCustomer, nullptr, std::move(printDate), payables::payablesWords())
{
}
