#pragma once
// The income statement (rpt損益表, and rpt損益表1 in reduced spacing): a heading on every page
// and one detail band with the five class totals, gross profit, operating income and net
// income, each class followed by its section layout's account lines. No data source: the
// detail is filled once from IncomeStatementTotals over StatementMonthFrom..StatementMonthTo.

#include "accounting/rpt營業收入明細.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace accounting {

class IncomeStatementLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    IncomeStatementLayout(platform::Db& db, Spacing spacing, QString printDate);
    void ActiveReport_ReportStart() override;

private:
    void PageHeader_Format();
    void Detail_Format();

    platform::Db& m_db;
    Spacing m_spacing;
    QString m_printDate;
};

} // namespace accounting

class rpt損益表 final : public accounting::IncomeStatementLayout {
public:
    rpt損益表(platform::Db& db, QString printDate)
        : IncomeStatementLayout(db, accounting::Spacing::Normal, std::move(printDate))
    {
    }
};

class rpt損益表1 final : public accounting::IncomeStatementLayout {
public:
    rpt損益表1(platform::Db& db, QString printDate)
        : IncomeStatementLayout(db, accounting::Spacing::Compact, std::move(printDate))
    {
    }
};
