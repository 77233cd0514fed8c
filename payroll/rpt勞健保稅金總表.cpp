/*
 * Constructs the totals list by passing false as the detail-list flag to the shared insurance and
 * tax layout.
 */
#include "payroll/rpt勞健保稅金總表.h"

rpt勞健保稅金總表::rpt勞健保稅金總表(platform::Db& db, QString printDate)
    : payroll::InsuranceTaxLayout(db, false, std::move(printDate))
{
}
