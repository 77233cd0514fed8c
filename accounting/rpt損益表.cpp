/*
 * Builds the income statement's single layout in either of two spacings and fills it when it
 * prints. The constructor picks one set of measures and lays out a page header (title, page, date
 * and two column headings). It also lays out one detail band of class rows, computed rows, rules
 * and subreport slots. Detail_Format reads the period totals, writes each amount box by name, then
 * attaches a new section report to each of the five slots, using the "1" layouts in reduced
 * spacing. A database error while reading the totals becomes a ReportError, so nothing prints.
 */
#include "accounting/rpt損益表.h"

#include "accounting/StatementFigures.h"
#include "accounting/StatementLayout.h"
#include "platform/report/ReportError.h"

namespace accounting {

using namespace platform::report;
using namespace statement;

namespace {
    // Tops of the detail's rows, normal / reduced.
    struct IncomeMeasures {
        // The first five members place the page header; every value is a twip measure, most of
        // them tops.
        int headerHeight, pageRow, dateRow, rule, headings;
        int detailHeight, classRow, subHeight;
        int revenue, revenueSub, cost, costSub, rule1, gross, short1, expenses, expensesSub, rule2, operating, short2,
            otherIncome, otherIncomeSub, otherExpenses, otherExpensesSub, rule3, net, short3, rule4;
    };
    // Filled by position in member order, so adding or moving a member shifts every number after
    // it; the normal detail is 7110 twips tall.
    constexpr IncomeMeasures normal { 2370, 1065, 1425, 1815, 1935, 7110, 360, 390, 180, 540, 1260, 1620, 2070, 2160,
        2520, 2880, 3240, 3690, 3780, 4140, 4500, 4860, 5580, 5940, 6390, 6570, 6930, 7020 };
    // The same rows packed closer: the detail shrinks to 5730 twips and each class row to 330.
    constexpr IncomeMeasures compact { 2220, 975, 1335, 1725, 1845, 5730, 330, 330, 90, 420, 900, 1215, 1620, 1710,
        2070, 2250, 2580, 2970, 3060, 3420, 3600, 3930, 4410, 4740, 5130, 5220, 5580, 5670 };
    // Right end of the full-width rules and of the heading.
    constexpr int pageRight = 10440;

    using SectionFactory = std::shared_ptr<Report> (*)(platform::Db&);
    // One instance per layout class gives a plain function pointer, so the normal and reduced
    // classes can share one table in Detail_Format.
    template <class Layout> std::shared_ptr<Report> make(platform::Db& db) { return std::make_shared<Layout>(db); }
} // namespace

IncomeStatementLayout::IncomeStatementLayout(platform::Db& db, Spacing spacing, QString printDate)
    : m_db(db)
    , m_spacing(spacing)
    , m_printDate(std::move(printDate))
{
    // Both measure sets are namespace constants, so the lambdas below can hold `m` by reference.
    const IncomeMeasures& m = spacing == Spacing::Compact ? compact : normal;
    Section& h = pageHeader();
    h.height = Twips(m.headerHeight);
    addHeading(h, QString(), { m.pageRow, m.dateRow, m.rule, pageRight });
    h.addLabel(QStringLiteral("Label7"), QStringLiteral("會　　計　　科　　目"), at(90, m.headings, 5220, 300), ming(12, Align::Centre));
    rule(h, QStringLiteral("Line2"), m.headings + 315, 90, 5310);
    h.addLabel(QStringLiteral("Label8"), QStringLiteral("金　　　　　額"), at(5400, m.headings, 5040, 300), ming(12, Align::Centre));
    rule(h, QStringLiteral("Line3"), m.headings + 315, 5400, pageRight);
    h.onFormat = [this] { PageHeader_Format(); };

    Section& d = detail();
    d.height = Twips(m.detailHeight);
    // Adds a code label at 90, a caption at 1440 and an empty right-aligned field at 5400, named
    // from `box`: "營業收入" gives lbl營業收入, lbl名營業收入 and txt營業收入. Detail_Format looks the field up by
    // that name, so `box` must match its table.
    auto classRow = [&d, &m](const QString& box, const char16_t* code, const char16_t* caption, int top) {
        d.addLabel(QStringLiteral("lbl") + box, QString::fromUtf16(code), at(90, top, 1350, m.classRow), ming(12));
        d.addLabel(QStringLiteral("lbl名") + box, QString::fromUtf16(caption), at(1440, top, 3870, m.classRow), ming(12));
        d.addField(QStringLiteral("txt") + box, {}, at(5400, top, 3495, m.classRow), ming(12, Align::Right, true));
    };
    // Computed rows print at 14 points and 360 twips in both spacings; with a null code the code
    // label is left out, as for gross profit and operating income.
    auto computedRow = [&d](const QString& box, const char16_t* code, const char16_t* caption, int top) {
        if (code)
            d.addLabel(QStringLiteral("lbl") + box, QString::fromUtf16(code), at(90, top, 1350, 360), ming(14));
        d.addLabel(QStringLiteral("lbl名") + box, QString::fromUtf16(caption), at(1440, top, 3870, 360), ming(14));
        d.addField(QStringLiteral("txt") + box, {}, at(5400, top, 3495, 360), ming(14, Align::Right, true));
    };
    // An empty slot at 540 across 10170 twips; Detail_Format sets its report by the same name.
    auto sub = [&d, &m](const QString& name, int top) { d.addSubReport(name, at(540, top, 10170, m.subHeight)); };
    classRow(QStringLiteral("營業收入"), u"41", u"營業收入", m.revenue);
    sub(QStringLiteral("srpt營業收入明細"), m.revenueSub);
    classRow(QStringLiteral("銷貨成本"), u"51", u"銷貨成本", m.cost);
    sub(QStringLiteral("srpt銷貨成本明細"), m.costSub);
    rule(d, QStringLiteral("Line4"), m.rule1, 90, pageRight);
    computedRow(QStringLiteral("銷貨毛利"), nullptr, u"銷貨毛利", m.gross);
    // The short rule spans only the amount field, 5400 to 8895 (5400 + 3495 wide).
    rule(d, QStringLiteral("Line5"), m.short1, 5400, 8895);
    classRow(QStringLiteral("營業費用合計"), u"61", u"營業費用合計", m.expenses);
    sub(QStringLiteral("srpt營業費用明細"), m.expensesSub);
    rule(d, QStringLiteral("Line6"), m.rule2, 90, pageRight);
    computedRow(QStringLiteral("營業利益"), nullptr, u"營業利益", m.operating);
    rule(d, QStringLiteral("Line7"), m.short2, 5400, 8895);
    // The box name and the caption differ here: the field is txt營業外收益總額 while the row reads 營業外收益.
    classRow(QStringLiteral("營業外收益總額"), u"71", u"營業外收益", m.otherIncome);
    sub(QStringLiteral("srpt營業外收益明細"), m.otherIncomeSub);
    classRow(QStringLiteral("營業外費用總額"), u"81", u"營業外費用", m.otherExpenses);
    sub(QStringLiteral("srpt營業外費用明細"), m.otherExpensesSub);
    rule(d, QStringLiteral("Line8"), m.rule3, 90, pageRight);
    // Net income is the one computed row with a code, 3213.
    computedRow(QStringLiteral("本期損益"), u"3213", u"本期損益", m.net);
    rule(d, QStringLiteral("Line9"), m.short3, 5400, 8895);
    // A second full-width rule closes the statement under the net income's short rule.
    rule(d, QStringLiteral("Line10"), m.rule4, 90, pageRight);
    d.onFormat = [this] { Detail_Format(); };
}

void IncomeStatementLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
}

void IncomeStatementLayout::PageHeader_Format()
{
    Section& h = pageHeader();
    // When the from and to months are equal the title reads as monthly; any range reads as a
    // period.
    h.control(QStringLiteral("lbl報表"))
        .setText(StatementMonthFrom == StatementMonthTo ? QStringLiteral("每月損益表") : QStringLiteral("期間損益表"));
    fillHeading(h, m_printDate);
}

void IncomeStatementLayout::Detail_Format()
{
    IncomeFigures f;
    try {
        // The totals are read again each time the detail formats, over
        // StatementMonthFrom..StatementMonthTo.
        f = IncomeStatementTotals(m_db, StatementMonthFrom, StatementMonthTo);
    } catch (const platform::DbError& e) {
        // A statement with figures it could not read is not printed at all.
        throw ReportError(e.message(), QStringLiteral("取得總計資料錯誤"));
    }
    Section& d = detail();
    // The pointers point into `f`, which lives until the end of this function.
    const std::pair<const char16_t*, const platform::Money*> boxes[] = {
        { u"txt營業收入", &f.revenue },
        { u"txt銷貨成本", &f.costOfSales },
        { u"txt銷貨毛利", &f.grossProfit },
        { u"txt營業費用合計", &f.expenses },
        { u"txt營業利益", &f.operatingIncome },
        { u"txt營業外收益總額", &f.otherIncome },
        { u"txt營業外費用總額", &f.otherExpenses },
        { u"txt本期損益", &f.netIncome },
    };
    for (const auto& [box, amount] : boxes)
        d.control(QString::fromUtf16(box)).setText(amountText(*amount));

    const bool reduced = m_spacing == Spacing::Compact;
    // Compact spacing swaps in each section's "1" layout so the subreports match the reduced rows.
    const std::pair<const char16_t*, SectionFactory> sections[] = {
        { u"srpt營業收入明細", reduced ? &make<rpt營業收入明細1> : &make<rpt營業收入明細> },
        { u"srpt銷貨成本明細", reduced ? &make<rpt銷貨成本明細1> : &make<rpt銷貨成本明細> },
        { u"srpt營業費用明細", reduced ? &make<rpt營業費用明細1> : &make<rpt營業費用明細> },
        { u"srpt營業外收益明細", reduced ? &make<rpt營業外收益明細1> : &make<rpt營業外收益明細> },
        { u"srpt營業外費用明細", reduced ? &make<rpt營業外費用明細1> : &make<rpt營業外費用明細> },
    };
    // Every format builds new section reports on the same database; the names must match those
    // given to `sub` in the constructor.
    for (const auto& [control, factory] : sections)
        d.control(QString::fromUtf16(control)).setReport(factory(m_db));
}

} // namespace accounting
