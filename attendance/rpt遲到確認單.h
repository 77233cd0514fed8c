#pragma once
// The daily late-arrival confirmation sheet: a section per pay date, a block per employee.

#include "attendance/AttendanceListLayout.h"

class rpt遲到確認單 final : public attendance::AttendanceListLayout {
public:
    // `printDate` is printed after "印表日期：".
    rpt遲到確認單(platform::Db& db, const QString& printDate);
};
