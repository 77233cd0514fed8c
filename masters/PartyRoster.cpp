/*
 * Builds the two Party values and the roster statement. The criteria globals become bound
 * parameters for one code range and two substring filters over the party's table, and the rows
 * come back in code order.
 */
#include "masters/PartyRoster.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"

namespace masters {

// The second word names the column that holds each party's terms in its table.
Party Party::customer() { return { QStringLiteral("客戶"), QStringLiteral("收款方式") }; }
Party Party::vendor() { return { QStringLiteral("廠商"), QStringLiteral("付款方式") }; }

RosterQuery rosterQuery(const Party& party)
{
    using NullAs = core::SqlConditions::NullAs;
    core::SqlConditions where;
    where.between(party.code(), mod一般::ReportFrom, mod一般::ReportTo);
    where.contains(party.shortName(), mod一般::ReportFilter1, NullAs::Empty);
    where.contains(QStringLiteral("通訊地址"), mod一般::ReportFilter2, NullAs::Empty);
    return { QStringLiteral("select * from ") + party.table() + where.where() + QStringLiteral("order by ")
            + party.code(),
        where.params() };
}

} // namespace masters
