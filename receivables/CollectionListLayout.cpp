/*
 * Lays out a collection or cheque list entirely from a CollectionListSpec: the constructor places
 * every control in one group's header, the detail band and the group's footer, and binds the three
 * format handlers to this object. At Initialize the spec's statement becomes the data source;
 * ReportStart resets the page and row counters and the running sum. Each header format advances
 * the page count and fills the heading from the mod一般 globals; each detail format fills the row's
 * cells and adds to the sum, which the footer prints with the row count.
 */
#include "receivables/CollectionListLayout.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

namespace receivables {

using namespace platform::report;
using platform::Money;

namespace {
    // Band and text heights are in twips; a detail row is 420 high with its rule at 405.
    constexpr int headingHeight = 2085;
    constexpr int detailHeight = 420;
    constexpr int footerHeight = 495;
    constexpr int textHeight = 270;

    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(Align align = Align::Left, double points = 11)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    // Most boxes are one text line high, so the height defaults to it.
    TwipsRect at(int left, int top, int width, int height = textHeight)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    void rule(Section& s, const QString& name, int top, int left, int right)
    {
        s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
    }
    // A seven-digit date such as "1131231" prints as "113/12/31".
    QString dateText(const QString& text) { return platform::formatMask(QVariant(text), QStringLiteral("###/##/##")); }
    // Thousands separators and no decimals: 1234567 prints as "1,234,567".
    QString amountText(const QVariant& value) { return platform::formatMask(value, QStringLiteral("#,##0")); }
} // namespace

CollectionListLayout::CollectionListLayout(platform::Db& db, CollectionListSpec spec, QString printDate)
    : m_db(db)
    , m_spec(std::move(spec))
    , m_printDate(std::move(printDate))
{
    const CollectionListSpec& s = m_spec;
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(headingHeight);
    // The company name spans from the margin to 10800 twips.
    h.addField(QStringLiteral("txt公司名稱"), {}, at(s.margin, 0, 10800 - s.margin, 540), kai(20));
    h.addLabel(QStringLiteral("lbl標題"), s.title, at(s.titleLeft, 540, s.titleWidth, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8730, 1125, 1080), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9810, 1125, 990), ming());
    // Only one branch's controls exist, so GroupHeader1_Format must test the same flag before
    // looking any of them up.
    if (s.dateRange) {
        h.addLabel(QStringLiteral("lbl日期起迄"), s.dateCaption, at(s.margin, 1395, 1080), ming());
        // A date box holds "115/12/31" whole at 11 points.
        h.addField(QStringLiteral("txt日期_起"), {}, at(s.dateFromLeft, 1395, 990), ming());
        h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(s.dateSeparatorLeft, 1395, 270), ming());
        h.addField(QStringLiteral("txt日期_末"), {}, at(s.dateToLeft, 1395, 990), ming());
    } else {
        h.addLabel(QStringLiteral("lbl票面銀行"), QStringLiteral("票面銀行："), at(s.margin, 1395, 1080), ming());
        h.addField(QStringLiteral("txt票面銀行"), {}, at(s.margin + 1080, 1395, 3000), ming());
    }
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8730, 1395, 1080), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9810, 1395, 990), ming());
    rule(h, QStringLiteral("Line1"), 1710, s.margin, s.ruleRight);
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& d = detail();
    d.height = Twips(detailHeight);
    // Every column gets a heading and an underline; a Blank column gets no detail box, so its
    // cells print empty. The box name, "txt" plus the field, is the name Detail_Format looks up.
    for (const ListColumn& c : s.columns) {
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.left, 1785, c.width), ming(Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, 2070, c.left, c.left + c.width);
        if (c.cell != ListCell::Blank)
            d.addField(QStringLiteral("txt") + c.field, {}, at(c.left, 75, c.width),
                ming(c.cell == ListCell::Amount ? Align::Right : Align::Left));
    }
    rule(d, QStringLiteral("Line2"), 405, s.margin, s.ruleRight);
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(footerHeight);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(s.margin, 90, 1080), ming());
    f.addField(QStringLiteral("txt筆數"), {}, at(s.countLeft, 90, s.countWidth), ming(Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(s.pieceLeft, 90, 270), ming());
    // The total box exists only when the spec names a sum field; the detail and footer handlers
    // test the same condition before touching it.
    if (!s.sumField.isEmpty())
        f.addField(QStringLiteral("txt總計"), {}, at(s.sumLeft, 90, s.sumWidth, 300), ming(Align::Right, s.sumPoints));
    rule(f, QStringLiteral("Line3"), 450, s.margin, s.ruleRight);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void CollectionListLayout::ActiveReport_Initialize()
{
    // The statement is built here, so it reads the report globals as they stand when the report
    // initializes.
    const Statement q = m_spec.statement();
    setDataSource(m_db, q.sql, q.params);
}

void CollectionListLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(m_spec.rightMargin), Twips(1000));
    // Reset here so a second run of the same layout starts again from page 1, no rows and a zero
    // sum.
    m_pageCounter = 0;
    m_rowCounter = 0;
    m_sum = Money();
}

void CollectionListLayout::GroupHeader1_Format()
{
    // The page number is the count of header formats so far.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    if (m_spec.dateRange) {
        h.control(QStringLiteral("txt日期_起")).setText(dateText(mod一般::ReportDateFrom.trimmed()));
        h.control(QStringLiteral("txt日期_末")).setText(dateText(mod一般::ReportDateTo.trimmed()));
    } else {
        h.control(QStringLiteral("txt票面銀行")).setText(mod一般::ReportFrom.trimmed());
    }
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void CollectionListLayout::Detail_Format()
{
    ++m_rowCounter;
    Section& d = detail();
    for (const ListColumn& c : m_spec.columns) {
        if (c.cell == ListCell::Blank)
            continue;
        // Text and dates are trimmed before masking; amounts are masked from the raw value.
        const QVariant value = fieldValue(c.field);
        QString text;
        switch (c.cell) {
        case ListCell::Text:
            text = platform::textOf(value).trimmed();
            break;
        case ListCell::Date:
            text = dateText(platform::textOf(value).trimmed());
            break;
        case ListCell::Amount:
            text = amountText(value);
            break;
        case ListCell::Blank:
            break;
        }
        d.control(QStringLiteral("txt") + c.field).setText(text);
    }
    // Summed as Money rather than as doubles, keeping the total exact.
    if (!m_spec.sumField.isEmpty())
        m_sum += Money::fromVariant(fieldValue(m_spec.sumField));
}

void CollectionListLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    f.control(QStringLiteral("txt筆數")).setText(QString::number(m_rowCounter));
    // The sum reaches the mask as its text, keeping its exact value until it is formatted.
    if (!m_spec.sumField.isEmpty())
        f.control(QStringLiteral("txt總計")).setText(amountText(QVariant(m_sum.toString())));
}

} // namespace receivables
