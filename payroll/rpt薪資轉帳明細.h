#pragma once
// The bank-transfer list of one pay date: each employee's net pay beside the transfer account,
// the number of rows and the total at the end. Which accounts it lists (with one, without one,
// all) is handed over by the print routine.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt薪資轉帳明細 final : public platform::report::Report {
public:
    // `accounts`: 0 with an account, 1 without one, 2 all. `printDate` follows "印表日期：".
    rpt薪資轉帳明細(platform::Db& db, int accounts, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();

    platform::Db& m_db;
    int m_accounts;
    QString m_printDate;
    qint16 PageCounter = 0;
    qint16 RowCounter = 0;
};

namespace payroll {
// A pay date as the transfer list heads it: "100 年 4 月 5 日".
QString transferHeadingDate(const QString& rocDate);
} // namespace payroll
