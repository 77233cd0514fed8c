/*
 * Lays out the printed quotation. QuotationLayout builds a page header with company and quotation
 * details, and a detail section with one line per quotation line. The remarks, totals and
 * signature block print only on a page's last line. Detail_Format takes each row, keeps where the
 * current quotation starts (m_start) and the current row (m_line), and PageHeader_Format then
 * reads that row. m_form, built with 15, decides which row ends a page and whether the quotation
 * continues, and Detail_BeforePrint applies the break. Four subclasses choose the columns and two
 * flags, and makeQuotationLayout picks one by number.
 */
#include "quotations/rpt報價單.h"

#include "core/mod一般.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"

namespace quotations {

using namespace platform::report;
using platform::Money;

namespace {
    // The body font at a given size, left-aligned by default.
    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    // The title font, centred by default.
    TextStyle kai(double points, Align align = Align::Centre)
    {
        return { QStringLiteral("標楷體"), points, false, align };
    }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // Line weight in steps of 15 twips. For example, weight 3 gives 45 twips for the box's outer
    // lines.
    Twips weight(int w) { return Twips(15 * w); }
    void across(Section& s, const QString& name, int y, int left, int right, int w = 1)
    {
        s.addLine(name, { Twips(left), Twips(y) }, { Twips(right), Twips(y) }, weight(w));
    }
    void down(Section& s, const QString& name, int x, int top, int bottom, int w = 1)
    {
        s.addLine(name, { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) }, weight(w));
    }

    // Column positions of the rows of 報價單.
    enum Col {
        // Cell indexes within a row. Index 2 is unused, and c成交單價 restarts at 21 after c合計 at 18,
        // so c發票稅率 is 22 and c稅率別 is 23.
        c報價單號 = 0,
        c報價日期 = 1,
        c客戶名稱 = 3,
        c印件名稱,
        c成品規格,
        c訂購數量,
        c單位,
        c聯絡人,
        c聯絡電話,
        c傳真電話,
        c項目,
        c內容,
        c數量,
        c明細單位,
        c單價,
        c小計,
        c備註,
        c合計,
        c成交單價 = 21,
        c發票稅率,
        c稅率別
    };

    // An ordinary line is 460 twips. A page's last line grows to 4320 to hold the remarks, totals
    // and signature rows, whose lowest rule sits at 4230.
    constexpr int lineHeight = 460; // lbl_D
    constexpr int lastLineHeight = 4320; // lbl_PF

    // The block below a page's fifteenth line that a continued page hides.
    const QStringList totalsLabels
        = { QStringLiteral("lblNT1"), QStringLiteral("lblNT2"), QStringLiteral("lbl總金額"), QStringLiteral("lbl稅額"),
              QStringLiteral("lbl金額"), QStringLiteral("len1"), QStringLiteral("len2"), QStringLiteral("len3") };
    // These amounts are also hidden when the variant's amounts flag is false.
    const QStringList amountFields
        = { QStringLiteral("fld合計"), QStringLiteral("fld稅額"), QStringLiteral("fld總計") };

    // Rounds to a whole number before formatting. For example, 12345.6 prints as "12,346".
    QString whole(const Money& m) { return platform::formatMask(m.round(0).toDouble(), QStringLiteral("###,###,##0")); }
    // Blank text stays blank instead of printing 0.
    QString wholeText(const QString& text)
    {
        return text.trimmed().isEmpty() ? QString() : whole(Money::fromText(text));
    }
} // namespace

QuotationLayout::QuotationLayout(QuotationVariant variant)
    : m_variant(std::move(variant))
    , m_form(15)
{
    // The header and the detail section are built once, from the variant given to the constructor.
    buildHeader();
    buildDetail();
    pageFooter().height = Twips(0);
}

void QuotationLayout::buildHeader()
{
    Section& h = pageHeader();
    // The header's 3975 twips hold the company lines, the six detail cells in a box from 2145, and
    // the column headings at 3600.
    h.height = Twips(3975);
    h.addField(QStringLiteral("fld公司名稱"), {}, at(180, 0, 10620, 540), kai(20));
    h.addField(QStringLiteral("fld公司地址"), {}, at(180, 540, 10620, 285), ming(10, Align::Centre));
    h.addLabel(QStringLiteral("報價單"), QStringLiteral("報 價 單"), at(4320, 900, 2340, 540), kai(18));
    h.addLabel(QStringLiteral("Label39"), QStringLiteral("頁　　次："), at(8370, 1395, 1260, 360), ming(12));
    h.addField(QStringLiteral("fld頁數"), {}, at(9630, 1395, 1170, 360), ming(12));
    h.addLabel(QStringLiteral("Label40"), QStringLiteral("客戶："), at(180, 1710, 1080, 360), ming(14, Align::Centre));
    h.addField(QStringLiteral("fld客戶名稱"), {}, at(1170, 1680, 6855, 360), kai(16, Align::Left));
    h.addLabel(QStringLiteral("Label13"), QStringLiteral("報價日期："), at(8370, 1755, 1260, 360), ming(12));
    h.addField(QStringLiteral("fld報價日期"), {}, at(9630, 1755, 1170, 360), ming(12));
    // One header cell: a centred caption on the left, and a field to its right on the same row.
    struct Item {
        const char* label;
        const char16_t* caption;
        int labelLeft;
        const char* field;
        int fieldLeft, fieldWidth, top;
    };
    // The right-hand cells hold a fax number of twenty figures at 14 points: the names on the
    // left give up the room.
    const Item items[] = {
        { "Label18", u"印件名稱", 180, "fld印件名稱", 1530, 5130, 2205 },
        { "Label35", u"訂購數量", 6660, "fld訂購數量", 8010, 2790, 2205 },
        { "Label20", u"成品規格", 180, "fld成品規格", 1530, 5130, 2655 },
        { "Label36", u"報價單號", 6660, "fld報價單號", 8010, 2790, 2655 },
        { "Label16", u"聯絡電話", 180, "fld聯絡電話", 1530, 5130, 3105 },
        { "Label17", u"傳真電話", 6660, "fld傳真電話", 8010, 2790, 3105 },
    };
    for (const Item& i : items) {
        h.addLabel(QString::fromUtf8(i.label), QString::fromUtf16(i.caption), at(i.labelLeft, i.top, 1260, 360),
            ming(14, Align::Centre));
        h.addField(QString::fromUtf8(i.field), {}, at(i.fieldLeft, i.top, i.fieldWidth, 360), ming(14));
    }
    // Headings use the same left and width as the detail fields built from the same columns, so
    // each caption sits over its figures.
    for (const QuotationLineColumn& c : m_variant.columns) {
        h.addLabel(QString::fromUtf8(c.heading), QString::fromUtf16(c.caption), at(c.left, 3600, c.width, 360),
            ming(12, Align::Centre));
        across(h, QString::fromUtf8(c.heading) + QStringLiteral("_底線"), 3960, c.left, c.left + c.width);
    }
    across(h, QStringLiteral("Line2"), 2145, 180, 10800, 3);
    down(h, QStringLiteral("Line3"), 180, 2145, 4050, 3);
    down(h, QStringLiteral("Line4"), 10800, 2160, 4050, 3);
    across(h, QStringLiteral("Line5"), 2610, 180, 10800);
    across(h, QStringLiteral("Line6"), 3060, 180, 10815);
    across(h, QStringLiteral("Line7"), 3510, 180, 10800, 2);
    down(h, QStringLiteral("Line8"), 1440, 2160, 3510);
    down(h, QStringLiteral("Line9"), 6660, 2145, 3510);
    down(h, QStringLiteral("Line10"), 7920, 2145, 3510);
    h.onFormat = [this] { PageHeader_Format(); };
}

void QuotationLayout::buildDetail()
{
    Section& d = detail();
    d.height = Twips(lineHeight);
    for (const QuotationLineColumn& c : m_variant.columns) {
        // Quantity, unit price and line amount are right-aligned. All other columns are
        // left-aligned.
        const bool number = c.column == c數量 || c.column == c單價 || c.column == c小計;
        d.addField(QString::fromUtf8(c.field), {}, at(c.left, 60, c.width, 360),
            ming(12, number ? Align::Right : Align::Left));
    }
    // The side borders and the underline at 450 fill an ordinary 460-twip line.
    down(d, QStringLiteral("line_D"), 180, 0, 450, 3);
    down(d, QStringLiteral("Line18"), 10800, 0, 450, 3);
    across(d, QStringLiteral("line"), 450, 180, 10800);

    // The spaced caption needs 1370 twips at 11 points: it starts further left and the remarks later.
    d.addLabel(QStringLiteral("Label22"), QStringLiteral("備        註："), at(90, 630, 1440, 360), ming(11));
    // The remarks run from 630 with height 1980, ending at 2610 where Line1 starts the totals
    // area.
    d.addField(QStringLiteral("fld備註"), {}, at(1530, 630, 9180, 1980), ming(11));
    d.addField(QStringLiteral("fld合計"), {}, at(9450, 2670, 1260, 360), ming(14, Align::Right));
    d.addLabel(QStringLiteral("lbl金額"), QStringLiteral("金額"), at(8190, 2700, 720, 360), ming(12, Align::Centre));
    d.addLabel(QStringLiteral("lblNT1"), QStringLiteral("NT$"), at(8910, 2700, 540, 360), ming(12));
    // 接下頁 spans the totals area. It is shown only when the quotation goes on to the next page, in
    // place of the totals.
    d.addLabel(
        QStringLiteral("lbl接下頁"), QStringLiteral("接  下  頁"), at(225, 2760, 10575, 645), ming(20, Align::Centre));
    d.addLabel(QStringLiteral("lbl總金額"), QStringLiteral("總金額："), at(270, 2880, 1170, 360), ming(14));
    d.addField(QStringLiteral("fld總計"), {}, at(1440, 2850, 4410, 360), ming(16));
    // The deal's unit price takes its eleven figures up to the amounts' cell.
    d.addLabel(QStringLiteral("lbl單價"), QStringLiteral("單價："), at(5760, 2880, 900, 360), ming(14));
    d.addField(QStringLiteral("fld成交單價"), {}, at(6660, 2880, 1530, 360), ming(14));
    d.addLabel(QStringLiteral("lbl稅額"), QStringLiteral("稅額"), at(8190, 3150, 720, 360), ming(12, Align::Centre));
    d.addLabel(QStringLiteral("lblNT2"), QStringLiteral("NT$"), at(8910, 3150, 540, 360), ming(12));
    d.addField(QStringLiteral("fld稅額"), {}, at(9450, 3120, 1260, 360), ming(14, Align::Right));
    const std::pair<const char*, const char16_t*> signs[]
        = { { "Label28", u"主　管" }, { "Label29", u"審　核" }, { "Label30", u"業　務" }, { "Label52", u"客戶簽章" } };
    // Each sign caption is 1080 wide at these lefts. The vertical rules at 180/1260, 2790/3870,
    // 5400/6480 and 8010/9090 frame them.
    const int signLefts[] = { 180, 2790, 5400, 8010 };
    for (int i = 0; i < 4; ++i)
        d.addLabel(QString::fromUtf8(signs[i].first), QString::fromUtf16(signs[i].second),
            at(signLefts[i], 3780, 1080, 360), ming(12, Align::Centre));

    across(d, QStringLiteral("Line42"), 495, 180, 10800, 2);
    down(d, QStringLiteral("line_PF"), 180, 450, 3510, 3);
    down(d, QStringLiteral("Line19"), 10800, 450, 3510, 3);
    across(d, QStringLiteral("Line1"), 2610, 180, 10800, 2);
    across(d, QStringLiteral("Line4"), 3510, 180, 10800, 3);
    down(d, QStringLiteral("len1"), 8190, 2610, 3510);
    down(d, QStringLiteral("len3"), 8910, 2610, 3510);
    across(d, QStringLiteral("len2"), 3060, 8190, 10800);
    across(d, QStringLiteral("LineSign1"), 3690, 180, 10800);
    across(d, QStringLiteral("LineSign2"), 4230, 180, 10800);
    // Numbering continues from 3, giving LineSign3 to LineSign11. Together with LineSign1 and 2,
    // these are the eleven rules that Detail_Format toggles.
    int n = 3;
    for (int x : { 180, 1260, 10800 })
        down(d, QStringLiteral("LineSign%1").arg(n++), x, 3690, 4230);
    for (int x : { 2790, 3870, 5400, 6480, 8010, 9090 })
        down(d, QStringLiteral("LineSign%1").arg(n++), x, 3705, 4230);
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

void QuotationLayout::ActiveReport_ReportStart()
{
    // Resets the row position, so a second run starts again before the first row. m_line is -1
    // until Detail_Format takes a row.
    PrintRowIndex = 0;
    m_line = -1;
    m_start = 0;
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(300), Twips(400), Twips(200), Twips(400));
}

// The page header is laid out after the page's first line, so it shows that line's quotation.
void QuotationLayout::PageHeader_Format()
{
    Section& h = pageHeader();
    const int i = m_line;
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    h.control(QStringLiteral("fld公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("fld公司地址"))
        .setText(mod一般::CompanyAddress + QStringLiteral("　TEL：") + mod一般::CompanyPhone + QStringLiteral("　FAX：")
            + mod一般::CompanyFax);
    // The page number counts within the current quotation. For example, with m_start 20, row 35
    // and 15 lines per page, (35 − 20) / 15 + 1 = 2.
    h.control(QStringLiteral("fld頁數")).setText(QString::number((i - m_start) / m_form.linesPerPage() + 1));
    h.control(QStringLiteral("fld報價單號")).setText(trimmed(c報價單號));
    h.control(QStringLiteral("fld報價日期"))
        .setText(platform::formatMask(QVariant(cell(c報價日期, i)), QStringLiteral("###/##/##")));
    h.control(QStringLiteral("fld客戶名稱")).setText(trimmed(c客戶名稱));
    h.control(QStringLiteral("fld印件名稱")).setText(trimmed(c印件名稱));
    h.control(QStringLiteral("fld成品規格")).setText(trimmed(c成品規格));
    // The quantity is formatted, then followed by two spaces and the unit.
    h.control(QStringLiteral("fld訂購數量"))
        .setText(mod一般::FormatAmount(cell(c訂購數量, i).trimmed()) + QStringLiteral("  ") + trimmed(c單位));
    const QString contact = trimmed(c聯絡人);
    // The contact's name comes before the phone, separated by a full-width space. Without a
    // contact, the phone prints alone.
    h.control(QStringLiteral("fld聯絡電話"))
        .setText(contact.isEmpty() ? trimmed(c聯絡電話) : contact + QStringLiteral("　") + trimmed(c聯絡電話));
    h.control(QStringLiteral("fld傳真電話")).setText(trimmed(c傳真電話));
}

void QuotationLayout::Detail_Format()
{
    Section& d = detail();
    // A negative index means no row is left, and the section is left as it was.
    const int i = takeRow();
    if (i < 0)
        return;
    // A change of quotation number starts a new quotation at this row. Row 0 keeps the m_start of
    // 0 set in ReportStart.
    if (i > 0 && cell(c報價單號, i).trimmed() != cell(c報價單號, i - 1).trimmed())
        m_start = i;
    m_line = i;
    const bool pageEnd = m_form.endsPage(i);
    d.height = Twips(pageEnd ? lastLineHeight : lineHeight);
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };

    for (const QuotationLineColumn& c : m_variant.columns) {
        QString text = trimmed(c.column);
        // Quantity and unit price go through FormatAmount. The line amount is rounded to a whole
        // number, and a blank amount stays blank.
        if (c.column == c數量 || c.column == c單價)
            text = mod一般::FormatAmount(text);
        else if (c.column == c小計)
            text = wholeText(text);
        d.control(QString::fromUtf8(c.field)).setText(text);
    }
    d.control(QStringLiteral("fld備註")).setText(trimmed(c備註));
    d.control(QStringLiteral("fld成交單價")).setText(mod一般::FormatAmount(trimmed(c成交單價)));

    // The printout charges the customer's current rate, or none on a quotation without tax.
    const Money sum = Money::fromText(trimmed(c合計));
    // The tax is worked out from the stored sum and the rate. The stored 稅額 is not read, so the
    // printed tax follows the rate in the row.
    const Money rate = trimmed(c稅率別) == u"未稅" ? Money() : Money::fromText(trimmed(c發票稅率));
    const Money tax = sum.percent(rate, 6);
    d.control(QStringLiteral("fld合計")).setText(whole(sum));
    d.control(QStringLiteral("fld稅額")).setText(whole(tax));
    d.control(QStringLiteral("fld總計")).setText(QStringLiteral("NT$ ") + whole(sum + tax) + QStringLiteral(" 元整"));

    // Everything below the line row prints on a page's fifteenth line only.
    const QStringList block = { QStringLiteral("Label22"), QStringLiteral("fld備註"), QStringLiteral("Line42"),
        QStringLiteral("line_PF"), QStringLiteral("Line19"), QStringLiteral("Line1"), QStringLiteral("Line4"),
        QStringLiteral("Label28"), QStringLiteral("Label29"), QStringLiteral("Label30"), QStringLiteral("Label52") };
    // Only a page's last line shows the remarks, its frame and the sign captions.
    for (const QString& name : block)
        d.control(name).visible = pageEnd;
    for (int n = 1; n <= 11; ++n)
        d.control(QStringLiteral("LineSign%1").arg(n)).visible = pageEnd;
    // When the quotation continues past this page's last line, the totals hide and 接下頁 shows
    // instead.
    const bool continued = m_form.continues(PrintRows, c報價單號, i);
    for (const QString& name : totalsLabels)
        d.control(name).visible = pageEnd && !continued;
    // The amounts print only when the variant's amounts flag is set.
    for (const QString& name : amountFields)
        d.control(name).visible = pageEnd && !continued && m_variant.amounts;
    // The deal's unit price prints only when the variant's unitPrice flag is set.
    d.control(QStringLiteral("lbl單價")).visible = pageEnd && !continued && m_variant.unitPrice;
    d.control(QStringLiteral("fld成交單價")).visible = pageEnd && !continued && m_variant.unitPrice;
    d.control(QStringLiteral("lbl接下頁")).visible = pageEnd && continued;
    // An ordinary line keeps its own underline. A page's last line uses Line42 and the frame
    // instead.
    d.control(QStringLiteral("line")).visible = !pageEnd;
}

// Uses the row formatted last and the report's final row to apply the page break.
void QuotationLayout::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

namespace {
    // Columns shared by the variants that drop the unit price or the amounts.
    const QuotationLineColumn item { "Field1", u"項  目 ", "fld項目", c項目, 270, 990 };
    const QuotationLineColumn content { "Field8", u"內                                        容", "fld內容", c內容,
        1440, 5580 };
    const QuotationLineColumn quantity { "Field3", u"數    量", "fld數量", c數量, 7200, 1260 };
    const QuotationLineColumn unit { "Field4", u"單位", "fld單位", c明細單位, 8640, 630 };
} // namespace

// The full layout, with six columns including 單價 and 金額, and both flags true.
rpt報價單::rpt報價單()
    : QuotationLayout({ {
                            // The spaced content heading needs 5280 twips at 12 points and the
                            // quantity and the unit price ten figures each: the item's column
                            // keeps just its heading.
                            { "Field1", u"項  目 ", "fld項目", c項目, 270, 815 },
                            { "Field8", u"內                                        容", "fld內容", c內容, 1145, 5280 },
                            { "Field3", u"數    量", "fld數量", c數量, 6485, 1200 },
                            { "Field4", u"單位", "fld單位", c明細單位, 7740, 630 },
                            { "Field5", u"單     價", "fld單價", c單價, 8385, 1200 },
                            { "Field6", u"金    額", "fld金額", c小計, 9630, 1125 },
                        },
        true, true })
{
}

// Keeps 金額 but has no 單價 column. Its flags are false, true.
rpt報價單_不印單價::rpt報價單_不印單價()
    : QuotationLayout(
        { { item, content, quantity, unit, { "Field6", u"金    額", "fld金額", c小計, 9450, 1260 } }, false, true })
{
}

// Keeps 單價 but has no 金額 column. Its flags are true, false.
rpt報價單_不印金額::rpt報價單_不印金額()
    : QuotationLayout(
        { { item, content, quantity, unit, { "Field5", u"單     價", "fld單價", c單價, 9450, 1260 } }, true, false })
{
}

// Has neither 單價 nor 金額. Content and quantity widen to fill the room, and both flags are false.
rpt報價單_不印單價金額::rpt報價單_不印單價金額()
    : QuotationLayout({ {
                            item,
                            { "Field8", u"內                                        容", "fld內容", c內容, 1440, 6300 },
                            { "Field3", u"數　　量", "fld數量", c數量, 7920, 1710 },
                            { "Field4", u"單位", "fld單位", c明細單位, 9900, 720 },
                        },
        false, false })
{
}

// Variants 1 to 3 pick the reduced layouts. Any other number, including 0 or a negative one, gives
// the full layout.
std::unique_ptr<Report> makeQuotationLayout(int variant)
{
    switch (variant) {
    case 1:
        return std::make_unique<rpt報價單_不印單價>();
    case 2:
        return std::make_unique<rpt報價單_不印金額>();
    case 3:
        return std::make_unique<rpt報價單_不印單價金額>();
    default:
        return std::make_unique<rpt報價單>();
    }
}

} // namespace quotations
