#pragma once
// The list of accounts matching the print panel's four criteria (ReportDateFrom code,
// ReportDateTo name, ReportFilter1 class code or name, ReportFilter2 side), with the side
// marked 借 in the left half of its column or 貸 in the right half.

#include "masters/CodeRoster.h"

namespace accounting {
// The list's statement from the criteria globals. A missing value counts as empty text, so
// empty criteria list every account.
masters::RosterQuery accountListQuery();
masters::RosterSpec accountRosterSpec();
} // namespace accounting

class rpt會計科目資料表 : public masters::CodeRoster {
public:
    rpt會計科目資料表(platform::Db& db, QString printDate);

private:
    void Detail_Format();
};
