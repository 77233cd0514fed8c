/*
 * Builds the short rosters from a shape table that chooses the orientation, margins, type size,
 * row heights and columns. The constructor lays out three sections from that shape: a group header
 * holding the heading and column titles, the detail line, and a group footer with the count.
 * ActiveReport_ReportStart resets both counters. Each header format then advances the page counter
 * and fills in its texts, each detail format counts one party, and the footer prints that count.
 * The shape is rebuilt from m_shape where it is needed rather than stored.
 */
#include "masters/PartyRosterList.h"

#include "core/mod一般.h"

#include <algorithm>

namespace masters {

using namespace platform::report;

namespace {
    constexpr int columnGap = 90;

    struct Column {
        QString heading;
        QString field;
        int width;
        // It takes effect only when it exceeds width + 2 × columnGap, because the constructor uses
        // the larger of the two.
        int headingWidth = 0; // a heading wider than its column and the gaps beside it; 0: none
        int gapBefore = columnGap;
    };

    struct Shape {
        Orientation orientation;
        int bottomMargin;
        int headerHeight;
        QString titleJoin; // between the company name and the title
        double points; // headings and fields
        int detailHeight;
        bool rules; // a rule under every party and under the count
        std::vector<Column> columns;
    };

    // A heading spread over its column: ("客戶簡稱", " ") → "客 戶 簡 稱".
    QString spaced(const QString& heading, const QString& gap)
    {
        // The heading is split at each QChar and the pieces are rejoined with the gap between
        // them.
        QStringList chars;
        for (QChar c : heading)
            chars << QString(c);
        return chars.join(gap);
    }

    Shape shapeOf(RosterListShape shape, const Party& p)
    {
        // The seven landscape columns take 14400 twips of width plus 7 × 90 = 630 of gaps.
        if (shape == RosterListShape::Landscape)
            return { Orientation::Landscape, 500, 1470, QStringLiteral(" "), 12, 465, true,
                {
                    // The code and the two numbers print whole; the name and the address give up
                    // the width.
                    { p.code(), p.code(), 1200 },
                    { spaced(p.word + QStringLiteral("名稱"), QStringLiteral("　　")), p.fullName(), 2810 },
                    { QStringLiteral("聯  絡  電  話"), QStringLiteral("電話1"), 2400 },
                    { QStringLiteral("傳  真  號  碼"), QStringLiteral("傳真號碼"), 2400 },
                    { QStringLiteral("統一編號"), QStringLiteral("統一編號"), 1080 },
                    { QStringLiteral("聯 絡 人"), QStringLiteral("聯絡人"), 1080 },
                    { QStringLiteral("通　　　訊　　　地　　　址"), QStringLiteral("通訊地址"), 3430 },
                } };
        // In portrait, 10895 twips of columns plus four 90-twip gaps and the code's 95 end at
        // 11350. The contact heading is max(1340 + 180, 1610) = 1610 wide, so it reaches 135 twips
        // past each side of its column.
        return { Orientation::Portrait, 1000, 1725, QStringLiteral(" － "), 16, 555, false,
            {
                // The two numbers and the code print whole within the rules; the contact's
                // column is narrower than its heading, which reaches over the numbers' gaps.
                { spaced(p.word + QStringLiteral("簡稱"), QStringLiteral(" ")), p.shortName(), 1575 },
                { QStringLiteral("聯  絡  電  話"), QStringLiteral("電話1"), 3195 },
                { QStringLiteral("行  動  電  話"), QStringLiteral("行動電話"), 3195 },
                { QStringLiteral("聯  絡  人"), QStringLiteral("聯絡人"), 1340, 1610 },
                { p.code(), p.code(), 1590, 0, 95 },
            } };
    }

    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    void rule(Section& s, const QString& name, int left, int right, int top)
    {
        s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
    }

    constexpr int sideMargin = 400;
} // namespace

PartyRosterList::PartyRosterList(platform::Db& db, Party party, RosterListShape shape, QString printDate)
    : m_db(db)
    , m_party(std::move(party))
    , m_shape(shape)
    , m_printDate(std::move(printDate))
{
    const Shape s = shapeOf(shape, m_party);
    PageSettings sheet;
    sheet.orientation = s.orientation;
    // A fresh PageSettings is used only to get the sheet width for this orientation, since
    // pageSettings is set later in ActiveReport_ReportStart.
    const int width = sheet.sheetWidth().value() - 2 * sideMargin;
    const int right = width - columnGap;
    // One point is 20 twips, plus 60 twips of room: 12 points gives 300 and 16 points gives 380.
    const int textHeight = int(s.points * 20) + 60;

    // The group header and footer carry the heading and the count. GroupHeader1_Format and
    // GroupFooter1_Format reach them again as group(1).
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(s.headerHeight);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, width, 540), kai(20));
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(columnGap, 660, 1260, 300), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(1350, 660, 1500, 300), ming(12));
    h.addLabel(
        QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(right - 810 - 1260, 660, 1260, 300), ming(12));
    h.addField(QStringLiteral("txt頁次"), {}, at(right - 810, 660, 810, 300), ming(12));
    rule(h, QStringLiteral("Line1"), columnGap, right, 1020);
    // The column rules sit 60 twips above the header's bottom: 1410 in landscape and 1665 in
    // portrait.
    const int headingRule = s.headerHeight - 60;
    Section& d = detail();
    d.height = Twips(s.detailHeight);
    int left = 0;
    for (const Column& c : s.columns) {
        left += c.gapBefore;
        // A centred heading may reach into the gaps beside its column.
        const int headingWidth = std::max(c.width + 2 * columnGap, c.headingWidth);
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading,
            at(left - (headingWidth - c.width) / 2, headingRule - textHeight - 30, headingWidth, textHeight),
            ming(s.points, Align::Centre));
        // Each rule is exactly as wide as its column, so the gaps show as breaks between rules.
        rule(h, QStringLiteral("Line") + c.field, left, left + c.width, headingRule);
        d.addField(QStringLiteral("txt") + c.field, c.field, at(left, 60, c.width, textHeight), ming(s.points));
        left += c.width;
    }
    if (s.rules)
        rule(d, QStringLiteral("Line2"), columnGap, right, s.detailHeight - 15);
    // Counting in the detail format means only parties that are actually printed are counted.
    d.onFormat = [this] { ++m_recordCount; };
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(600);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(columnGap, 120, 1260, 300), ming(12));
    f.addField(QStringLiteral("txt筆數"), {}, at(1350, 120, 630, 300), ming(12, Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(2040, 120, 300, 300), ming(12));
    if (s.rules)
        rule(f, QStringLiteral("Line3"), columnGap, right, 540);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void PartyRosterList::ActiveReport_Initialize()
{
    const RosterQuery q = rosterQuery(m_party);
    setDataSource(m_db, q.sql, q.params);
}

void PartyRosterList::ActiveReport_ReportStart()
{
    const Shape s = shapeOf(m_shape, m_party);
    pageSettings.orientation = s.orientation;
    pageSettings.setMargins(Twips(sideMargin), Twips(400), Twips(sideMargin), Twips(s.bottomMargin));
    // Resetting here makes a second run start again at page 1 with a count of 0.
    m_pageCounter = 0;
    m_recordCount = 0;
}

void PartyRosterList::GroupHeader1_Format()
{
    // The page number depends on the group header formatting once per printed page.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱"))
        .setText(mod一般::CompanyName + shapeOf(m_shape, m_party).titleJoin + m_party.title());
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setValue(m_pageCounter);
}

void PartyRosterList::GroupFooter1_Format()
{
    group(1).footer->control(QStringLiteral("txt筆數")).setValue(m_recordCount);
}

} // namespace masters
