/*
 * Builds the annual report from SalaryStatusLayout with a true flag.
 */
#include "payroll/rpt薪資狀況表_年報.h"

rpt薪資狀況表_年報::rpt薪資狀況表_年報(platform::Db& db, QString printDate)
    : payroll::SalaryStatusLayout(db, true, std::move(printDate))
{
}
