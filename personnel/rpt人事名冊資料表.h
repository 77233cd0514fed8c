#pragma once
// The staff roster of the personnel records, narrowed to serving staff, leavers, or all.

#include "masters/CodeRoster.h"
#include "masters/員工資料.h"

namespace personnel {
masters::RosterSpec personnelRosterSpec();
}

class rpt人事名冊資料表 : public masters::CodeRoster {
public:
    rpt人事名冊資料表(platform::Db& db, QString printDate, masters::Serving serving = masters::Serving::Serving);
};
