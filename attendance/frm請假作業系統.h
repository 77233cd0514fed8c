#pragma once
// The leave window: leave per employee, day and category in days and hours; annual leave keeps the yearly balance.

#include "attendance/AttendanceWindow.h"

class frm請假作業系統 final : public attendance::AttendanceWindow {
public:
    explicit frm請假作業系統(QWidget* parent = nullptr);
};
