/*
 * Lays out and fills a half-letter purchase order print from rows of cells, one row per order
 * line, with the Col enum giving each cell's column. The page header takes the order and vendor
 * from the row last formatted, and the detail section prints each line. On a page's last line the
 * detail section grows to show the totals block, or a 續/下/頁 mark when the order goes on. m_form,
 * built with eight lines per page, decides which row ends a page, whether the order continues and
 * where the break falls before printing. ActiveReport_ReportStart resets the counters, and each
 * change of order number in Detail_Format restarts the page count, item count and quantity total.
 */
#include "purchasing/rpt採購單_xp.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "purchasing/PurchasePrint.h"
#include "sales/邊界設定.h"

namespace purchasing {

using namespace platform::report;
using platform::Money;

namespace {
    // Left-aligned 新細明體 text at 11 points unless told otherwise; the body of the form uses it.
    TextStyle ming(double points = 11, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    // 標楷體 text, always centred, for the company name and the form title.
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    // A box in twips from its left, top, width and height.
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // A horizontal rule at y that by default spans 90 to 10710, the x of the outer verticals Line2
    // and Line3, so it closes the frame.
    void across(Section& s, const QString& name, int y, int left = 90, int right = 10710)
    {
        s.addLine(name, { Twips(left), Twips(y) }, { Twips(right), Twips(y) });
    }
    // A vertical rule at x from top to bottom.
    void down(Section& s, const QString& name, int x, int top, int bottom)
    {
        s.addLine(name, { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) });
    }

    // Passed to m_form, and PageHeader_Format divides a row's offset within its order by it to get
    // the page number.
    constexpr int LinesPerPage = 8;
    // An ordinary line's detail height. A page's last line takes LastLineHeight so that the totals
    // block, drawn down to 1890, fits.
    constexpr int LineHeight = 280; // lbl_D
    constexpr int LastLineHeight = 1980; // lbl_PF
    // The x of the inner column rules, shared by the header and the detail so their verticals line
    // up. They equal the heading lefts from the second column on.
    constexpr int columnRules[] = { 1845, 6120, 7380, 8010, 9270 };

    // Column positions of the rows of 採購單.
    enum Col {
        // Column indices passed to cell(). They count from 0, so c備註 is 22.
        c公司名稱 = 0,
        c公司地址,
        c電話,
        c傳真,
        c採購日期,
        c採購單號,
        c廠商代號,
        c廠商名稱,
        c統一編號,
        c廠商地址,
        c聯絡電話,
        c業務員,
        c發票號碼,
        c物料代號,
        c物料名稱,
        c數量,
        c單位,
        c單價,
        c小計,
        c合計,
        c稅額,
        c總計,
        c備註
    };

    // The totals block: shown on a page's eighth line only.
    const QStringList blockControls = { QStringLiteral("Line28"), QStringLiteral("Line29"), QStringLiteral("Line30"),
        QStringLiteral("Line31"), QStringLiteral("Line32"), QStringLiteral("Line33"), QStringLiteral("Label32"),
        QStringLiteral("Label33"), QStringLiteral("fld備註"), QStringLiteral("Label26"), QStringLiteral("lbl合計"),
        QStringLiteral("Label27"), QStringLiteral("lbl營業稅"), QStringLiteral("Label28"), QStringLiteral("lbl總計"),
        QStringLiteral("lbl項次"), QStringLiteral("lbl產品項次"), QStringLiteral("lbl數量"),
        QStringLiteral("lbl數量合計"), QStringLiteral("Label34"), QStringLiteral("Label35"), QStringLiteral("Label36"),
        QStringLiteral("Line34"), QStringLiteral("Line35"), QStringLiteral("Line36"), QStringLiteral("Line37"),
        QStringLiteral("Line38"), QStringLiteral("Line39") };
    // With HideUnitPrice these stay hidden even on a page's last line. The three total labels are
    // also in blockControls, so Detail_Format must exclude them there too.
    const QStringList priceControls = { QStringLiteral("fld單價"), QStringLiteral("fld金額"), QStringLiteral("lbl合計"),
        QStringLiteral("lbl營業稅"), QStringLiteral("lbl總計") };

    // Formats a total with thousands separators and no decimal part, for example 1234567 as
    // 1,234,567.
    QString wholeAmount(const QString& text) { return platform::formatMask(platform::val(text), QStringLiteral("###,###,##0")); }
} // namespace

// The page footer has no height, so the totals print inside the detail section instead.
rpt採購單_xp::rpt採購單_xp()
    : m_form(LinesPerPage)
{
    buildHeader();
    buildDetail();
    pageFooter().height = Twips(0);
}

void rpt採購單_xp::buildHeader()
{
    Section& h = pageHeader();
    // The header ends at 3120, where its verticals stop, just below the heading rule Line5 at
    // 3105.
    h.height = Twips(3120);
    h.addField(QStringLiteral("fld公司名稱"), {}, at(90, 0, 10620, 450), kai(20));
    h.addField(QStringLiteral("fld地址"), {}, at(90, 540, 10620, 270), ming(10, Align::Centre));
    h.addLabel(QStringLiteral("Label4"), QStringLiteral("採 購 單"), at(4410, 900, 1980, 450), kai(18));
    struct Item {
        const char* name;
        const char16_t* caption; // nullptr for a field
        int left, top, width, height;
    };
    // Items with a caption become fixed labels. The others become empty fields that
    // PageHeader_Format fills, and only the vendor name field is set at 14 points.
    const Item items[] = {
        { "Label6", u"頁　　次:", 7515, 1140, 990, 270 },
        { "fld頁次", nullptr, 8505, 1140, 900, 270 },
        { "Label5", u"採購日期:", 270, 1440, 990, 270 },
        { "fld採購日期", nullptr, 1260, 1440, 1605, 300 },
        { "Label7", u"採購單號:", 7515, 1440, 990, 270 },
        { "fld採購單號", nullptr, 8505, 1440, 2205, 300 },
        { "Label8", u"廠商名稱:", 270, 1845, 990, 270 },
        { "fld廠商代號", nullptr, 1260, 1845, 1110, 270 },
        { "Label15", u"[", 2415, 1845, 180, 270 },
        { "fld廠商名稱", nullptr, 2595, 1800, 4695, 360 },
        { "Label17", u"]", 7290, 1845, 180, 270 },
        { "Label11", u"統一編號:", 7515, 1845, 990, 270 },
        { "fld統一編號", nullptr, 8505, 1845, 2205, 270 },
        { "Label9", u"廠商地址:", 270, 2115, 990, 270 },
        { "fld送貨地址", nullptr, 1260, 2115, 6210, 270 },
        { "Label12", u"聯絡電話:", 7515, 2115, 990, 270 },
        { "fld聯絡電話", nullptr, 8505, 2115, 2205, 270 },
        { "Label10", u"採購人員:", 270, 2385, 990, 270 },
        { "fld業務員", nullptr, 1260, 2385, 3060, 270 },
        { "Label13", u"發票號碼:", 7515, 2385, 990, 270 },
        { "fld發票號碼", nullptr, 8505, 2385, 2205, 270 },
    };
    for (const Item& i : items) {
        const QString name = QString::fromUtf8(i.name);
        if (i.caption)
            h.addLabel(name, QString::fromUtf16(i.caption), at(i.left, i.top, i.width, i.height), ming());
        else
            h.addField(name, {}, at(i.left, i.top, i.width, i.height), ming(name == u"fld廠商名稱" ? 14 : 11));
    }
    const std::pair<const char*, const char16_t*> headings[] = { { "Label14", u"物  料  代  號" },
        { "Label19", u"物　　料　　名　　稱" }, { "Label20", u"數    量" }, { "Label21", u"單位" },
        { "Label22", u"單    價" }, { "Label23", u"金       額" } };
    // Each heading's box is lefts[c] and widths[c], set at 2835 between the rules at 2700 and
    // 3105.
    const int lefts[] = { 135, 1845, 6120, 7380, 8010, 9270 };
    const int widths[] = { 1710, 4275, 1260, 630, 1260, 1440 };
    for (size_t c = 0; c < std::size(headings); ++c)
        h.addLabel(QString::fromUtf8(headings[c].first), QString::fromUtf16(headings[c].second),
            at(lefts[c], 2835, widths[c], 270), ming(11, Align::Centre));
    across(h, QStringLiteral("Line1"), 1710);
    down(h, QStringLiteral("Line2"), 90, 1710, 3120);
    down(h, QStringLiteral("Line3"), 10710, 1710, 3120);
    across(h, QStringLiteral("Line4"), 2700);
    across(h, QStringLiteral("Line5"), 3105);
    // Names the header's column rules Line6 to Line10, one for each entry of columnRules.
    int n = 6;
    for (int x : columnRules)
        down(h, QStringLiteral("Line%1").arg(n++), x, 2700, 3120);
    h.onFormat = [this] { PageHeader_Format(); };
}

void rpt採購單_xp::buildDetail()
{
    Section& d = detail();
    // The ordinary height stops above the totals block, which is drawn from 360 down.
    // Detail_Format raises the height and shows the block only on a page's last line.
    d.height = Twips(LineHeight);
    const auto field = [&](const char* name, int left, int width, Align align = Align::Left) {
        d.addField(QString::fromUtf8(name), {}, at(left, 15, width, 270), ming(11, align));
    };
    field("fld物料代號", 135, 1710);
    field("fld物料名稱", 1935, 4185);
    field("fld數量", 6120, 1170, Align::Right);
    field("fld單位", 7470, 540);
    field("fld單價", 8010, 1170, Align::Right);
    field("fld金額", 9270, 1350, Align::Right);
    // Line11 to Line17 frame each line's columns from 0 down to 360, the top rule of the totals
    // block.
    down(d, QStringLiteral("Line11"), 90, 0, 360);
    int n = 12;
    for (int x : columnRules)
        down(d, QStringLiteral("Line%1").arg(n++), x, 0, 360);
    down(d, QStringLiteral("Line17"), 10710, 0, 360);

    // The totals block, from 360 down.
    across(d, QStringLiteral("Line28"), 360);
    across(d, QStringLiteral("Line29"), 1440);
    down(d, QStringLiteral("Line30"), 90, 360, 1440);
    down(d, QStringLiteral("Line31"), 10710, 360, 1440);
    down(d, QStringLiteral("Line32"), 450, 360, 1440);
    down(d, QStringLiteral("Line33"), 8010, 360, 1440);
    d.addLabel(QStringLiteral("Label32"), QStringLiteral("備"), at(105, 450, 345, 270), ming());
    d.addLabel(QStringLiteral("Label33"), QStringLiteral("註"), at(90, 1080, 360, 270), ming());
    d.addField(QStringLiteral("fld備註"), {}, at(540, 450, 7470, 630), ming());
    d.addLabel(QStringLiteral("Label26"), QStringLiteral("合　　計"), at(8010, 450, 1260, 270), ming(11, Align::Centre));
    d.addLabel(QStringLiteral("lbl合計"), QString(), at(9270, 405, 1350, 360), ming(11, Align::Right));
    d.addLabel(QStringLiteral("Label27"), QStringLiteral("營  業  稅"), at(8010, 810, 1260, 270), ming(11, Align::Centre));
    d.addLabel(QStringLiteral("lbl營業稅"), QString(), at(9270, 765, 1350, 360), ming(11, Align::Right));
    d.addLabel(QStringLiteral("Label28"), QStringLiteral("總　　計"), at(8010, 1170, 1260, 270), ming(11, Align::Centre));
    d.addLabel(QStringLiteral("lbl總計"), QString(), at(9270, 1125, 1350, 360), ming(11, Align::Right));
    // These rules split the three total rows at 720 and 1080 and separate captions from amounts at
    // 9270.
    d.addLine(QStringLiteral("Line34"), { Twips(8010), Twips(720) }, { Twips(10710), Twips(720) });
    d.addLine(QStringLiteral("Line35"), { Twips(8010), Twips(1080) }, { Twips(10710), Twips(1080) });
    d.addLine(QStringLiteral("Line36"), { Twips(9270), Twips(360) }, { Twips(9270), Twips(1440) });
    d.addLabel(QStringLiteral("lbl項次"), QStringLiteral("產品項次:"), at(720, 1125, 990, 270), ming());
    d.addLabel(QStringLiteral("lbl產品項次"), QString(), at(1710, 1125, 1080, 270), ming());
    d.addLabel(QStringLiteral("lbl數量"), QStringLiteral("數量合計:"), at(3510, 1125, 990, 270), ming());
    d.addLabel(QStringLiteral("lbl數量合計"), QString(), at(4500, 1125, 1080, 270), ming());
    // Sign-off captions with their underlines Line37 to Line39 at 1890, the bottom of the block.
    d.addLabel(QStringLiteral("Label34"), QStringLiteral("主　管:"), at(180, 1620, 900, 270), ming());
    d.addLabel(QStringLiteral("Label35"), QStringLiteral("審　核:"), at(4050, 1620, 900, 270), ming());
    d.addLabel(QStringLiteral("Label36"), QStringLiteral("經　辦:"), at(7920, 1620, 900, 270), ming());
    across(d, QStringLiteral("Line37"), 1890, 1080, 2790);
    across(d, QStringLiteral("Line38"), 1890, 4950, 6660);
    across(d, QStringLiteral("Line39"), 1890, 8820, 10530);
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

// Resets the per-print state before the first row. m_line stays -1 until a row is formatted, and
// the count and quantity start from zero for the first order.
void rpt採購單_xp::ActiveReport_ReportStart()
{
    PrintRowIndex = 0;
    m_line = -1;
    m_orderStart = 0;
    m_itemCount = 0;
    m_quantityTotal = Money();
    pageSettings.orientation = Orientation::Portrait;
    core::applyHalfLetter(pageSettings);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(0));
    // A fresh layout serves each print: hidden prices never need showing again.
    if (HideUnitPrice)
        for (const QString& name : priceControls)
            detail().control(name).visible = false;
}

// Reapplies the half-letter page at each progress event.
void rpt採購單_xp::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

// The printer gets the half-sheet paper of the delivery set-up back after a dot-matrix print.
void rpt採購單_xp::ActiveReport_ReportEnd()
{
    bool ok = false;
    // The paper code is applied only when the dot-matrix flag is set and sales::HalfSheetPaperCode
    // parses as an integer. Otherwise the page settings stay as printed.
    const int code = sales::HalfSheetPaperCode.trimmed().toInt(&ok);
    if (mod一般::DotMatrix && ok)
        pageSettings.setPaper(code);
}

// The page header is laid out after the page's first line, so it shows that line's order.
void rpt採購單_xp::PageHeader_Format()
{
    Section& h = pageHeader();
    // m_line is the row Detail_Format has just taken, so the header shows that row's order.
    const int i = m_line;
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    h.control(QStringLiteral("fld公司名稱")).setText(trimmed(c公司名稱));
    h.control(QStringLiteral("fld地址"))
        .setText(trimmed(c公司地址) + QStringLiteral("　TEL：") + trimmed(c電話) + QStringLiteral("　FAX：")
            + trimmed(c傳真));
    // Pages count from the row that opened the current order. With eight lines per page, row 10 of
    // an order starting at row 0 gives (10 − 0) / 8 + 1 = 2.
    h.control(QStringLiteral("fld頁次")).setText(QString::number((i - m_orderStart) / LinesPerPage + 1));
    // The untrimmed date cell goes through the mask ###/##/##.
    h.control(QStringLiteral("fld採購日期"))
        .setText(platform::formatMask(QVariant(cell(c採購日期, i)), QStringLiteral("###/##/##")));
    h.control(QStringLiteral("fld採購單號")).setText(trimmed(c採購單號));
    h.control(QStringLiteral("fld廠商代號")).setText(trimmed(c廠商代號));
    h.control(QStringLiteral("fld廠商名稱")).setText(trimmed(c廠商名稱));
    h.control(QStringLiteral("fld統一編號")).setText(trimmed(c統一編號));
    h.control(QStringLiteral("fld送貨地址")).setText(trimmed(c廠商地址));
    h.control(QStringLiteral("fld聯絡電話")).setText(trimmed(c聯絡電話));
    h.control(QStringLiteral("fld業務員")).setText(trimmed(c業務員));
    h.control(QStringLiteral("fld發票號碼")).setText(trimmed(c發票號碼));
}

// Fills the totals block from the running item count and quantity total, and from the 合計, 稅額 and
// 總計 cells of the given row. Alignment is set back to right because a continued page centres these
// labels.
void rpt採購單_xp::showTotals(int row)
{
    Section& d = detail();
    d.control(QStringLiteral("lbl產品項次")).setText(QString::number(m_itemCount));
    d.control(QStringLiteral("lbl數量合計")).setText(m_quantityTotal.toString());
    const std::pair<const char*, Col> totals[]
        = { { "lbl合計", c合計 }, { "lbl營業稅", c稅額 }, { "lbl總計", c總計 } };
    for (const auto& [name, column] : totals) {
        Control& c = d.control(QString::fromUtf8(name));
        c.style.align = Align::Right;
        c.setText(wholeAmount(cell(column, row).trimmed()));
    }
}

void rpt採購單_xp::Detail_Format()
{
    Section& d = detail();
    // takeRow gives the next row index. Below zero there is no row, and the section is left as it
    // was.
    const int i = takeRow();
    if (i < 0)
        return;
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    // A change of order number from the previous row starts a new order, so page counting restarts
    // here and the count and quantity go back to zero. Row 0 needs no reset because ReportStart
    // already cleared them.
    if (i > 0 && trimmed(c採購單號) != cell(c採購單號, i - 1).trimmed()) {
        m_orderStart = i;
        m_itemCount = 0;
        m_quantityTotal = Money();
    }
    m_line = i;
    // Only when m_form.endsPage marks this row as the page's last does the section grow and show
    // the totals block, minus the price controls when HideUnitPrice is set.
    const bool pageEnd = m_form.endsPage(i);
    d.height = Twips(pageEnd ? LastLineHeight : LineHeight);
    for (const QString& name : blockControls)
        d.control(name).visible = pageEnd && !(HideUnitPrice && priceControls.contains(name));

    d.control(QStringLiteral("fld物料代號")).setText(trimmed(c物料代號));
    d.control(QStringLiteral("fld物料名稱")).setText(trimmed(c物料名稱));
    d.control(QStringLiteral("fld單位")).setText(trimmed(c單位));
    d.control(QStringLiteral("fld備註")).setText(trimmed(c備註));
    // A line with neither code nor name is blank, whatever quantity it holds.
    if (trimmed(c物料代號).isEmpty() && trimmed(c物料名稱).isEmpty()) {
        for (const char* name : { "fld數量", "fld單價", "fld金額" })
            d.control(QString::fromUtf8(name)).setText(QString());
    } else {
        // Only lines with a code or a name are counted and summed. The quantity is parsed from the
        // untrimmed cell.
        ++m_itemCount;
        m_quantityTotal += Money::fromText(cell(c數量, i));
        d.control(QStringLiteral("fld數量")).setText(mod一般::FormatAmount(trimmed(c數量)));
        d.control(QStringLiteral("fld單價")).setText(mod一般::FormatAmount(trimmed(c單價)));
        d.control(QStringLiteral("fld金額")).setText(mod一般::FormatAmount(trimmed(c小計)));
    }
    if (!pageEnd)
        return;
    // When m_form.continues reports more rows of this order after i, the counts are blanked and
    // the three totals show 續, 下 and 頁, centred. Otherwise the order's totals are shown.
    if (m_form.continues(PrintRows, c採購單號, i)) {
        d.control(QStringLiteral("lbl產品項次")).setText(QString());
        d.control(QStringLiteral("lbl數量合計")).setText(QString());
        const std::pair<const char*, const char16_t*> marks[]
            = { { "lbl合計", u"續" }, { "lbl營業稅", u"下" }, { "lbl總計", u"頁" } };
        for (const auto& [name, mark] : marks) {
            Control& c = d.control(QString::fromUtf8(name));
            c.style.align = Align::Centre;
            c.setText(QString::fromUtf16(mark));
        }
        return;
    }
    showTotals(i);
}

// Before printing, m_form places the break for the row last formatted, measured against lastRow().
void rpt採購單_xp::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

} // namespace purchasing
