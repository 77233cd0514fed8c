#pragma once
// The monthly payment summary: per payment month its vendors with their orders' 合計, 稅額 and
// 總計, each month on its own pages numbered from 1, with the month's sums.

#include "receivables/rpt每月請款總表.h"

class rpt每月付款總表 : public receivables::MonthlySummaryLayout {
public:
    rpt每月付款總表(platform::Db& db, QString printDate);
};
