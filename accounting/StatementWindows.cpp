/*
 * Describes the income-statement and balance-sheet criteria windows as CriteriaWindowSpec data.
 * Each spec's job lambda runs when the user prints. It copies the month boxes into
 * StatementMonthFrom and StatementMonthTo and builds the row-gate statement from them into the
 * print job. It then captures the chosen options and today's print date in a layout factory. The
 * factory picks a normal or reduced-spacing layout (for the balance sheet, also the report or
 * account form) on platform::database(). The job sets the globals before it returns, so they are
 * in place before any layout is created.
 */
#include "accounting/StatementWindows.h"

#include "accounting/StatementFigures.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt資產負債表.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"

namespace accounting {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // Both windows share these two five-character month boxes; the second box has no caption. With
    // emptyMonthPasses either box may stay empty, which the statements read as no limit on that
    // side.
    void monthBoxes(core::CriteriaWindowSpec& w)
    {
        w.boxes = {
            { QStringLiteral("txt年月_起"), s(u"年　　月:"), 5, core::CriteriaKind::MonthFrom },
            { QStringLiteral("txt年月_末"), QString(), 5, core::CriteriaKind::MonthTo },
        };
        w.monthError = QStringLiteral("「年月」輸入錯誤!");
        w.emptyMonthPasses = true;
    }
} // namespace

core::CriteriaWindowSpec incomeStatementWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm損益表");
    w.caption = QStringLiteral("損益表");
    monthBoxes(w);
    w.checks = {
        { QStringLiteral("chk選"), QStringLiteral("選項"), false, { QStringLiteral("chk間距"), QStringLiteral("chk折讓") } },
        { QStringLiteral("chk間距"), QStringLiteral("縮小間距"), false },
        { QStringLiteral("chk折讓"), QStringLiteral("退回及折讓要負數顯示"), true },
    };
    w.job = [](core::CriteriaWindow& window) {
        // The sign of returns and allowances travels as the global ReportOption, not in the job:
        // "1" when chk折讓 is ticked, "0" otherwise.
        mod一般::ReportOption = window.isChecked(QStringLiteral("chk折讓")) ? QStringLiteral("1") : QStringLiteral("0");
        // An empty last month stays empty: the statement then has no upper limit.
        StatementMonthFrom = window.text(QStringLiteral("txt年月_起"));
        StatementMonthTo = window.text(QStringLiteral("txt年月_末"));
        const SectionStatement check = incomeStatementCheck(StatementMonthFrom, StatementMonthTo);
        core::PrintJob job;
        job.checkSql = check.sql;
        job.checkParams = check.params;
        // The spacing choice and the print date are captured by value, so the factory needs
        // nothing from the window once the job is returned. The date is fixed when the job is
        // built.
        const bool reduced = window.isChecked(QStringLiteral("chk間距"));
        const QString printDate = mod一般::RocTodayText();
        job.layout = [reduced, printDate]() -> std::unique_ptr<platform::report::Report> {
            if (reduced)
                return std::make_unique<rpt損益表1>(platform::database(), printDate);
            return std::make_unique<rpt損益表>(platform::database(), printDate);
        };
        job.title = QStringLiteral("損益表");
        return job;
    };
    return w;
}

core::CriteriaWindowSpec balanceSheetWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm資產負債表");
    w.caption = QStringLiteral("資產負債表");
    monthBoxes(w);
    // The first month defaults to January of the current ROC year: the first three characters of
    // today's date plus "01". For example, a date beginning 113 gives 11301.
    w.boxes[0].initial = [] { return mod一般::RocToday().left(3) + QStringLiteral("01"); };
    w.optionGroups = {
        { QStringLiteral("sopt報表格式"), QStringLiteral("報表格式:"), { QStringLiteral("報告式"), QStringLiteral("帳戶式") }, 0 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"), { QStringLiteral("資產負債表"), QStringLiteral("單月") }, 0 },
    };
    w.checks = {
        { QStringLiteral("chk選"), QStringLiteral("選項"), false, { QStringLiteral("chk間距") } },
        { QStringLiteral("chk間距"), QStringLiteral("縮小間距"), false },
    };
    w.job = [](core::CriteriaWindow& window) {
        StatementMonthFrom = window.text(QStringLiteral("txt年月_起"));
        const QString to = window.text(QStringLiteral("txt年月_末"));
        // Unlike the income statement, an empty last month becomes "99999". The balance sheet
        // therefore always has an upper month to split the profit on.
        StatementMonthTo = to.isEmpty() ? QStringLiteral("99999") : to;
        const SectionStatement check = balanceSheetCheck(StatementMonthFrom, StatementMonthTo);
        core::PrintJob job;
        job.checkSql = check.sql;
        job.checkParams = check.params;
        // Index 1 of sopt報表格式 is 帳戶式, the account form; index 0 is 報告式, the report form.
        const bool account = window.chosen(QStringLiteral("sopt報表格式")) == 1;
        const bool reduced = window.isChecked(QStringLiteral("chk間距"));
        const QString printDate = mod一般::RocTodayText();
        job.layout = [account, reduced, printDate]() -> std::unique_ptr<platform::report::Report> {
            platform::Db& db = platform::database();
            if (account)
                return reduced ? std::unique_ptr<platform::report::Report>(std::make_unique<rpt資產負債表_帳戶式1>(db, printDate))
                               : std::make_unique<rpt資產負債表_帳戶式>(db, printDate);
            return reduced ? std::unique_ptr<platform::report::Report>(std::make_unique<rpt資產負債表_報告式1>(db, printDate))
                           : std::make_unique<rpt資產負債表_報告式>(db, printDate);
        };
        job.title = QStringLiteral("資產負債表");
        return job;
    };
    return w;
}

} // namespace accounting
