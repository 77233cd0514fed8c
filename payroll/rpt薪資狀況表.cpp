/*
 * Lays out the monthly or annual salary status grid in one constructor, driven by the `annual`
 * flag and one column table. The table gives each column a heading and a source column for the
 * additions line and for the deductions line of a two-line block, and every source column also
 * gets a summed footer field. Only the first two columns differ between the kinds.
 * ActiveReport_Initialize picks the query by kind, and ActiveReport_ReportStart sets landscape
 * paper and resets the page count. The header format hook numbers pages and writes titles, dates
 * and the custom-item headings. The detail and footer hooks blank the amounts of unnamed custom
 * items.
 */
#include "payroll/rpt薪資狀況表.h"

#include "core/mod一般.h"
#include "payroll/PayLayoutParts.h"
#include "payroll/PayPrints.h"
#include "payroll/發薪資料.h"
#include "platform/db/Db.h"

using namespace platform::report;
using namespace payroll::layout;

namespace payroll {

namespace {
    const QString amountMask = QStringLiteral("#,##0");
    // The height, in twips, of each 10-point row of text.
    constexpr int rowHeight = 285;

    // A column of the grid: its two headings (a fixed caption, or a custom item's heading field
    // when it names no caption) and the column of each detail line.
    struct GridColumn {
        // In twips. Columns are 675 wide and 720 apart, which leaves a gap of 45 twips between
        // them.
        int left, width;
        // Heading text for each line. Null means the custom heading field that customHeading
        // derives from the line's column, or no heading at all.
        const char16_t* heading1;
        const char16_t* heading2;
        // The bound column of the detail line. Null means that line has neither a value nor a
        // total in this column.
        const char16_t* line1;
        const char16_t* line2;
        // Left-aligns that line's fixed heading instead of centring it.
        bool leftHeading1 = false, leftHeading2 = false;
    };
    // From the third column on, the same in both reports.
    const GridColumn amounts[] = {
        { 1980, 720, u"本  薪", nullptr, u"本薪", nullptr },
        { 2745, 675, u"職務加", u"勞保費", u"職務加給", u"勞保費" },
        { 3465, 675, u"全勤獎", u"健保費", u"全勤獎金", u"健保費" },
        { 4185, 675, u"加班１", u"所得稅", u"加班費1元", u"所得稅" },
        { 4905, 675, u"加班２", u"事假", u"加班費2元", u"事假2" },
        { 5625, 675, u"其他加", u"病假", u"其他加項", u"病假2", true },
        { 6345, 675, nullptr, u"遲到扣", u"加項1元", u"遲到2" },
        { 7065, 675, nullptr, u"曠職", u"加項2元", u"曠職2" },
        { 7785, 675, nullptr, u"借支", u"加項3元", u"借支" },
        { 8505, 675, nullptr, u"其他減", u"加項4元", u"其他減項", false, true },
        { 9225, 675, nullptr, nullptr, u"加項5元", u"減項1元" },
        { 9945, 675, nullptr, nullptr, nullptr, u"減項2元" },
        { 10665, 675, nullptr, nullptr, nullptr, u"減項3元" },
        { 11385, 675, nullptr, nullptr, nullptr, u"減項4元" },
        { 12105, 675, nullptr, nullptr, nullptr, u"減項5元" },
        { 12825, 900, u"加項合計", u"減項合計", u"加項合計", u"減項合計" },
        { 13770, 900, u"實發金額", nullptr, u"實發金額", nullptr },
    };

    // "加項3元" → the heading field "txt加項3" of a custom item, else empty.
    QString customHeading(const QString& column)
    {
        // For example, "加項3元" has four characters, so it gives txt加項3. "加班費1元" has five and "其他加項"
        // does not end in 元, so both give an empty name.
        if (column.size() == 4 && (column.startsWith(u"加項") || column.startsWith(u"減項")) && column.endsWith(u'元'))
            return QStringLiteral("txt") + column.left(3);
        return QString();
    }

    // Blanks the amounts of the unnamed custom items: "txt加項1元" + suffix.
    void blankUnnamedItems(Section& s, const QString& suffix)
    {
        // The suffix lets the same loop reach the detail fields (txt加項1元) and the footer sums
        // (txt加項1元合計), which follow the footer naming in the constructor.
        for (int k = 1; k <= 5; ++k) {
            if (AdditionName(k).trimmed().isEmpty())
                s.control(QStringLiteral("txt加項%1元").arg(k) + suffix).setText(QString());
            if (DeductionName(k).trimmed().isEmpty())
                s.control(QStringLiteral("txt減項%1元").arg(k) + suffix).setText(QString());
        }
    }
} // namespace

SalaryStatusLayout::SalaryStatusLayout(platform::Db& db, bool annual, QString printDate)
    : m_db(db)
    , m_annual(annual)
    , m_printDate(std::move(printDate))
{
    // A single group keyed on an empty name; its header and footer carry the headings and the sum
    // fields.
    Group& g = addGroup(QString(), true);
    Section& h = *g.header;
    Section& f = *g.footer;
    Section& d = detail();
    // The header rules sit at 1665, inside 1680. The detail lines at 45 and 375 end at 660, above
    // the detail rule at 720, within 735.
    h.height = Twips(1680);
    d.height = Twips(735);
    f.height = Twips(750);

    // Unbound; GroupHeader1_Format writes the title into it.
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 14580, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("頁　　次："), at(12780, 405, 990, rowHeight), ming(10));
    h.addField(QStringLiteral("txt頁次"), {}, at(13770, 405, 900, rowHeight), ming(10));
    h.addLabel(QStringLiteral("Label2"), QStringLiteral("印表日期："), at(12780, 675, 990, rowHeight), ming(10));
    h.addField(QStringLiteral("txt印表日期"), {}, at(13770, 675, 900, rowHeight), ming(10));
    // The pay-date range prints only in the annual report.
    h.addLabel(QStringLiteral("Label3"), QStringLiteral("發薪日期："), at(90, 675, 990, rowHeight), ming(10)).visible
        = annual;
    // Each date box holds "115/12/31" whole at 10 points, the "～" clear of both.
    h.addField(QStringLiteral("txt日期_起"), {}, at(1080, 675, 900, rowHeight), ming(10, Align::Centre)).visible
        = annual;
    h.addLabel(QStringLiteral("Label4"), QStringLiteral("～"), at(2025, 675, 270, rowHeight), ming(10)).visible
        = annual;
    h.addField(QStringLiteral("txt日期_末"), {}, at(2295, 675, 900, rowHeight), ming(10, Align::Centre)).visible
        = annual;
    rule(h, QStringLiteral("Line1"), 90, 14670, 1005);

    // The first two columns differ between the reports. A code prints whole (ten digits); the
    // name column starts clear of the code or the date beside it.
    const int nameLeft = annual ? 1155 : 1050;
    const int nameWidth = 1935 - nameLeft;
    if (annual) {
        h.addLabel(QStringLiteral("lbl員工代號"), QStringLiteral("員工代號"), at(90, 1080, 1005, rowHeight),
            ming(10, Align::Centre));
        rule(h, QStringLiteral("Line員工代號"), 90, 1095, 1665);
        d.addField(QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), at(90, 45, 1005, rowHeight), ming(10));
        h.addLabel(QStringLiteral("lbl員工姓名"), QStringLiteral("員工姓名"), at(nameLeft, 1065, nameWidth, rowHeight),
            ming(10, Align::Centre));
        d.addField(QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名"), at(nameLeft, 45, nameWidth, rowHeight),
            ming(10));
    } else {
        h.addLabel(QStringLiteral("lbl發薪日期"), QStringLiteral("發薪日期"), at(90, 1065, 900, rowHeight),
            ming(10, Align::Centre));
        rule(h, QStringLiteral("Line發薪日期"), 105, 1005, 1665);
        d.addField(QStringLiteral("txt發薪日期"), QStringLiteral("發薪日期"), at(90, 45, 900, rowHeight),
            ming(10, Align::Centre), QStringLiteral("###/##/##"));
        h.addLabel(QStringLiteral("lbl員工姓名"), QStringLiteral("員工姓名"), at(nameLeft, 1065, nameWidth, rowHeight),
            ming(10, Align::Centre));
        h.addLabel(QStringLiteral("lbl員工代號"), QStringLiteral("員工代號"), at(nameLeft, 1350, nameWidth, rowHeight),
            ming(10, Align::Centre));
        d.addField(QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名"), at(nameLeft, 45, nameWidth, rowHeight),
            ming(10));
        // On its own line under the name, the code runs on into the base pay's empty second line.
        d.addField(
            QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), at(nameLeft, 375, 1005, rowHeight), ming(10));
    }
    rule(h, QStringLiteral("Line姓名"), nameLeft, 1935, 1665);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　計："), at(90, 45, 990, rowHeight), ming(10));

    // The heading rules line up with the grid: the last column ends at 13770 + 900 = 14670, the
    // right end of the full-width rules.
    for (const GridColumn& c : amounts) {
        // Only the base pay column matches, because 實發金額 also has no second line but a different
        // name.
        const bool baseCol = c.line1 && !c.line2 && QString::fromUtf16(c.line1) == u"本薪";
        for (int line = 0; line < 2; ++line) {
            const char16_t* fixed = line == 0 ? c.heading1 : c.heading2;
            const char16_t* column = line == 0 ? c.line1 : c.line2;
            const bool leftAligned = line == 0 ? c.leftHeading1 : c.leftHeading2;
            const QString name = column ? QString::fromUtf16(column) : QString();
            // Line one holds the additions and headings at 1065; line two holds the deductions at
            // 1350.
            int top = line == 0 ? 1065 : 1350;
            if (fixed) {
                h.addLabel(QStringLiteral("lbl") + QString::fromUtf16(fixed), QString::fromUtf16(fixed),
                    at(c.left, top, c.width, rowHeight), ming(10, leftAligned ? Align::Left : Align::Centre));
            } else if (const QString heading = customHeading(name); !heading.isEmpty()) {
                // The custom heading fields on line two at column 10665 and beyond (txt減項3 to
                // txt減項5) sit 15 twips higher than those for 減項1 and 減項2.
                if (line == 1 && c.left >= 10665)
                    top = 1335;
                h.addField(heading, {}, at(c.left, top, c.width, rowHeight), ming(10, Align::Centre));
            }
            // A line with no source column, such as base pay's second line, gets a heading at
            // most.
            if (name.isEmpty())
                continue;
            const int valueTop = line == 0 ? 45 : 375;
            d.addField(QStringLiteral("txt") + name, name, at(c.left, valueTop, c.width, rowHeight),
                ming(10, Align::Right), amountMask);
            // The base pay total keeps the generic name txt本薪合計, but it spans 1170 to 2700 and so
            // ends on the base pay column's right edge. Every other total sits under its own
            // column.
            Control& total = baseCol ? f.addField(QStringLiteral("txt本薪合計"), name,
                                 at(1170, valueTop, 1530, rowHeight), ming(10, Align::Right), amountMask)
                                     : f.addField(QStringLiteral("txt%1合計").arg(name), name,
                                         at(c.left, valueTop, c.width, rowHeight), ming(10, Align::Right), amountMask);
            // Each footer field sums its column over the records of the group.
            total.summary = Summary::Sum;
        }
        // Each rule spans only its own column, so the 45-twip gaps separate the headings.
        rule(h, QStringLiteral("Line%1").arg(c.left), c.left, c.left + c.width, 1665);
    }
    rule(d, QStringLiteral("Line明細"), 90, 14670, 720);
    rule(f, QStringLiteral("Line合計"), 90, 14670, 720);

    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void SalaryStatusLayout::ActiveReport_Initialize()
{
    // The query's columns must carry the names the table binds, or those fields print nothing.
    const PayStatement q = salaryStatusQuery(m_annual ? SalaryReport::Annual : SalaryReport::Monthly);
    setDataSource(m_db, q.sql, q.params);
}

void SalaryStatusLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(500));
    // Resetting here makes each run number its pages from 1.
    PageCounter = 0;
}

void SalaryStatusLayout::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    // Counts the times the header is formatted, and the page number prints that count.
    ++PageCounter;
    // The dates are written in both kinds, but their controls are visible only in the annual
    // report.
    h.control(QStringLiteral("txt日期_起")).setText(headingDate(mod一般::ReportDateFrom));
    h.control(QStringLiteral("txt日期_末")).setText(headingDate(mod一般::ReportDateTo));
    QString title;
    if (m_annual) {
        title = mod一般::CompanyName + QStringLiteral("　薪資狀況表(年報)");
    } else {
        // The year is the first three characters and the month the last two, both passed through
        // platform::val, so "11503" titles as 115年3月 without the leading zero.
        const QString month = mod一般::ReportOption;
        title = mod一般::CompanyName
            + QStringLiteral(" %1年%2月 薪資狀況表")
                  .arg(qint64(platform::val(month.left(3))))
                  .arg(qint64(platform::val(month.right(2))));
    }
    h.control(QStringLiteral("txt公司名稱")).setText(title);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(PageCounter));
    // Fills the custom heading fields, txt加項1 to txt加項5 on line one and txt減項1 to txt減項5 on line
    // two, that the constructor made.
    for (int k = 1; k <= 5; ++k) {
        h.control(QStringLiteral("txt加項%1").arg(k)).setText(shortItemName(AdditionName(k)));
        h.control(QStringLiteral("txt減項%1").arg(k)).setText(shortItemName(DeductionName(k)));
    }
}

// Runs per detail block, after the record's values are bound, so the blank text replaces them.
void SalaryStatusLayout::Detail_Format() { blankUnnamedItems(detail(), QString()); }

void SalaryStatusLayout::GroupFooter1_Format() { blankUnnamedItems(*group(1).footer, QStringLiteral("合計")); }

} // namespace payroll

// The monthly report is the kind with `annual` false.
rpt薪資狀況表::rpt薪資狀況表(platform::Db& db, QString printDate)
    : payroll::SalaryStatusLayout(db, false, std::move(printDate))
{
}
