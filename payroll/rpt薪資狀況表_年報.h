#pragma once
// The annual salary report: the salary status grid with one block of sums per employee.

#include "payroll/rpt薪資狀況表.h"

class rpt薪資狀況表_年報 final : public payroll::SalaryStatusLayout {
public:
    rpt薪資狀況表_年報(platform::Db& db, QString printDate);
};
