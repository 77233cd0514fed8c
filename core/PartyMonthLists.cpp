/*
 * Builds the report statements, criteria windows and print jobs for lists by month and trading
 * party. The statement builders read their criteria from the report values in mod一般, and
 * setPartyMonthCriteria writes those values from a criteria window's boxes. The boxes are read
 * first and the statements built after them; checkedJob then wraps a statement for printing.
 */
#include "core/PartyMonthLists.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"

namespace core {

SqlConditions monthAndParty(const PartyMonthNames& names)
{
    SqlConditions where;
    where.between(names.monthColumn, mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.anyContains({ names.codeColumn, names.shortNameColumn }, mod一般::ReportFrom.trimmed());
    return where;
}

QueryStatement partyMonthStatement(const PartyMonthNames& names, const QString& view, const QString& order)
{
    const SqlConditions where = monthAndParty(names);
    return { QStringLiteral("SELECT * FROM ") + view + where.where() + QStringLiteral("ORDER BY ") + order,
        where.params() };
}

QueryStatement ageingStatement(const PartyMonthNames& names, const AgeingNames& ageing, bool byParty)
{
    SqlConditions where;
    where.between(names.monthColumn, mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    // Some ageing lists match the text at the start of the code, or anywhere in the name, instead
    // of anywhere in either.
    if (ageing.codeBeginsOrNameContains)
        where.beginsOrContains(names.codeColumn, names.shortNameColumn, mod一般::ReportFrom.trimmed());
    else
        where.anyContains({ names.codeColumn, names.shortNameColumn }, mod一般::ReportFrom.trimmed());
    // The paid state keeps rows with a payment and the open state rows still owing; any other
    // option adds no filter.
    if (mod一般::ReportOption == ageing.paidState)
        where.add(ageing.paid + QStringLiteral(" > 0"));
    else if (mod一般::ReportOption == ageing.openState)
        where.add(ageing.open + QStringLiteral(" > 0"));
    if (byParty)
        return { QStringLiteral("SELECT * FROM %1%2ORDER BY %3, %4")
                     .arg(ageing.view, where.where(), names.codeColumn, names.monthColumn),
            where.params() };
    // The state picks the rows before they are summed.
    QStringList sums;
    for (const QString& column : { ageing.billed, ageing.paid, ageing.open, QStringLiteral("折讓") })
        sums << QStringLiteral("money_value(sum(money_micros(%1))) AS %1").arg(column);
    return { QStringLiteral("SELECT %1, %2 FROM %3%4GROUP BY %1 ORDER BY %1")
                 .arg(names.monthColumn, sums.join(QStringLiteral(", ")), ageing.view, where.where()),
        where.params() };
}

CriteriaWindowSpec partyMonthWindow(const PartyMonthNames& names, const QString& unitName, const QString& caption)
{
    CriteriaWindowSpec w;
    w.unitName = unitName;
    w.caption = caption;
    w.boxes = {
        { QStringLiteral("txt年月_起"), names.monthCaption, 5, CriteriaKind::MonthFrom },
        { QStringLiteral("txt年月_末"), QString(), 5, CriteriaKind::MonthTo },
        { names.partyBox, names.partyCaption, 20, CriteriaKind::Upper, names.pickerButton, names.pickerCaption,
            [picker = names.pickerWindow](const QString& typed) -> std::optional<QString> {
                // A cancelled pick returns no text; otherwise the box takes the second entry of
                // mod一般::PickResult.
                if (!lookups::pick(picker, typed))
                    return std::nullopt;
                return mod一般::PickResult[1];
            } },
    };
    // The window's own month message stays unless the names give one.
    if (!names.monthError.isEmpty())
        w.monthError = names.monthError;
    return w;
}

void setPartyMonthCriteria(const PartyMonthNames& names, const CriteriaWindow& window)
{
    mod一般::ReportDateFrom = window.text(QStringLiteral("txt年月_起"));
    mod一般::ReportDateTo = window.text(QStringLiteral("txt年月_末"));
    mod一般::ReportFrom = window.text(names.partyBox);
}

PrintJob checkedJob(const QueryStatement& statement, const QString& title)
{
    // Only the check statement and the title are filled in.
    PrintJob job;
    job.checkSql = statement.sql;
    job.checkParams = statement.params;
    job.title = title;
    return job;
}

} // namespace core
