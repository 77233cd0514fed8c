#pragma once
// The journal: every posting of the vouchers dated in the range, voucher by voucher; a
// voucher's date, number and kind on its first row only, a rule after each voucher, and the
// debit and credit totals.

#include "accounting/LedgerLayout.h"

class rpt普通日記帳 final : public accounting::LedgerLayout {
public:
    rpt普通日記帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate);

    void ActiveReport_ReportStart() override;

private:
    void Detail_Format();
    void GroupFooter1_Format();

    QString m_voucher; // number and kind of the voucher being printed
    bool m_first = true;
    platform::Money m_debit, m_credit;
};
