#pragma once
// The billing-detail statement window: billing months, a customer, the line order, the earlier months' balance and blank zeros, and the portrait or landscape statement.

#include "core/CriteriaWindow.h"

class frm請款明細表 : public core::CriteriaWindow {
public:
    explicit frm請款明細表(QWidget* parent = nullptr);
};
