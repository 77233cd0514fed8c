#pragma once
// The insurance and tax lists over a pay-date range: the detail list (a line per pay record
// with labour insurance, health insurance, income tax and their sum, counted in 件) and the
// totals list (a line of sums per employee, counted in 人). Records and employees with all
// three at zero are left out. One shape; the kind decides the columns.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace payroll {

class InsuranceTaxLayout : public platform::report::Report {
public:
    // `detailList`: the detail list, else the totals list. `printDate` follows "印表日期：".
    InsuranceTaxLayout(platform::Db& db, bool detailList, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    bool m_detail;
    QString m_printDate;
    qint16 PageCounter = 0;
    qint16 RowCounter = 0;
};

} // namespace payroll

class rpt勞健保稅金明細表 final : public payroll::InsuranceTaxLayout {
public:
    rpt勞健保稅金明細表(platform::Db& db, QString printDate);
};
