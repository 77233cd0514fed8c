#pragma once
// The work-order ticket: one production order per page in large print for the shop floor,
// from the saved query 工作單, for the order in ReportTo ("-8"), all orders ("-9") or the
// order numbers from ReportFrom to ReportTo.

#include "core/PrintCriteria.h"
#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace sales {
// The ticket's statement and bound values for the criteria globals; the print routine's row
// check runs the same one.
QString workOrderSql(QVariantList& params);
} // namespace sales

class rpt工作單 : public platform::report::Report {
public:
    explicit rpt工作單(platform::Db& db);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void Detail_Format();
    platform::Db& m_db;
};
