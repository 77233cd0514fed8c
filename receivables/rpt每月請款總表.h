#pragma once
// The monthly summary of a party's months (billing for customers, payment for vendors): per
// month a heading repeated on every page of the month (page numbers counted within the month),
// one line per party with its amounts, and the month's sums; each month ends its page. No
// grand total.

#include "platform/report/Report.h"
#include "receivables/BillingPrints.h"

#include <functional>

namespace platform {
class Db;
}

namespace receivables {

// What differs between the two summaries: the party word (客戶, 廠商), the month column
// (請款年月, 付款年月), the title and the statement built from the print criteria.
struct MonthlySummaryWords {
    QString party;
    QString monthColumn;
    QString title;
    std::function<BillingStatement()> statement;
};

class MonthlySummaryLayout : public platform::report::Report {
public:
    MonthlySummaryLayout(platform::Db& db, MonthlySummaryWords words, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();

    platform::Db& m_db;
    MonthlySummaryWords m_words;
    QString m_printDate;
    QString m_month;
    qint16 m_page = 0;
};

} // namespace receivables

class rpt每月請款總表 : public receivables::MonthlySummaryLayout {
public:
    rpt每月請款總表(platform::Db& db, QString printDate);
};
