#pragma once
// The insurance and tax totals list: a line of sums per employee.

#include "payroll/rpt勞健保稅金明細表.h"

class rpt勞健保稅金總表 final : public payroll::InsuranceTaxLayout {
public:
    rpt勞健保稅金總表(platform::Db& db, QString printDate);
};
