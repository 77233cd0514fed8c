#pragma once
// The overtime detail list: a section per employee with the count, minutes and hours.

#include "attendance/AttendanceListLayout.h"

class rpt加班明細表 final : public attendance::AttendanceListLayout {
public:
    // `printDate` is printed after "印表日期：".
    rpt加班明細表(platform::Db& db, const QString& printDate);
};
