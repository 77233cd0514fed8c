/*
 * Lays out the annual-leave list in code, with all positions in twips. One group's header carries
 * the company, title, page, year, print date and column captions. The detail line shows six
 * columns per row. The footer shows the row count and the sums of the three day columns.
 * Initialisation binds annualLeaveQuery's rows, report start sets the page and resets the page
 * counter, and each section's format hook fills its controls. Detail_Format accumulates m_sums and
 * m_recordCounter, which GroupFooter1_Format prints.
 */
#include "attendance/rpt特休明細表.h"

#include "attendance/AnnualLeaveList.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

using namespace platform::report;
using platform::Money;

namespace {
// The height defaults to 360 twips, a quarter inch at 1440 twips per inch.
TwipsRect at(int left, int top, int width, int height = 360)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
TextStyle ming(double points, Align align = Align::Left, bool bold = false)
{
    return { QStringLiteral("新細明體"), points, bold, align };
}
TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
// Draws a horizontal line across the printable width, from 180 to 10800 twips, at the given top
// and weight.
void rule(Section& s, const QString& name, int top, int weight)
{
    s.addLine(name, { Twips(180), Twips(top) }, { Twips(10800), Twips(top) }, Twips(weight));
}

// The field names both the record field read and the detail control, as "txt" plus the field. Left
// and width are in twips.
struct Column {
    const char16_t* caption;
    const char16_t* field;
    int left, width;
    Align align;
};
const Column columns[] = {
    { u"員工代號", u"員工代號", 180, 1395, Align::Left },
    { u"員  工  姓  名", u"員工姓名", 1710, 2250, Align::Left },
    { u"到職日期", u"到職日期", 4140, 1260, Align::Centre },
    { u"特休天數", u"特休天數", 5580, 1620, Align::Right },
    { u"已休天數", u"已休天數", 7380, 1620, Align::Right },
    { u"剩餘天數", u"剩餘天數", 9180, 1620, Align::Right },
};
// Columns 3 to 5 are day counts and are summed. Column i adds into m_sums[i - 3], so 剩餘天數 (i = 5)
// adds into m_sums[2].
constexpr int firstDayColumn = 3;
} // namespace

rpt特休明細表::rpt特休明細表(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(180, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("特休明細表"), at(4230, 540, 2520, 540), kai(18));
    h.addLabel(QStringLiteral("Label10"), QStringLiteral("頁　　次："), at(8370, 1080, 1260), ming(12));
    h.addField(QStringLiteral("txt頁次"), {}, at(9630, 1080, 810), ming(12));
    h.addLabel(QStringLiteral("Label26"), QStringLiteral("年　度："), at(180, 1425, 1170), ming(14));
    h.addField(QStringLiteral("txt年度"), {}, at(1350, 1425, 1170), ming(14));
    h.addLabel(QStringLiteral("Label6"), QStringLiteral("印表日期："), at(8370, 1425, 1260), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(9630, 1425, 1170), ming(12));
    rule(h, QStringLiteral("Line4"), 1815, 45);
    Section& d = detail();
    d.height = Twips(465);
    Section& f = *heading.footer;
    f.height = Twips(600);
    // For each column this adds a caption at top 1905 and an underline at 2265 across the column's
    // width. It also adds a detail field at top 60. For example, 員工代號 spans 180 to 1575 twips.
    for (const Column& c : columns) {
        const QString field = QString::fromUtf16(c.field);
        h.addLabel(QStringLiteral("lbl") + field, QString::fromUtf16(c.caption), at(c.left, 1905, c.width), ming(14, Align::Centre));
        h.addLine(QStringLiteral("Line") + field, { Twips(c.left), Twips(2265) }, { Twips(c.left + c.width), Twips(2265) });
        d.addField(QStringLiteral("txt") + field, {}, at(c.left, 60, c.width), ming(14, c.align));
    }
    rule(d, QStringLiteral("Line5"), 450, 15);
    f.addLabel(QStringLiteral("Label7"), QStringLiteral("合　　計："), at(180, 90, 1260), ming(12));
    f.addField(QStringLiteral("txt筆數"), {}, at(1440, 90, 810), ming(12, Align::Centre));
    f.addLabel(QStringLiteral("Label8"), QStringLiteral("件"), at(2250, 90, 360), ming(12));
    // The footer totals sit under the three day columns. Their names carry a trailing "1", as in
    // txt特休天數1.
    for (int i = firstDayColumn; i < 6; ++i)
        f.addField(QStringLiteral("txt") + QString::fromUtf16(columns[i].field) + QStringLiteral("1"), {},
            at(columns[i].left, 90, columns[i].width), ming(16, Align::Right, true));
    rule(f, QStringLiteral("Line6"), 540, 45);
    // The hooks capture this, so each format event calls back into this report's members.
    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt特休明細表::ActiveReport_Initialize()
{
    // The query is built again from the report globals as they stand when the report initialises.
    const attendance::ListQuery q = attendance::annualLeaveQuery();
    setDataSource(m_db, q.sql, q.params);
}

void rpt特休明細表::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    // Resets the page counter so each run numbers pages from 1.
    m_pageCounter = 0;
}

void rpt特休明細表::GroupHeader1_Format()
{
    // The page number is the count of header formats so far.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // The year prints as its numeric value followed by " 年". For example, "098" prints as "98 年".
    h.control(QStringLiteral("txt年度")).setText(QString::number(qint64(platform::val(mod一般::ReportDateFrom))) + QStringLiteral(" 年"));
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void rpt特休明細表::Detail_Format()
{
    Section& d = detail();
    for (int i = 0; i < 6; ++i) {
        const QString field = QString::fromUtf16(columns[i].field);
        const QString text = platform::textOf(fieldValue(field)).trimmed();
        QString shown = text;
        // 到職日期 is shown through the mask "###/##/##", so seven digits print as three, two and two
        // separated by slashes.
        if (i == 2)
            shown = platform::formatMask(QVariant(text), QStringLiteral("###/##/##"));
        if (i >= firstDayColumn) {
            // Each day text is parsed as Money and added to its column's running sum.
            const Money value = Money::fromText(text);
            m_sums[i - firstDayColumn] += value;
            // A 0 prints blank; it still counts in the totals.
            if (value.isZero())
                shown.clear();
        }
        d.control(QStringLiteral("txt") + field).setText(shown);
    }
    // Counts the rows for the footer's 筆數.
    ++m_recordCounter;
}

void rpt特休明細表::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    // Prints the row count, then each day column's sum as Money text.
    f.control(QStringLiteral("txt筆數")).setText(QString::number(m_recordCounter));
    for (int i = firstDayColumn; i < 6; ++i)
        f.control(QStringLiteral("txt") + QString::fromUtf16(columns[i].field) + QStringLiteral("1"))
            .setText(m_sums[i - firstDayColumn].toString());
}
