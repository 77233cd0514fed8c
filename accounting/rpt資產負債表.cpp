/*
 * Lays out the balance sheet in code and fills it when printed. The constructor builds two things
 * from the form and spacing: the page header's title block and column headings, and a detail
 * section of subreport slots, rules and total fields. ActiveReport_ReportStart picks orientation
 * and margins. When the detail is formatted, it computes the months' profit parts and totals,
 * stores the profit in the shared Equity figures, and only then attaches the section layouts,
 * which read those figures when created. It fills the totals last. A database error at that step
 * is raised as a ReportError titled 查詢錯誤.
 */
#include "accounting/rpt資產負債表.h"

#include "accounting/StatementFigures.h"
#include "accounting/StatementLayout.h"
#include "platform/report/ReportError.h"

namespace accounting {

using namespace platform::report;
using namespace statement;

namespace {
    // Returns the base type so both arms of each conditional in Detail_Format share one type,
    // whichever section class is chosen.
    template <class Layout> std::shared_ptr<Report> make(platform::Db& db) { return std::make_shared<Layout>(db); }

    // Right edges in twips: the portrait report form's full width, and the landscape account
    // form's wider one that its two side-by-side blocks fill.
    constexpr int reportRight = 10800;
    constexpr int accountRight = 14850;

    // Stacks the three section subreports one under another. Each is followed by a full-width
    // rule, its total, and a short rule under the amount column only (7470 to the right edge). The
    // combined total closes with a short and then a full-width rule. pick chooses normal or
    // reduced twips, e.g. the liabilities slot sits at 1485 normal and 1215 compact.
    void reportFormDetail(Section& d, bool compact)
    {
        auto pick = [compact](int normal, int reduced) { return compact ? reduced : normal; };
        const int sub = pick(390, 330);
        // The label sits in the account-name column (left 2160, width 5220) and the amount in the
        // amount column (left 7470, width 3330), the same spans as reportHeadings below.
        auto total = [&d](const QString& label, const QString& caption, const QString& box, int top) {
            d.addLabel(label, caption, at(2160, top, 5220, 360), ming(14));
            d.addField(box, {}, at(7470, top, 3330, 360), ming(14, Align::Right, true));
        };
        // Tall enough to end just under Line9 (4140 normal, 3600 compact).
        d.height = Twips(pick(4185, 3660));
        d.addSubReport(QStringLiteral("srpt資產明細"), at(0, pick(90, 90), reportRight, sub));
        rule(d, QStringLiteral("Line1"), pick(500, 420), 0, reportRight);
        total(QStringLiteral("Label1"), QStringLiteral("資產總額："), QStringLiteral("txt資產總額"), pick(615, 525));
        rule(d, QStringLiteral("Line2"), pick(975, 885), 7470, reportRight);
        d.addSubReport(QStringLiteral("srpt負債明細"), at(0, pick(1485, 1215), reportRight, sub));
        rule(d, QStringLiteral("Line3"), pick(1890, 1530), 0, reportRight);
        total(QStringLiteral("Label2"), QStringLiteral("負債總額："), QStringLiteral("txt負債總額"), pick(1965, 1605));
        rule(d, QStringLiteral("Line4"), pick(2325, 1965), 7470, reportRight);
        d.addSubReport(QStringLiteral("srpt股東權益明細"), at(0, pick(2700, 2160), reportRight, sub));
        rule(d, QStringLiteral("Line5"), pick(3100, 2565), 0, reportRight);
        total(QStringLiteral("Label3"), QStringLiteral("股東權益總額："), QStringLiteral("txt股東權益總額"), pick(3165, 2625));
        rule(d, QStringLiteral("Line6"), pick(3510, 2970), 7470, reportRight);
        rule(d, QStringLiteral("Line7"), pick(3600, 3060), 0, reportRight);
        total(QStringLiteral("Label4"), QStringLiteral("負債及股東權益總額："), QStringLiteral("txt負債股東總額"), pick(3675, 3135));
        rule(d, QStringLiteral("Line8"), pick(4035, 3495), 7470, reportRight);
        rule(d, QStringLiteral("Line9"), pick(4140, 3600), 0, reportRight);
    }

    // Assets go on the left (from 180, 7200 wide) and the liabilities-and-equity block on the
    // right (from 7560). A single row below holds both totals between two full-width rules. The
    // left amount field starts at 5520, the left amount heading's column.
    void accountFormDetail(Section& d, bool compact)
    {
        auto pick = [compact](int normal, int reduced) { return compact ? reduced : normal; };
        d.height = Twips(pick(1080, 990));
        d.addSubReport(QStringLiteral("srpt資產明細"), at(180, pick(90, 60), 7200, pick(390, 330)));
        d.addSubReport(QStringLiteral("srpt負債及股東明細"), at(7560, pick(90, 60), 7290, pick(390, 330)));
        rule(d, QStringLiteral("Line1"), pick(540, 450), 0, accountRight);
        d.addLabel(QStringLiteral("Label1"), QStringLiteral("資產總額："), at(1680, pick(615, 525), 3780, 360), ming(14));
        d.addField(QStringLiteral("txt資產總額"), {}, at(5520, pick(615, 525), 1800, 360), ming(14, Align::Right));
        d.addLabel(QStringLiteral("Label2"), QStringLiteral("負債及股東權益總額："), at(9150, pick(615, 525), 3690, 360), ming(14));
        d.addField(QStringLiteral("txt負債股東總額"), {}, at(12900, pick(615, 525), 1890, 360), ming(14, Align::Right));
        rule(d, QStringLiteral("Line2"), pick(1035, 945), 0, accountRight);
    }

    // One column heading: its caption and horizontal span in twips, used for both the label and
    // the rule beneath it.
    struct Heading {
        const char16_t* caption;
        int left, width;
    };
} // namespace

BalanceSheetLayout::BalanceSheetLayout(platform::Db& db, BalanceForm form, Spacing spacing, QString printDate)
    : m_db(db)
    , m_form(form)
    , m_spacing(spacing)
    , m_printDate(std::move(printDate))
{
    const bool compact = spacing == Spacing::Compact;
    const bool account = form == BalanceForm::Account;
    auto pick = [compact](int normal, int reduced) { return compact ? reduced : normal; };
    Section& h = pageHeader();
    h.height = Twips(account ? pick(2355, 2040) : pick(2355, 2220));
    const HeadingTops tops = account ? HeadingTops { pick(1065, 795), pick(1425, 1155), pick(1815, 1545), accountRight }
                                     : HeadingTops { pick(1065, 975), pick(1425, 1335), pick(1815, 1725), reportRight };
    addHeading(h, QStringLiteral("資產負債表"), tops);
    // Top of the column-heading row. The compact account form raises it the most, from 1935 to
    // 1665.
    const int headings = account ? pick(1935, 1665) : pick(1935, 1845);
    static const Heading reportHeadings[]
        = { { u"科 目 代 號", 180, 1890 }, { u"會　計　科　目", 2160, 5220 }, { u"本　期　金　額", 7470, 3330 } };
    static const Heading accountHeadings[] = { { u"科目代號", 180, 1440 }, { u"會　計　科　目", 1680, 3780 },
        { u"本 期 金 額", 5520, 1800 }, { u"科目代號", 7650, 1440 }, { u"會　計　科　目", 9150, 3780 },
        { u"本 期 金 額", 12990, 1800 } };
    // Counts across the whole list so names run Label11, Label12, ... and Line11, Line12, ...; the
    // account form's six headings end at Label16.
    int n = 0;
    auto addHeadings = [&h, &n, headings](const auto& list) {
        for (const Heading& c : list) {
            ++n;
            h.addLabel(QStringLiteral("Label1%1").arg(n), QString::fromUtf16(c.caption), at(c.left, headings, c.width, 300),
                ming(12, Align::Centre));
            // Underline 315 twips below the heading top, just under the 300-twip-high label.
            rule(h, QStringLiteral("Line1%1").arg(n), headings + 315, c.left, c.left + c.width);
        }
    };
    if (account)
        addHeadings(accountHeadings);
    else
        addHeadings(reportHeadings);
    // The header is refilled with the print date each time it is formatted.
    h.onFormat = [this] { PageHeader_Format(); };

    if (account)
        accountFormDetail(detail(), compact);
    else
        reportFormDetail(detail(), compact);
    detail().onFormat = [this] { Detail_Format(); };
}

void BalanceSheetLayout::ActiveReport_ReportStart()
{
    // The account form is landscape because its detail spans 14850 twips; the report form fits
    // portrait.
    pageSettings.orientation = m_form == BalanceForm::Account ? Orientation::Landscape : Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
}

void BalanceSheetLayout::PageHeader_Format() { fillHeading(pageHeader(), m_printDate); }

// Order matters: BalanceSheetTotals takes the profit parts, and the Equity figures must be set
// before the section layouts below are constructed, since they read them when created.
void BalanceSheetLayout::Detail_Format()
{
    ProfitParts profit;
    BalanceFigures totals;
    try {
        profit = PeriodProfitParts(m_db, StatementMonthFrom, StatementMonthTo);
        totals = BalanceSheetTotals(m_db, StatementMonthFrom, StatementMonthTo, profit);
    } catch (const platform::DbError& e) {
        throw ReportError(e.message(), QStringLiteral("查詢錯誤"));
    }
    // The equity sections and the block read these when they are created below.
    EquityCurrentProfit = profit.current;
    EquityAccumulatedProfit = profit.accumulated;
    // E.g. accumulated 1000 and current -300 give 700.
    EquityProfitTotal = profit.accumulated + profit.current;

    Section& d = detail();
    const bool reduced = m_spacing == Spacing::Compact;
    // Only the report form has separate liabilities and equity totals; in the account form those
    // sit inside the right-hand block.
    if (m_form == BalanceForm::Report) {
        d.control(QStringLiteral("srpt資產明細")).setReport(reduced ? make<rpt資產明細_小>(m_db) : make<rpt資產明細>(m_db));
        d.control(QStringLiteral("srpt負債明細")).setReport(reduced ? make<rpt負債明細_小>(m_db) : make<rpt負債明細>(m_db));
        d.control(QStringLiteral("srpt股東權益明細"))
            .setReport(reduced ? make<rpt股東權益明細_小>(m_db) : make<rpt股東權益明細>(m_db));
        d.control(QStringLiteral("txt負債總額")).setText(amountText(totals.liabilities));
        d.control(QStringLiteral("txt股東權益總額")).setText(amountText(totals.equity));
    } else {
        d.control(QStringLiteral("srpt資產明細")).setReport(reduced ? make<rpt資產明細1_小>(m_db) : make<rpt資產明細1>(m_db));
        d.control(QStringLiteral("srpt負債及股東明細"))
            .setReport(reduced ? make<rpt負債及股東明細1_小>(m_db) : make<rpt負債及股東明細1>(m_db));
    }
    // Both forms carry these two fields.
    d.control(QStringLiteral("txt資產總額")).setText(amountText(totals.assets));
    d.control(QStringLiteral("txt負債股東總額")).setText(amountText(totals.liabilitiesAndEquity));
}

} // namespace accounting
