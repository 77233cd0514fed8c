/*
 * Declares the bank roster's spec and the CodeRoster subclass built from it.
 */
#pragma once
// The bank roster.

#include "masters/CodeRoster.h"

namespace masters {
RosterSpec bankRosterSpec();
}

class rpt銀行名冊資料表 : public masters::CodeRoster {
public:
    rpt銀行名冊資料表(platform::Db& db, QString printDate);
};
