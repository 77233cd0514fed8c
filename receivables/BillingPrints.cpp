/*
 * Builds the query statements and criteria windows of three billing prints from the shared report
 * settings in mod一般. Each window's job first copies the window's choices into those globals
 * (setPartyMonthCriteria, ReportChoice1 to 3, ReportOption) and only then builds the statement,
 * because the statement functions read the globals when they are called. The job hands back its
 * layout as a factory that runs later, so the statement design is chosen from CompanyName at that
 * point. The receivables statement picks between the registered view and a whole-history subquery
 * by the number of months asked.
 */
#include "receivables/BillingPrints.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "receivables/BillingViews.h"
#include "receivables/rpt應收帳齡分析.h"
#include "receivables/rpt應收帳齡分析_依年月.h"
#include "receivables/rpt每月請款總表.h"
#include "receivables/rpt請款明細表.h"
#include "receivables/rpt請款明細表_Oskel.h"
#include "receivables/rpt請款明細表_橫印.h"

namespace receivables {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }
    QString printDate() { return mod一般::RocTodayText(); }

    // A billing month (YYYMM) as a count of months; -1 for a text that is none.
    int monthCount(const QString& month)
    {
        // Trimmed first, so padded box text still counts; it must then be exactly five digits and
        // not negative. Example: "11312" gives 113 × 12 + 12 = 1368 and "11401" gives 1369, so
        // months one apart differ by one across a year end.
        const QString t = month.trimmed();
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || t.size() != 5 || n < 0)
            return -1;
        return n / 100 * 12 + n % 100;
    }
    // At 2,000 customers the view's reading costs some 40 ms a month and the grouped pass some
    // 2.4 s over 100 months: three years stay well on the view's side.
    constexpr int monthsReadOneByOne = 36;
} // namespace

const core::PartyMonthNames& billingNames()
{
    // Built once, on the first call, and returned by reference: every statement and window here
    // shares these names.
    static const core::PartyMonthNames names {
        .monthColumn = QStringLiteral("請款年月"),
        .codeColumn = QStringLiteral("客戶代號"),
        .shortNameColumn = QStringLiteral("客戶簡稱"),
        .monthCaption = s(u"請款年月:"),
        .partyCaption = s(u"客戶名稱:"),
        .partyBox = QStringLiteral("txt客戶代號"),
        .pickerButton = QStringLiteral("scmd客戶代號"),
        .pickerCaption = QStringLiteral("客戶視窗"),
        .pickerWindow = QStringLiteral("frm客戶輔助視窗"),
        .monthError = {},
    };
    return names;
}

BillingStatement monthlySummaryStatement()
{
    return core::partyMonthStatement(billingNames(), QStringLiteral("每月請款"), QStringLiteral("請款年月, 客戶代號"));
}

BillingStatement billingDetailStatement()
{
    QString order;
    // ReportChoice1 is set by the detail window's job just before it calls this; any value other
    // than 1 or 2 sorts by the customer's order number.
    switch (mod一般::ReportChoice1) {
    case 1:
        order = QStringLiteral("客戶代號, 請款年月, 訂單日期, 訂單單號, 序");
        break;
    case 2:
        order = QStringLiteral("客戶代號, 請款年月, 完成日期, 訂單日期, 訂單單號, 序");
        break;
    default:
        order = QStringLiteral("客戶代號, 請款年月, 客戶單號, 訂單日期, 訂單單號, 序");
        break;
    }
    return core::partyMonthStatement(billingNames(), QStringLiteral("請款明細"), order);
}

BillingStatement receivablesStatement(bool byCustomer)
{
    // The view reads the months asked one by one along indexes: a year costs a year. Beyond a
    // few years (or from an open end) one grouped pass over the whole history costs less.
    const int from = monthCount(mod一般::ReportDateFrom);
    const int to = monthCount(mod一般::ReportDateTo);
    // Only a valid range of fewer than 36 months reads the view. Example: 11201 to 11412 is 1380 −
    // 1345 = 35, so the view; 11201 to 11501 is 48, so the grouped pass. An empty or malformed
    // end, or an end before the start, also takes the grouped pass.
    const bool fewMonths = from >= 0 && to >= from && to - from < monthsReadOneByOne;
    // The subquery takes the view's own name as its alias, so its columns can be referred to just
    // as the view's are.
    const core::AgeingNames ageing {
        .view = fewMonths ? QStringLiteral("應收帳齡分析")
                          : QStringLiteral("(%1) AS 應收帳齡分析").arg(receivablesFromWholeHistorySql()),
        .billed = QStringLiteral("應收金額"),
        .paid = QStringLiteral("已收金額"),
        .open = QStringLiteral("未收金額"),
        .paidState = QStringLiteral("已收款"),
        .openState = QStringLiteral("未收款"),
        .codeBeginsOrNameContains = true,
    };
    return core::ageingStatement(billingNames(), ageing, byCustomer);
}

StatementDesignKind chooseStatementDesign(bool landscapeChosen, const QString& companyName)
{
    if (!landscapeChosen)
        return StatementDesignKind::Portrait;
    // Only the first two characters are compared, case-sensitively; an empty or one-character
    // company name gives the plain landscape design.
    return companyName.left(2) == firmNamePrefix ? StatementDesignKind::Firm : StatementDesignKind::Landscape;
}

core::CriteriaWindowSpec monthlySummaryWindowSpec()
{
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(billingNames(), QStringLiteral("frm每月請款總表"), QStringLiteral("每月請款總表"));
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(billingNames(), window);
        core::PrintJob job = core::checkedJob(monthlySummaryStatement(), QStringLiteral("每月請款總表"));
        // The layout is built only when the job runs this factory, reading the database handle and
        // the print date at that time.
        job.layout = [] { return std::make_unique<rpt每月請款總表>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec billingDetailWindowSpec()
{
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(billingNames(), QStringLiteral("frm請款明細表"), QStringLiteral("請款明細表"));
    w.optionGroups = {
        { QStringLiteral("sopt排序"), s(u"排　　序:"),
            { QStringLiteral("訂單日期"), QStringLiteral("完工日期"), QStringLiteral("客戶單號") }, 1 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"),
            { QStringLiteral("橫印"), QStringLiteral("直印") }, 0 },
    };
    w.checks = {
        { QStringLiteral("chk列印前期未收金額"), QStringLiteral("列印前期未收金額") },
        { QStringLiteral("chk金額為零印空白"), QStringLiteral("金額為零印空白") },
    };
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(billingNames(), window);
        const int sort = window.chosen(QStringLiteral("sopt排序"));
        // Option index 0 (訂單日期) gives 1 and index 1 (完工日期) gives 2; index 2 and no choice at all
        // give 3.
        mod一般::ReportChoice1 = qint16(sort == 0 ? 1 : sort == 1 ? 2 : 3);
        // Each check becomes 1 when ticked and 0 otherwise.
        mod一般::ReportChoice2 = window.isChecked(QStringLiteral("chk列印前期未收金額")) ? 1 : 0;
        mod一般::ReportChoice3 = window.isChecked(QStringLiteral("chk金額為零印空白")) ? 1 : 0;
        // Index 0 is 橫印; 直印, or no choice, gives the portrait design.
        const bool landscape = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = core::checkedJob(billingDetailStatement(), QStringLiteral("請款明細表"));
        job.arrayFeed = true;
        // The company's name is known once the print routine has read the header.
        job.layout = [landscape]() -> std::unique_ptr<platform::report::Report> {
            switch (chooseStatementDesign(landscape, mod一般::CompanyName)) {
            case StatementDesignKind::Portrait:
                return std::make_unique<rpt請款明細表>(platform::database(), printDate());
            case StatementDesignKind::Landscape:
                return std::make_unique<rpt請款明細表_橫印>(platform::database(), printDate());
            case StatementDesignKind::Firm:
                // Firm leaves the switch for the return below, the firm's own design.
                break;
            }
            return std::make_unique<rpt請款明細表_Oskel>(platform::database(), printDate());
        };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec receivablesWindowSpec()
{
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(billingNames(), QStringLiteral("frm應收帳齡分析"), QStringLiteral("應收帳齡分析"));
    // Both groups open with nothing chosen: a print then runs 全部 by month.
    w.optionGroups = {
        { QStringLiteral("sopt收款"), s(u"收款狀態:"),
            { QStringLiteral("已收款"), QStringLiteral("未收款"), QStringLiteral("全部") }, -1 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"),
            { QStringLiteral("依客戶"), QStringLiteral("依年月") }, -1 },
    };
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(billingNames(), window);
        const int state = window.chosen(QStringLiteral("sopt收款"));
        // Index 0 and 1 name their own state; index 2 and no choice both give 全部.
        mod一般::ReportOption = state == 0 ? QStringLiteral("已收款")
            : state == 1                   ? QStringLiteral("未收款")
                                           : QStringLiteral("全部");
        const bool byCustomer = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = core::checkedJob(receivablesStatement(byCustomer), QStringLiteral("應收帳齡分析表"));
        // The by-customer layout takes no database handle and is fed as an array; the by-month
        // layout is given the database instead.
        if (byCustomer) {
            job.arrayFeed = true;
            job.layout = [] { return std::make_unique<rpt應收帳齡分析>(printDate()); };
        } else {
            job.layout = [] { return std::make_unique<rpt應收帳齡分析_依年月>(platform::database(), printDate()); };
        }
        return job;
    };
    return w;
}

} // namespace receivables
