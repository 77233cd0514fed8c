#pragma once
// The employee roster, narrowed to serving employees, those who left, or all.

#include "masters/CodeRoster.h"
#include "masters/員工資料.h"

namespace masters {
RosterSpec employeeRosterSpec();
}

class rpt員工名冊資料表 : public masters::CodeRoster {
public:
    rpt員工名冊資料表(platform::Db& db, QString printDate, masters::Serving serving = masters::Serving::Serving);
};
