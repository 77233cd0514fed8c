/*
 * Builds the insurance-and-tax report in two forms from one constructor: a detail list with a
 * pay-date column (明細表) and an employee list without it (總表), each using its own column set. The
 * layout has one group: its header carries the company, title, pay-date range, print date and page
 * number, then come a detail row and a footer with column sums and a row count.
 * ActiveReport_Initialize sets the data source from insuranceQuery, and the three format callbacks
 * fill the header, each row's 合計 and the footer's grand 合計 as the report runs. rpt勞健保稅金明細表 is the
 * detail form.
 */
#include "payroll/rpt勞健保稅金明細表.h"

#include "core/mod一般.h"
#include "payroll/PayLayoutParts.h"
#include "payroll/PayPrints.h"
#include "platform/db/Db.h"
#include "platform/text/Money.h"

using namespace platform::report;
using namespace payroll::layout;

namespace payroll {

namespace {
    const QString amountMask = QStringLiteral("#,##0");
    const QStringList amountColumns = { "勞保費", "健保費", "所得稅" };

    struct Place {
        int left, width;
    };
    // 發薪日期 (detail list only), 員工代號, 員工姓名, the three amounts and 合計.
    struct Columns {
        std::optional<Place> payDate;
        Place code, name;
        Place amounts[4];
        // Left edge of each footer sum, which is drawn 1530 wide so that it ends where its column
        // ends: 4590 + 1530 = 6120 = 4770 + 1350, and 9180 + 1530 = 10710, the right end of the
        // rules.
        int sums[4];
    };
    const Columns recordListColumns { Place { 180, 1260 }, { 1620, 1350 }, { 3150, 1440 },
        { { 4770, 1350 }, { 6300, 1350 }, { 7830, 1350 }, { 9360, 1350 } }, { 4590, 6120, 7650, 9180 } };
    const Columns employeeListColumns { std::nullopt, { 180, 1350 }, { 1980, 1530 },
        { { 3960, 1350 }, { 5760, 1350 }, { 7560, 1350 }, { 9360, 1350 } }, { 3780, 5580, 7380, 9180 } };
} // namespace

InsuranceTaxLayout::InsuranceTaxLayout(platform::Db& db, bool detailList, QString printDate)
    : m_db(db)
    , m_detail(detailList)
    , m_printDate(std::move(printDate))
{
    // The detail list (明細表) uses the column set that has a pay-date column; the employee list (總表)
    // uses the one with wider spacing and no date.
    const Columns& cols = detailList ? recordListColumns : employeeListColumns;
    Group& g = addGroup(QString(), true);
    Section& h = *g.header;
    Section& f = *g.footer;
    Section& d = detail();
    h.height = Twips(2280);
    d.height = Twips(465);
    f.height = Twips(600);

    h.addField(QStringLiteral("txt公司名稱"), {}, at(180, 0, 10530, 540), kai(20));
    if (detailList)
        h.addLabel(QStringLiteral("Label1"), QStringLiteral("勞健保稅金明細表"), at(3780, 540, 3330, 540), kai(18));
    else
        h.addLabel(QStringLiteral("Label1"), QStringLiteral("勞健保稅金總表"), at(3960, 540, 2970, 540), kai(18));
    h.addLabel(QStringLiteral("Label2"), QStringLiteral("頁　　次："), at(8370, 1080, 1260, 360), ming(12));
    h.addField(QStringLiteral("txt頁次"), {}, at(9630, 1080, 810, 360), ming(12));
    h.addLabel(QStringLiteral("Label3"), QStringLiteral("發薪日期："), at(180, 1425, 1260, 360), ming(12));
    h.addField(QStringLiteral("txt日期1"), {}, at(1440, 1425, 1080, 360), ming(12, Align::Centre));
    h.addLabel(QStringLiteral("Label4"), QStringLiteral("～"), at(2580, 1425, 300, 360), ming(12));
    h.addField(QStringLiteral("txt日期2"), {}, at(2880, 1425, 1080, 360), ming(12, Align::Centre));
    h.addLabel(QStringLiteral("Label5"), QStringLiteral("印表日期："), at(8370, 1425, 1260, 360), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(9630, 1425, 1080, 360), ming(12));
    // A full-width rule under the heading block; each column lambda below adds its own shorter
    // rule under its caption.
    rule(h, QStringLiteral("Line1"), 180, 10710, 1815);

    // Caption, caption rule and detail field all share the column's left edge and width, so each
    // heading sits directly over its values.
    auto column = [&](const QString& caption, const QString& name, const QString& dataField, Place p, Align align,
                      const QString& mask) {
        h.addLabel(QStringLiteral("lbl") + name, caption, at(p.left, 1905, p.width, 360), ming(12, Align::Centre));
        rule(h, QStringLiteral("Line") + name, p.left, p.left + p.width, 2265);
        d.addField(QStringLiteral("txt") + name, dataField, at(p.left, 75, p.width, 360), ming(12, align), mask);
    };
    if (cols.payDate)
        column(QStringLiteral("發薪日期"), QStringLiteral("發薪日期"), QStringLiteral("發薪日期"), *cols.payDate,
            Align::Centre, QStringLiteral("###/##/##"));
    column(QStringLiteral("員工代號"), QStringLiteral("員工代號"), QStringLiteral("員工代號"), cols.code, Align::Centre,
        {});
    column(QStringLiteral("員工姓名"), QStringLiteral("員工姓名"), QStringLiteral("員工姓名"), cols.name, Align::Centre,
        {});
    // Index 3 is the 合計 column: it has a spaced caption and no data field, because Detail_Format
    // fills it per row. Its footer sum gets no Summary::Sum and is filled in GroupFooter1_Format
    // instead.
    for (int i = 0; i < 4; ++i) {
        const QString name = i < 3 ? amountColumns[i] : QStringLiteral("合計");
        column(i < 3 ? name : QStringLiteral("合      計"), name, i < 3 ? name : QString(), cols.amounts[i],
            Align::Right, amountMask);
        // Named txt<column>加總, which are the names GroupFooter1_Format looks up for 勞保費, 健保費 and
        // 所得稅 and for 合計.
        Control& sum = f.addField(QStringLiteral("txt%1加總").arg(name), i < 3 ? name : QString(),
            at(cols.sums[i], 90, 1530, 360), ming(14, Align::Right), amountMask);
        if (i < 3)
            sum.summary = Summary::Sum;
    }
    rule(d, QStringLiteral("Line明細"), 180, 10710, 450);
    f.addLabel(QStringLiteral("Label6"), QStringLiteral("合　　計："), at(180, 90, 1260, 360), ming(12));
    f.addField(QStringLiteral("txt筆數"), {}, at(1440, 90, 720, 360), ming(12, Align::Centre));
    f.addLabel(QStringLiteral("Label7"), detailList ? QStringLiteral("件") : QStringLiteral("人"),
        at(2160, 90, 360, 360), ming(12));
    rule(f, QStringLiteral("Line合計"), 180, 10710, 540);

    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void InsuranceTaxLayout::ActiveReport_Initialize()
{
    // The same flag that chose the columns also chooses the query, so the data has the fields the
    // detail row expects.
    const PayStatement q = insuranceQuery(m_detail);
    setDataSource(m_db, q.sql, q.params);
}

void InsuranceTaxLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    // Resets the page counter at the start of each run; the header format increments it before
    // showing it, so the first header shows 1.
    PageCounter = 0;
}

void InsuranceTaxLayout::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    ++PageCounter;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // The heading range comes from the shared report dates in mod一般, which the calling window sets
    // before printing.
    h.control(QStringLiteral("txt日期1")).setText(headingDate(mod一般::ReportDateFrom));
    h.control(QStringLiteral("txt日期2")).setText(headingDate(mod一般::ReportDateTo));
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(PageCounter));
}

void InsuranceTaxLayout::Detail_Format()
{
    // Sums the row's three amounts: for example 1000 + 500 + 200 gives 1700, which the field shows
    // as 1,700 through amountMask.
    platform::Money total;
    for (const QString& c : amountColumns)
        total += platform::Money::fromVariant(fieldValue(c));
    detail().control(QStringLiteral("txt合計")).setValue(total.toString());
    // Counts the detail rows so that the footer can show them as 件 or 人.
    ++RowCounter;
}

void InsuranceTaxLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    platform::Money total;
    for (const QString& c : amountColumns)
        total += platform::Money::fromVariant(f.control(QStringLiteral("txt%1加總").arg(c)).value());
    f.control(QStringLiteral("txt合計加總")).setValue(total.toString());
    f.control(QStringLiteral("txt筆數")).setText(QString::number(RowCounter));
}

} // namespace payroll

// The detail form: it passes true, so it gets the pay-date column and the record-level query.
rpt勞健保稅金明細表::rpt勞健保稅金明細表(platform::Db& db, QString printDate)
    : payroll::InsuranceTaxLayout(db, true, std::move(printDate))
{
}
