#include "receivables/BillingPrints.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "receivables/rpt應收帳齡分析.h"
#include "receivables/rpt應收帳齡分析_依年月.h"
#include "receivables/rpt每月請款總表.h"
#include "receivables/rpt請款明細表.h"
#include "receivables/rpt請款明細表_Oskel.h"
#include "receivables/rpt請款明細表_橫印.h"

namespace receivables {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    core::SqlConditions monthAndCustomer()
    {
        core::SqlConditions where;
        where.between(QStringLiteral("請款年月"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
        where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, mod一般::ReportFrom.trimmed());
        return where;
    }

    std::optional<QString> pickCustomer(const QString& typed)
    {
        if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed))
            return std::nullopt;
        return mod一般::PickResult[1]; // the short name, not the code
    }

    std::vector<core::CriteriaBox> monthAndCustomerBoxes()
    {
        return {
            { QStringLiteral("txt年月_起"), s(u"請款年月:"), 5, core::CriteriaKind::MonthFrom },
            { QStringLiteral("txt年月_末"), QString(), 5, core::CriteriaKind::MonthTo },
            { QStringLiteral("txt客戶代號"), s(u"客戶名稱:"), 20, core::CriteriaKind::Upper,
                QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"), &pickCustomer },
        };
    }

    void setMonthCriteria(const core::CriteriaWindow& w)
    {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt年月_起"));
        mod一般::ReportDateTo = w.text(QStringLiteral("txt年月_末"));
        mod一般::ReportFrom = w.text(QStringLiteral("txt客戶代號"));
    }

    core::PrintJob jobOf(const BillingStatement& q, const QString& title)
    {
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        job.title = title;
        return job;
    }

    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

BillingStatement monthlySummaryStatement()
{
    const core::SqlConditions where = monthAndCustomer();
    return { QStringLiteral("SELECT * FROM 每月請款") + where.where() + QStringLiteral("ORDER BY 請款年月, 客戶代號"),
        where.params() };
}

BillingStatement billingDetailStatement()
{
    const core::SqlConditions where = monthAndCustomer();
    QString order;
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
    return { QStringLiteral("SELECT * FROM 請款明細") + where.where() + QStringLiteral("ORDER BY ") + order,
        where.params() };
}

BillingStatement receivablesStatement(bool byCustomer)
{
    core::SqlConditions where;
    where.between(QStringLiteral("請款年月"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.beginsOrContains(QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), mod一般::ReportFrom.trimmed());
    if (mod一般::ReportOption == u"已收款")
        where.add(QStringLiteral("已收金額 > 0"));
    else if (mod一般::ReportOption == u"未收款")
        where.add(QStringLiteral("未收金額 > 0"));
    if (byCustomer)
        return { QStringLiteral("SELECT * FROM 應收帳齡分析") + where.where() + QStringLiteral("ORDER BY 客戶代號, 請款年月"),
            where.params() };
    // The state picks the rows before they are summed.
    return { QStringLiteral("SELECT 請款年月, money_value(sum(money_micros(應收金額))) AS 應收金額, "
                            "money_value(sum(money_micros(已收金額))) AS 已收金額, "
                            "money_value(sum(money_micros(未收金額))) AS 未收金額, "
                            "money_value(sum(money_micros(折讓))) AS 折讓 FROM 應收帳齡分析")
            + where.where() + QStringLiteral("GROUP BY 請款年月 ORDER BY 請款年月"),
        where.params() };
}

StatementDesignKind chooseStatementDesign(bool landscapeChosen, const QString& companyName)
{
    if (!landscapeChosen)
        return StatementDesignKind::Portrait;
    return companyName.left(2) == firmNamePrefix ? StatementDesignKind::Firm : StatementDesignKind::Landscape;
}

core::CriteriaWindowSpec monthlySummaryWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm每月請款總表");
    w.caption = QStringLiteral("每月請款總表");
    w.boxes = monthAndCustomerBoxes();
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        core::PrintJob job = jobOf(monthlySummaryStatement(), QStringLiteral("每月請款總表"));
        job.layout = [] { return std::make_unique<rpt每月請款總表>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec billingDetailWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm請款明細表");
    w.caption = QStringLiteral("請款明細表");
    w.boxes = monthAndCustomerBoxes();
    w.optionGroups = {
        { QStringLiteral("sopt排序"), s(u"排　　序:"), { QStringLiteral("訂單日期"), QStringLiteral("完工日期"),
                                                         QStringLiteral("客戶單號") }, 1 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"), { QStringLiteral("橫印"), QStringLiteral("直印") }, 0 },
    };
    w.checks = {
        { QStringLiteral("chk列印前期未收金額"), QStringLiteral("列印前期未收金額") },
        { QStringLiteral("chk金額為零印空白"), QStringLiteral("金額為零印空白") },
    };
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        const int sort = window.chosen(QStringLiteral("sopt排序"));
        mod一般::ReportChoice1 = qint16(sort == 0 ? 1 : sort == 1 ? 2 : 3);
        mod一般::ReportChoice2 = window.isChecked(QStringLiteral("chk列印前期未收金額")) ? 1 : 0;
        mod一般::ReportChoice3 = window.isChecked(QStringLiteral("chk金額為零印空白")) ? 1 : 0;
        const bool landscape = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = jobOf(billingDetailStatement(), QStringLiteral("請款明細表"));
        job.arrayFeed = true;
        // The company's name is known once the print routine has read the header.
        job.layout = [landscape]() -> std::unique_ptr<platform::report::Report> {
            switch (chooseStatementDesign(landscape, mod一般::CompanyName)) {
            case StatementDesignKind::Portrait:
                return std::make_unique<rpt請款明細表>(platform::database(), printDate());
            case StatementDesignKind::Landscape:
                return std::make_unique<rpt請款明細表_橫印>(platform::database(), printDate());
            case StatementDesignKind::Firm:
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
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm應收帳齡分析");
    w.caption = QStringLiteral("應收帳齡分析");
    w.boxes = monthAndCustomerBoxes();
    // Both groups open with nothing chosen: a print then runs 全部 by month.
    w.optionGroups = {
        { QStringLiteral("sopt收款"), s(u"收款狀態:"), { QStringLiteral("已收款"), QStringLiteral("未收款"),
                                                         QStringLiteral("全部") }, -1 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"), { QStringLiteral("依客戶"), QStringLiteral("依年月") }, -1 },
    };
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        const int state = window.chosen(QStringLiteral("sopt收款"));
        mod一般::ReportOption = state == 0 ? QStringLiteral("已收款") : state == 1 ? QStringLiteral("未收款") : QStringLiteral("全部");
        const bool byCustomer = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = jobOf(receivablesStatement(byCustomer), QStringLiteral("應收帳齡分析表"));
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
