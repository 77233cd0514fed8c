/*
 * Builds a list report from a ListSpec. The constructor lays out the outer heading group, an
 * optional inner group on groupColumn, one detail field per column, and a footer with the count
 * and any totals. Initialize binds the spec's statement, and ReportStart sets the paper and resets
 * every counter. The three format handlers fill the text: the header sets company, dates and page;
 * Detail_Format tracks group boundaries, running sums and totals; the footer prints the count and
 * totals.
 */
#include "sales/DeliveryListLayout.h"

#include "core/ValidInvoice.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

namespace sales {

using namespace platform::report;

namespace {
    // These style helpers use 標楷體 centred for titles and 新細明體 at 10 points for everything else.
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(Align align = Align::Left) { return { QStringLiteral("新細明體"), 10, false, align }; }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // Draws a horizontal line at one height, by default across the full 90 to 10710 width.
    void rule(Section& s, const QString& name, int top, int left = 90, int right = 10710)
    {
        s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
    }
    QString dateText(const QString& text) { return platform::formatMask(QVariant(text), QStringLiteral("###/##/##")); }
    // These are the cell kinds that print numbers, so they are right-aligned.
    bool isAmount(ListCell c)
    {
        return c == ListCell::Amount || c == ListCell::AmountBlankZero || c == ListCell::Remaining
            || c == ListCell::Running || c == ListCell::Grouped;
    }
} // namespace

DeliveryListLayout::DeliveryListLayout(platform::Db& db, ListSpec spec, QString printDate)
    : m_db(db)
    , m_spec(std::move(spec))
    , m_printDate(std::move(printDate))
{
    const ListSpec& s = m_spec;
    // The outer group has no column, so it spans all rows: its header is the page heading and its
    // footer the closing count.
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(1995);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    // Wide enough for the longest title (依單號排發票明細表), centred where the narrower box was.
    h.addLabel(s.titleLabel, s.title, at(3780, 540, 3240, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8640, 1035, 1080, 270), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9720, 1035, 990, 270), ming());
    h.addLabel(QStringLiteral("lbl日期"), s.dateCaption, at(90, 1305, 1080, 270), ming());
    h.addField(QStringLiteral("txt日期_起"), {}, at(1170, 1305, 900, 270), ming());
    // The ～ stands a quarter em clear of a whole first date.
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(2115, 1305, 270, 270), ming());
    h.addField(QStringLiteral("txt日期_末"), {}, at(2385, 1305, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8640, 1305, 1080, 270), ming());
    h.addField(s.printDateField, {}, at(9720, 1305, 990, 270), ming());
    rule(h, QStringLiteral("Line1"), 1620);
    h.onFormat = [this] { GroupHeader1_Format(); };

    // The inner group only draws a separator: a zero-height header and a 15-twip footer carrying a
    // rule, unless rules already run under every row.
    if (!s.groupColumn.isEmpty()) {
        Group& g = addGroup(s.groupColumn);
        g.header->height = Twips(0);
        g.footer->height = Twips(15);
        if (!s.ruleUnderRows)
            rule(*g.footer, QStringLiteral("Line2"), 0);
    }

    Section& d = detail();
    d.height = Twips(s.detailHeight);
    for (const ListColumn& c : s.columns) {
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.left, 1680, c.width, 270), ming(Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, 1980, c.left, c.left + c.width);
        // Detail fields are unbound; Detail_Format sets their text from the statement columns
        // through cellText.
        d.addField(QStringLiteral("txt") + c.field, {}, at(c.left, s.fieldTop, c.width, 270),
            ming(isAmount(c.cell) ? Align::Right : Align::Left));
    }
    // The rule sits 15 twips above the line's bottom, at 390 for the default height of 405.
    if (s.ruleUnderRows)
        rule(d, QStringLiteral("Line3"), s.detailHeight - 15);
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(495);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(90, 90, 1260, 270), ming());
    f.addField(QStringLiteral("txt筆數"), {}, at(1350, 90, 720, 270), ming(Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(2070, 90, 270, 270), ming());
    // Only columns that name a totalField get a footer box, placed at the column's own left and
    // width.
    for (const ListColumn& c : s.columns)
        if (!c.totalField.isEmpty())
            f.addField(c.totalField, {}, at(c.left, 90, c.width, 270), ming(Align::Right));
    rule(f, QStringLiteral("Line4"), 450);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void DeliveryListLayout::ActiveReport_Initialize()
{
    const ListStatement q = m_spec.statement();
    setDataSource(m_db, q.sql, q.params);
}

void DeliveryListLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    if (m_spec.letterPaper)
        pageSettings.setPaper(PaperCode::Letter);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    // Every counter restarts here so a second run does not carry the previous totals. m_totals
    // gets one slot per column, used only where totalField is set.
    m_pageCounter = 0;
    m_count = 0;
    m_lastGroup.clear();
    m_first = true;
    m_running = 0;
    m_totals.assign(m_spec.columns.size(), 0);
}

void DeliveryListLayout::GroupHeader1_Format()
{
    // The page number counts header prints from 1, since the heading repeats on each page.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(m_spec.printDateField).setText(m_printDate);
    // Unless datesAsTyped is set, the report's from and to dates go through "###/##/##".
    const auto heading = [this](const QString& date) { return m_spec.datesAsTyped ? date : dateText(date); };
    h.control(QStringLiteral("txt日期_起")).setText(heading(mod一般::ReportDateFrom));
    h.control(QStringLiteral("txt日期_末")).setText(heading(mod一般::ReportDateTo));
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

QString DeliveryListLayout::cellText(const ListColumn& c) const
{
    // Columns with no statement column start from empty text. Remaining and Running read values of
    // their own instead.
    const QString text = c.column.isEmpty() ? QString() : platform::textOf(fieldValue(c.column)).trimmed();
    switch (c.cell) {
    case ListCell::Text:
        return text;
    case ListCell::Date:
        return dateText(text);
    case ListCell::MonthDay:
        // Keeps the last five characters of the masked date, the ##/## after ###/.
        return dateText(text).right(5);
    case ListCell::Amount:
        return mod一般::FormatAmount(text);
    case ListCell::AmountBlankZero: {
        const QString amount = mod一般::FormatAmount(text);
        // Only FormatAmount's exact "0" becomes blank; any other result passes through.
        return amount == QLatin1String("0") ? QString() : amount;
    }
    case ListCell::YesOnly:
        return text == QLatin1String("Y") ? text : QString();
    case ListCell::Remaining:
        // Gives the outstanding quantity val(數量) minus val(已出數量): 10 − 4 prints 6.
        return mod一般::FormatAmount(platform::plainNumber(
            platform::val(fieldValue(QStringLiteral("數量"))) - platform::val(fieldValue(QStringLiteral("已出數量")))));
    case ListCell::Running:
        // Detail_Format adds the current row to m_running before calling this, so the value
        // includes this row.
        return platform::formatMask(m_running, QStringLiteral("###,###,##0"));
    case ListCell::Grouped:
        return platform::formatMask(platform::val(text), QStringLiteral("#,##0"));
    }
    // Reached only for a value outside the enum.
    return text;
}

void DeliveryListLayout::Detail_Format()
{
    Section& d = detail();
    ++m_count;
    // Without a group column every line is both first and last of its group, so firstLineOnly and
    // Running columns show on every line.
    bool groupStarts = true;
    bool groupEnds = true;
    if (!m_spec.groupColumn.isEmpty()) {
        const QString key = platform::textOf(fieldValue(m_spec.groupColumn)).trimmed();
        // A group starts on the first row, or when the trimmed key differs from the previous row's
        // key.
        groupStarts = m_first || key != m_lastGroup;
        const auto next = nextFieldValue(m_spec.groupColumn);
        // A group ends on the last row (no next value) or when the next row's trimmed key differs.
        // Keys A, A, B give ends false, true, true.
        groupEnds = !next || platform::textOf(*next).trimmed() != key;
        m_lastGroup = key;
        m_first = false;
    }
    // A row is void when voidColumn is set and isValidInvoiceFlag rejects its text; void rows
    // still count in m_count.
    const bool voided
        = !m_spec.voidColumn.isEmpty() && !core::isValidInvoiceFlag(platform::textOf(fieldValue(m_spec.voidColumn)));
    for (size_t i = 0; i < m_spec.columns.size(); ++i) {
        const ListColumn& c = m_spec.columns[i];
        Control& field = d.control(QStringLiteral("txt") + c.field);
        // The sum is added before the text is made, so a group's last line shows the group's full
        // sum.
        if (c.cell == ListCell::Running)
            m_running += platform::val(fieldValue(c.column));
        field.setText(cellText(c));
        // firstLineOnly columns show on a group's first line and Running columns on its last; all
        // other columns always show.
        field.visible = c.firstLineOnly ? groupStarts : c.cell != ListCell::Running || groupEnds;
        // Totals add the raw value, or the quantity difference for Remaining, not the formatted
        // text.
        if (!c.totalField.isEmpty() && !voided)
            m_totals[i] += c.cell == ListCell::Remaining ? platform::val(fieldValue(QStringLiteral("數量")))
                    - platform::val(fieldValue(QStringLiteral("已出數量")))
                                                         : platform::val(fieldValue(c.column));
    }
    // Resetting after the group's last line makes the next group's sum start from 0.
    if (groupEnds)
        m_running = 0;
}

void DeliveryListLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    // m_count is every detail row of the report, void rows included.
    f.control(QStringLiteral("txt筆數")).setText(QString::number(m_count));
    // Totals print under totalMask when it is set; otherwise they are passed through roundHalfAway
    // with 6 and plainNumber before FormatAmount.
    for (size_t i = 0; i < m_spec.columns.size(); ++i)
        if (!m_spec.columns[i].totalField.isEmpty())
            f.control(m_spec.columns[i].totalField)
                .setText(m_spec.totalMask.isEmpty()
                        ? mod一般::FormatAmount(platform::plainNumber(platform::roundHalfAway(m_totals[i], 6)))
                        : platform::formatMask(m_totals[i], m_spec.totalMask));
}

} // namespace sales
