#pragma once
// The salary status reports over a pay-date range, landscape: the monthly report (a two-line
// block per pay record, additions above and deductions below, titled by the salary month) and
// the annual report (the same grid with one block of sums per employee, titled 年報, with the
// pay-date range printed). One total line closes the report. Unnamed custom items keep their
// columns but print blank.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace payroll {

class SalaryStatusLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    SalaryStatusLayout(platform::Db& db, bool annual, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    bool m_annual;
    QString m_printDate;
    qint16 PageCounter = 0;
};

} // namespace payroll

class rpt薪資狀況表 final : public payroll::SalaryStatusLayout {
public:
    rpt薪資狀況表(platform::Db& db, QString printDate);
};
