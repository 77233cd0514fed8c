#pragma once
// The list 收款銷帳明細表: every collection of the date range with its cheque, cash, due date,
// cheque bank and total, and the sum of the totals at the end.

#include "receivables/CollectionListLayout.h"

class rpt收款銷帳明細表 : public receivables::CollectionListLayout {
public:
    rpt收款銷帳明細表(platform::Db& db, QString printDate);
};
