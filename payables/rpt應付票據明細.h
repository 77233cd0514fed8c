#pragma once
// The notes payable: the cheques paid, by bank, due date and vendor; a heading on every page
// (company, title, the chosen range, page, print date, column headings), the bank's name and
// account on its first cheque and its subtotal on its last (looking ahead in the rows the window
// read), a rule after each bank and the total of the cheques at the end.

#include "platform/report/ArrayReport.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

class rpt應付票據明細 : public platform::report::ArrayReport {
public:
    rpt應付票據明細(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    QString m_printDate;
    qint16 m_page = 0;
    QString m_bank;
    int m_lineOfBank = 0;
    platform::Money m_subtotal, m_total;
};
