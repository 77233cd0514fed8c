/*
 * Lays out a code-table roster from its RosterSpec and fills it while printing. The constructor
 * builds three sections: a heading group whose header holds the company, title, date, optional
 * page number and column headings with their rules; one detail line per record; and a footer with
 * the count. ActiveReport_Initialize binds the data, ActiveReport_ReportStart sets the page and
 * zeroes both counters, and then the format handlers raise them. The group header counts pages,
 * the detail counts records, and the footer prints the record count.
 */
#include "masters/CodeRoster.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"

namespace masters {

using namespace platform::report;

namespace {
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    // Takes plain integers in twips, so every position below is in twips.
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // Always a horizontal rule: both ends share `top`.
    void rule(Section& s, const QString& name, int left, int right, int top)
    {
        s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
    }
} // namespace

// SqlConditions::where() is spliced between the bracketed table name and "order by" with no blank
// added, so an empty result leaves "[table]order by key".
RosterQuery rosterQuery(const RosterSpec& spec, const QString& condition)
{
    core::SqlConditions where;
    where.keyScope(spec.keyColumn);
    if (!condition.isEmpty())
        where.add(condition);
    return { QStringLiteral("select * from [%1]%2order by %3").arg(spec.table, where.where(), spec.keyColumn),
        where.params() };
}

CodeRoster::CodeRoster(platform::Db& db, RosterSpec spec, QString printDate, QString condition)
    : m_db(db)
    , m_spec(std::move(spec))
    , m_printDate(std::move(printDate))
    , m_condition(std::move(condition))
{
    const RosterSpec& s = m_spec;
    // Points to twips is ×20, plus 60 twips of room: at 12 points, 240 + 60 = 300.
    const int textHeight = int(s.points * 20) + 60;

    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(s.headerHeight);
    const int ruleLeft = s.ruleLeft;
    const int ruleRight = s.ruleRight;
    // The company line spans the rules, e.g. from 90 to 10710: 10620 wide, 540 high.
    h.addField(QStringLiteral("txt公司名稱"), {}, at(ruleLeft, 0, ruleRight - ruleLeft, 540), kai(20));
    h.addLabel(QStringLiteral("lbl標題"), s.title, at(3870, 540, 3060, 480), kai(18));
    h.addLabel(
        QStringLiteral("lbl日期"), s.dateCaption, at(ruleLeft, s.dateRowTop, s.dateCaptionWidth, textHeight), ming(s.points));
    h.addField(s.dateField, {}, at(s.dateLeft, s.dateRowTop, s.dateWidth, textHeight), ming(s.points));
    // GroupHeader1_Format tests the same flag, so it only sets txt頁次 when the control was created
    // here.
    if (s.pageNumber) {
        h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："),
            at(s.pageCaptionLeft, s.dateRowTop, s.pageCaptionWidth, textHeight), ming(s.points));
        h.addField(
            QStringLiteral("txt頁次"), {}, at(s.pageLeft, s.dateRowTop, s.pageWidth, textHeight), ming(s.points));
    }
    rule(h, QStringLiteral("Line1"), ruleLeft, ruleRight, s.ruleAboveHeadings);

    Section& d = detail();
    d.height = Twips(s.detailHeight);
    // A columnPoints of 0 falls back to the roster's points, e.g. 12 gives a column height of 300.
    const double columnPoints = s.columnPoints > 0 ? s.columnPoints : s.points;
    const int columnHeight = int(columnPoints * 20) + 60;
    // Each column gives a heading label, a rule under it at rulesUnderHeadings and a detail field,
    // all sharing its left and width.
    for (const RosterColumn& c : s.columns) {
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.left, s.headingsTop, c.width, columnHeight),
            ming(columnPoints, Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, c.left, c.left + c.width, s.rulesUnderHeadings);
        // An amount is formatted in Detail_Format, so it is not bound.
        d.addField(QStringLiteral("txt") + c.field, c.amount ? QString() : c.field,
            at(c.left, s.detailTop, c.width, columnHeight), ming(columnPoints, c.amount ? Align::Right : Align::Left),
            c.mask);
    }
    rule(d, QStringLiteral("Line2"), ruleLeft, ruleRight, s.detailRule);
    // Amount fields read the raw value, trimmed, and show it through FormatAmount. Each detail
    // format also counts one record for the footer.
    d.onFormat = [this] {
        for (const RosterColumn& c : m_spec.columns)
            if (c.amount)
                detail()
                    .control(QStringLiteral("txt") + c.field)
                    .setText(mod一般::FormatAmount(platform::textOf(fieldValue(c.field)).trimmed()));
        ++m_recordCount;
    };
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(s.footerHeight);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："),
        at(ruleLeft, s.footerTop, s.countLeft - ruleLeft, textHeight), ming(s.points));
    f.addField(QStringLiteral("txt筆數"), {}, at(s.countLeft, s.footerTop, s.countWidth, textHeight),
        ming(s.points, s.countCentred ? Align::Centre : Align::Right));
    f.addLabel(QStringLiteral("lbl件"), s.countUnit, at(s.unitLeft, s.footerTop, 300, textHeight), ming(s.points));
    rule(f, QStringLiteral("Line3"), ruleLeft, ruleRight, s.footerRule);
    // Every roster counts the records it printed.
    f.onFormat = [this, &f] { f.control(QStringLiteral("txt筆數")).setText(QString::number(m_recordCount)); };
}

void CodeRoster::ActiveReport_Initialize()
{
    // PrintRoutine chooses the statement the same way for its row check, so both see the same
    // records.
    const RosterQuery q = m_spec.statement ? m_spec.statement() : rosterQuery(m_spec, m_condition);
    setDataSource(m_db, q.sql, q.params);
}

void CodeRoster::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    // Only the third margin comes from the spec (rightMargin); the other three are fixed.
    pageSettings.setMargins(Twips(400), Twips(400), Twips(m_spec.rightMargin), Twips(1000));
    // Zeroed at each start so a rerun of the same report numbers pages from 1 and counts from 0
    // again.
    m_pageCounter = 0;
    m_recordCount = 0;
}

void CodeRoster::GroupHeader1_Format()
{
    // Raised before it is shown, so the first heading prints page 1.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(m_spec.dateField).setText(m_printDate);
    if (m_spec.pageNumber)
        h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

} // namespace masters
