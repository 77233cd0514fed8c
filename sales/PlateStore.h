#pragma once
// The stamping-plate register's data: the plate table as a keyed record (code order alone,
// no other table names a plate), the order a plate is made for, the search panel, and the
// three plate lists with the statement both the row check and the layouts run.

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "masters/PartyRoster.h"

namespace platform {
class Db;
}

namespace sales {

core::MasterPolicy platePolicy();

// The order numbered exactly `number` whose customer exists, in the order picker's column
// order: 訂單單號, 訂單日期, 客戶代號, 客戶, 品名, 尺寸, 尺寸1, 尺寸2, 燙版儲位 (each trimmed, Null
// as empty); element 0 empty when there is none. Throws DbError.
mod一般::PickRow findPlateOrder(platform::Db& db, const QString& number);

// The search panel: five criteria over four label-and-box pairs (box 0 the text, boxes 2 and 3
// the date range; pair 1 unused) and seven sort orders.
core::QueryPanelSpec plateSearchSpec();

// The three lists of the print panel.
enum class PlateList { Register = 0, History = 1, Voided = 2 }; // 刀模明細表, 刀模歷史記錄, 作廢刀模明細

struct PlateListCriteria {
    PlateList list = PlateList::Register;
    bool byLocation = false; // 依儲位, else 依產品 (the register only)
    core::PrintScope scope = core::PrintScope::Single;
    QString shownCode; // 列印單筆
    QString orderFrom; // 列印範圍: the order-number range
    QString orderTo;
    QString location; // empty: every location
    QString customerName; // found anywhere in the code or the short name; empty: every customer
};

// The criteria as the print panel handed them over in the globals (ReportFilter1/2 the
// order-number range, ReportFrom the location, ReportTo the customer name).
PlateListCriteria plateListCriteriaFromGlobals(
    PlateList list, bool byLocation, core::PrintScope scope, const QString& shownCode);

// The list's rows: 燙版代號, 日期, 訂單單號, 客戶, 品名, 尺寸, 儲位, 作廢, 備註.
masters::RosterQuery plateListQuery(const PlateListCriteria& c);
QString plateListTitle(PlateList list);

} // namespace sales
