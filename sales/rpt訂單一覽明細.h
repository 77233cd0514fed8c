#pragma once
// The order list: the orders of a period with their price lines under them, the order's
// date, number, customer, completion date and product on its first line only, and at the end
// the number of orders and the sum of the amounts. Criteria come from the print globals.

#include "platform/report/Report.h"
#include "platform/text/Money.h"

namespace platform {
class Db;
}

namespace sales {
// The list's statement and bound values from the criteria globals; the row check runs it too.
QString orderListSql(QVariantList& params);
} // namespace sales

class rpt訂單一覽明細 : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    rpt訂單一覽明細(platform::Db& db, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();

    platform::Db& m_db;
    QString m_printDate;
    QString ListOrderNumber;
    qint16 ListLineInOrder = 0;
    qint16 ListOrderCount = 0;
    qint16 ListPageCount = 0;
    platform::Money m_amountTotal; // whole units
};
