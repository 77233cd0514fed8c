#pragma once
// The received-cheques list window: a receipt-date or a due-date range (only the chosen one is
// checked), the cheque bank and a customer, then 列印 or 預覽列印 of rpt應收票據明細.

#include "core/CriteriaWindow.h"

class frm應收票據明細 : public core::CriteriaWindow {
public:
    explicit frm應收票據明細(QWidget* parent = nullptr);
};
