#include "payables/PayablesPrints.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "payables/rpt應付帳齡分析.h"
#include "payables/rpt應付帳齡分析_依年月.h"
#include "payables/rpt廠商應付明細.h"
#include "payables/rpt應付票據明細.h"
#include "payables/rpt每月付款總表.h"
#include "platform/db/Database.h"

namespace payables {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    core::SqlConditions monthAndVendor()
    {
        core::SqlConditions where;
        where.between(QStringLiteral("付款年月"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
        where.anyContains({ QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") }, mod一般::ReportFrom.trimmed());
        return where;
    }

    std::optional<QString> pickVendor(const QString& typed)
    {
        if (!lookups::pick(QStringLiteral("frm廠商輔助視窗"), typed))
            return std::nullopt;
        return mod一般::PickResult[1]; // the short name, not the code
    }

    std::vector<core::CriteriaBox> monthAndVendorBoxes()
    {
        return {
            { QStringLiteral("txt年月_起"), s(u"付款年月:"), 5, core::CriteriaKind::MonthFrom },
            { QStringLiteral("txt年月_末"), QString(), 5, core::CriteriaKind::MonthTo },
            { QStringLiteral("txt廠商代號"), s(u"廠商名稱:"), 20, core::CriteriaKind::Upper,
                QStringLiteral("scmd廠商代號"), QStringLiteral("廠商視窗"), &pickVendor },
        };
    }

    void setMonthCriteria(const core::CriteriaWindow& w)
    {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt年月_起"));
        mod一般::ReportDateTo = w.text(QStringLiteral("txt年月_末"));
        mod一般::ReportFrom = w.text(QStringLiteral("txt廠商代號"));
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

BillingStatement monthlyPaymentStatement()
{
    const core::SqlConditions where = monthAndVendor();
    return { QStringLiteral("SELECT * FROM 每月付款") + where.where() + QStringLiteral("ORDER BY 付款年月, 廠商代號"),
        where.params() };
}

BillingStatement vendorPayablesStatement()
{
    const core::SqlConditions where = monthAndVendor();
    return { QStringLiteral("SELECT * FROM 廠商應付明細") + where.where()
            + QStringLiteral("ORDER BY 廠商代號, 付款年月, 採購日期, 採購單號, 序"),
        where.params() };
}

BillingStatement payablesStatement(bool byVendor)
{
    core::SqlConditions where = monthAndVendor();
    if (mod一般::ReportOption == u"已付款")
        where.add(QStringLiteral("已付金額 > 0"));
    else if (mod一般::ReportOption == u"未付款")
        where.add(QStringLiteral("未付金額 > 0"));
    if (byVendor)
        return { QStringLiteral("SELECT * FROM 應付帳齡分析") + where.where() + QStringLiteral("ORDER BY 廠商代號, 付款年月"),
            where.params() };
    // The state picks the rows before they are summed.
    return { QStringLiteral("SELECT 付款年月, money_value(sum(money_micros(應付金額))) AS 應付金額, "
                            "money_value(sum(money_micros(已付金額))) AS 已付金額, "
                            "money_value(sum(money_micros(未付金額))) AS 未付金額, "
                            "money_value(sum(money_micros(折讓))) AS 折讓 FROM 應付帳齡分析")
            + where.where() + QStringLiteral("GROUP BY 付款年月 ORDER BY 付款年月"),
        where.params() };
}

BillingStatement notesPayableStatement()
{
    core::SqlConditions where;
    where.between(lookups::PickSearchText == u"付款日" ? QStringLiteral("付款銷帳資料.日期")
                                                       : QStringLiteral("付款銷帳資料.到期日"),
        mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.add(QStringLiteral("付款銷帳資料.支票金額 > 0"));
    return { QStringLiteral("SELECT ifnull(付款銷帳資料.銀行代號, '') AS 銀行代號, "
                            "ifnull(付款銷帳資料.付款銀行, '') AS 付款銀行, ifnull(銀行資料.帳號, '') AS 帳號, "
                            "ifnull(付款銷帳資料.到期日, '') AS 到期日, 付款銷帳資料.支票金額 AS 支票金額, "
                            "ifnull(付款銷帳資料.支票號碼, '') AS 支票號碼, ifnull(廠商資料.廠商簡稱, '') AS 廠商簡稱, "
                            "ifnull(付款銷帳資料.付款年月, '') AS 付款年月 "
                            "FROM 廠商資料 INNER JOIN 付款銷帳資料 ON 廠商資料.廠商代號 = 付款銷帳資料.廠商代號 "
                            "LEFT JOIN 銀行資料 ON 付款銷帳資料.銀行代號 = 銀行資料.銀行代號")
            + where.where()
            + QStringLiteral("ORDER BY 付款銷帳資料.銀行代號, 付款銷帳資料.到期日, 付款銷帳資料.廠商代號, "
                             "付款銷帳資料.付款單號"),
        where.params() };
}

core::CriteriaWindowSpec monthlyPaymentWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm每月付款總表");
    w.caption = QStringLiteral("每月付款總表");
    w.boxes = monthAndVendorBoxes();
    w.monthError = QStringLiteral("「付款年月」輸入錯誤!");
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        core::PrintJob job = jobOf(monthlyPaymentStatement(), QStringLiteral("每月付款總表"));
        job.layout = [] { return std::make_unique<rpt每月付款總表>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec vendorPayablesWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm廠商應付明細");
    w.caption = QStringLiteral("廠商應付明細");
    w.boxes = monthAndVendorBoxes();
    w.monthError = QStringLiteral("「付款年月」輸入錯誤!");
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        core::PrintJob job = jobOf(vendorPayablesStatement(), QStringLiteral("廠商應付明細表"));
        job.layout = [] { return std::make_unique<rpt廠商應付明細>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec payablesWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm應付帳齡分析");
    w.caption = QStringLiteral("應付帳齡分析");
    w.boxes = monthAndVendorBoxes();
    w.monthError = QStringLiteral("「付款年月」輸入錯誤!");
    w.optionGroups = {
        { QStringLiteral("sopt付款"), s(u"付款狀態:"), { QStringLiteral("已付款"), QStringLiteral("未付款"),
                                                         QStringLiteral("全部") }, 2 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"), { QStringLiteral("依廠商"), QStringLiteral("依年月") }, 0 },
    };
    w.job = [](core::CriteriaWindow& window) {
        setMonthCriteria(window);
        const int state = window.chosen(QStringLiteral("sopt付款"));
        mod一般::ReportOption = state == 0 ? QStringLiteral("已付款") : state == 1 ? QStringLiteral("未付款") : QStringLiteral("全部");
        const bool byVendor = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = jobOf(payablesStatement(byVendor), QStringLiteral("應付帳齡分析表"));
        if (byVendor) {
            job.arrayFeed = true;
            job.layout = [] { return std::make_unique<rpt應付帳齡分析>(printDate()); };
        } else {
            job.layout = [] { return std::make_unique<rpt應付帳齡分析_依年月>(platform::database(), printDate()); };
        }
        return job;
    };
    return w;
}

core::CriteriaWindowSpec notesPayableWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm應付票據明細");
    w.caption = QStringLiteral("應付票據明細");
    auto box = [](const QString& name, const QString& caption, core::CriteriaKind kind) {
        core::CriteriaBox b;
        b.name = name;
        b.caption = caption;
        b.maxLength = 7;
        b.kind = kind;
        return b;
    };
    w.boxes = {
        box(QStringLiteral("txt付款日期_起"), s(u"付款日期:"), core::CriteriaKind::DateFrom),
        box(QStringLiteral("txt付款日期_末"), QString(), core::CriteriaKind::DateTo),
        box(QStringLiteral("txt到期日_起"), s(u"到 期 日:"), core::CriteriaKind::DateFrom),
        box(QStringLiteral("txt到期日_末"), QString(), core::CriteriaKind::DateTo),
    };
    w.rangeChoice = core::CriteriaRangeChoice { QStringLiteral("sopt條件設定"), QStringLiteral("條件設定"),
        {
            { QStringLiteral("txt付款日期_起"), QStringLiteral("txt付款日期_末"), s(u"「付款日期」輸入錯誤!") },
            { QStringLiteral("txt到期日_起"), QStringLiteral("txt到期日_末"), s(u"「到期日」輸入錯誤!") },
        } };
    w.job = [](core::CriteriaWindow& window) {
        const bool byDue = window.chosen(QStringLiteral("sopt條件設定")) == 1;
        lookups::PickSearchText = byDue ? QStringLiteral("到期日") : QStringLiteral("付款日");
        mod一般::ReportDateFrom = window.text(byDue ? QStringLiteral("txt到期日_起") : QStringLiteral("txt付款日期_起"));
        mod一般::ReportDateTo = core::upperDateBound(
            window.text(byDue ? QStringLiteral("txt到期日_末") : QStringLiteral("txt付款日期_末")), 7);
        core::PrintJob job = jobOf(notesPayableStatement(), QStringLiteral("應付票據明細表"));
        job.arrayFeed = true;
        job.layout = [] { return std::make_unique<rpt應付票據明細>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

} // namespace payables
