/*
 * Lays out the voucher forms. VoucherFormLayout builds a page header and a detail section from a
 * VoucherFormGeometry; rpt傳票 and rpt傳票1 differ only in the geometry they pass. rpt傳票 boxes the
 * title, while rpt傳票1 joins the title to the company name. Each detail row prints one voucher
 * line. A line that ends a page is made tall enough to show the date, the totals and the signature
 * lines, and a FixedLineForm decides the breaks. The header reads the row of the last formatted
 * line (m_line), and page numbers count from m_voucherStart, the first row of the current voucher.
 */
#include "accounting/rpt傳票.h"

#include "accounting/VoucherPrint.h"
#include "core/mod一般.h"
#include "platform/text/Money.h"

namespace accounting {

using namespace platform::report;

namespace {
    // ming defaults to 12 points, left-aligned, while kai is always centred; every position from
    // at is in twips.
    TextStyle ming(double points = 12, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    void across(Section& s, const QString& name, int y, int left = 90, int right = 10800)
    {
        s.addLine(name, { Twips(left), Twips(y) }, { Twips(right), Twips(y) });
    }
    void down(Section& s, const QString& name, int x, int top, int bottom)
    {
        s.addLine(name, { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) });
    }

    // The six rules bound the five columns: code 90–1620, name 1620–4950, summary 4950–8100, debit
    // 8100–9450 and credit 9450–10800.
    constexpr int columnRules[] = { 90, 1620, 4950, 8100, 9450, 10800 };

    // Positions of the rows (the saved query's columns).
    enum Col { c公司名稱 = 0, c傳票單號 = 4, c日期, c會計科目, c科目名稱, c摘要, c借方金額, c貸方金額, c借方合計, c貸方合計 };

    bool nonZero(const QString& amount) { return !platform::Money::fromText(amount).isZero(); }
} // namespace

// Characters 1–3 are the ROC year, 4–5 the month and the last two the day. The year goes through
// toInt, so its leading zero is dropped while the month and day keep theirs; a blank date gives
// empty text.
QString voucherDateText(const QString& date)
{
    const QString d = date.trimmed();
    if (d.isEmpty())
        return {};
    return QString::number(d.left(3).toInt()) + QStringLiteral(" 年 ") + d.mid(3, 2) + QStringLiteral(" 月 ")
        + d.right(2) + QStringLiteral(" 日");
}

VoucherFormLayout::VoucherFormLayout(const VoucherFormGeometry& geometry)
    : m_g(geometry)
{
    buildHeader();
    buildDetail();
    // The totals and signatures print inside the detail band, so the page footer takes no space.
    pageFooter().height = Twips(0);
}

void VoucherFormLayout::buildHeader()
{
    const VoucherFormGeometry& g = m_g;
    Section& h = pageHeader();
    h.height = Twips(g.headerHeight);
    h.addField(QStringLiteral("fld公司名稱"), {}, at(90, 0, 10710, 540), kai(20));
    if (g.titleBox) {
        h.addBox(QStringLiteral("Shape抬頭"), at(4320, 540, 2250, 540));
        h.addLabel(QStringLiteral("lbl抬頭"), {}, at(4320, 540, 2250, 540), kai(18));
    }
    h.addLabel(QStringLiteral("Label7"), QStringLiteral("傳票號碼："), at(90, g.numberRowTop, 1260, 360));
    h.addField(QStringLiteral("fld傳票號碼"), {}, at(1350, g.numberFieldTop, 2340, 360), ming(14));
    h.addLabel(QStringLiteral("Label6"), QStringLiteral("頁次："), at(9450, g.numberRowTop, 810, 360));
    h.addField(QStringLiteral("fld頁次"), {}, at(10260, g.numberRowTop, 450, 360));
    const std::pair<const char*, const char16_t*> headings[] = { { "Label19", u"會 計 科 目" },
        { "Label64", u"科　　目　　名　　稱" }, { "Label56", u"摘　　　　要" }, { "Label66", u"借方金額" },
        { "Label55", u"貸方金額" } };
    // Heading c spans columnRules[c] to columnRules[c+1], so the five headings sit exactly between
    // the six vertical rules.
    for (size_t c = 0; c < std::size(headings); ++c)
        h.addLabel(QString::fromUtf8(headings[c].first), QString::fromUtf16(headings[c].second),
            at(columnRules[c], g.headingTop, columnRules[c + 1] - columnRules[c], 360), ming(12, Align::Centre));
    across(h, QStringLiteral("LineHead1"), g.headerRuleTop);
    across(h, QStringLiteral("LineHead2"), g.headerRuleBottom);
    // The verticals are named from LineHead3 because LineHead1 and LineHead2 are the two
    // horizontal rules; the six verticals become LineHead3 to LineHead8.
    int n = 3;
    for (int x : columnRules)
        down(h, QStringLiteral("LineHead%1").arg(n++), x, g.headerRuleTop, g.headerVerticalBottom);
    h.onFormat = [this] { PageHeader_Format(); };
}

void VoucherFormLayout::buildDetail()
{
    const VoucherFormGeometry& g = m_g;
    Section& d = detail();
    d.height = Twips(g.detailHeight);
    d.clipsToHeight = true; // a normal line shows only its line band
    const auto field = [&](const char* name, int left, int width, Align align = Align::Left) {
        d.addField(QString::fromUtf8(name), {}, at(left, g.lineFieldTop, width, g.lineFieldHeight), ming(12, align));
    };
    field("fld會計科目", 360, 1440);
    field("fld科目名稱", 1890, 3240);
    field("fld摘要", 5040, 3060);
    field("fld借方金額", 8100, 1260, Align::Right);
    field("fld貸方金額", 9450, 1260, Align::Right);
    // n numbers the verticals LineRow1 to LineRow6 and then carries on into LineTotal7 to
    // LineTotal11, so every line name in the section stays unique.
    int n = 1;
    for (int x : columnRules)
        down(d, QStringLiteral("LineRow%1").arg(n++), x, 0, x == 1620 ? g.nameRuleBottom : g.lineRuleBottom);
    across(d, QStringLiteral("LineRowBottom1"), g.lineRules[0]);
    across(d, QStringLiteral("LineRowBottom2"), g.lineRules[1]);

    // The date, the totals and the signatures lie below the line band. They are cut off on normal
    // lines and show only on a line that ends a page, which gets lastLineHeight.
    d.addField(QStringLiteral("fld傳票日期"), {}, at(180, g.totalsTop, 4680, 360), ming(12, Align::Centre));
    d.addLabel(QStringLiteral("Label67"), QStringLiteral("合　　　　計"),
        at(g.totalsLabelLeft, g.totalsTop, g.totalsLabelWidth, 360), ming(12, Align::Centre));
    d.addField(QStringLiteral("fld借方合計"), {}, at(8100, g.totalsTop, 1260, 360), ming(14, Align::Right));
    d.addField(QStringLiteral("fld貸方合計"), {}, at(9450, g.totalsTop, 1260, 360), ming(14, Align::Right));
    for (int x : { 90, 4950, 8100, 9450, 10800 })
        down(d, QStringLiteral("LineTotal%1").arg(n++), x, g.totalsRuleTop, g.totalsRuleBottom);
    across(d, QStringLiteral("LineTotalBottom"), g.totalsRuleBelow);

    const std::tuple<const char*, const char16_t*, int, int> signs[]
        = { { "Label53", u"主管：", 180, 2835 }, { "Label65", u"審核：", 4140, 6795 }, { "Label58", u"製票：", 8100, 10755 } };
    // u counts across all three signature blocks; with two underlines each, they become LineSign1
    // to LineSign6.
    int u = 1;
    for (const auto& [name, caption, left, right] : signs) {
        d.addLabel(QString::fromUtf8(name), QString::fromUtf16(caption), at(left, g.signTop, 810, 360));
        for (int y : g.underlines)
            across(d, QStringLiteral("LineSign%1").arg(u++), y, left, right);
    }
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

void VoucherFormLayout::ActiveReport_ReportStart()
{
    // All row state is reset so that each run starts fresh. linesPerPage is at least 1, even for a
    // zero or negative VoucherLinesPerPage, which keeps the division in PageHeader_Format defined.
    PrintRowIndex = 0;
    m_line = -1;
    m_voucherStart = 0;
    m_form = core::FixedLineForm(std::max<int>(1, VoucherLinesPerPage));
    pageSettings.orientation = Orientation::Portrait;
    core::applyHalfLetter(pageSettings);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(200));
}

// The half-letter size is applied again on each progress call, as well as at the start.
void VoucherFormLayout::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

// The page header is laid out after the page's first line: it shows that line's voucher.
void VoucherFormLayout::PageHeader_Format()
{
    Section& h = pageHeader();
    // m_line is -1 before any line has been formatted; clamping to 0 makes the header read the
    // first row then.
    const int i = std::max(0, m_line);
    const QString company = cell(c公司名稱, i).trimmed();
    h.control(QStringLiteral("fld公司名稱"))
        .setText(m_g.titleBox ? company : company + QStringLiteral("－") + VoucherTitle);
    if (m_g.titleBox)
        h.control(QStringLiteral("lbl抬頭")).setText(VoucherTitle);
    h.control(QStringLiteral("fld傳票號碼")).setText(cell(c傳票單號, i).trimmed());
    // With 5 lines per page and a voucher starting at row 7, the line at row 12 gives (12 − 7) / 5
    // + 1 = page 2.
    h.control(QStringLiteral("fld頁次")).setText(QString::number((i - m_voucherStart) / m_form.linesPerPage() + 1));
}

void VoucherFormLayout::Detail_Format()
{
    Section& d = detail();
    // A negative index means no row is left to print, and the controls keep what they showed
    // before.
    const int i = takeRow();
    if (i < 0)
        return;
    // A voucher number that differs from the previous row's starts a new voucher, so page
    // numbering restarts at 1.
    if (i > 0 && cell(c傳票單號, i).trimmed() != cell(c傳票單號, i - 1).trimmed())
        m_voucherStart = i;
    m_line = i;
    // A line that ends a page takes lastLineHeight, which reaches the signature underlines in both
    // geometries: 1710 against 1695 in rpt傳票, and 1530 against 1515 in rpt傳票1.
    d.height = Twips(m_form.endsPage(i) ? m_g.lastLineHeight : m_g.lineHeight);
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    // The side is decided by the debit amount alone, so a line with both amounts zero counts as a
    // credit line.
    const bool debit = nonZero(trimmed(c借方金額));
    Control& code = d.control(QStringLiteral("fld會計科目"));
    Control& name = d.control(QStringLiteral("fld科目名稱"));
    // Credit accounts (and blank lines) print indented.
    code.rect.left = Twips(debit ? 360 : 540);
    name.rect.left = Twips(debit ? 1890 : 2160);
    code.setText(trimmed(c會計科目));
    name.setText(trimmed(c科目名稱));
    d.control(QStringLiteral("fld摘要")).setText(trimmed(c摘要));
    d.control(QStringLiteral("fld借方金額")).setText(debit ? mod一般::FormatAmount(trimmed(c借方金額)) : QString());
    d.control(QStringLiteral("fld貸方金額"))
        .setText(nonZero(trimmed(c貸方金額)) ? mod一般::FormatAmount(trimmed(c貸方金額)) : QString());
    d.control(QStringLiteral("fld傳票日期")).setText(voucherDateText(trimmed(c日期)));
    // While the voucher continues after this row, both totals print as stars, so only the row
    // where the voucher stops shows its amounts.
    const bool goesOn = m_form.continues(PrintRows, c傳票單號, i);
    const QString stars = QStringLiteral("********");
    d.control(QStringLiteral("fld借方合計")).setText(goesOn ? stars : mod一般::FormatAmount(trimmed(c借方合計)));
    d.control(QStringLiteral("fld貸方合計")).setText(goesOn ? stars : mod一般::FormatAmount(trimmed(c貸方合計)));
}

// Before printing, the FixedLineForm may put a page break in the detail after the line just
// formatted, judged against the last row.
void VoucherFormLayout::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

rpt傳票::rpt傳票()
    : VoucherFormLayout({ .titleBox = true,
        .headerHeight = 2175,
        .numberRowTop = 1260,
        .numberFieldTop = 1240,
        .headingTop = 1710,
        .headerRuleTop = 1620,
        .headerRuleBottom = 2160,
        .headerVerticalBottom = 2160,
        .detailHeight = 1710,
        .lineFieldTop = 60,
        .lineFieldHeight = 360,
        .lineRuleBottom = 450,
        .nameRuleBottom = 450,
        .lineRules = { 435, 450 },
        .totalsTop = 540,
        .totalsLabelLeft = 5040,
        .totalsLabelWidth = 2970,
        .totalsRuleTop = 450,
        .totalsRuleBottom = 990,
        .totalsRuleBelow = 990,
        .signTop = 1260,
        .underlines = { 1650, 1695 },
        .lineHeight = 450,
        .lastLineHeight = 1710 })
{
}

// Without a title box, the number row moves up to 720 and the header shrinks to 1545; the line
// band shrinks to 330.
rpt傳票1::rpt傳票1()
    : VoucherFormLayout({ .titleBox = false,
        .headerHeight = 1545,
        .numberRowTop = 720,
        .numberFieldTop = 700,
        .headingTop = 1170,
        .headerRuleTop = 1080,
        .headerRuleBottom = 1530,
        .headerVerticalBottom = 1545,
        .detailHeight = 1560,
        .lineFieldTop = 30,
        .lineFieldHeight = 300,
        .lineRuleBottom = 450,
        .nameRuleBottom = 420,
        .lineRules = { 420, 420 },
        .totalsTop = 495,
        .totalsLabelLeft = 4950,
        .totalsLabelWidth = 3150,
        .totalsRuleTop = 360,
        .totalsRuleBottom = 900,
        .totalsRuleBelow = 915,
        .signTop = 1080,
        .underlines = { 1470, 1515 },
        .lineHeight = 330,
        .lastLineHeight = 1530 })
{
}

} // namespace accounting
