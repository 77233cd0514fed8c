#pragma once
// The personal annual salary report: per employee, from a new page numbered from 1, a heading
// with the employee, a two-line block per pay record in pay-date order (a third line for a
// remark), and the employee's totals. Zero amounts print blank except base pay, the two totals
// and the net pay; unnamed custom items print blank.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt薪資狀況表_個人年報 final : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    rpt薪資狀況表_個人年報(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    QString m_printDate;
    qint16 PageCounter = 0;
    QString LastEmployeeCode;
};
