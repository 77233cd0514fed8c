#pragma once
// The balance sheet in report form (portrait: assets, liabilities, equity one under the other,
// each with its total, then liabilities and equity together) and account form (landscape:
// assets left, the liabilities-and-equity block right, one line of totals under both), each in
// normal and reduced spacing. No data source: the detail is filled once, after the profit of
// the months has been computed into the equity figures that the sections read.

#include "accounting/rpt資產明細.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace accounting {

class BalanceSheetLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    BalanceSheetLayout(platform::Db& db, BalanceForm form, Spacing spacing, QString printDate);
    void ActiveReport_ReportStart() override;

private:
    void PageHeader_Format();
    void Detail_Format();

    platform::Db& m_db;
    BalanceForm m_form;
    Spacing m_spacing;
    QString m_printDate;
};

} // namespace accounting

#define VANTREL_BALANCE_SHEET(unit, form, spacing)                                                                   \
    class unit final : public accounting::BalanceSheetLayout {                                                       \
    public:                                                                                                          \
        unit(platform::Db& db, QString printDate)                                                                    \
            : BalanceSheetLayout(db, accounting::BalanceForm::form, accounting::Spacing::spacing, std::move(printDate)) \
        {                                                                                                            \
        }                                                                                                            \
    };
VANTREL_BALANCE_SHEET(rpt資產負債表_報告式, Report, Normal)
VANTREL_BALANCE_SHEET(rpt資產負債表_報告式1, Report, Compact)
VANTREL_BALANCE_SHEET(rpt資產負債表_帳戶式, Account, Normal)
VANTREL_BALANCE_SHEET(rpt資產負債表_帳戶式1, Account, Compact)
#undef VANTREL_BALANCE_SHEET
