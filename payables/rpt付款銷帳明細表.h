#pragma once
// The list 付款銷帳明細表: every payment of the date range with its cheque, cash, due date, paying bank and total, and the sum of the totals at the end.

#include "receivables/CollectionListLayout.h"

class rpt付款銷帳明細表 : public receivables::CollectionListLayout {
public:
    rpt付款銷帳明細表(platform::Db& db, QString printDate);
};
