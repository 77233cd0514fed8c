#pragma once
// Payables by payment month: one summed line per month over the chosen vendors, its own statement.

#include "receivables/ReceivablesLayout.h"

class rpt應付帳齡分析_依年月 : public receivables::ReceivablesLayout {
public:
    rpt應付帳齡分析_依年月(platform::Db& db, QString printDate);
};
