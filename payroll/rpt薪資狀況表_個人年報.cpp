/*
 * Builds the personal annual salary report: a group per employee code that starts a new page after
 * each employee's totals, a detail block per pay record with additions and deductions on two lines
 * and an optional remark line, and summed footer fields. Base pay is placed by hand ahead of the
 * table-driven grid, which starts at the allowance column. GroupHeader1_Format restarts page
 * numbers for each employee by comparing the code with LastEmployeeCode. blankItems, called from
 * the detail and footer hooks, blanks zero amounts and the amounts of unnamed custom items.
 */
#include "payroll/rpt薪資狀況表_個人年報.h"

#include "core/mod一般.h"
#include "payroll/PayLayoutParts.h"
#include "payroll/PayPrints.h"
#include "payroll/發薪資料.h"
#include "platform/db/Db.h"
#include "platform/text/Money.h"

using namespace platform::report;
using namespace payroll::layout;

namespace {
const QString amountMask = QStringLiteral("#,##0");
constexpr int rowHeight = 285;

struct GridColumn {
    int left, width;
    const char16_t* heading1;
    const char16_t* heading2;
    const char16_t* line1;
    const char16_t* line2;
    bool leftHeading1 = false, leftHeading2 = false;
};
// Columns are 720 wide and step by 765. The last one ends at 13635 + 945 = 14580, the right end of
// the full-width rules.
const GridColumn amounts[] = {
    { 1980, 720, u"職務加", u"勞保費", u"職務加給", u"勞保費" },
    { 2745, 720, u"全勤獎", u"健保費", u"全勤獎金", u"健保費" },
    { 3510, 720, u"加班１", u"所得稅", u"加班費1元", u"所得稅" },
    { 4275, 720, u"加班２", u"事假", u"加班費2元", u"事假2" },
    { 5040, 720, u"其他加", u"病假", u"其他加項", u"病假2", true },
    { 5805, 720, nullptr, u"遲到扣", u"加項1元", u"遲到2" },
    { 6570, 720, nullptr, u"曠職", u"加項2元", u"曠職2" },
    { 7335, 720, nullptr, u"借支", u"加項3元", u"借支" },
    { 8100, 720, nullptr, u"其他減", u"加項4元", u"其他減項", false, true },
    { 8865, 720, nullptr, nullptr, u"加項5元", u"減項1元" },
    { 9630, 720, nullptr, nullptr, nullptr, u"減項2元" },
    { 10395, 720, nullptr, nullptr, nullptr, u"減項3元" },
    { 11160, 720, nullptr, nullptr, nullptr, u"減項4元" },
    { 11925, 720, nullptr, nullptr, nullptr, u"減項5元" },
    { 12690, 900, u"加項合計", u"減項合計", u"加項合計", u"減項合計" },
    { 13635, 945, u"實發金額", nullptr, u"實發金額", nullptr },
};

// The sums that always print, under the names the layout gives them.
QString footerName(const QString& column)
{
    // These three totals are outside blankWhenZero, and so are never blanked. Every other name
    // follows "txt" + column + "合計", the form blankItems looks up with the suffix 合計.
    if (column == u"加項合計")
        return QStringLiteral("Field16");
    if (column == u"減項合計")
        return QStringLiteral("Field17");
    if (column == u"實發金額")
        return QStringLiteral("Field18");
    return QStringLiteral("txt%1合計").arg(column);
}

// The columns printed blank when zero.
const QStringList& blankWhenZero()
{
    // Twenty-four columns: every grid column except the two totals and the net pay. Each one needs
    // a detail field and a footer field under the matching names, since blankItems looks up each
    // of them.
    static const QStringList columns = { "職務加給", "全勤獎金", "加班費1元", "加班費2元", "其他加項", "加項1元", "加項2元",
        "加項3元", "加項4元", "加項5元", "遲到2", "所得稅", "勞保費", "健保費", "借支", "事假2", "病假2", "曠職2", "其他減項",
        "減項1元", "減項2元", "減項3元", "減項4元", "減項5元" };
    return columns;
}

// Blanks the unnamed custom items and the zero amounts of a detail or footer ("txt" + column +
// suffix).
void blankItems(Section& s, const QString& suffix)
{
    for (const QString& column : blankWhenZero()) {
        Control& c = s.control(QStringLiteral("txt") + column + suffix);
        // A zero amount blanks whether or not the item is named.
        bool blank = platform::Money::fromVariant(c.value()).isZero();
        // For a custom column the digit gives the item number: "減項4元" gives k = 4. An empty or
        // all-space name blanks the amount even when it is not zero.
        if (column.size() == 4 && column.endsWith(u'元') && (column.startsWith(u"加項") || column.startsWith(u"減項"))) {
            const int k = column.mid(2, 1).toInt();
            const QString name = column.startsWith(u"加項") ? payroll::AdditionName(k) : payroll::DeductionName(k);
            blank = blank || name.trimmed().isEmpty();
        }
        if (blank)
            c.setText(QString());
    }
}
} // namespace

rpt薪資狀況表_個人年報::rpt薪資狀況表_個人年報(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    // Breaking after each footer starts every employee on a new page.
    Group& g = addGroup(QStringLiteral("員工代號"), true);
    Section& h = *g.header;
    Section& f = *g.footer;
    Section& d = detail();
    h.height = Twips(1680);
    // Lines at 30 and 330 and the remark at 615 lead down to lineA at 900. Detail_Format shrinks
    // this to 645 when there is no remark.
    d.height = Twips(915);
    f.height = Twips(750);
    f.newPage = NewPage::After;

    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 14490, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("頁　　次："), at(12690, 405, 990, rowHeight), ming(10));
    h.addField(QStringLiteral("txt頁次"), {}, at(13680, 405, 900, rowHeight), ming(10));
    h.addLabel(QStringLiteral("Label2"), QStringLiteral("員工姓名："), at(90, 675, 1080, rowHeight), ming(10));
    // Filled by GroupHeader1_Format as the code and name joined by a full-width space; it is 12
    // points, larger than the other heading text.
    h.addField(QStringLiteral("txt員工"), {}, at(1170, 630, 2880, 330), ming(12));
    h.addLabel(QStringLiteral("Label3"), QStringLiteral("印表日期："), at(12690, 675, 990, rowHeight), ming(10));
    h.addField(QStringLiteral("txt印表日期"), {}, at(13680, 675, 900, rowHeight), ming(10));
    // These hidden fields are bound so that the header format can read the current employee's code
    // and name.
    h.addField(QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), at(4200, 675, 1005, rowHeight), ming(10)).visible = false;
    h.addField(QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名"), at(5280, 675, 900, rowHeight), ming(10)).visible = false;
    rule(h, QStringLiteral("Line1"), 90, 14580, 1005);

    h.addLabel(QStringLiteral("lbl發薪日期"), QStringLiteral("發薪日期"), at(90, 1065, 900, rowHeight), ming(10, Align::Centre));
    rule(h, QStringLiteral("Line發薪日期"), 90, 990, 1665);
    d.addField(QStringLiteral("txt發薪日期"), QStringLiteral("發薪日期"), at(90, 30, 900, rowHeight), ming(10, Align::Centre),
        QStringLiteral("###/##/##"));
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　計："), at(90, 45, 990, rowHeight), ming(10));
    h.addLabel(QStringLiteral("lbl本薪"), QStringLiteral("本  薪"), at(1035, 1065, 900, rowHeight), ming(10, Align::Centre));
    rule(h, QStringLiteral("Line本薪"), 1035, 1935, 1665);
    d.addField(QStringLiteral("txt本薪"), QStringLiteral("本薪"), at(1035, 30, 900, rowHeight), ming(10, Align::Right), amountMask);
    // The base pay sum ends at 810 + 1125 = 1935, the right edge of the base pay column.
    f.addField(QStringLiteral("Field19"), QStringLiteral("本薪"), at(810, 45, 1125, rowHeight), ming(10, Align::Right), amountMask)
        .summary = Summary::Sum;

    for (const GridColumn& c : amounts) {
        for (int line = 0; line < 2; ++line) {
            const char16_t* fixed = line == 0 ? c.heading1 : c.heading2;
            const char16_t* column = line == 0 ? c.line1 : c.line2;
            const QString name = column ? QString::fromUtf16(column) : QString();
            const int top = line == 0 ? 1065 : 1350;
            if (fixed)
                h.addLabel(QStringLiteral("lbl") + QString::fromUtf16(fixed), QString::fromUtf16(fixed),
                    at(c.left, top, c.width, rowHeight),
                    ming(10, (line == 0 ? c.leftHeading1 : c.leftHeading2) ? Align::Left : Align::Centre));
            else if (name.size() == 4 && name.endsWith(u'元'))
                h.addField(QStringLiteral("txt") + name.left(3), {}, at(c.left, top, c.width, rowHeight), ming(10, Align::Centre));
            if (name.isEmpty())
                continue;
            // Detail values sit at 30 and 330 and footer sums at 45 and 375.
            d.addField(QStringLiteral("txt") + name, name, at(c.left, line == 0 ? 30 : 330, c.width, rowHeight),
                ming(10, Align::Right), amountMask);
            f.addField(footerName(name), name, at(c.left, line == 0 ? 45 : 375, c.width, rowHeight), ming(10, Align::Right),
                 amountMask)
                .summary
                = Summary::Sum;
        }
        rule(h, QStringLiteral("Line%1").arg(c.left), c.left, c.left + c.width, 1665);
    }
    d.addLabel(QStringLiteral("lbl備註"), QStringLiteral("備註："), at(1035, 615, 720, rowHeight), ming(11));
    d.addField(QStringLiteral("txt備註"), QStringLiteral("備註"), at(1710, 615, 12870, rowHeight), ming(11));
    rule(d, QStringLiteral("lineA"), 90, 14580, 900);
    rule(f, QStringLiteral("Line合計"), 90, 14580, 720);

    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt薪資狀況表_個人年報::ActiveReport_Initialize()
{
    const payroll::PayStatement q = payroll::salaryStatusQuery(payroll::SalaryReport::Personal);
    setDataSource(m_db, q.sql, q.params);
    // Clears the previous employee and the counter before the run, so the first header starts at
    // page 1.
    LastEmployeeCode.clear();
    PageCounter = 0;
}

void rpt薪資狀況表_個人年報::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(500));
    PageCounter = 0;
}

void rpt薪資狀況表_個人年報::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    // Read from the hidden bound field, so it reflects the current group's record.
    const QString code = h.control(QStringLiteral("txt員工代號")).text().trimmed();
    // Each employee's pages are numbered from 1.
    if (code != LastEmployeeCode || PageCounter == 0) {
        LastEmployeeCode = code;
        PageCounter = 1;
    } else {
        ++PageCounter;
    }
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName + QStringLiteral(" － 個人薪資年報"));
    h.control(QStringLiteral("txt員工"))
        .setText(code + QStringLiteral("　") + h.control(QStringLiteral("txt員工姓名")).text().trimmed());
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(PageCounter));
    for (int k = 1; k <= 5; ++k) {
        // Fills the custom heading fields each time a header prints, using the item names from
        // AdditionName and DeductionName.
        h.control(QStringLiteral("txt加項%1").arg(k)).setText(shortItemName(payroll::AdditionName(k)));
        h.control(QStringLiteral("txt減項%1").arg(k)).setText(shortItemName(payroll::DeductionName(k)));
    }
}

void rpt薪資狀況表_個人年報::Detail_Format()
{
    Section& d = detail();
    blankItems(d, QString());
    // A remark takes a third line; without one the block closes under the second.
    const bool remark = !d.control(QStringLiteral("txt備註")).text().trimmed().isEmpty();
    Control& line = d.control(QStringLiteral("lineA"));
    // Without a remark the rule moves up to 630, just under the second line (330 + 285 = 615), and
    // the band becomes 645. With a remark both go back to the constructor's 900 and 915.
    line.rect.top = Twips(remark ? 900 : 630);
    d.control(QStringLiteral("lbl備註")).visible = remark;
    d.control(QStringLiteral("txt備註")).visible = remark;
    d.height = Twips(remark ? 915 : 645);
}

// Uses the same blanking rules on the employee's sums as on each record's amounts.
void rpt薪資狀況表_個人年報::GroupFooter1_Format() { blankItems(*group(1).footer, QStringLiteral("合計")); }
