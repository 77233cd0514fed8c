/*
 * Sets up the bank-transfer list window entirely from a CriteriaWindow spec: one pay-date box that
 * proposes day 05 of the current month, and a three-way account option. When the spec's job runs,
 * it stores the pay date in mod一般::ReportDateFrom, builds the transfer query from the chosen
 * option and returns a print job. That job's layout is given the same option and the print date
 * taken when the job was built.
 */
#include "payroll/frm薪資轉帳明細.h"

#include "core/mod一般.h"
#include "payroll/PayPrints.h"
#include "payroll/rpt薪資轉帳明細.h"
#include "platform/db/Database.h"

namespace {
core::CriteriaWindowSpec transferSpec()
{
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm薪資轉帳明細");
    s.caption = QStringLiteral("薪資轉帳明細");
    s.boxes = { { .name = QStringLiteral("txt發薪日期"), .caption = QStringLiteral("發薪日期:"), .maxLength = 7,
        .kind = core::CriteriaKind::DateFrom,
        .initial = [] { return mod一般::RocToday().left(5) + QStringLiteral("05"); } } };
    s.optionGroups = { { .name = QStringLiteral("sopt轉帳帳號"), .caption = QStringLiteral("轉帳帳號:"),
        .options = { QStringLiteral("有帳號"), QStringLiteral("無帳號"), QStringLiteral("全部") }, .chosen = 0 } };
    s.dateError = QStringLiteral("「發薪日期」日期輸入錯誤!");
    s.job = [](core::CriteriaWindow& w) {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt發薪日期"));
        // The layout lists what the row check counted: the option is handed over, not re-read.
        const int accounts = qMax(0, w.chosen(QStringLiteral("sopt轉帳帳號")));
        const payroll::PayStatement q = payroll::transferQuery(accounts);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // Read once when the job is built and captured by value, so every page of the layout shows
        // the same print date.
        const QString printDate = mod一般::RocTodayText();
        job.layout = [accounts, printDate] {
            return std::make_unique<rpt薪資轉帳明細>(platform::database(), accounts, printDate);
        };
        job.title = QStringLiteral("薪資轉帳明細表");
        return job;
    };
    return s;
}
} // namespace

frm薪資轉帳明細::frm薪資轉帳明細(QWidget* parent)
    : core::CriteriaWindow(transferSpec(), parent)
{
}
