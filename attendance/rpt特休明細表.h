#pragma once
// The annual-leave list: for one year, each serving employee's entitlement, days taken and
// days left (a 0 printed blank), with the count and the three sums at the end.

#include "platform/report/Report.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

class rpt特休明細表 final : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    rpt特休明細表(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    qint16 m_recordCounter = 0;
    platform::Money m_sums[3];
};
