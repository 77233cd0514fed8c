#pragma once
// The late-arrival detail list: a section per employee with the count and minutes.

#include "attendance/AttendanceListLayout.h"

class rpt遲到明細表 final : public attendance::AttendanceListLayout {
public:
    // `printDate` is printed after "印表日期：".
    rpt遲到明細表(platform::Db& db, const QString& printDate);
};
