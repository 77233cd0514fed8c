#pragma once
// The register of invoices received from vendors.

#include "invoices/RegisterWindow.h"

class frm廠商發票登錄 : public invoices::registers::RegisterWindow {
public:
    explicit frm廠商發票登錄(QWidget* parent = nullptr);
};
