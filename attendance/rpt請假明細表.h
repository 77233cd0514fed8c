#pragma once
// The leave detail list: a section per employee with the count and the days and hours.

#include "attendance/AttendanceListLayout.h"

class rpt請假明細表 final : public attendance::AttendanceListLayout {
public:
    // `printDate` is printed after "印表日期：".
    rpt請假明細表(platform::Db& db, const QString& printDate);
};
