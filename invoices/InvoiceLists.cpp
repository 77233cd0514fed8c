/*
 * Describes the two invoice lists, by customer and by number: their criteria window, their SQL and
 * their printed columns. The window's job copies the typed boxes into the mod一般 report globals,
 * widening the upper bounds, and builds the statement from those globals. The statement closure in
 * invoiceListSpec rebuilds it from the same globals whenever it runs, so the globals must be set
 * first. On first activation the window gets this month's dates and the first and last customer
 * codes. The customer boxes resolve typed text through findCustomer and the picker through
 * pickCustomer.
 */
#include "invoices/InvoiceLists.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "invoices/ValidInvoice.h"
#include "invoices/frm依單號排發票明細.h"
#include "invoices/frm依客戶排發票明細.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/Messages.h"

#include <QLineEdit>

namespace invoices {

namespace {
    // Turns the UTF-16 literals used for captions into QString.
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // The window spec, the defaults and the job all find their boxes by these names, so each name
    // must match across them.
    const QString DateFrom = QStringLiteral("txt建檔日期_起");
    const QString DateTo = QStringLiteral("txt建檔日期_末");
    const QString NumberFrom = QStringLiteral("txt發票號碼_起");
    const QString NumberTo = QStringLiteral("txt發票號碼_末");
    const QString CustomerFrom = QStringLiteral("txt客戶代號0");
    const QString CustomerTo = QStringLiteral("txt客戶代號1");
    const QString VoidCheck = QStringLiteral("chk作廢要列印");

    QString dashed(const QString& yyyMMdd)
    {
        // Expects seven characters, three of year, two of month and two of day: 1130501 becomes
        // 113-05-01.
        return yyyMMdd.left(3) + QLatin1Char('-') + yyyMMdd.mid(3, 2) + QLatin1Char('-') + yyyMMdd.right(2);
    }

    // The first (or last) customer by code, as the defaults of the customer range.
    std::optional<core::CodeAndName> endCustomer(bool last)
    {
        // Only the sort direction differs between the two calls. An empty 客戶資料 gives nullopt.
        QSqlQuery q = platform::database().exec(
            QStringLiteral("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 ORDER BY 客戶代號 %1 LIMIT 1")
                .arg(last ? QStringLiteral("DESC") : QStringLiteral("ASC")));
        if (!q.next())
            return std::nullopt;
        return core::CodeAndName { platform::textOf(q.value(0)).trimmed(), platform::textOf(q.value(1)).trimmed() };
    }

    std::optional<core::CodeAndName> pickCustomer(const QString& typed)
    {
        if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed))
            return std::nullopt;
        // After a successful pick, PickResult[0] holds the code and PickResult[1] the short name.
        return core::CodeAndName { mod一般::PickResult[0].trimmed(), mod一般::PickResult[1].trimmed() };
    }

    // This month, the first and the last customer, and every invoice number.
    void fillDefaults(core::CriteriaWindow& w, bool byNumber)
    {
        std::optional<core::CodeAndName> first, last;
        // Both ends are read before any box is touched, so a database error leaves the window
        // unchanged.
        try {
            first = endCustomer(false);
            last = endCustomer(true);
        } catch (const platform::DbError& e) {
            platform::showMessage({ e.message(), QStringLiteral("取得所有客戶資料錯誤"), platform::MsgIcon::Critical });
            return;
        }
        // No first customer means the table is empty, so no box is filled at all.
        if (!first) {
            platform::showMessage(
                { QStringLiteral("請先新增「客戶資料」!"), QStringLiteral("訊息"), platform::MsgIcon::Information });
            return;
        }
        // Starts at the first of this month: the first five characters of today plus 01, so
        // 1130517 gives 1130501, shown as 113-05-01.
        w.box(DateFrom)->setText(dashed(mod一般::RocToday().left(5) + QStringLiteral("01")));
        w.box(DateTo)->setText(dashed(mod一般::RocMonthEnd()));
        if (byNumber)
            w.box(NumberTo)->setText(QString(10, QLatin1Char('z')));
        w.setCode(CustomerFrom, *first);
        w.setCode(CustomerTo, *last);
    }

    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

sales::ListStatement invoiceListStatement(InvoiceListOrder order, bool withVoid)
{
    // Every bound comes from the report globals, not from the window.
    core::SqlConditions where;
    where.between(QStringLiteral("發票列印作業.建檔日期"), mod一般::ReportDateFrom, mod一般::ReportDateTo);
    if (order == InvoiceListOrder::ByNumber)
        where.between(QStringLiteral("發票列印作業.發票號碼"), mod一般::ReportFilter1, mod一般::ReportFilter2);
    where.between(QStringLiteral("發票列印作業.客戶代號"), mod一般::ReportFrom, mod一般::ReportTo);
    // Without the tick, only rows passing validInvoiceCondition are listed.
    if (!withVoid)
        where.add(validInvoiceCondition());
    // By customer, rows are grouped under each customer code first. Both orders then sort by
    // month, date and number.
    const QString orderBy = order == InvoiceListOrder::ByCustomer
        ? QStringLiteral("發票列印作業.客戶代號, 發票列印作業.發票月份, 發票列印作業.建檔日期, 發票列印作業.發票號碼")
        : QStringLiteral("發票列印作業.發票月份, 發票列印作業.建檔日期, 發票列印作業.發票號碼");
    return { QStringLiteral("SELECT 發票列印作業.發票號碼, 發票列印作業.建檔日期, 發票列印作業.發票月份, 客戶資料.客戶簡稱, "
                            "發票列印作業.合計, 發票列印作業.稅額, 發票列印作業.總計, 發票列印作業.課稅別, 發票列印作業.作廢 "
                            "FROM 發票列印作業 INNER JOIN 客戶資料 ON 發票列印作業.客戶代號 = 客戶資料.客戶代號")
            + where.where() + QStringLiteral("ORDER BY ") + orderBy,
        where.params() };
}

sales::ListSpec invoiceListSpec(InvoiceListOrder order, bool withVoid)
{
    using sales::ListCell;
    sales::ListSpec l;
    // The title follows the order, matching the one the window job sets.
    l.title = order == InvoiceListOrder::ByCustomer ? s(u"依客戶排發票明細表") : s(u"依單號排發票明細表");
    l.dateCaption = s(u"建檔日期：");
    l.printDateField = QStringLiteral("txt印表日期");
    l.ruleUnderRows = true;
    l.datesAsTyped = true;
    l.voidColumn = QStringLiteral("作廢");
    l.totalMask = QStringLiteral("#,##0");
    const sales::ListColumn customer { s(u"客　戶"), s(u"客戶簡稱"), s(u"客戶簡稱"), 0, 1440 };
    const sales::ListColumn number { s(u"發票號碼"), s(u"發票號碼"), s(u"發票號碼"), 0, 1350 };
    const sales::ListColumn date { s(u"建檔日期"), s(u"建檔日期"), s(u"建檔日期"), 0, 1080 };
    const sales::ListColumn period { s(u"發票月份"), s(u"發票月份"), s(u"發票月份"), 0, 990 };
    // The order only moves the customer column: first when by customer, after the period when by
    // number.
    std::vector<sales::ListColumn> columns = order == InvoiceListOrder::ByCustomer
        ? std::vector<sales::ListColumn> { customer, number, date, period }
        : std::vector<sales::ListColumn> { number, date, period, customer };
    columns.push_back({ s(u"合　計"), s(u"合計"), s(u"合計"), 0, 1260, ListCell::Grouped, false, s(u"txt合計1") });
    columns.push_back({ s(u"稅　額"), s(u"稅額"), s(u"稅額"), 0, 1080, ListCell::Grouped, false, s(u"txt稅額1") });
    columns.push_back({ s(u"總　計"), s(u"總計"), s(u"總計"), 0, 1260, ListCell::Grouped, false, s(u"txt總計1") });
    columns.push_back({ s(u"課稅別"), s(u"課稅別"), s(u"課稅別"), 0, 900 });
    columns.push_back({ s(u"作廢"), s(u"作廢"), s(u"作廢"), 0, 630, ListCell::YesOnly });
    // Columns are laid left to right from 90 with a gap of 90. By customer: 客戶 at 90, 發票號碼 at 90 +
    // 1440 + 90 = 1620, 建檔日期 at 1620 + 1350 + 90 = 3060.
    int left = 90;
    for (sales::ListColumn& c : columns) {
        c.left = left;
        left += c.width + 90;
    }
    l.columns = std::move(columns);
    // The closure captures only the order and the tick, so the statement uses whatever the globals
    // hold when it runs.
    l.statement = [order, withVoid] { return invoiceListStatement(order, withVoid); };
    return l;
}

std::optional<core::CodeAndName> findCustomer(platform::Db& db, const QString& text)
{
    const QString t = text.trimmed();
    // Blank or whitespace-only text finds nothing.
    if (t.isEmpty())
        return std::nullopt;
    // The trimmed text is matched against the code or the trimmed short name. Sorting on 客戶代號 = ?
    // DESC puts an exact code match first, then the lowest code, so a code wins over another
    // customer's equal short name.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = ? OR TRIM(客戶簡稱) = ? "
                                         "ORDER BY 客戶代號 = ? DESC, 客戶代號 LIMIT 1"),
        { t, t, t });
    if (!q.next())
        return std::nullopt;
    return core::CodeAndName { platform::textOf(q.value(0)).trimmed(), platform::textOf(q.value(1)).trimmed() };
}

core::CriteriaWindowSpec invoiceListWindowSpec(InvoiceListOrder order)
{
    const bool byNumber = order == InvoiceListOrder::ByNumber;
    core::CriteriaWindowSpec w;
    w.unitName = byNumber ? QStringLiteral("frm依單號排發票明細") : QStringLiteral("frm依客戶排發票明細");
    w.caption = byNumber ? s(u"依單號排發票明細") : s(u"依客戶排發票明細");
    // upper marks the second box of the pair, which has no caption and pairs with the box before
    // it.
    const auto customerBox = [](const QString& name, const QString& label, bool upper) {
        return core::CriteriaBox { .name = name, .caption = upper ? QString() : s(u"客　　戶:"), .maxLength = 10,
            .kind = core::CriteriaKind::Upper, .pairsWithPrevious = upper, .nameLabel = label,
            .lookup = [](const QString& typed) { return findCustomer(platform::database(), typed); },
            .pickNamed = pickCustomer, .resolvedAtPrint = true };
    };
    w.boxes = {
        { .name = DateFrom, .caption = s(u"建檔日期:"), .maxLength = 9, .kind = core::CriteriaKind::Text },
        { .name = DateTo, .caption = {}, .maxLength = 9, .kind = core::CriteriaKind::Text, .pairsWithPrevious = true },
    };
    if (byNumber) {
        w.boxes.push_back(
            { .name = NumberFrom, .caption = s(u"發票號碼:"), .maxLength = 10, .kind = core::CriteriaKind::Upper });
        w.boxes.push_back({ .name = NumberTo, .caption = {}, .maxLength = 10, .kind = core::CriteriaKind::Upper,
            .pairsWithPrevious = true });
    }
    w.boxes.push_back(customerBox(CustomerFrom, QStringLiteral("lbl客戶簡稱0"), false));
    w.boxes.push_back(customerBox(CustomerTo, QStringLiteral("lbl客戶簡稱1"), true));
    // The void tick starts checked only for the list by number.
    w.checks = { { .name = VoidCheck, .caption = s(u"作廢要列印"), .checked = byNumber } };
    w.firstActivation = [byNumber](core::CriteriaWindow& window) { fillDefaults(window, byNumber); };
    w.job = [order](core::CriteriaWindow& window) {
        mod一般::ReportDateFrom = window.text(DateFrom);
        // Upper bounds are widened to length 10 by upperDateBound and upperKeyBound; lower bounds
        // go in as typed.
        mod一般::ReportDateTo = core::upperDateBound(window.text(DateTo), 10);
        mod一般::ReportFrom = window.text(CustomerFrom);
        mod一般::ReportTo = core::upperKeyBound(window.text(CustomerTo), 10);
        // By customer, the statement never reads ReportFilter1/2, so their old values stay unused.
        if (order == InvoiceListOrder::ByNumber) {
            mod一般::ReportFilter1 = window.text(NumberFrom);
            mod一般::ReportFilter2 = core::upperKeyBound(window.text(NumberTo), 10);
        }
        const bool withVoid = window.isChecked(VoidCheck);
        // Built only after the globals above are set; checkSql and checkParams carry it to the
        // print routine.
        const sales::ListStatement q = invoiceListStatement(order, withVoid);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // The layout is made later, when the print routine calls this, and takes today's date at
        // that moment.
        job.layout = [order, withVoid]() -> std::unique_ptr<platform::report::Report> {
            if (order == InvoiceListOrder::ByNumber)
                return std::make_unique<rpt依單號排發票明細>(platform::database(), printDate(), withVoid);
            return std::make_unique<rpt依客戶排發票明細>(platform::database(), printDate(), withVoid);
        };
        job.title = order == InvoiceListOrder::ByNumber ? s(u"依單號排發票明細表") : s(u"依客戶排發票明細表");
        return job;
    };
    return w;
}

} // namespace invoices
