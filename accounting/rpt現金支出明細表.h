#pragma once
// The lists of cash voucher lines by voucher number or by date (rpt現金支出明細表 and
// rpt現金收入明細表): one layout whose title and saved query come from the kind. A heading
// block on every page, one line per voucher line with the voucher's number and date on its
// first line only, and the count of lines with the exact total of their amounts.

#include "accounting/VoucherSpec.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/text/Money.h"

namespace accounting {

struct CashListStatement {
    QString sql;
    QVariantList params;
};

// The list's statement from ReportOption ("1" by number, otherwise by date), ReportFrom and
// ReportTo. "-8" lists ReportTo alone and sets ReportFrom to it; "-9" lists everything and
// sets the bounds to empty and "zzzzzzzzzzz"; otherwise an empty or all-"z" upper bound
// leaves the range open upwards.
CashListStatement cashVoucherListQuery(const VoucherSpec& spec);

class CashVoucherListLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    CashVoucherListLayout(platform::Db& db, const VoucherSpec& spec, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    const VoucherSpec& m_spec;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    QString m_lastVoucher;
    bool m_first = true;
    int m_count = 0;
    platform::Money m_total;
};

} // namespace accounting

class rpt現金支出明細表 final : public accounting::CashVoucherListLayout {
public:
    explicit rpt現金支出明細表(platform::Db& db, QString printDate)
        : CashVoucherListLayout(db, accounting::cashExpenseVoucherSpec(), std::move(printDate))
    {
    }
};

class rpt現金收入明細表 final : public accounting::CashVoucherListLayout {
public:
    explicit rpt現金收入明細表(platform::Db& db, QString printDate)
        : CashVoucherListLayout(db, accounting::cashReceiptVoucherSpec(), std::move(printDate))
    {
    }
};
