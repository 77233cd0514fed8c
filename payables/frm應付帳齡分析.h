#pragma once
// The payables window: payment months, a vendor, the payment state and the by-vendor or by-month layout.

#include "core/CriteriaWindow.h"

class frm應付帳齡分析 : public core::CriteriaWindow {
public:
    explicit frm應付帳齡分析(QWidget* parent = nullptr);
};
