#pragma once
// Collections: a customer's cheque and cash written off against its open billing months. The
// first WriteOffWindowSpec: customers, their accounts, the owing-customers picker, the
// receiving bank and the bank on the cheque, the collection search and the two collection lists.

#include "core/WriteOffWindowBase.h"

class frm收款銷帳作業 final : public core::WriteOffWindowBase {
public:
    explicit frm收款銷帳作業(QWidget* parent = nullptr);
};
