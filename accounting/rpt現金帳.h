#pragma once
// The cash book: the postings on cash of the range seen from their other side, cash received
// under "借方金額", cash paid under "貸方金額", with the balance brought forward on the first
// page, a running balance and the totals of both columns.

#include "accounting/LedgerLayout.h"

class rpt現金帳 final : public accounting::LedgerLayout {
public:
    rpt現金帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate);

    // The balance brought forward, read when the print starts; a failure stops the print
    // under "查詢錯誤" (ReportError), so no book with a wrong balance is printed.
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    QString m_dateFrom;
    platform::Money m_opening, m_balance, m_received, m_paid;
};
