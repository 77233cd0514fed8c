/*
 * Builds the quotation list report. quotationListSql turns the shared report criteria (date range,
 * print-job text, customer text) and a deal state into a SELECT over 報價一覽明細 with bound parameters.
 * The report is one group: a heading with company, period and page number, one detail line per
 * row, and a footer with the count and the sum of the deal totals. ActiveReport_Initialize binds
 * the statement and resets the count and sum. Each detail format adds its row to both, and the
 * footer prints them.
 */
#include "quotations/rpt報價一覽明細.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

using namespace platform::report;
using platform::Money;

namespace quotations {

QString quotationListSql(DealState state, QVariantList& params)
{
    using namespace mod一般;
    core::SqlConditions where;
    where.between(QStringLiteral("報價日期"), ReportDateFrom.trimmed(), ReportDateTo.trimmed());
    // A quotation without a print-job name is listed as one with an empty name.
    where.contains(QStringLiteral("印件名稱"), ReportFilter1.trimmed(), core::SqlConditions::NullAs::Empty);
    where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("ifnull(客戶簡稱, '')") }, ReportFilter2.trimmed());
    // All adds no status condition. Open takes N, empty and null, so a quotation whose status was
    // never set is listed as open.
    if (state == DealState::Won)
        where.add(QStringLiteral("(成交狀態 = 'Y')"));
    else if (state == DealState::Open)
        where.add(QStringLiteral("(成交狀態 = 'N' or 成交狀態 = '' or 成交狀態 is null)"));
    // The bound values are handed back through params and must be passed along with the returned
    // statement.
    params = where.params();
    return QStringLiteral("SELECT * FROM 報價一覽明細%1ORDER BY 報價單號").arg(where.where());
}

} // namespace quotations

namespace {

// A rectangle in twips from left, top, width and height.
TwipsRect at(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
// The body font at 10 points. Alignment defaults to left.
TextStyle ming(Align align = Align::Left) { return { QStringLiteral("新細明體"), 10, false, align }; }
// Draws a horizontal rule from left to right at height top.
void rule(Section& s, const QString& name, int left, int right, int top)
{
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

// One list column: its heading caption, its source column, and its left edge and width in twips.
// The number flag gives the column a right-aligned field with no bound column, and Detail_Format
// writes its formatted text.
struct ListColumn {
    const char16_t* heading;
    const char16_t* column;
    int left, width;
    bool number;
};
const ListColumn listColumns[] = {
    { u"報價單號", u"報價單號", 0, 1050, false },
    { u"客戶簡稱", u"客戶簡稱", 1100, 1250, false },
    // The unit price and the phone take the room their longest entries need from the print-job name.
    { u"印　　 件　　 名　　 稱", u"印件名稱", 2400, 3050, false },
    { u"訂購數量", u"訂購數量", 5500, 1000, true },
    { u"成交單價", u"成交單價", 6600, 1100, true },
    { u"成交總價", u"成交總價", 7700, 1100, true },
    { u"聯  絡  電  話", u"聯絡電話", 8900, 2000, false },
};
// The right edge of every full-width rule. It equals the phone column's 8900 plus its 2000 width.
constexpr int pageRight = 10900;

QString s(const char16_t* t) { return QString::fromUtf16(t); }

} // namespace

rpt報價一覽明細::rpt報價一覽明細(platform::Db& db, quotations::DealState state, QString printDate)
    : m_db(db)
    , m_state(state)
    , m_printDate(std::move(printDate))
{
    pageHeader().height = Twips(0);
    pageFooter().height = Twips(0);
    // A single group with an empty key holds both the heading and the totals footer.
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    // The heading height of 1680 fits the column headings at 1360 (height 270, so ending at 1630)
    // and their underlines at 1650.
    h.height = Twips(1680);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, pageRight, 450),
        { QStringLiteral("標楷體"), 18, false, Align::Centre });
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("報價一覽明細表"), at(3900, 480, 3100, 400),
        { QStringLiteral("標楷體"), 16, false, Align::Centre });
    h.addLabel(QStringLiteral("lbl成交"), {}, at(0, 990, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl報價日期"), QStringLiteral("報價日期："), at(1000, 990, 1000, 270), ming());
    h.addField(QStringLiteral("txt日期1"), {}, at(2000, 990, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(2945, 990, 225, 270), ming());
    h.addField(QStringLiteral("txt日期2"), {}, at(3195, 990, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8900, 720, 1000, 270), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9900, 720, 1000, 270), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8900, 990, 1000, 270), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9900, 990, 1000, 270), ming());
    rule(h, QStringLiteral("Line1"), 0, pageRight, 1300);

    Section& d = detail();
    d.height = Twips(360);
    for (const ListColumn& c : listColumns) {
        const QString column = s(c.column);
        h.addLabel(QStringLiteral("lbl") + column, s(c.heading), at(c.left, 1360, c.width, 270), ming(Align::Centre));
        rule(h, QStringLiteral("lbl") + column + QStringLiteral("_底線"), c.left, c.left + c.width, 1650);
        // Text columns bind straight to their column. Number columns are left unbound and filled
        // in Detail_Format.
        d.addField(QStringLiteral("txt") + column, c.number ? QString() : column, at(c.left, 45, c.width, 270),
            ming(c.number ? Align::Right : Align::Left));
    }
    // The rule at 345 separates rows inside the 360-twip detail line.
    rule(d, QStringLiteral("Line2"), 0, pageRight, 345);

    Section& f = *heading.footer;
    f.height = Twips(435);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(0, 90, 1000, 270), ming());
    f.addField(QStringLiteral("txt筆數"), {}, at(1000, 90, 630, 270), ming(Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(1680, 90, 300, 270), ming());
    // Field1 has the same left and width (7700, 1100) as the 成交總價 column, so the sum prints under
    // the deal totals.
    f.addField(QStringLiteral("Field1"), {}, at(7700, 90, 1100, 270), ming(Align::Right));
    rule(f, QStringLiteral("Line3"), 0, pageRight, 420);

    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    // The footer reads the count and the sum that Detail_Format has built up. The sum is rounded
    // only here, through #,##0.
    f.onFormat = [this, &f] {
        f.control(QStringLiteral("txt筆數")).setText(QString::number(m_rowCounter));
        f.control(QStringLiteral("Field1")).setText(platform::formatMask(m_sum.toDouble(), QStringLiteral("#,##0")));
    };
}

void rpt報價一覽明細::ActiveReport_Initialize()
{
    QVariantList params;
    // The statement is built at this point, so it reads the criteria globals as they are when the
    // report runs, not when it was constructed.
    const QString sql = quotations::quotationListSql(m_state, params);
    setDataSource(m_db, sql, params);
    // The count and the sum start from zero so that a rerun does not carry over earlier rows.
    m_rowCounter = 0;
    m_sum = Money();
}

void rpt報價一覽明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    // The page counter is reset at each report start.
    m_pageCounter = 0;
}

void rpt報價一覽明細::GroupHeader1_Format()
{
    using namespace mod一般;
    // txt頁次 shows how many times this header has been formatted since ReportStart.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt日期1"))
        .setText(platform::formatMask(QVariant(ReportDateFrom), QStringLiteral("###/##/##")));
    h.control(QStringLiteral("txt日期2"))
        .setText(platform::formatMask(QVariant(ReportDateTo), QStringLiteral("###/##/##")));
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
    // The label states which deal state the list covers: 已成交, 未成交 or 全部.
    h.control(QStringLiteral("lbl成交"))
        .setText(m_state == quotations::DealState::Won   ? QStringLiteral("已成交")
                : m_state == quotations::DealState::Open ? QStringLiteral("未成交")
                                                         : QStringLiteral("全部"));
}

void rpt報價一覽明細::Detail_Format()
{
    Section& d = detail();
    auto field = [this](const char16_t* column) { return platform::textOf(fieldValue(s(column))).trimmed(); };
    d.control(QStringLiteral("txt訂購數量")).setText(mod一般::FormatAmount(field(u"訂購數量")));
    d.control(QStringLiteral("txt成交單價")).setText(mod一般::FormatAmount(field(u"成交單價")));
    // The deal total is kept as Money. m_sum adds the unrounded values, so the footer rounds once
    // rather than adding rounded rows.
    const Money total = Money::fromText(field(u"成交總價"));
    d.control(QStringLiteral("txt成交總價")).setText(platform::formatMask(total.toDouble(), QStringLiteral("#,##0")));
    m_sum += total;
    ++m_rowCounter;
}
