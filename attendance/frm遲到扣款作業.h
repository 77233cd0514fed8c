#pragma once
// The late-arrival window: late arrivals per employee and day, in minutes.

#include "attendance/AttendanceWindow.h"

class frm遲到扣款作業 final : public attendance::AttendanceWindow {
public:
    explicit frm遲到扣款作業(QWidget* parent = nullptr);
};
