#pragma once
// Payments: a cheque and cash paid to a vendor, written off against its open payment months.
// The second WriteOffWindowSpec: vendors, their accounts, the owed-vendors picker, the paying
// bank (no bank on the cheque), the payment search and the two payment lists.

#include "core/WriteOffWindowBase.h"

class frm付款銷帳作業 final : public core::WriteOffWindowBase {
public:
    explicit frm付款銷帳作業(QWidget* parent = nullptr);
};
