#pragma once
// The register of invoices issued to customers.

#include "invoices/RegisterWindow.h"

class frm客戶發票登錄 : public invoices::registers::RegisterWindow {
public:
    explicit frm客戶發票登錄(QWidget* parent = nullptr);
};
