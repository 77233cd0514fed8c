#pragma once
// The receivables by billing month: the amounts of every matching customer summed per month.

#include "receivables/ReceivablesLayout.h"

class rpt應收帳齡分析_依年月 : public receivables::ReceivablesLayout {
public:
    rpt應收帳齡分析_依年月(platform::Db& db, QString printDate);
};
