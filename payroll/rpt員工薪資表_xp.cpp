/*
 * Builds the payslip as one detail band laid out in the constructor: a heading line with the
 * company title, employee, pay date and base pay, then the additions and deductions columns that
 * addColumn draws from the two row tables, the totals, the remark and the net pay.
 * ActiveReport_Initialize binds the payslip query, and the page hooks choose portrait half-letter
 * paper and margins by mod一般::DotMatrix. Detail_Format runs for each band, writing the title and
 * naming or hiding the five custom additions and deductions by the field names that addColumn gave
 * them.
 */
#include "payroll/rpt員工薪資表_xp.h"

#include "core/FixedLineForm.h"
#include "core/mod一般.h"
#include "payroll/PayPrints.h"
#include "payroll/發薪資料.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "sales/邊界設定.h"

using namespace platform::report;

namespace {
// Every rect is in twips; the default height of 360 is the same as the row step that addColumn
// uses.
TwipsRect at(int left, int top, int width, int height = 360)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
TextStyle ming(Align align = Align::Left, double points = 12)
{
    return { QStringLiteral("新細明體"), points, false, align };
}
const QString amountMask = QStringLiteral("#,##0");

// A row of one column: the amount is both the bound column and the suffix of the control names;
// count and unit are either both set or both null.
struct Row {
    const char16_t* caption; // empty: a custom item, captioned by its name
    const char16_t* amount;
    const char16_t* count = nullptr; // "( count unit )" after the amount
    const char16_t* unit = nullptr;
};
// Ten rows, reaching from top 1080 down to 4320. The custom rows must stay in order 1 to 5,
// because addColumn numbers their caption fields by position among the uncaptioned rows, and
// Detail_Format finds them as txt加項k.
const Row additions[] = {
    { u"全勤獎金：", u"全勤獎金" },
    { u"職務加給：", u"職務加給" },
    { u"加班費１：", u"加班費1元", u"加班費1時", u"加班費1單" },
    { u"加班費２：", u"加班費2元", u"加班費2時", u"加班費2單" },
    { u"其他加項：", u"其他加項" },
    { nullptr, u"加項1元" },
    { nullptr, u"加項2元" },
    { nullptr, u"加項3元" },
    { nullptr, u"加項4元" },
    { nullptr, u"加項5元" },
};
// Fourteen rows: the last one sits at 1080 + 13 × 360 = 5760 and ends at 6120, the top of the
// totals line.
const Row deductions[] = {
    { u"勞  保  費：", u"勞保費" },
    { u"健  保  費：", u"健保費" },
    { u"所  得  稅：", u"所得稅" },
    { u"事　　假：", u"事假2", u"事假1", u"事假單位" },
    { u"病　　假：", u"病假2", u"病假1", u"病假單位" },
    { u"遲到扣款：", u"遲到2", u"遲到1", u"遲到單位" },
    { u"曠　　職：", u"曠職2", u"曠職1", u"曠職單位" },
    { u"借　　支：", u"借支" },
    { u"其他減項：", u"其他減項" },
    { nullptr, u"減項1元" },
    { nullptr, u"減項2元" },
    { nullptr, u"減項3元" },
    { nullptr, u"減項4元" },
    { nullptr, u"減項5元" },
};

// One column of rows from top 1080 in steps of 360: the label, the amount and, for counted
// rows, "( count unit )". A count is as wide as "8,888.88" (overtime or lateness counted in
// minutes); the amounts beside it give up the width.
template <size_t N> void addColumn(Section& d, const Row (&rows)[N], int labelLeft, int countLeft, const QString& item)
{
    int top = 1080;
    // Counts only the uncaptioned rows, so the fifth custom row gets the caption field txt加項5 or
    // txt減項5.
    int custom = 0;
    for (const Row& r : rows) {
        const QString amount = QString::fromUtf16(r.amount);
        // A fixed caption is a static label. A custom row instead gets an unbound caption field,
        // which Detail_Format fills with the item's current name.
        if (r.caption)
            d.addLabel(QStringLiteral("lbl") + amount, QString::fromUtf16(r.caption), at(labelLeft, top, 1260), ming());
        else
            d.addField(QStringLiteral("txt%1%2").arg(item).arg(++custom), {}, at(labelLeft, top, 1890), ming());
        // For example, the amount "加項3元" gives the field txt加項3元, which is bound to that column
        // and is the control Detail_Format hides when the item has no name.
        d.addField(
            QStringLiteral("txt") + amount, amount, at(labelLeft + 1260, top, 1440), ming(Align::Right), amountMask);
        // The counted block runs from countLeft to countLeft + 1620. For additions that is 3780 to
        // 5400, where the 減項 label begins; for deductions it is 9000 to 10620, inside the line end
        // at 10710. Each amount ends before its count block, for example 990 + 1260 + 1440 = 3690.
        if (r.count) {
            const QString count = QString::fromUtf16(r.count), unit = QString::fromUtf16(r.unit);
            d.addLabel(QStringLiteral("lbl(") + count, QStringLiteral("("), at(countLeft, top, 180), ming());
            d.addField(QStringLiteral("txt") + count, count, at(countLeft + 165, top, 990), ming(Align::Centre),
                QStringLiteral("#,##0.00"));
            d.addField(QStringLiteral("txt") + unit, unit, at(countLeft + 1185, top, 270), ming(Align::Centre));
            d.addLabel(QStringLiteral("lbl)") + count, QStringLiteral(")"), at(countLeft + 1440, top, 180), ming());
        }
        top += 360;
    }
}
} // namespace

// Builds the controls once. Detail_Format only fills in text and visibility, looking up controls
// by the names given here.
rpt員工薪資表_xp::rpt員工薪資表_xp(platform::Db& db)
    : m_db(db)
{
    Section& d = detail();
    d.height = Twips(7095);
    // Unbound; Detail_Format writes the company name and title into it for each band.
    d.addField(QStringLiteral("txt公司名稱"), {}, at(180, 0, 10530, 540),
        { QStringLiteral("新細明體"), 20, false, Align::Centre });
    d.addLabel(QStringLiteral("Label1"), QStringLiteral("員工代號："), at(180, 630, 1260), ming());
    d.addField(QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), at(1440, 630, 1260), ming());
    d.addLabel(QStringLiteral("Label2"), QStringLiteral("["), at(2700, 630, 180), ming());
    d.addField(QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名"), at(2880, 630, 1200), ming(Align::Centre));
    d.addLabel(QStringLiteral("Label3"), QStringLiteral("]"), at(4140, 630, 180), ming());
    d.addLabel(QStringLiteral("Label4"), QStringLiteral("發薪日期："), at(4860, 630, 1260), ming());
    // The mask places slashes between the stored date's digits, so 1151231 prints as 115/12/31.
    d.addField(QStringLiteral("txt發薪日期"), QStringLiteral("發薪日期"), at(6120, 630, 1260), ming(),
        QStringLiteral("###/##/##"));
    d.addLabel(QStringLiteral("Label5"), QStringLiteral("本　　薪："), at(7830, 630, 1260), ming());
    d.addField(
        QStringLiteral("txt本薪"), QStringLiteral("本薪"), at(9090, 600, 1620), ming(Align::Right, 14), amountMask);
    // This rule at 945 separates the heading line from the two columns, which start at 1080.
    d.addLine(QStringLiteral("Line1"), { Twips(180), Twips(945) }, { Twips(10710), Twips(945) });
    d.addLabel(QStringLiteral("Label6"), QStringLiteral("加項："), at(180, 1080, 810), ming());
    d.addLabel(QStringLiteral("Label7"), QStringLiteral("減項："), at(5400, 1080, 810), ming());
    // The label lefts of 990 and 6210 sit just right of the 810-wide 加項 and 減項 labels at 180 and
    // 5400.
    addColumn(d, additions, 990, 3780, QStringLiteral("加項"));
    addColumn(d, deductions, 6210, 9000, QStringLiteral("減項"));
    d.addLabel(QStringLiteral("Label8"), QStringLiteral("加項合計："), at(990, 6120, 1260), ming());
    d.addField(QStringLiteral("txt加項合計"), QStringLiteral("加項合計"), at(2250, 6100, 1440), ming(Align::Right, 14),
        amountMask);
    d.addLabel(QStringLiteral("Label9"), QStringLiteral("減項合計："), at(6210, 6120, 1260), ming());
    d.addField(QStringLiteral("txt減項合計"), QStringLiteral("減項合計"), at(7470, 6100, 1440), ming(Align::Right, 14),
        amountMask);
    // The rule at 6480 closes the totals line at 6120 to 6480, above the remark and net pay line
    // at 6615.
    d.addLine(QStringLiteral("Line2"), { Twips(180), Twips(6480) }, { Twips(10710), Twips(6480) });
    d.addLabel(QStringLiteral("Label10"), QStringLiteral("備註："), at(180, 6615, 810), ming());
    d.addField(QStringLiteral("txt備註"), QStringLiteral("備註"), at(990, 6615, 5130), ming());
    d.addLabel(QStringLiteral("Label11"), QStringLiteral("實領金額："), at(6210, 6615, 1260), ming());
    d.addLabel(QStringLiteral("Label12"), QStringLiteral("NT$"), at(7560, 6600, 720), ming(Align::Left, 14));
    d.addField(QStringLiteral("txt實發金額"), QStringLiteral("實發金額"), at(8460, 6600, 1890), ming(Align::Right, 14),
        amountMask);
    // This rule at 7020 lies under the net pay and inside the band height of 7095.
    d.addLine(QStringLiteral("Line3"), { Twips(6210), Twips(7020) }, { Twips(10710), Twips(7020) });
    // Runs once for every band, which is once for every pay record.
    d.onFormat = [this] { Detail_Format(); };
}

void rpt員工薪資表_xp::ActiveReport_Initialize()
{
    // The query's SQL and parameters become the report's data source; the amount fields bind to
    // its columns by name.
    const payroll::PayStatement q = payroll::payslipQuery();
    setDataSource(m_db, q.sql, q.params);
}

void rpt員工薪資表_xp::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    // Half-letter holds one payslip a sheet; on other paper the wide bottom margin leaves room
    // for one band a page.
    core::applyHalfLetter(pageSettings);
    // The fourth margin is the bottom one: it is 0 on the dot-matrix printer and 5000 twips
    // otherwise.
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(mod一般::DotMatrix ? 0 : 5000));
}

// Applies the same half-letter setting that ActiveReport_ReportStart applied, each time progress
// is reported.
void rpt員工薪資表_xp::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

void rpt員工薪資表_xp::ActiveReport_ReportEnd()
{
    // A blank code leaves paperCode unchanged. It is only applied on the dot-matrix printer, with
    // the text converted to a number by platform::val.
    const QString code = sales::HalfSheetPaperCode.trimmed();
    if (mod一般::DotMatrix && !code.isEmpty())
        pageSettings.paperCode = int(platform::val(code));
}

void rpt員工薪資表_xp::Detail_Format()
{
    Section& d = detail();
    // The title is written for each band, since the band holds the company name field itself.
    d.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName + QStringLiteral(" 員工薪資表"));
    // Handles both kinds for k from 1 to 5. The caption name txt加項k comes from the ++custom
    // numbering in addColumn, and the amount name txt加項k元 comes from the amount column.
    for (int k = 1; k <= 5; ++k) {
        for (bool addition : { true, false }) {
            const QString item = addition ? QStringLiteral("加項") : QStringLiteral("減項");
            const QString name = (addition ? payroll::AdditionName(k) : payroll::DeductionName(k)).trimmed();
            Control& caption = d.control(QStringLiteral("txt%1%2").arg(item).arg(k));
            Control& amount = d.control(QStringLiteral("txt%1%2元").arg(item).arg(k));
            // A blank or all-space name hides both the caption and the amount. Nothing here sets
            // visible back to true, so an item hidden once stays hidden for the rest of the run.
            if (name.isEmpty()) {
                caption.visible = false;
                amount.visible = false;
            } else {
                caption.setText(name + QStringLiteral("："));
            }
        }
    }
}
