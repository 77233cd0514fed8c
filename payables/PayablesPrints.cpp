/*
 * Builds the payables print windows and their SQL statements: monthly payment summary, vendor
 * payables detail, payables ageing and notes payable. Each window's job first stores the window's
 * criteria in shared globals, then builds its statement, which reads those globals. It also sets a
 * layout factory that is only run later. notesPayableStatement therefore depends on the job having
 * set PickSearchText and the report date range first.
 */
#include "payables/PayablesPrints.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "payables/rpt廠商應付明細.h"
#include "payables/rpt應付帳齡分析.h"
#include "payables/rpt應付帳齡分析_依年月.h"
#include "payables/rpt應付票據明細.h"
#include "payables/rpt每月付款總表.h"
#include "platform/db/Database.h"

namespace payables {

namespace {
    // Builds a QString from a UTF-16 literal; used for the captions that end in a full-width
    // colon.
    QString s(const char16_t* text) { return QString::fromUtf16(text); }
    // Today's date as ROC text, taken when a layout is created, not when the window opens.
    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

const core::PartyMonthNames& payablesNames()
{
    // One static set of vendor column and control names, shared by every payables window and
    // statement.
    static const core::PartyMonthNames names {
        .monthColumn = QStringLiteral("付款年月"),
        .codeColumn = QStringLiteral("廠商代號"),
        .shortNameColumn = QStringLiteral("廠商簡稱"),
        .monthCaption = s(u"付款年月:"),
        .partyCaption = s(u"廠商名稱:"),
        .partyBox = QStringLiteral("txt廠商代號"),
        .pickerButton = QStringLiteral("scmd廠商代號"),
        .pickerCaption = QStringLiteral("廠商視窗"),
        .pickerWindow = QStringLiteral("frm廠商輔助視窗"),
        .monthError = QStringLiteral("「付款年月」輸入錯誤!"),
    };
    return names;
}

BillingStatement monthlyPaymentStatement()
{
    // Rows come out by payment month, then vendor.
    return core::partyMonthStatement(payablesNames(), QStringLiteral("每月付款"), QStringLiteral("付款年月, 廠商代號"));
}

BillingStatement vendorPayablesStatement()
{
    // Sorted by vendor first, then month, then each order's date, number and line, so one vendor's
    // lines stay together.
    return core::partyMonthStatement(
        payablesNames(), QStringLiteral("廠商應付明細"), QStringLiteral("廠商代號, 付款年月, 採購日期, 採購單號, 序"));
}

BillingStatement payablesStatement(bool byVendor)
{
    // With codeBeginsOrNameContains false, the vendor is matched in the ageing statement's other
    // way.
    static const core::AgeingNames ageing {
        .view = QStringLiteral("應付帳齡分析"),
        .billed = QStringLiteral("應付金額"),
        .paid = QStringLiteral("已付金額"),
        .open = QStringLiteral("未付金額"),
        .paidState = QStringLiteral("已付款"),
        .openState = QStringLiteral("未付款"),
        .codeBeginsOrNameContains = false,
    };
    // Statements by vendor and by month differ only in byVendor.
    return core::ageingStatement(payablesNames(), ageing, byVendor);
}

BillingStatement notesPayableStatement()
{
    core::SqlConditions where;
    where.between(lookups::PickSearchText == u"付款日" ? QStringLiteral("付款銷帳資料.日期")
                                                       : QStringLiteral("付款銷帳資料.到期日"),
        mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.add(QStringLiteral("付款銷帳資料.支票金額 > 0"));
    // The inner join drops payments whose vendor no longer exists; the left join keeps payments
    // with no matching bank and shows an empty account.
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
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(payablesNames(), QStringLiteral("frm每月付款總表"), QStringLiteral("每月付款總表"));
    // Runs at print time: the criteria go into the shared state before the statement is built,
    // because the statement reads them.
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(payablesNames(), window);
        core::PrintJob job = core::checkedJob(monthlyPaymentStatement(), QStringLiteral("每月付款總表"));
        // The factory is deferred, so the layout and its print date are made only when the job
        // prints.
        job.layout = [] { return std::make_unique<rpt每月付款總表>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec vendorPayablesWindowSpec()
{
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(payablesNames(), QStringLiteral("frm廠商應付明細"), QStringLiteral("廠商應付明細"));
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(payablesNames(), window);
        core::PrintJob job = core::checkedJob(vendorPayablesStatement(), QStringLiteral("廠商應付明細表"));
        job.layout = [] { return std::make_unique<rpt廠商應付明細>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

core::CriteriaWindowSpec payablesWindowSpec()
{
    core::CriteriaWindowSpec w
        = core::partyMonthWindow(payablesNames(), QStringLiteral("frm應付帳齡分析"), QStringLiteral("應付帳齡分析"));
    // The payment state offers 已付款, 未付款 and 全部; the report choice offers by vendor or by month.
    w.optionGroups = {
        { QStringLiteral("sopt付款"), s(u"付款狀態:"),
            { QStringLiteral("已付款"), QStringLiteral("未付款"), QStringLiteral("全部") }, 2 },
        { QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"),
            { QStringLiteral("依廠商"), QStringLiteral("依年月") }, 0 },
    };
    w.job = [](core::CriteriaWindow& window) {
        core::setPartyMonthCriteria(payablesNames(), window);
        const int state = window.chosen(QStringLiteral("sopt付款"));
        // Option 0 maps to 已付款, 1 to 未付款, and any other value to 全部.
        mod一般::ReportOption = state == 0 ? QStringLiteral("已付款")
            : state == 1                   ? QStringLiteral("未付款")
                                           : QStringLiteral("全部");
        const bool byVendor = window.chosen(QStringLiteral("sopt選擇報表")) == 0;
        core::PrintJob job = core::checkedJob(payablesStatement(byVendor), QStringLiteral("應付帳齡分析表"));
        if (byVendor) {
            // Only the by-vendor ageing uses array feed, and its layout is built without the
            // database; the by-month layout gets it.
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
    // Builds the window by hand, not from partyMonthWindow, because it filters on dates and has no
    // vendor box.
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm應付票據明細");
    w.caption = QStringLiteral("應付票據明細");
    auto box = [](const QString& name, const QString& caption, core::CriteriaKind kind) {
        core::CriteriaBox b;
        b.name = name;
        b.caption = caption;
        // Seven characters, the same length later passed to upperDateBound.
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
    // Each pair names the from and to boxes of one choice and the error shown when that range is
    // wrong; choice 0 is the payment date and choice 1 the due date.
    w.rangeChoice = core::CriteriaRangeChoice { QStringLiteral("sopt條件設定"), QStringLiteral("條件設定"),
        {
            { QStringLiteral("txt付款日期_起"), QStringLiteral("txt付款日期_末"), s(u"「付款日期」輸入錯誤!") },
            { QStringLiteral("txt到期日_起"), QStringLiteral("txt到期日_末"), s(u"「到期日」輸入錯誤!") },
        } };
    w.job = [](core::CriteriaWindow& window) {
        const bool byDue = window.chosen(QStringLiteral("sopt條件設定")) == 1;
        // Sets the switch notesPayableStatement reads to pick its date column, so it must come
        // before the statement is built.
        lookups::PickSearchText = byDue ? QStringLiteral("到期日") : QStringLiteral("付款日");
        mod一般::ReportDateFrom
            = window.text(byDue ? QStringLiteral("txt到期日_起") : QStringLiteral("txt付款日期_起"));
        // The upper end goes through upperDateBound with the box length, and the lower end is
        // stored as typed.
        mod一般::ReportDateTo = core::upperDateBound(
            window.text(byDue ? QStringLiteral("txt到期日_末") : QStringLiteral("txt付款日期_末")), 7);
        core::PrintJob job = core::checkedJob(notesPayableStatement(), QStringLiteral("應付票據明細表"));
        // Like the by-vendor ageing, this list is printed with array feed.
        job.arrayFeed = true;
        job.layout = [] { return std::make_unique<rpt應付票據明細>(platform::database(), printDate()); };
        return job;
    };
    return w;
}

} // namespace payables
