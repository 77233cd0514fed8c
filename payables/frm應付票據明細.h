#pragma once
// The notes-payable window: a payment-date or a due-date range (only the chosen one is checked), then 列印 or 預覽列印 of rpt應付票據明細.

#include "core/CriteriaWindow.h"

class frm應付票據明細 : public core::CriteriaWindow {
public:
    explicit frm應付票據明細(QWidget* parent = nullptr);
};
