#pragma once
// The printed list of an invoice register (rpt廠商發票明細表, rpt客戶發票明細表): one line
// per invoice under a heading repeated at the top of every page with its own page counter,
// and once at the end the number of invoices with the sums of amount, tax and total. The two
// differ only in the party word, which names the table, the title and the party column.

#include "invoices/發票登錄資料.h"
#include "platform/report/Report.h"

#include <memory>

namespace platform {
class Db;
}

namespace invoices::registers {

class InvoiceListLayout : public platform::report::Report {
public:
    // `printDate` is the text shown after "印表日期：".
    InvoiceListLayout(platform::Db& db, Register reg, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    Register m_reg;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    qint64 m_rowCounter = 0;
    platform::Money m_sums[3];
};

class rpt廠商發票明細表 : public InvoiceListLayout {
public:
    rpt廠商發票明細表(platform::Db& db, QString printDate)
        : InvoiceListLayout(db, Register::vendor(), std::move(printDate))
    {
    }
};

class rpt客戶發票明細表 : public InvoiceListLayout {
public:
    rpt客戶發票明細表(platform::Db& db, QString printDate)
        : InvoiceListLayout(db, Register::customer(), std::move(printDate))
    {
    }
};

// The register's list layout.
std::unique_ptr<platform::report::Report> makeInvoiceList(platform::Db& db, const Register& reg, const QString& printDate);

} // namespace invoices::registers
