#pragma once
// Printing the customer and vendor rosters from the masters' print panels: the panel they
// show, the criteria their four range boxes give (code from, code to, short-name fragment,
// address fragment), and the print routine that checks for rows and runs the chosen layout.

#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"
#include "masters/PartyRoster.h"

#include <QStringList>
#include <memory>

namespace platform {
class Db;
}
namespace platform::report {
class Report;
}

namespace masters {

// The `sopt選擇報表` options of the rosters.
enum class RosterLayout { ShortLandscape = 0, ShortPortrait = 1, Detailed = 2 };

// The print panel of the customer or vendor master.
core::PrintPanelSpec rosterPanelSpec(const Party& party);

// ReportFrom, ReportTo (ten "z" when box 1 is empty), ReportFilter1 and ReportFilter2 from the
// four box texts, trimmed.
void setRosterCriteria(const QStringList& boxTexts);

// The layout of option `layout` (0 簡易報表1, 1 簡易報表2, anything else 詳細報表).
std::unique_ptr<platform::report::Report> makeRosterLayout(
    platform::Db& db, const Party& party, int layout, const QString& printDate);

// Sets the criteria from the boxes, shows "查無任何資料!" when no party matches, loads the
// company header and prints (`preview` 0) or previews (-1) the chosen layout, dated today.
core::PrintOutcome printPartyRoster(
    platform::Db& db, const Party& party, const QStringList& boxTexts, int layout, qint16 preview);

} // namespace masters
