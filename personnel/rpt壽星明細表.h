#pragma once
// The birthday list: serving staff born between two month-days (ReportDateFrom and
// ReportDateTo, "MMdd"), in order of month and day, then birth date, then code; the number of
// people at the end.

#include "masters/CodeRoster.h"

namespace personnel {
masters::RosterSpec birthdayListSpec();
// The list's statement for the month-day range in ReportDateFrom / ReportDateTo; an empty
// upper bound has no upper end.
masters::RosterQuery birthdayQuery();
} // namespace personnel

class rpt壽星明細表 : public masters::CodeRoster {
public:
    rpt壽星明細表(platform::Db& db, QString printDate);
};
