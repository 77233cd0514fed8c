#pragma once
// The general ledger: one line per account of the range with its opening balance, the
// period's debits and credits and its closing balance, each on the account's side, and the
// totals line, whose opening and closing figures are debit-minus-credit nets.

#include "accounting/LedgerLayout.h"

class rpt總分類帳 final : public accounting::LedgerLayout {
public:
    // Reads 總分類帳: FillLedgerWork has filled its work table first.
    rpt總分類帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate);

    void ActiveReport_ReportStart() override;

private:
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Money m_opening, m_debit, m_credit; // the opening total is debit minus credit
};
