#pragma once
// The plate register's three lists (刀模明細表, 刀模歷史記錄, 作廢刀模明細): one line per plate
// under the rosters' heading, and the same rows written to an .xlsx workbook.

#include "masters/CodeRoster.h"
#include "sales/PlateStore.h"

#include <memory>

namespace platform {
class Db;
}

namespace sales {

masters::RosterSpec plateRosterSpec(const PlateListCriteria& criteria);

class rpt燙版儲位明細 : public masters::CodeRoster {
public:
    rpt燙版儲位明細(platform::Db& db, const PlateListCriteria& criteria, const QString& printDate);
};

// Writes the list's rows under its column headings into one sheet named after the list,
// dates under the list's mask. Throws DbError; returns the writer's error text, empty on success.
QString writePlateWorkbook(platform::Db& db, const PlateListCriteria& criteria, const QString& path);

} // namespace sales
