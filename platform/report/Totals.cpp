/*
 * Gathers the scopes and the columns summed in each from the layout's summary fields, then keeps
 * the running counts and money sums that the band loop adds to row by row and clears scope by
 * scope. The report's empty scope and every group's name start at count 0, and each summed pair
 * starts at a zero sum.
 */
#include "platform/report/Totals.h"

#include "platform/report/Report.h"

namespace platform::report {

using platform::Money;

namespace {
    // The 0x1f character keeps scope and column apart within one key, and folding the column's
    // case lets any spelling of a column's name find the same sum.
    QString keyOf(const QString& scope, const QString& column) { return scope + QChar(0x1f) + column.toCaseFolded(); }

    void collect(const Section& s, std::vector<std::pair<QString, QString>>& sums)
    {
        for (const auto& c : s.controls()) {
            if (c.summary == Summary::Sum)
                sums.emplace_back(c.summaryGroup, c.dataField);
        }
    }
} // namespace

Totals::Totals(Report& report)
{
    m_counts.insert(QString(), 0);
    std::vector<std::pair<QString, QString>> sums;
    for (Section* s : { &report.reportHeader(), &report.pageHeader(), &report.detail(), &report.pageFooter(),
             &report.reportFooter() })
        collect(*s, sums);
    for (const auto& g : report.groups()) {
        m_counts.insert(g->name, 0);
        collect(*g->header, sums);
        collect(*g->footer, sums);
    }
    for (const auto& [scope, column] : sums) {
        m_summed.push_back({ scope, column });
        m_sums.insert(keyOf(scope, column), Money());
    }
}

void Totals::reset(const QString& scope)
{
    // A scope never collected is added here with count 0.
    m_counts[scope] = 0;
    for (const auto& s : m_summed)
        if (s.scope == scope)
            m_sums[keyOf(s.scope, s.column)] = Money();
}

void Totals::addDetail()
{
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
        ++it.value();
}

void Totals::addRow(const Report& report)
{
    addDetail();
    for (const auto& s : m_summed)
        m_sums[keyOf(s.scope, s.column)] += Money::fromVariant(report.fieldValue(s.column));
}

// A scope or column never collected gives a default Money.
Money Totals::sum(const QString& scope, const QString& column) const { return m_sums.value(keyOf(scope, column)); }

} // namespace platform::report
