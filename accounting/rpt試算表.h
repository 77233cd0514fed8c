#pragma once
// The trial balance: each account of the range with a figure, its opening, period and
// closing debits and credits, and the six column totals.

#include "accounting/LedgerLayout.h"

#include <array>

class rpt試算表 final : public accounting::LedgerLayout {
public:
    // Reads 試算表: FillTrialBalanceWork has filled its work table first.
    rpt試算表(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate);

    void ActiveReport_ReportStart() override;

private:
    void Detail_Format();
    void GroupFooter1_Format();

    std::array<platform::Money, 6> m_totals;
};
