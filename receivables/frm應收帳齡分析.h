#pragma once
// The receivables window: billing months, a customer, the payment state and the by-customer or by-month layout; nothing chosen prints every line by month.

#include "core/CriteriaWindow.h"

class frm應收帳齡分析 : public core::CriteriaWindow {
public:
    explicit frm應收帳齡分析(QWidget* parent = nullptr);
};
