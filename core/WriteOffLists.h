#pragma once
// What the collections and the payments write-off windows search and list alike, named from
// their WriteOffSpec: the search panel's statements and the two lists' statements, criteria
// and print policy.

#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"
#include "core/WriteOffStore.h"

namespace core {

// The search: criterion 0 the number, 1 the party code, 2 its short name (each with the date
// range of boxes 2 and 3), 3 code or short name with the month containing box 2, 4 支票號碼;
// newest number first. Any other criterion lists every write-off in table order. A write-off
// whose party is gone is not listed.
QueryStatement writeOffSearch(
    const WriteOffSpec& spec, int criterion, const QString& text, const QString& from, const QString& to);

// The two lists read the list view from ReportDateFrom, ReportDateTo and ReportFrom (a part of
// the party's code or short name), by date and number; the second only what is left unapplied.
QueryStatement writeOffListStatement(const WriteOffSpec& spec, bool unappliedOnly);
// The criteria from the print panel's boxes; an empty end date becomes "9999999".
void setWriteOffListCriteria(const QString& dateFrom, const QString& dateTo, const QString& party);
// No rows: "資料庫中沒有符合條件的資料!"; errors under "錯誤印表" with the information icon.
PrintPolicy writeOffListPolicy();

} // namespace core
