/*
 * Lays out the detailed roster from a table of entries, each placed by line and column on a
 * three-column grid. The constructor builds the page header and one detail block per party.
 * ActiveReport_Initialize binds the shared roster statement, and ActiveReport_ReportStart sets a
 * portrait page. The format handlers fill in the company name and print date on each page, and
 * rewrite the stored creation date of each record.
 */
#include "masters/PartyRosterDetailed.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"

namespace masters {

using namespace platform::report;

namespace {
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }

    // The three label-and-value columns of a party's block.
    constexpr int labelLeft[] = { 180, 3780, 7740 };
    // Each value starts 1170 twips after its label column: 180 + 1170 = 1350, 3780 + 1170 = 4950,
    // 7740 + 1170 = 8910.
    constexpr int valueLeft[] = { 1350, 4950, 8910 };
    // 12240 - 800 = 11440, so valueRight is 11350. This assumes the 400-twip side margins set in
    // ActiveReport_ReportStart.
    constexpr int pageWidth = 12240 - 800; // portrait Letter within the side margins
    constexpr int valueRight = pageWidth - 90;

    // Column ends 60 twips before the next label column, or at valueRight for the last column.
    // Wide runs from the first value to just before the third label. Across runs from the first
    // value to valueRight.
    enum class Span { Column, Wide, Across };

    struct Entry {
        int line; // from 0
        int column; // 0 to 2
        QString label; // empty for a value without a label
        QString field;
        Span span = Span::Column;
    };

    std::vector<Entry> entriesOf(const Party& p)
    {
        return {
            { 0, 0, p.word + QStringLiteral("代號："), p.code() },
            { 0, 1, p.word + QStringLiteral("簡稱："), p.shortName() },
            { 0, 2, QStringLiteral("建檔日期："), QStringLiteral("建檔日期") },
            { 1, 0, p.word + QStringLiteral("全銜："), p.fullName(), Span::Wide },
            { 1, 2, p.terms + QStringLiteral("："), p.terms },
            { 2, 0, QStringLiteral("負  責  人："), QStringLiteral("負責人") },
            { 2, 1, QStringLiteral("聯  絡  人："), QStringLiteral("聯絡人") },
            { 2, 2, QStringLiteral("發票稅率："), QStringLiteral("發票稅率") },
            { 3, 0, QStringLiteral("電話 (一)："), QStringLiteral("電話1") },
            { 3, 1, QStringLiteral("電話 (二)："), QStringLiteral("電話2") },
            { 3, 2, QStringLiteral("結  帳  日："), QStringLiteral("結帳日") },
            { 4, 0, QStringLiteral("行動電話："), QStringLiteral("行動電話") },
            { 4, 1, QStringLiteral("傳真號碼："), QStringLiteral("傳真號碼") },
            { 4, 2, QStringLiteral("統一編號："), QStringLiteral("統一編號") },
            { 5, 0, QStringLiteral("通訊地址："), QStringLiteral("通訊地址"), Span::Across },
            { 6, 0, QStringLiteral("送貨地址："), QStringLiteral("送貨地址1"), Span::Across },
            { 7, 0, QString(), QStringLiteral("送貨地址2"), Span::Across },
            { 8, 0, QString(), QStringLiteral("送貨地址3"), Span::Across },
            { 9, 0, QStringLiteral(" E - MAIL："), QStringLiteral("EMAIL"), Span::Across },
            { 10, 0, QStringLiteral("備　　註："), QStringLiteral("備註"), Span::Across },
        };
    }

    // Worked widths: column 0 gives 3780 - 60 - 1350 = 2370, and column 2 gives 11350 - 8910 =
    // 2440. Wide gives 7740 - 60 - 1350 = 6330, and Across gives 11350 - 1350 = 10000.
    int valueWidth(const Entry& e)
    {
        switch (e.span) {
        case Span::Wide:
            return labelLeft[2] - 60 - valueLeft[0];
        case Span::Across:
            return valueRight - valueLeft[0];
        case Span::Column:
            break;
        }
        return (e.column < 2 ? labelLeft[e.column + 1] - 60 : valueRight) - valueLeft[e.column];
    }

    // "負  責  人：" is 1320 twips wide at 11 points and would wrap in the 1170 twips before
    // its value; at 10 points it ends clear of the value.
    constexpr double labelPoints = 10;
    constexpr int linePitch = 280;
    constexpr int lineHeight = 270;
} // namespace

PartyRosterDetailed::PartyRosterDetailed(platform::Db& db, Party party, QString printDate)
    : m_db(db)
    , m_party(std::move(party))
    , m_printDate(std::move(printDate))
{
    // The 1650-twip header leaves room for the date row at 1170 and the rule at 1560.
    Section& h = pageHeader();
    h.height = Twips(1650);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, pageWidth, 540),
        { QStringLiteral("標楷體"), 20, false, Align::Centre });
    h.addLabel(QStringLiteral("lbl標題"), m_party.title(), at(3600, 600, pageWidth - 7200, 420),
        { QStringLiteral("標楷體"), 18, false, Align::Centre });
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(90, 1170, 1260, 300), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(1350, 1170, 1500, 300), ming(12));
    // The page-number box ends at valueRight and its label sits just left of it: 11350 - 810 -
    // 1260 = 9280.
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(valueRight - 810 - 1260, 1170, 1260, 300),
        ming(12));
    // This box gets its number from the PageNumber summary; PageHeader_Format never sets it.
    h.addField(QStringLiteral("txt頁次"), {}, at(valueRight - 810, 1170, 810, 300), ming(12)).summary
        = Summary::PageNumber;
    h.addLine(QStringLiteral("Line1"), { Twips(90), Twips(1560) }, { Twips(valueRight), Twips(1560) });
    h.onFormat = [this] { PageHeader_Format(); };

    Section& d = detail();
    d.height = Twips(3165);
    // Only labelled entries take a number, so the 18 labels are Label1 to Label18, and 送貨地址2 and
    // 送貨地址3 have none.
    int label = 0;
    for (const Entry& e : entriesOf(m_party)) {
        const int top = 30 + e.line * linePitch;
        // A label overlaps its value by 60 twips. For column 0 it is 1350 - 180 + 60 = 1230 wide.
        if (!e.label.isEmpty())
            d.addLabel(QStringLiteral("Label%1").arg(++label), e.label,
                at(labelLeft[e.column], top, valueLeft[e.column] - labelLeft[e.column] + 60, lineHeight),
                ming(labelPoints));
        // The tax rate prints in a 450-wide right-aligned box, followed by a "%" label at 8910 +
        // 510 = 9420. The continue skips the full-width field.
        if (e.field == u"發票稅率") {
            d.addField(
                QStringLiteral("txt發票稅率"), e.field, at(valueLeft[2], top, 450, lineHeight), ming(11, Align::Right));
            d.addLabel(QStringLiteral("lbl百分比"), QStringLiteral("%"), at(valueLeft[2] + 510, top, 300, lineHeight),
                ming(11));
            continue;
        }
        // Controls are named "txt" plus the column. Detail_Format finds txt建檔日期 by this name.
        d.addField(QStringLiteral("txt") + e.field, e.field, at(valueLeft[e.column], top, valueWidth(e), lineHeight),
            ming(11));
    }
    // The rule at 3120 separates one party's block from the next.
    d.addLine(QStringLiteral("Line2"), { Twips(90), Twips(3120) }, { Twips(valueRight), Twips(3120) });
    d.onFormat = [this] { Detail_Format(); };
}

void PartyRosterDetailed::ActiveReport_Initialize()
{
    // This is the same statement printPartyRoster uses for its row check, so the check and the
    // report see the same parties.
    const RosterQuery q = rosterQuery(m_party);
    setDataSource(m_db, q.sql, q.params);
}

void PartyRosterDetailed::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    // pageWidth and valueRight depend on these 400-twip side margins; change them together.
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(300));
}

void PartyRosterDetailed::PageHeader_Format()
{
    // The company name is read at each header format, so the value current at print time is the
    // one printed.
    pageHeader().control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    pageHeader().control(QStringLiteral("txt印表日期")).setText(m_printDate);
}

void PartyRosterDetailed::Detail_Format()
{
    Control& date = detail().control(QStringLiteral("txt建檔日期"));
    // The stored text is read from the bound value for each record and replaced by its printed
    // form.
    date.setText(dateText(platform::textOf(date.value())));
}

QString PartyRosterDetailed::dateText(const QString& stored)
{
    // Each part goes through val and a truncation to qint64, then back to text, which drops
    // leading zeros. For "1000413" the parts are "100", "04" → 4 and "13" → 13.
    auto part
        = [&stored](int from, int length) { return QString::number(qint64(platform::val(stored.mid(from, length)))); };
    return part(0, 3) + QStringLiteral(" 年 ") + part(3, 2) + QStringLiteral(" 月 ") + part(5, 2)
        + QStringLiteral(" 日");
}

} // namespace masters
