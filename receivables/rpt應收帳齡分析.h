#pragma once
// The receivables by customer: one line per customer and billing month, the customer's open
// subtotal on its last line.

#include "receivables/ReceivablesLayout.h"

class rpt應收帳齡分析 : public receivables::ReceivablesLayout {
public:
    explicit rpt應收帳齡分析(QString printDate);
};
