#pragma once
// The leave sheet: one framed form per leave record (employee, leave date with its weekday,
// category, days and hours, remark, the supervisor's and the reviewer's signatures). On the
// dot-matrix printer it prints on half-letter paper and hands the printer its own half-sheet
// paper code back at the end of the run.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace attendance {
// A leave date (ROC yyyMMdd) as the sheet prints it: "100 年 1 月 1 日   ( 六 )"; the weekday
// stays empty for a text that is no date.
QString longLeaveDate(const QString& rocDate);
}

class rpt請假單_xp final : public platform::report::Report {
public:
    explicit rpt請假單_xp(platform::Db& db);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;
    void ActiveReport_ReportEnd() override;

private:
    void Detail_Format();

    platform::Db& m_db;
};
