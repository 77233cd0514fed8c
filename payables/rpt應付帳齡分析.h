#pragma once
// Payables by vendor: one line per vendor and payment month, the vendor on its first line and
// its unpaid subtotal on its last, the totals at the end.

#include "receivables/ReceivablesLayout.h"

class rpt應付帳齡分析 : public receivables::ReceivablesLayout {
public:
    explicit rpt應付帳齡分析(QString printDate);
};
