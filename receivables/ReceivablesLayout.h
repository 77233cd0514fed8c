#pragma once
// The receivables by billing month: a heading on every page (company, title with the payment
// state, print date, page, column headings), then either one line per customer and month with
// the customer shown on its first line and its open subtotal on its last (by customer, over the
// rows the window checked, looking ahead through the engine), or one summed line per month (by
// month, over its own statement); totals at the end, received and allowance blank when 0.

#include "platform/report/ArrayReport.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

namespace receivables {

enum class ReceivablesLayoutKind { ByCustomer, ByMonth };

class ReceivablesLayout : public platform::report::ArrayReport {
public:
    // `db` is read only by the by-month layout, which runs its own statement.
    ReceivablesLayout(ReceivablesLayoutKind kind, platform::Db* db, QString printDate);

    void 取得欲列印陣列資料(const platform::report::ColumnTable& rows) override;
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    ReceivablesLayoutKind m_kind;
    platform::Db* m_db;
    QString m_printDate;
    qint16 m_page = 0;
    QString m_customer;
    int m_lineOfCustomer = 0;
    platform::Money m_subtotal;
    platform::Money m_billed, m_received, m_open, m_allowed;
};

} // namespace receivables
