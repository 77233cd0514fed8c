#pragma once
// The split of an order of more than four priced lines into invoices of four lines at most,
// asked by the order window: lookups::DialogNumber is the order; a completed split sets
// mod一般::DialogOk and hands the last invoice's number back in lookups::DialogNumber2.

#include "platform/forms/FormWindow.h"

class frm多張發票號碼 : public platform::FormWindow {
public:
    explicit frm多張發票號碼(QWidget* parent = nullptr);

    void SplitOrderIntoInvoices(); // scmd確定
};
