/*
 * Lays out a delivery signing note over the rows of 送貨單, with the number of lines per page and all
 * vertical positions taken from a NoteGeometry. Detail_Format takes the rows one at a time and
 * records the current row in m_line and where the current note began in m_noteStart.
 * PageHeader_Format and Detail_BeforePrint read those two, so the header and the break follow the
 * latest row taken. m_form, built from the geometry's line count, decides which line ends a page,
 * whether 接下頁 shows, and how the break is applied. rpt送貨單_xp and rpt送貨單1_xp are this same layout
 * with different geometry.
 */
#include "sales/rpt送貨單_xp.h"

#include "core/mod一般.h"
#include "platform/text/Big5.h"
#include "platform/text/NumberFormat.h"
#include "sales/邊界設定.h"

namespace sales {

using namespace platform::report;

namespace {
    TextStyle ming(double points = 11, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // A horizontal rule, by default across the full frame from 90 to 10980; down draws the
    // vertical ones.
    void across(Section& s, const QString& name, int y, int left = 90, int right = 10980)
    {
        s.addLine(name, { Twips(left), Twips(y) }, { Twips(right), Twips(y) });
    }
    void down(Section& s, const QString& name, int x, int top, int bottom)
    {
        s.addLine(name, { Twips(x), Twips(top) }, { Twips(x), Twips(bottom) });
    }

    // The rules between the line columns; the columns' own boxes sit just inside them, the product
    // name's wide enough for the 17 characters a row holds. A figure wider than its box is drawn
    // narrower inside it.
    constexpr int columnRules[] = { 1350, 5400, 6660, 7740, 8370 };

    // Column positions of the rows of 送貨單.
    enum Col {
        // Indices passed to cell(), counted from 0 in the row's column order, so inserting or
        // moving a column shifts every later index.
        c送貨單號 = 0,
        c送貨日期,
        c客戶代號,
        c客戶全銜,
        c聯絡電話,
        c傳真號碼,
        c統一編號,
        c送貨地址,
        c聯絡人,
        c訂單單號,
        c品名,
        c客戶單號,
        c尺寸,
        c數量,
        c模數,
        c明細備註,
        c備註,
        c司機
    };

    // Controls of the remarks box and the notice row: shown on a page's last line only.
    const QStringList boxControls = { QStringLiteral("Shape1"), QStringLiteral("LineBox1"), QStringLiteral("LineBox2"),
        QStringLiteral("LineBox3"), QStringLiteral("Label22"), QStringLiteral("Label23"), QStringLiteral("fld備註"),
        QStringLiteral("Label24"), QStringLiteral("Label25"), QStringLiteral("Label26"), QStringLiteral("Label27"),
        QStringLiteral("Label34"), QStringLiteral("Label36"), QStringLiteral("Label37") };

    // Only the exact text "0" is blanked; 數量 is formatted and 模數 trimmed before they get here.
    QString blankZero(const QString& text) { return text == QLatin1String("0") ? QString() : text; }
} // namespace

// Both sections are built from the geometry here; the page footer takes no space.
DeliveryNoteLayout::DeliveryNoteLayout(const NoteGeometry& geometry)
    : m_g(geometry)
    , m_form(geometry.lines)
{
    buildHeader();
    buildDetail();
    pageFooter().height = Twips(0);
}

void DeliveryNoteLayout::buildHeader()
{
    Section& h = pageHeader();
    h.height = Twips(3075);
    h.addField(QStringLiteral("fld公司名稱"), {}, at(90, 0, 10890, 540), kai(20));
    h.addField(QStringLiteral("fld公司地址"), {}, at(90, 540, 10890, 270), ming(10, Align::Centre));
    h.addLabel(QStringLiteral("lbl單別"), QStringLiteral("送貨簽認單"), at(4410, 900, 2250, 450), kai(16));
    struct Item {
        const char* name;
        const char16_t* caption; // nullptr for a field
        int left, top, width, height;
        double points;
    };
    // A phone or fax number, code or caption wider than its box is drawn narrower inside it.
    const Item items[] = {
        { "Label6", u"頁　　次:", 8100, 1080, 1080, 270, 11 },
        { "fld頁次", nullptr, 9090, 1080, 900, 270, 11 },
        { "Label5", u"送貨日期:", 270, 1410, 990, 270, 11 },
        { "fld送貨日期", nullptr, 1260, 1365, 1710, 315, 14 },
        { "Label7", u"送貨單號:", 8100, 1410, 990, 270, 11 },
        { "fld送貨單號", nullptr, 9090, 1365, 1890, 315, 14 },
        { "Label8", u"客戶名稱:", 270, 1845, 990, 270, 11 },
        { "fld客戶代號", nullptr, 1260, 1845, 990, 270, 11 },
        { "Label15", u"[", 2250, 1845, 180, 270, 11 },
        { "fld客戶全銜", nullptr, 2430, 1800, 5400, 360, 14 },
        { "Label17", u"]", 7830, 1845, 180, 270, 11 },
        { "Label11", u"統一編號:", 8100, 1845, 990, 270, 11 },
        { "fld統一編號", nullptr, 9090, 1845, 1890, 270, 11 },
        { "Label9", u"送貨地址:", 270, 2115, 990, 270, 11 },
        { "fld送貨地址", nullptr, 1260, 2115, 6840, 270, 11 },
        { "Label12", u"聯絡電話:", 8100, 2115, 990, 270, 11 },
        { "fld聯絡電話", nullptr, 9090, 2115, 1890, 270, 11 },
        { "Label43", u"聯  絡  人:", 270, 2385, 990, 270, 11 },
        { "fld聯絡人", nullptr, 1260, 2385, 2250, 270, 11 },
        { "Label44", u"司機:", 3510, 2385, 990, 270, 11 },
        { "fld司機", nullptr, 4140, 2385, 2250, 270, 11 },
        { "Label13", u"傳真號碼:", 8100, 2385, 990, 270, 11 },
        { "fld傳真號碼", nullptr, 9090, 2385, 1890, 270, 11 },
    };
    // An item without a caption becomes an empty field that PageHeader_Format fills from the
    // current row.
    for (const Item& i : items) {
        const QString name = QString::fromUtf8(i.name);
        if (i.caption)
            h.addLabel(name, QString::fromUtf16(i.caption), at(i.left, i.top, i.width, i.height), ming(i.points));
        else
            h.addField(name, {}, at(i.left, i.top, i.width, i.height), ming(i.points));
    }
    const std::pair<const char*, const char16_t*> headings[]
        = { { "Label19", u"訂單單號" }, { "Label14", u"品　　　　　　　名" }, { "Label21", u"尺　寸" },
              { "Label20", u"數  量" }, { "Label42", u"模數" }, { "Label41", u"備　　　註" } };
    // Each heading spans its column from rule to rule.
    int left = 90;
    // Six headings and five rules: heading c runs from the previous rule to rule c, and the last
    // one to the frame edge, e.g. the first spans 90 to 1350 and the last 8370 to 10980.
    for (size_t c = 0; c < std::size(headings); ++c) {
        const int right = c < std::size(columnRules) ? columnRules[c] : 10980;
        h.addLabel(QString::fromUtf8(headings[c].first), QString::fromUtf16(headings[c].second),
            at(left, 2785, right - left, 270), ming(11, Align::Centre));
        left = right;
    }
    across(h, QStringLiteral("Line1"), 1710);
    down(h, QStringLiteral("Line2"), 90, 1710, 3075);
    down(h, QStringLiteral("Line3"), 10980, 1710, 3075);
    across(h, QStringLiteral("Line4"), 2700);
    across(h, QStringLiteral("Line5"), 3060);
    // The column rules continue the names after Line5, becoming Line6 to Line10 at the same
    // positions as the detail's LineRow1 to LineRow5.
    int n = 6;
    for (int x : columnRules)
        down(h, QStringLiteral("Line%1").arg(n++), x, 2700, 3075);
    h.onFormat = [this] { PageHeader_Format(); };
}

void DeliveryNoteLayout::buildDetail()
{
    const NoteGeometry& g = m_g;
    Section& d = detail();
    d.height = Twips(g.lineHeight);
    // All row fields share the geometry's fieldTop and fieldHeight; fitLongText may later move 品名
    // and 明細備註.
    const auto field = [&](const char* name, int left, int width, Align align = Align::Left) {
        d.addField(QString::fromUtf8(name), {}, at(left, g.fieldTop, width, g.fieldHeight), ming(12, align));
    };
    field("fld訂單單號", 90, 1260, Align::Centre);
    field("fld品名", 1395, 4005);
    field("fld尺寸", 5445, 1215);
    field("fld數量", 6660, 1035, Align::Right);
    field("fld模數", 7740, 585, Align::Right);
    field("fld明細備註", 8415, 2565);
    // The outer verticals reach outerRuleBottom and the inner ones only rowBottom; when the two
    // are equal, the right-hand rule is drawn 15 twips longer.
    down(d, QStringLiteral("LineRow0"), 90, 0, g.outerRuleBottom);
    int n = 1;
    for (int x : columnRules)
        down(d, QStringLiteral("LineRow%1").arg(n++), x, 0, g.rowBottom);
    down(d, QStringLiteral("LineRow6"), 10980, 0,
        g.outerRuleBottom == g.rowBottom ? g.rowBottom + 15 : g.outerRuleBottom);

    // The remarks box with the customer's signing space.
    d.addBox(QStringLiteral("Shape1"), at(90, g.rowBottom, 10890, g.boxBottom - g.rowBottom));
    down(d, QStringLiteral("LineBox1"), 450, g.rowBottom, g.boxBottom);
    down(d, QStringLiteral("LineBox2"), 7740, g.rowBottom, g.boxBottom);
    down(d, QStringLiteral("LineBox3"), 8100, g.rowBottom, g.boxBottom);
    d.addLabel(QStringLiteral("Label22"), QStringLiteral("備"), at(105, g.remarkMarkTops[0], 345, 270), ming());
    d.addLabel(QStringLiteral("Label23"), QStringLiteral("註"), at(90, g.remarkMarkTops[1], 360, 270), ming());
    d.addField(QStringLiteral("fld備註"), {}, at(540, g.remarkTop, 7200, g.remarkHeight), ming());
    // Label24 to Label27 must keep these names because boxControls shows and hides them by name;
    // the same holds for Shape1, LineBox1 to LineBox3, Label22, Label23, fld備註, Label34, Label36
    // and Label37.
    const char16_t* sign[] = { u"客", u"戶", u"簽", u"收" };
    for (int i = 0; i < 4; ++i)
        d.addLabel(QStringLiteral("Label%1").arg(24 + i), QString::fromUtf16(sign[i]),
            at(7740, g.signTops[i], 375, 270), ming(11, Align::Centre));
    // 接下頁 is not in boxControls; its visibility is decided on its own, from whether the note
    // continues.
    d.addLabel(QStringLiteral("lbl接下頁"), QStringLiteral("接下頁"), at(g.nextPageLeft, g.nextPageTop, 720, 270),
        ming(11, Align::Centre));
    d.addLabel(QStringLiteral("Label34"),
        QStringLiteral("附註：貨款未清及票據未兌現前，上列貨物所有權，概屬賣方所有。"), at(90, g.noticeTop, 6030, 270),
        ming(10));
    d.addLabel(QStringLiteral("Label36"), QStringLiteral("主管："), at(6120, g.noticeTop, 900, 270), ming(10));
    d.addLabel(QStringLiteral("Label37"), QStringLiteral("製表："), at(8280, g.noticeTop, 900, 270), ming(10));
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

void DeliveryNoteLayout::ActiveReport_ReportStart()
{
    // Row position and note tracking start over for each run; m_line stays -1 until the first row
    // is taken.
    PrintRowIndex = 0;
    m_line = -1;
    m_noteStart = 0;
    pageSettings.orientation = Orientation::Portrait;
    core::applyHalfLetter(pageSettings);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(0));
}

// Half-letter paper is applied again on each progress event, not only at the start.
void DeliveryNoteLayout::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

// The printer gets the paper chosen in the set-up back after a dot-matrix print.
void DeliveryNoteLayout::ActiveReport_ReportEnd()
{
    // An empty or non-numeric HalfSheetPaperCode fails toInt and leaves the paper alone, as does
    // any print that is not dot-matrix.
    bool ok = false;
    const int code = HalfSheetPaperCode.toInt(&ok);
    if (mod一般::DotMatrix && ok)
        pageSettings.setPaper(code);
}

// The page header is laid out after the page's first line, so it shows that line's note.
void DeliveryNoteLayout::PageHeader_Format()
{
    Section& h = pageHeader();
    const int i = m_line;
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    h.control(QStringLiteral("fld公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("fld公司地址"))
        .setText(mod一般::CompanyAddress + QStringLiteral("　TEL：") + mod一般::CompanyPhone + QStringLiteral("　FAX：")
            + mod一般::CompanyFax);
    // Pages are counted from the note's first row: with 8 lines, a note starting at row 10 shows
    // page 2 from row 18 on, since (18 - 10) / 8 + 1 = 2.
    h.control(QStringLiteral("fld頁次")).setText(QString::number((i - m_noteStart) / m_g.lines + 1));
    h.control(QStringLiteral("fld送貨單號")).setText(trimmed(c送貨單號));
    h.control(QStringLiteral("fld送貨日期"))
        .setText(platform::formatMask(QVariant(cell(c送貨日期, i)), QStringLiteral("###/##/##")));
    h.control(QStringLiteral("fld客戶代號")).setText(trimmed(c客戶代號));
    h.control(QStringLiteral("fld客戶全銜")).setText(trimmed(c客戶全銜));
    h.control(QStringLiteral("fld聯絡電話")).setText(trimmed(c聯絡電話));
    h.control(QStringLiteral("fld傳真號碼")).setText(trimmed(c傳真號碼));
    h.control(QStringLiteral("fld統一編號")).setText(trimmed(c統一編號));
    h.control(QStringLiteral("fld送貨地址")).setText(trimmed(c送貨地址));
    h.control(QStringLiteral("fld聯絡人")).setText(trimmed(c聯絡人));
    h.control(QStringLiteral("fld司機")).setText(trimmed(c司機));
}

void DeliveryNoteLayout::fitLongText(const QString& field, int column, int maxBytes)
{
    Control& c = detail().control(field);
    // Length is counted in Big5 bytes, two per Chinese character, so a limit of 34 allows 17
    // characters; an 18-character 品名 is 36 bytes and moves to two rows, top 30 and 540 high.
    const bool twoRows = platform::big5Length(cell(column, m_line)) > maxBytes;
    // Top and height are both set on every row so a two-row layout does not carry over to a
    // shorter next row.
    c.rect.top = Twips(twoRows ? 30 : m_g.fieldTop);
    c.rect.height = Twips(twoRows ? 540 : m_g.fieldHeight);
}

void DeliveryNoteLayout::Detail_Format()
{
    Section& d = detail();
    const int i = takeRow();
    // With no row left to take, nothing on the section is changed.
    if (i < 0)
        return;
    // A change of 送貨單號 from the previous row starts a new note and restarts its page count; row 0
    // keeps the 0 set at report start.
    if (i > 0 && cell(c送貨單號, i).trimmed() != cell(c送貨單號, i - 1).trimmed())
        m_noteStart = i;
    // Set before anything else because the page header and Detail_BeforePrint read m_line, not the
    // local row number.
    m_line = i;
    const bool pageEnd = m_form.endsPage(i);
    // On a page's last line the section grows to lastLineHeight to make room for the remarks box
    // below the row.
    d.height = Twips(pageEnd ? m_g.lastLineHeight : m_g.lineHeight);
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    d.control(QStringLiteral("fld訂單單號")).setText(trimmed(c訂單單號));
    d.control(QStringLiteral("fld品名")).setText(trimmed(c品名));
    d.control(QStringLiteral("fld尺寸")).setText(trimmed(c尺寸));
    // 數量 goes through FormatAmount first, so the blanking tests the formatted text.
    d.control(QStringLiteral("fld數量")).setText(blankZero(mod一般::FormatAmount(trimmed(c數量))));
    d.control(QStringLiteral("fld模數")).setText(blankZero(trimmed(c模數)));
    d.control(QStringLiteral("fld明細備註")).setText(trimmed(c明細備註));
    d.control(QStringLiteral("fld備註")).setText(trimmed(c備註));
    // Only geometries with twoRowLongTexts set let 品名 (34 bytes) and 明細備註 (20 bytes) wrap to two
    // rows.
    if (m_g.twoRowLongTexts) {
        fitLongText(QStringLiteral("fld品名"), c品名, 34);
        fitLongText(QStringLiteral("fld明細備註"), c明細備註, 20);
    }
    for (const QString& name : boxControls)
        d.control(name).visible = pageEnd;
    // 接下頁 shows where m_form finds the note continuing past row i, judged on the 送貨單號 column over
    // PrintRows.
    d.control(QStringLiteral("lbl接下頁")).visible = m_form.continues(PrintRows, c送貨單號, i);
}

// Runs after Detail_Format has set m_line and hands m_form the current and last row to apply the
// break.
void DeliveryNoteLayout::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

// The two notes share this class and differ only in the geometry values passed to it.
rpt送貨單_xp::rpt送貨單_xp()
    : DeliveryNoteLayout({ 8, 355, 1530, 360, 30, 315, 360, 1440, { 450, 1080 }, 450, 990, { 405, 675, 915, 1170 },
        10080, 1170, 1530, false })
{
}

rpt送貨單1_xp::rpt送貨單1_xp()
    : DeliveryNoteLayout({ 5, 570, 1710, 585, 90, 360, 1620, 1620, { 675, 1260 }, 675, 900, { 660, 900, 1110, 1335 },
        10260, 1350, 1710, true })
{
}

} // namespace sales
