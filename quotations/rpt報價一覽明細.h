#pragma once
// The quotation list: one line per quotation of a date range, print job and customer text,
// won, open or all, with the count and the sum of the deal totals at the end. The criteria
// come from the print globals and the deal state the window chose.

#include "platform/report/Report.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

namespace quotations {

enum class DealState { Won = 0, Open = 1, All = 2 };

// The list's statement and bound values from the criteria globals and the deal state.
QString quotationListSql(DealState state, QVariantList& params);

} // namespace quotations

class rpt報價一覽明細 : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    rpt報價一覽明細(platform::Db& db, quotations::DealState state, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();

    platform::Db& m_db;
    quotations::DealState m_state;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    qint16 m_rowCounter = 0;
    platform::Money m_sum;
};
