#pragma once
// The vendor payables detail: per vendor a heading repeated on every page of the vendor (pages
// counted within the vendor, its code and full name), one line per order line with the order's
// number, date and payment month on its first line only and a rule after each order, and the
// vendor's total before tax, its tax at the vendor's rate and the total with tax; each vendor
// ends its page.

#include "platform/report/Report.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

class rpt廠商應付明細 : public platform::report::Report {
public:
    rpt廠商應付明細(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    QString m_printDate;
    QString m_vendor;
    QString m_order;
    qint16 m_page = 0;
    int m_lineOfOrder = 0;
    platform::Money m_sum;
};
