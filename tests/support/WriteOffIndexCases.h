#pragma once
// The statements a write-off store and its masters' cascades run, for the index tests of
// collections and payments alike.

#include "core/MasterStatements.h"
#include "core/WriteOffStatements.h"

#include <QStringList>
#include <vector>

namespace testing_support {

// Numbering, lines, month sums and open months of `spec`, for party "A" and two of its months.
inline std::vector<core::QueryStatement> writeOffStoreStatements(
    const core::WriteOffSpec& spec, const QString& month, const QString& nextMonth)
{
    return { core::writeOffNextNumberStatement(spec, "1000413"), core::writeOffLinesStatement(spec, "1"),
        core::writeOffMonthSumsStatement(spec, "A", { month, nextMonth }), core::openMonthsStatement(spec, "A"),
        core::openMonthsStatement(spec, "A", month) };
}

// The statements of a master's cascades that touch `tables`.
inline void addCascades(
    std::vector<core::QueryStatement>& out, const core::MasterPolicy& policy, const QStringList& tables)
{
    for (const auto& d : core::renameStatements(policy, "A", "B", "x", true))
        if (tables.contains(d.table))
            out.push_back(d.statement);
    for (const auto& d : core::inUseStatements(policy, "A"))
        if (tables.contains(d.table))
            out.push_back(d.statement);
}

} // namespace testing_support
