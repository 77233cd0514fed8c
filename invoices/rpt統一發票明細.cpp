/*
 * Lays out the cash-register invoice list on A4: a ruled page header with the period and the
 * seller, one 360-twip detail line per row of 發票列印作業報表, and a totals block on each sheet's 25th
 * line. Rows come by position through takeRow and cell. Detail_Format sets m_line and keeps this
 * sheet's counts and amounts in m_sheet. PageHeader_Format reads m_line for the period, and
 * Detail_BeforePrint lets m_form, a 25-line FixedLineForm, place the break.
 */
#include "invoices/rpt統一發票明細.h"

#include "invoices/UsageList.h"
#include "invoices/ValidInvoice.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <tuple>

namespace invoices {

using namespace platform::report;

namespace {
    constexpr int LinesPerSheet = 25;
    constexpr int LineHeight = 360; // lbl高1
    // The block runs from 360 down to the sheet line at 2880, and that line is 270 high, so it
    // ends at 3150 and leaves 90 twips spare.
    constexpr int LastLineHeight = 3240; // lbl高2: the line, the totals block and the sheet line

    // The default is 10-point regular text, left aligned.
    TextStyle ming(double points = 10, Align align = Align::Left, bool bold = false)
    {
        return { QStringLiteral("新細明體"), points, bold, align };
    }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // Draws a horizontal rule at height y from left to right, in twips.
    void hline(Section& s, const QString& name, int y, int left, int right)
    {
        s.addLine(name, { Twips(left), Twips(y) }, { Twips(right), Twips(y) });
    }
    void vline(Section& s, const QString& name, int x, int top, int bottom)
    {
        s.addLine(name, { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) });
    }

    // Positions of the rows of 發票列印作業報表.
    enum Col { c發票號碼 = 0, c發票月份, c統一編號, c作廢, c課稅別, c稅額, c合計, c總計, c建檔日期 };

    // The ten value columns of the totals block, in the order of InvoiceListSums1 … 10.
    struct ValueCell {
        // The name gives the field names "fld<name>_本表" and "fld<name>_本月".
        const char16_t* name;
        int left, width;
        // An amount is right aligned with thousands grouping, and a count is centred as a whole
        // number.
        bool amount;
    };
    // Entries 0 to 4 are counts and 5 to 9 are amounts. Index c matches m_sheet[c] and
    // InvoiceListSums(c + 1).
    const ValueCell valueCells[] = {
        { u"應稅", 2970, 630, false },
        { u"零稅率", 3600, 450, false },
        { u"免稅", 4050, 450, false },
        { u"作廢", 4500, 450, false },
        { u"空白", 4950, 450, false },
        { u"發票總金額", 5400, 1035, true },
        { u"銷售額", 6525, 1170, true },
        { u"稅額", 7740, 810, true },
        { u"零稅率銷售額", 8640, 990, true },
        { u"免稅銷售額", 9720, 990, true },
    };

    QString amountText(double v) { return platform::formatMask(v, QStringLiteral("###,###,###,##0")); }
    // The value is cut to a whole number, so 3.0 shows as "3".
    QString countText(double v) { return QString::number(qlonglong(v)); }

    // The detail line's vertical rules: the outer edges 90 and 10800, the heading box's column
    // rules, and 6120 and 6660 between the three tax-class cells.
    constexpr int columnRules[] = { 90, 1800, 3600, 5580, 6120, 6660, 7200, 8910, 10800 };
} // namespace

// The totals block is added to the detail section as well, and the zero-height footer lets the
// lines run to the foot of the page.
rpt統一發票明細::rpt統一發票明細(QString printDate)
    : m_printDate(std::move(printDate))
    , m_form(LinesPerSheet)
{
    buildHeader();
    buildDetail();
    buildTotalsBlock();
    pageFooter().height = Twips(0);
}

void rpt統一發票明細::buildHeader()
{
    Section& h = pageHeader();
    // 3240 is the bottom of the heading box: 2160 + 1080.
    h.height = Twips(3240);
    h.addLabel(QStringLiteral("Label4"), QStringLiteral("營業人使用收銀機專用統一發票明細表"), at(2520, 0, 5850, 450),
        { QStringLiteral("標楷體"), 16, false, Align::Centre });
    h.addBox(QStringLiteral("Shape4"), at(2520, 0, 5850, 450));
    // The spaced caption needs 1385 twips at 10 points; it ends where the year starts.
    h.addLabel(QStringLiteral("Label5"), QStringLiteral("中  華  民  國"), at(3690, 540, 1440, 270), ming());
    h.addField(QStringLiteral("fld年"), {}, at(5130, 540, 450, 270), ming(10, Align::Centre, true));
    h.addLabel(QStringLiteral("Label6"), QStringLiteral("年"), at(5580, 540, 270, 270), ming());
    h.addField(QStringLiteral("fld月份"), {}, at(5850, 540, 630, 270), ming(10, Align::Centre, true));
    h.addLabel(QStringLiteral("Label7"), QStringLiteral("月份"), at(6480, 540, 450, 270), ming());
    // Each tuple holds label name, caption, field name and top. The tops 1080, 1440 and 1800 sit
    // 90 twips below the box top at 990 and the rules at 1350 and 1710.
    const std::tuple<const char*, const char16_t*, const char*, int> company[] = {
        { "Label8", u"統 一 編 號", "fld統一編號", 1080 },
        { "Label9", u"營業人名稱", "fld營業人名稱", 1440 },
        { "Label10", u"稅 籍 編 號", "fld稅籍編號", 1800 },
    };
    for (const auto& [label, caption, field, top] : company) {
        h.addLabel(
            QString::fromUtf8(label), QString::fromUtf16(caption), at(90, top, 1350, 270), ming(10, Align::Centre));
        h.addField(QString::fromUtf8(field), {}, at(1530, top, 3150, 270), ming());
    }
    h.addLabel(QStringLiteral("Label12"), QStringLiteral("印表日期:"), at(8460, 1710, 900, 360), ming());
    h.addField(QStringLiteral("fld印表日期"), {}, at(9360, 1710, 1440, 360), ming());

    struct Heading {
        const char16_t* caption;
        int left, top, width;
    };
    // A spaced caption spreads its word across its cell: each takes its cell less a margin of 45
    // twips a side, and as many spaces as the cell holds at 10 points.
    const Heading headings[] = {
        { u"發票號碼", 270, 2610, 1350 },
        { u"買     受     人", 1845, 2340, 1710 },
        { u"統   一   編   號", 1845, 2610, 1710 },
        { u"(二聯式免填)", 1845, 2880, 1710 },
        { u"銷      售      額", 3645, 2610, 1890 },
        { u"課    稅    別", 5625, 2160, 1530 },
        { u"應", 5670, 2610, 360 },
        { u"稅", 5670, 2880, 360 },
        { u"零", 6210, 2520, 360 },
        { u"稅", 6210, 2745, 360 },
        { u"率", 6210, 2970, 360 },
        { u"免", 6750, 2610, 360 },
        { u"稅", 6750, 2880, 360 },
        { u"稅            額", 7245, 2610, 1620 },
        { u"備             註", 8955, 2610, 1800 },
    };
    // Heading labels are named Label20 onward in table order, clear of Label4 to Label12 above.
    int n = 20;
    for (const Heading& x : headings)
        h.addLabel(QStringLiteral("Label%1").arg(n++), QString::fromUtf16(x.caption), at(x.left, x.top, x.width, 270),
            ming(10, Align::Centre));

    // The company box and the heading box with their rules.
    h.addBox(QStringLiteral("Shape1"), at(90, 990, 4590, 1080));
    // This rule splits the 1350-wide captions from the fields, which start at 1530.
    vline(h, QStringLiteral("Line1"), 1440, 990, 2070);
    hline(h, QStringLiteral("Line2"), 1350, 90, 4680);
    hline(h, QStringLiteral("Line3"), 1710, 90, 4680);
    h.addBox(QStringLiteral("Shape2"), at(90, 2160, 10710, 1080));
    // These five rules are Line4 to Line8, following Line1 to Line3; Line9 comes next.
    n = 4;
    for (int x : { 1800, 3600, 5580, 7200, 8910 })
        vline(h, QStringLiteral("Line%1").arg(n++), x, 2160, 3240);
    // This rule splits the 課稅別 caption from the three class columns between 5580 and 7200.
    hline(h, QStringLiteral("Line9"), 2430, 5580, 7200);
    vline(h, QStringLiteral("Line10"), 6120, 2430, 3240);
    vline(h, QStringLiteral("Line11"), 6660, 2430, 3240);
    h.onFormat = [this] { PageHeader_Format(); };
}

void rpt統一發票明細::buildDetail()
{
    Section& d = detail();
    d.height = Twips(LineHeight);
    d.addField(QStringLiteral("fld發票號碼"), {}, at(270, 90, 1350, 270), ming(10, Align::Centre));
    d.addField(QStringLiteral("fld買受人"), {}, at(1890, 90, 1620, 270), ming(10, Align::Centre));
    d.addField(QStringLiteral("fld銷售額"), {}, at(3780, 90, 1620, 270), ming(10, Align::Right));
    d.addField(QStringLiteral("fld應稅"), {}, at(5670, 90, 360, 270), ming(10, Align::Centre));
    d.addField(QStringLiteral("fld零稅率"), {}, at(6210, 90, 360, 270), ming(10, Align::Centre));
    d.addField(QStringLiteral("fld免稅"), {}, at(6750, 90, 360, 270), ming(10, Align::Centre));
    d.addField(QStringLiteral("fld稅額"), {}, at(7380, 90, 1350, 270), ming(10, Align::Right));
    d.addField(QStringLiteral("fld備註"), {}, at(9270, 90, 1350, 270), ming());
    // Each line draws its own top rule and its column rules from 0 to 360, so stacked lines form
    // the grid. The bottom edge of the last line is the block box's top at 360.
    hline(d, QStringLiteral("LineTop"), 0, 90, 10800);
    int n = 0;
    for (int x : columnRules)
        vline(d, QStringLiteral("LineRow%1").arg(n++), x, 0, 360);
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

// The block below the 25th line: shown on that line only.
void rpt統一發票明細::buildTotalsBlock()
{
    Section& d = detail();
    // Every block control is collected in m_block, so Detail_Format shows or hides them together.
    const auto block = [this](Control& c) { m_block.push_back(&c); };
    block(d.addBox(QStringLiteral("ShapeBlock"), at(90, 360, 10710, 2430)));
    int n = 0;
    // v and hz share n, so LineV and LineH numbers form one sequence, and no two rules get the
    // same name.
    const auto v = [&](int x, int top, int bottom) {
        block(d.addLine(QStringLiteral("LineV%1").arg(n++), { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) }));
    };
    const auto hz = [&](int y, int left, int right) {
        block(d.addLine(QStringLiteral("LineH%1").arg(n++), { Twips(left), Twips(y) }, { Twips(right), Twips(y) }));
    };
    // Full-height rules from the block's top at 360 to its bottom at 2790.
    for (int x : { 360, 2430, 2970, 5400, 8640, 9720 })
        v(x, 360, 2790);
    for (int x : { 4500, 4950 })
        v(x, 630, 2790);
    for (int x : { 3600, 4050, 6480, 7740 })
        v(x, 900, 2790);
    // Rows 1710 to 2250 and 2250 to 2790 hold the 本表合計 and 本月總計 values, whose fields sit at 1980
    // and 2520.
    hz(1710, 2430, 10800);
    hz(2250, 2430, 10800);
    hz(630, 2970, 8640);
    hz(900, 2970, 4500);
    hz(900, 5400, 8640);
    // The diagonal crosses the corner cell from (2430, 360) to (2970, 1710), between 區分 and 項目.
    block(d.addLine(QStringLiteral("LineDiagonal"), { Twips(2430), Twips(360) }, { Twips(2970), Twips(1710) }));

    struct Text {
        const char16_t* caption;
        int left, top, width;
        double points = 10;
        Align align = Align::Centre;
    };
    const Text texts[] = {
        { u"申", 90, 630, 270 },
        { u"報", 90, 1260, 270 },
        { u"單", 90, 1890, 270 },
        { u"位", 90, 2520, 270 },
        // The filing date, with room to write it by hand, takes two rows under the stamp's caption.
        { u"(請蓋統一發票專用章)", 360, 1980, 2070 },
        { u"申報日期:", 450, 2250, 1935, 10, Align::Left },
        { u"區", 2700, 450, 270 },
        { u"分", 2700, 720, 270 },
        { u"項", 2430, 1170, 270 },
        { u"目", 2430, 1440, 270 },
        { u"本表", 2430, 1710, 540 },
        { u"合計", 2430, 1980, 540 },
        { u"本月", 2430, 2250, 540 },
        { u"總計", 2430, 2520, 540 },
        { u"發  票  使  用  情  形", 2970, 360, 2430 },
        { u"使 用 分 數", 2970, 630, 1530 },
        { u"應", 2970, 900, 630 },
        { u"稅", 2970, 1440, 630 },
        { u"零", 3600, 900, 450 },
        { u"稅", 3600, 1170, 450 },
        { u"率", 3600, 1440, 450 },
        { u"免", 4050, 900, 450 },
        { u"稅", 4050, 1440, 450 },
        { u"作", 4500, 630, 450 },
        { u"廢", 4500, 1440, 450 },
        { u"空", 4950, 630, 450 },
        { u"白", 4950, 1440, 450 },
        { u"銷  售  額  及  稅  額  計  算", 5400, 360, 3240 },
        { u"應                    稅", 5400, 630, 3240 },
        // The sales column is wide enough for its formula at 9 points; the total's gives it room.
        { u"發票總金額", 5400, 1035, 1080 },
        { u"(1)", 5400, 1350, 1080, 9 },
        { u"銷售額", 6480, 1035, 1260 },
        { u"(2)=(1)100/105", 6480, 1350, 1260, 9 },
        { u"稅額", 7740, 1035, 900 },
        { u"(3)=(2)5%", 7740, 1350, 900, 9 },
        { u"零稅率", 8730, 720, 900 },
        { u"銷售額", 8730, 1440, 900 },
        { u"免    稅", 9810, 720, 900 },
        { u"銷售額", 9810, 1440, 900 },
        // The sheet line.
        { u"籍徵機關編號頁次:", 450, 2880, 1800, 10, Align::Left },
        { u"本表為本期(月)", 3750, 2880, 1920, 10, Align::Left },
        { u"3", 5670, 2880, 270, 10, Align::Left },
        { u"聯式發票明細表共", 5940, 2880, 1710, 10, Align::Left },
        { u"10", 7650, 2880, 720 },
        { u"張之第", 8370, 2880, 720, 10, Align::Left },
        { u"張", 9720, 2880, 270, 10, Align::Left },
        { u"年   月   日", 450, 2520, 1935, 10, Align::Right },
    };
    // Label numbering restarts here, and the LabelB prefix keeps these names apart from the
    // header's.
    n = 0;
    for (const Text& t : texts)
        block(d.addLabel(QStringLiteral("LabelB%1").arg(n++), QString::fromUtf16(t.caption),
            at(t.left, t.top, t.width, 270), ming(t.points, t.align)));
    // The two boxes follow the 頁次 caption, which spans 450 to 2250.
    block(d.addBox(QStringLiteral("ShapeSheet1"), at(2250, 2880, 450, 270)));
    block(d.addBox(QStringLiteral("ShapeSheet2"), at(2700, 2880, 450, 270)));
    // The sheet number sits between "張之第" (8370 to 9090) and "張" at 9720.
    block(d.addField(QStringLiteral("fld頁數"), {}, at(9090, 2880, 630, 270), ming(10, Align::Centre)));
    for (const ValueCell& c : valueCells) {
        const Align align = c.amount ? Align::Right : Align::Centre;
        const QString base = QStringLiteral("fld") + QString::fromUtf16(c.name);
        block(d.addField(base + QStringLiteral("_本表"), {}, at(c.left, 1980, c.width, 270), ming(10, align)));
        block(d.addField(base + QStringLiteral("_本月"), {}, at(c.left, 2520, c.width, 270), ming(10, align)));
    }
}

// Resetting the row, m_line and m_sheet lets a second run start again at row 0 with zero sums.
void rpt統一發票明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setPaper(PaperCode::A4);
    pageSettings.setMargins(Twips(500), Twips(400), Twips(200), Twips(400));
    PrintRowIndex = 0;
    m_line = -1;
    m_sheet.fill(0);
}

// The page header is laid out after the sheet's first line, so it shows that line's period.
void rpt統一發票明細::PageHeader_Format()
{
    Section& h = pageHeader();
    // For example, period "0990910" gives year 99, because toInt drops the leading zero, and
    // months "09-10".
    const QString period = cell(c發票月份, m_line).trimmed();
    h.control(QStringLiteral("fld年")).setText(QString::number(period.left(3).toInt()));
    h.control(QStringLiteral("fld月份")).setText(period.mid(3, 2) + QLatin1Char('-') + period.right(2));
    // Reads the first entry of element column of InvoiceListRows. A missing element, or one with
    // no entries, gives empty text.
    const auto company = [](int column) {
        const auto& rows = InvoiceListRows;
        return size_t(column) < rows.size() && !rows[size_t(column)].empty()
            ? platform::textOf(rows[size_t(column)][0]).trimmed()
            : QString();
    };
    h.control(QStringLiteral("fld統一編號")).setText(company(2));
    h.control(QStringLiteral("fld營業人名稱")).setText(company(0));
    h.control(QStringLiteral("fld稅籍編號")).setText(company(4));
    h.control(QStringLiteral("fld印表日期")).setText(m_printDate);
}

void rpt統一發票明細::Detail_Format()
{
    Section& d = detail();
    const int i = takeRow();
    // With no row left, the controls keep their last text.
    if (i < 0)
        return;
    m_line = i;
    const bool sheetEnds = m_form.endsPage(i);
    // Only the line m_form marks as ending the sheet grows to 3240 to carry the block.
    d.height = Twips(sheetEnds ? LastLineHeight : LineHeight);
    // A sheet's first line clears the sheet's sums; for example, row 25 starts the second sheet.
    if (i % LinesPerSheet == 0)
        m_sheet.fill(0);
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    QString buyer = trimmed(c統一編號);
    QString sales = platform::formatMask(platform::val(trimmed(c合計)), QStringLiteral("###,###,###,##0"));
    QString tax = platform::formatMask(platform::val(trimmed(c稅額)), QStringLiteral("###,###,###,##0"));
    QString remark, taxable, zeroRated, exempt;
    // Checks run in order: blank, void, then tax class. A valid row with any other class text
    // prints with no mark and is counted nowhere.
    if (trimmed(c建檔日期) == u"9999999") {
        remark = QStringLiteral("空白");
        buyer.clear(), sales.clear(), tax.clear();
        // A blank number shows only its number and 空白; buyer, sales and tax are left empty.
        m_sheet[4] += 1;
    } else if (!isValidInvoiceFlag(trimmed(c作廢))) {
        remark = QStringLiteral("作廢");
        buyer.clear(), sales.clear(), tax.clear();
        m_sheet[3] += 1;
    } else if (trimmed(c課稅別) == u"應稅") {
        taxable = QStringLiteral("V");
        m_sheet[0] += 1;
        // Only taxable rows add to the total and tax columns. Zero-rated and exempt rows add their
        // 合計 to their own sales columns, 8 and 9.
        m_sheet[5] += platform::val(trimmed(c總計));
        m_sheet[6] += platform::val(trimmed(c合計));
        m_sheet[7] += platform::val(trimmed(c稅額));
    } else if (trimmed(c課稅別) == u"零稅率") {
        zeroRated = QStringLiteral("V");
        m_sheet[1] += 1;
        m_sheet[8] += platform::val(trimmed(c合計));
    } else if (trimmed(c課稅別) == u"免稅") {
        exempt = QStringLiteral("V");
        m_sheet[2] += 1;
        m_sheet[9] += platform::val(trimmed(c合計));
    }
    d.control(QStringLiteral("fld發票號碼")).setText(trimmed(c發票號碼));
    d.control(QStringLiteral("fld買受人")).setText(buyer);
    d.control(QStringLiteral("fld銷售額")).setText(sales);
    d.control(QStringLiteral("fld稅額")).setText(tax);
    d.control(QStringLiteral("fld應稅")).setText(taxable);
    d.control(QStringLiteral("fld零稅率")).setText(zeroRated);
    d.control(QStringLiteral("fld免稅")).setText(exempt);
    d.control(QStringLiteral("fld備註")).setText(remark);

    // Every book fills ten whole sheets, so the book and the sheet follow from the row.
    const size_t book = size_t(i / NumbersPerBook);
    // 本表 shows m_sheet, which is complete only on the sheet's last line, the one line where the
    // block is visible.
    for (size_t c = 0; c < std::size(valueCells); ++c) {
        const QString base = QStringLiteral("fld") + QString::fromUtf16(valueCells[c].name);
        const auto shown = valueCells[c].amount ? amountText : countText;
        // One entry per book; a book beyond the list shows an empty 本月 cell.
        const std::vector<double>& sums = InvoiceListSums(int(c) + 1);
        d.control(base + QStringLiteral("_本表")).setText(shown(m_sheet[c]));
        d.control(base + QStringLiteral("_本月")).setText(book < sums.size() ? shown(sums[book]) : QString());
    }
    // For example, offset 30 within a book prints sheet 30 / 25 + 1 = 2.
    d.control(QStringLiteral("fld頁數")).setText(QString::number(i % NumbersPerBook / LinesPerSheet + 1));
    for (Control* c : m_block)
        c->visible = sheetEnds;
}

// Runs after Detail_Format, so m_line is the line just formatted when m_form decides the break.
void rpt統一發票明細::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

} // namespace invoices
