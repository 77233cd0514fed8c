#pragma once
// The product-name roster, its unit price formatted as an amount.

#include "masters/CodeRoster.h"

namespace masters {
RosterSpec productNameRosterSpec();
}

class rpt品名名冊資料表 : public masters::CodeRoster {
public:
    rpt品名名冊資料表(platform::Db& db, QString printDate);
};
