#pragma once
// The payslip: one detail band per pay record of the payslip criteria (ReportDateFrom,
// ReportFrom, ReportTo), additions on the left and deductions on the right with their counts,
// the two totals and the net pay. The custom items print under their current names and an
// unnamed one not at all. On the dot-matrix printer it prints on half-letter paper and hands
// the printer its own half-sheet paper code back at the end of the run.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt員工薪資表_xp final : public platform::report::Report {
public:
    explicit rpt員工薪資表_xp(platform::Db& db);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;
    void ActiveReport_ReportEnd() override;

private:
    void Detail_Format();

    platform::Db& m_db;
};
