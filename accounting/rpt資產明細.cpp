/*
 * Lays out balance-sheet sections. BalanceSectionLayout lists one side's accounts grouped by 分類代號,
 * with column positions chosen by side and form. Its statement is built in the constructor from
 * the months current at that moment, and ActiveReport_Initialize runs it, falling back to the
 * side's class list when it returns no rows. LiabilityEquityBlock stacks the liability and equity
 * subreports with their totals, reading the totals and creating the subreports each time its
 * detail formats.
 */
#include "accounting/rpt資產明細.h"

#include "accounting/StatementFigures.h"
#include "accounting/StatementLayout.h"
#include "platform/report/ReportError.h"

namespace accounting {

using namespace platform::report;
using namespace statement;

namespace {
    struct Column {
        int left, width;
    };
    // 分類代號, 科目分類, 會計科目, 科目名稱, 金額.
    struct SectionColumns {
        Column classCode, className, account, name, amount;
        bool boldAmount;
    };
    // The report form uses one column set for every side. Otherwise side '1' takes the asset set,
    // '2' the liability set, and any other character the equity set.
    const SectionColumns& columnsOf(QChar side, BalanceForm form)
    {
        // These are function-local statics, so the returned reference stays valid after the call
        // returns.
        static const SectionColumns report { { 180, 1890 }, { 2160, 5220 }, { 630, 1440 }, { 2640, 4680 }, { 7470, 3330 }, true };
        static const SectionColumns assets { { 0, 1440 }, { 1500, 3780 }, { 270, 1170 }, { 1740, 3555 }, { 5340, 1800 }, false };
        static const SectionColumns liabilities { { 90, 1440 }, { 1590, 3780 }, { 360, 1170 }, { 1740, 3645 }, { 5430, 1800 }, false };
        static const SectionColumns equity { { 90, 1440 }, { 1590, 3780 }, { 360, 1170 }, { 1830, 3555 }, { 5430, 1800 }, false };
        if (form == BalanceForm::Report)
            return report;
        return side == u'1' ? assets : side == u'2' ? liabilities : equity;
    }
} // namespace

BalanceSectionLayout::BalanceSectionLayout(platform::Db& db, QChar side, BalanceForm form, Spacing spacing)
    : m_db(db)
    , m_side(side)
    , m_statement(balanceSectionStatement(side, StatementMonthFrom, StatementMonthTo))
{
    const bool compact = spacing == Spacing::Compact;
    const SectionColumns& c = columnsOf(side, form);
    Group& g = addGroup(QStringLiteral("分類代號"));
    Section& gh = *g.header;
    gh.height = Twips(compact ? 330 : 375);
    const int headBox = compact ? 330 : 360;
    gh.addField(QStringLiteral("txt分類代號"), QStringLiteral("分類代號"), at(c.classCode.left, 0, c.classCode.width, headBox), ming());
    gh.addField(QStringLiteral("txt科目分類"), QStringLiteral("科目分類"), at(c.className.left, 0, c.className.width, headBox), ming());

    Section& d = detail();
    const int box = compact ? 320 : 360;
    // Compact lines are 332 twips and normal ones 407, each being the hidden label's height plus
    // 2; Detail_Format sets the same value again.
    d.height = Twips(compact ? 332 : 407);
    d.clipsToHeight = true;
    d.addField(QStringLiteral("txt會計科目"), QStringLiteral("會計科目"), at(c.account.left, 0, c.account.width, box), ming());
    d.addField(QStringLiteral("txt科目名稱"), QStringLiteral("科目名稱"), at(c.name.left, 0, c.name.width, box), ming());
    d.addField(QStringLiteral("txt金額"), {}, at(c.amount.left, 0, c.amount.width, box), ming(12, Align::Right, c.boldAmount));
    // Its height sets the line's height.
    d.addLabel(QStringLiteral("lbl"), {}, at(0, 0, 90, compact ? 330 : 405)).visible = false;
    d.onFormat = [this] { Detail_Format(); };
}

void BalanceSectionLayout::ActiveReport_Initialize()
{
    RowSet rows = RowSet::fromQuery(m_db, m_statement.sql, m_statement.params);
    // Hiding the report header and the detail leaves the group header as the only printed section
    // for each class row.
    if (rows.rowCount() == 0) {
        // No line on this side: its class headings alone.
        reportHeader().visible = false;
        detail().visible = false;
        const SectionStatement classes = balanceClassList(m_side);
        rows = RowSet::fromQuery(m_db, classes.sql, classes.params);
    }
    setRows(std::move(rows));
}

void BalanceSectionLayout::Detail_Format()
{
    Section& d = detail();
    // The amount field holds an integer count of micro-units, which is converted to Money before
    // formatting. The height is reset on every line.
    d.height = d.control(QStringLiteral("lbl")).rect.height + Twips(2);
    d.control(QStringLiteral("txt金額"))
        .setText(amountText(platform::Money::fromMicros(fieldValue(QStringLiteral("金額")).toLongLong())));
}

LiabilityEquityBlock::LiabilityEquityBlock(platform::Db& db, Spacing spacing)
    : m_db(db)
    , m_spacing(spacing)
{
    const bool compact = spacing == Spacing::Compact;
    // pick returns the first value in normal spacing and the second in compact; for example, the
    // block is 2025 twips tall normally and 1710 when compact.
    auto pick = [compact](int normal, int reduced) { return compact ? reduced : normal; };
    Section& d = detail();
    d.height = Twips(pick(2025, 1710));
    d.addSubReport(QStringLiteral("srpt負債明細"), at(0, 0, 7290, pick(390, 330)));
    rule(d, QStringLiteral("Line1"), pick(405, 330), 0, 7230);
    d.addLabel(QStringLiteral("Label1"), QStringLiteral("負債總額："), at(1590, pick(465, 375), 3780, 360), ming(14));
    d.addField(QStringLiteral("txt負債總額"), {}, at(5430, pick(465, 375), 1800, 360), ming(14, Align::Right));
    rule(d, QStringLiteral("Line2"), pick(825, 735), 5430, 7230);
    d.addSubReport(QStringLiteral("srpt股東權益明細"), at(0, pick(1170, 990), 7290, pick(390, 330)));
    rule(d, QStringLiteral("Line3"), pick(1575, 1320), 0, 7230);
    d.addLabel(QStringLiteral("Label2"), QStringLiteral("股東權益總額："), at(1590, pick(1635, 1365), 3780, 360), ming(14));
    d.addField(QStringLiteral("txt股東權益總額"), {}, at(5430, pick(1635, 1365), 1800, 360), ming(14, Align::Right));
    d.onFormat = [this] { Detail_Format(); };
}

void LiabilityEquityBlock::Detail_Format()
{
    LiabilityEquityFigures f;
    try {
        // The totals are fetched on each detail format, using the month globals and
        // EquityProfitTotal as they stand at that moment. A database error becomes a ReportError
        // titled 取得總計資料錯誤.
        f = LiabilityEquityTotals(m_db, StatementMonthFrom, StatementMonthTo, EquityProfitTotal);
    } catch (const platform::DbError& e) {
        throw ReportError(e.message(), QStringLiteral("取得總計資料錯誤"));
    }
    Section& d = detail();
    d.control(QStringLiteral("txt負債總額")).setText(amountText(f.liabilities));
    d.control(QStringLiteral("txt股東權益總額")).setText(amountText(f.equity));
    const bool reduced = m_spacing == Spacing::Compact;
    // A new pair of subreports is built on each format, the _小 variants when compact and the
    // normal ones otherwise, each held through a shared_ptr.
    d.control(QStringLiteral("srpt負債明細"))
        .setReport(reduced ? std::shared_ptr<Report>(std::make_shared<rpt負債明細1_小>(m_db)) : std::make_shared<rpt負債明細1>(m_db));
    d.control(QStringLiteral("srpt股東權益明細"))
        .setReport(reduced ? std::shared_ptr<Report>(std::make_shared<rpt股東權益明細1_小>(m_db))
                           : std::make_shared<rpt股東權益明細1>(m_db));
}

} // namespace accounting
