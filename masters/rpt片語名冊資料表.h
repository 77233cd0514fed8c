/*
 * Declares the phrase roster's spec and the CodeRoster subclass built from it.
 */
#pragma once
// The phrase roster.

#include "masters/CodeRoster.h"

namespace masters {
RosterSpec phraseRosterSpec();
}

class rpt片語名冊資料表 : public masters::CodeRoster {
public:
    rpt片語名冊資料表(platform::Db& db, QString printDate);
};
