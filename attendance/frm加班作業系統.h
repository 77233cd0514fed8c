#pragma once
// The overtime window: overtime per employee, day and rate, in minutes from start and end times.

#include "attendance/AttendanceWindow.h"

class frm加班作業系統 final : public attendance::AttendanceWindow {
public:
    explicit frm加班作業系統(QWidget* parent = nullptr);
};
