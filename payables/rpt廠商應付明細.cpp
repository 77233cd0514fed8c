/*
 * Lays out and fills the vendor payables detail report. A vendor group carries a page header with
 * the company, the vendor, the page number, the print date and the column headings. Within it, a
 * purchase-order group draws a thin rule after each order, and each detail line shows one order
 * line. The vendor footer shows the total, the tax and the grand total, then breaks the page.
 * ActiveReport_Initialize binds the rows of vendorPayablesStatement and resets the running keys.
 * The format handlers then count pages per vendor, show an order's number, date and month on its
 * first line only, and sum the subtotals into m_sum for the footer.
 */
#include "payables/rpt廠商應付明細.h"

#include "core/mod一般.h"
#include "payables/PayablesPrints.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingLayoutParts.h"

using namespace platform::report;
using namespace receivables::layout;

namespace {
QString s(const char16_t* text) { return QString::fromUtf16(text); }

// field is both the data column and the suffix of the control names; align applies to the detail
// cell only.
struct DetailColumn {
    const char16_t* heading;
    const char16_t* field;
    int left, width;
    Align align;
};
// The right edge of the rules and the title: the last column, 9810 + 900, ends exactly here.
constexpr int right = 10710;
// Each entry yields a heading label in the vendor header, a rule under it and a detail field named
// "txt" plus the field.
constexpr DetailColumn lineColumns[] = {
    { u"採購單號", u"採購單號", 90, 990, Align::Centre },
    { u"日期", u"採購日期", 1140, 540, Align::Centre },
    { u"付款月", u"付款年月", 1710, 720, Align::Centre },
    { u"物 料 代 號", u"物料代號", 2475, 1665, Align::Left },
    { u"物　　料　　名　　稱", u"物料名稱", 4185, 2700, Align::Left },
    { u"數  量", u"數量", 6975, 1110, Align::Right },
    { u"單位", u"單位", 8130, 495, Align::Centre },
    { u"單  價", u"單價", 8655, 1110, Align::Right },
    { u"金  額", u"小計", 9810, 900, Align::Right },
};

// Whole units with thousands separators: 1234567 shows as 1,234,567.
QString money(const platform::Money& m) { return platform::formatMask(m.toDouble(), QStringLiteral("#,##0")); }
} // namespace

rpt廠商應付明細::rpt廠商應付明細(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    // The format handlers reach this group's sections through group(1).
    Group& vendor = addGroup(QStringLiteral("廠商代號"), true);
    Section& h = *vendor.header;
    // The header holds the headings at 1905 to 2205 and their rules at 2265.
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, right - 90, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("廠商應付明細表"), at(3870, 540, 2970, 540), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), s(u"頁　　次："), at(8280, 1080, 1260, 300), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9540, 1080, 1170, 300), ming());
    h.addLabel(QStringLiteral("lbl廠商"), s(u"廠商名稱："), at(90, 1425, 1260, 300), ming(12));
    h.addField(QStringLiteral("fld廠商"), {}, at(1350, 1425, 6000, 300), ming(12));
    h.addLabel(QStringLiteral("lbl印表日期"), s(u"印表日期："), at(8280, 1425, 1260, 300), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9540, 1425, 1170, 300), ming());
    // Hidden carriers of the vendor's code and full name, each wide enough for its whole value.
    const std::pair<const char16_t*, TwipsRect> carriers[]
        = { { u"廠商代號", at(1350, 1080, 1110, 300) }, { u"廠商全銜", at(2535, 1080, 5580, 300) } };
    // Each field is bound to its column so GroupHeader1_Format can read the vendor's values; they
    // stay hidden because fld廠商 shows both.
    for (const auto& [name, rect] : carriers) {
        Control& hidden = h.addField(
            QStringLiteral("txt") + QString::fromUtf16(name), QString::fromUtf16(name), rect, ming());
        hidden.visible = false;
    }
    rule(h, QStringLiteral("Line1"), 1815, 90, right);
    h.onFormat = [this] { GroupHeader1_Format(); };

    Group& order = addGroup(QStringLiteral("採購單號"));
    // The order group shows nothing of its own except the rule at the top of its 15-twip footer
    // under each order.
    order.header->height = Twips(0);
    order.footer->height = Twips(15);
    rule(*order.footer, QStringLiteral("Line2"), 0, 90, right);

    Section& d = detail();
    d.height = Twips(330);
    // The headings go into the vendor header h, not into the detail, so they repeat with each
    // vendor header.
    for (const DetailColumn& c : lineColumns) {
        const QString field = QString::fromUtf16(c.field);
        h.addLabel(QStringLiteral("lbl") + field, QString::fromUtf16(c.heading), at(c.left, 1905, c.width, 300),
            ming(11, Align::Centre));
        rule(h, QStringLiteral("Line") + field, 2265, c.left, c.left + c.width);
        d.addField(QStringLiteral("txt") + field, {}, at(c.left, 30, c.width, 270), ming(11, c.align));
    }
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *vendor.footer;
    f.height = Twips(585);
    // Each vendor ends its page, so the next vendor's header and page count start on a fresh one.
    f.newPage = NewPage::After;
    f.addLabel(QStringLiteral("lbl合計"), s(u"合　　計："), at(90, 90, 1260, 300), ming(12));
    f.addField(QStringLiteral("txt合計"), {}, at(1350, 90, 1800, 300), ming(12, Align::Right));
    f.addLabel(QStringLiteral("lbl稅額"), s(u"稅　　額："), at(3600, 90, 1260, 300), ming(12));
    f.addField(QStringLiteral("txt稅額"), {}, at(4860, 90, 1800, 300), ming(12, Align::Right));
    f.addLabel(QStringLiteral("lbl總計"), s(u"總　　計："), at(7110, 90, 1260, 300), ming(12));
    f.addField(QStringLiteral("txt總計"), {}, at(8370, 90, 1800, 300), ming(12, Align::Right));
    // The vendor's rate, read back by GroupFooter1_Format to work out the tax.
    Control& rate = f.addField(QStringLiteral("txt發票稅率"), QStringLiteral("發票稅率"), at(10260, 90, 450, 300), ming());
    rate.visible = false;
    rule(f, QStringLiteral("Line3"), 540, 90, right);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

// Clearing m_vendor, m_order and the counters makes the first vendor and the first order count as
// new.
void rpt廠商應付明細::ActiveReport_Initialize()
{
    const receivables::BillingStatement q = payables::vendorPayablesStatement();
    setDataSource(m_db, q.sql, q.params);
    m_vendor.clear();
    m_order.clear();
    m_page = 0;
    m_lineOfOrder = 0;
}

void rpt廠商應付明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    // The fourth margin is 1000 twips, the other three 400.
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    m_sum = {};
}

// The same code as the last header marks a continuation page of that vendor; a new code restarts
// at 1. A vendor over two pages shows 1 and 2, and the next vendor shows 1.
void rpt廠商應付明細::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    const QString vendor = h.control(QStringLiteral("txt廠商代號")).text().trimmed();
    if (vendor != m_vendor) {
        m_vendor = vendor;
        m_page = 1;
    } else {
        ++m_page;
    }
    // The code and the full name, joined by a full-width space.
    h.control(QStringLiteral("fld廠商"))
        .setText(vendor + s(u"　") + h.control(QStringLiteral("txt廠商全銜")).text().trimmed());
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
}

void rpt廠商應付明細::Detail_Format()
{
    Section& d = detail();
    const auto text = [this](const char16_t* column) {
        return platform::textOf(fieldValue(QString::fromUtf16(column))).trimmed();
    };
    const QString order = text(u"採購單號");
    // The m_lineOfOrder == 0 test makes the report's first line count as an order's first, even
    // when its number equals the cleared m_order.
    if (order != m_order || m_lineOfOrder == 0) {
        m_order = order;
        m_lineOfOrder = 1;
    } else {
        ++m_lineOfOrder;
    }
    const bool first = m_lineOfOrder == 1;
    d.control(QStringLiteral("txt採購單號")).setText(order);
    // "1150312" becomes "115/03/12", and right(5) keeps "03/12" for the narrow 540-twip column.
    d.control(QStringLiteral("txt採購日期"))
        .setText(platform::formatMask(text(u"採購日期"), QStringLiteral("###/##/##")).right(5));
    // "11503" shows as "115/03".
    d.control(QStringLiteral("txt付款年月")).setText(platform::formatMask(text(u"付款年月"), QStringLiteral("###/##")));
    // The order's number, date and month appear only on its first line, leaving later lines blank
    // there.
    for (const char* name : { "txt採購單號", "txt採購日期", "txt付款年月" })
        d.control(QString::fromUtf8(name)).visible = first;
    d.control(QStringLiteral("txt物料代號")).setText(text(u"物料代號"));
    d.control(QStringLiteral("txt物料名稱")).setText(text(u"物料名稱"));
    d.control(QStringLiteral("txt數量")).setText(mod一般::FormatAmount(text(u"數量")));
    d.control(QStringLiteral("txt單位")).setText(text(u"單位"));
    d.control(QStringLiteral("txt單價")).setText(mod一般::FormatAmount(text(u"單價")));
    // Each subtotal adds to m_sum, which the vendor footer reads.
    const platform::Money subtotal = platform::Money::fromVariant(fieldValue(QStringLiteral("小計")));
    d.control(QStringLiteral("txt小計")).setText(money(subtotal));
    m_sum += subtotal;
}

void rpt廠商應付明細::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    // The tax at the vendor's rate to two places, the total with it to whole units.
    const QString rate = f.control(QStringLiteral("txt發票稅率")).text().trimmed();
    // A sum of 12,345 at a rate of 5 gives a tax of 617.25, and the total 12,962.25 rounds to
    // 12,962.
    const platform::Money tax = m_sum.percent(platform::Money::fromText(rate), 2);
    f.control(QStringLiteral("txt合計")).setText(money(m_sum));
    f.control(QStringLiteral("txt稅額")).setText(money(tax));
    f.control(QStringLiteral("txt總計")).setText(money((m_sum + tax).round(0)));
    // Clearing the sum here starts the next vendor at zero.
    m_sum = {};
}
