#pragma once
// The monthly billing summary: per billing month a heading repeated on every page of the month
// (page numbers counted within the month), one line per customer with its amounts, and the
// month's sums; each month ends its page. No grand total.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt每月請款總表 : public platform::report::Report {
public:
    rpt每月請款總表(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();

    platform::Db& m_db;
    QString m_printDate;
    QString m_month;
    qint16 m_page = 0;
};
