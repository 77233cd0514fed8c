#pragma once
// Cash vouchers: one-sided lines whose other side is the cash account 1101, never typed.
// frm現金支出傳票 debits its lines against cash, frm現金收入傳票 credits them.

#include "accounting/VoucherWindow.h"

class frm現金支出傳票 final : public accounting::VoucherWindow {
public:
    explicit frm現金支出傳票(QWidget* parent = nullptr)
        : VoucherWindow(accounting::cashExpenseVoucherSpec(), parent)
    {
    }
};

class frm現金收入傳票 final : public accounting::VoucherWindow {
public:
    explicit frm現金收入傳票(QWidget* parent = nullptr)
        : VoucherWindow(accounting::cashReceiptVoucherSpec(), parent)
    {
    }
};
