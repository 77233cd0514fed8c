/*
 * Builds the write-off search and list statements from a WriteOffSpec, collecting conditions in
 * SqlConditions so every box value is bound as a parameter rather than spliced into the SQL. Table
 * and column names come from the spec, so one builder serves both windows. The list statement
 * reads its criteria from mod一般's report fields, which setWriteOffListCriteria fills, so that call
 * must come first for the list to follow the print panel's boxes.
 */
#include "core/WriteOffLists.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Schema.h"

namespace core {

QueryStatement writeOffSearch(
    const WriteOffSpec& spec, int criterion, const QString& text, const QString& from, const QString& to)
{
    const QString header = spec.header->name();
    const auto own = [&header](const QString& column) { return header + QLatin1Char('.') + column; };
    const QString shortName = spec.partyTable + QLatin1Char('.') + spec.partyShortNameColumn;
    SqlConditions where;
    switch (criterion) {
    case 0:
        where.contains(own(spec.keyColumn), text);
        where.between(own(QStringLiteral("日期")), from, to);
        break;
    case 1:
        where.contains(own(spec.partyColumn), text);
        where.between(own(QStringLiteral("日期")), from, to);
        break;
    case 2:
        where.contains(shortName, text);
        where.between(own(QStringLiteral("日期")), from, to);
        break;
    case 3:
        where.anyContains({ own(spec.partyColumn), shortName }, text);
        where.contains(own(spec.monthColumn), from);
        break;
    case 4:
        where.contains(own(QStringLiteral("支票號碼")), text);
        // Criterion 4 has no date range: a cheque number is searched over all dates.
        break;
    default:
        break;
    }
    // Only a known criterion gets the newest-first ORDER BY; any other criterion leaves both the
    // conditions and the order empty.
    const bool known = criterion >= 0 && criterion <= 4;
    // Each column is aliased to its bare name, and the party's short name to spec.partyWord, so
    // the result's headers read as the window's own words.
    QStringList columns { own(spec.keyColumn) + QStringLiteral(" AS ") + spec.keyColumn,
        shortName + QStringLiteral(" AS ") + spec.partyWord };
    for (const QString& column : { spec.monthColumn, QStringLiteral("支票號碼"), QStringLiteral("支票金額"),
             QStringLiteral("到期日"), QStringLiteral("現金"), QStringLiteral("合計") })
        columns << own(column) + QStringLiteral(" AS ") + column;
    columns << own(spec.keyColumn) + QStringLiteral(" AS H") + spec.keyColumn; // the hidden key
    // The inner join on the party table is what drops a write-off whose party row is gone.
    return { QStringLiteral("SELECT %1 FROM %2 INNER JOIN %3 ON %4 = %3.%5")
                 .arg(columns.join(QStringLiteral(", ")), header, spec.partyTable, own(spec.partyColumn),
                     spec.partyColumn)
            + where.where() + (known ? QStringLiteral("ORDER BY %1 DESC").arg(own(spec.keyColumn)) : QString()),
        where.params() };
}

QueryStatement writeOffListStatement(const WriteOffSpec& spec, bool unappliedOnly)
{
    SqlConditions where;
    where.between(QStringLiteral("日期"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.anyContains({ spec.partyColumn, spec.partyShortNameColumn }, mod一般::ReportFrom.trimmed());
    // The second list keeps only write-offs whose unapplied column is nonzero.
    if (unappliedOnly)
        where.add(spec.unappliedColumn + QStringLiteral(" <> 0"));
    return { QStringLiteral("SELECT * FROM ") + spec.listView + where.where() + QStringLiteral("ORDER BY 日期, ")
            + spec.keyColumn,
        where.params() };
}

void setWriteOffListCriteria(const QString& dateFrom, const QString& dateTo, const QString& party)
{
    mod一般::ReportDateFrom = dateFrom.trimmed();
    // upperDateBound with 7 turns an empty end date into the open bound, so leaving the box empty
    // lists everything from the start date on.
    mod一般::ReportDateTo = upperDateBound(dateTo, 7);
    mod一般::ReportFrom = party.trimmed();
}

PrintPolicy writeOffListPolicy()
{
    PrintPolicy p;
    p.kind = PrintKind::Document;
    p.errorTitle = QStringLiteral("錯誤印表");
    return p;
}

} // namespace core
