#pragma once
// The detail ledger: each account of the range on pages of its own, its opening balance on
// its first page, its postings of the period with a running balance on the account's side,
// and its debit and credit totals with the closing balance.

#include "accounting/LedgerLayout.h"

class rpt明細分類帳 final : public accounting::LedgerLayout {
public:
    // Reads 科目餘額表A: FillDetailLedgerWork has filled the opening balances first.
    rpt明細分類帳(platform::Db& db, const accounting::LedgerCriteria& criteria);

    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    int m_headerCounter = 0; // headings of the current account
    platform::Money m_balance, m_debit, m_credit;
};
