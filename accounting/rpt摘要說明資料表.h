#pragma once
// The list of summary phrases: the one in ReportTo ("-8"), all ("-9") or a code range.

#include "masters/CodeRoster.h"

namespace accounting {
masters::RosterSpec summaryPhraseRosterSpec();
}

class rpt摘要說明資料表 : public masters::CodeRoster {
public:
    rpt摘要說明資料表(platform::Db& db, QString printDate);
};
