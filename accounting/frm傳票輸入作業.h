#pragma once
// Transfer vouchers: every line a debit and a credit half; saved only when both sides balance.

#include "accounting/VoucherWindow.h"

class frm傳票輸入作業 final : public accounting::VoucherWindow {
public:
    explicit frm傳票輸入作業(QWidget* parent = nullptr)
        : VoucherWindow(accounting::transferVoucherSpec(), parent)
    {
    }
};
