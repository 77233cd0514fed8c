/*
 * Builds the SQL text and bound values for a picker: the list statement for a search text, the
 * optional fallback that lists every row in scope, and the one-row direct lookup. Each of the
 * three ends in the spec's Order By. The spec's scope callback adds its conditions to the same
 * SqlConditions after the search condition.
 */
#include "lookups/PickerSpec.h"

#include "core/PrintCriteria.h"

#include <QStringBuilder>

namespace lookups {

namespace {
    // Nothing is inserted between select and the where() text, or between that text and "Order
    // By", so where() must carry its own spacing; tail is only ever " limit 1" or empty.
    PickQuery statement(const PickerSpec& spec, const core::SqlConditions& conditions, const QString& tail = {})
    {
        return { spec.select + conditions.where() + QStringLiteral("Order By ") + spec.orderBy + tail,
            conditions.params() };
    }

    void addScope(const PickerSpec& spec, core::SqlConditions& conditions)
    {
        if (spec.scope)
            spec.scope(conditions);
    }
} // namespace

PickQuery listQuery(const PickerSpec& spec, const QString& searchText)
{
    // With trimSearch, "  A01 " searches as "A01"; without it the blanks are part of the bound
    // text.
    const QString text = spec.trimSearch ? searchText.trimmed() : searchText;
    core::SqlConditions conditions;
    switch (spec.match) {
    case SearchMatch::Contains:
        conditions.anyContains(spec.searchColumns, text);
        break;
    case SearchMatch::BeginsWith:
        // BeginsWith and Equals read only the first search column; with an empty list, value(0)
        // yields an empty string rather than going out of range.
        conditions.beginsWith(spec.searchColumns.value(0), text);
        break;
    case SearchMatch::Equals:
        conditions.add(spec.searchColumns.value(0) + QStringLiteral(" = ?"), { text });
        break;
    case SearchMatch::Ignored:
        break;
    }
    addScope(spec, conditions);
    return statement(spec, conditions);
}

std::optional<PickQuery> fallbackQuery(const PickerSpec& spec)
{
    // With Ignored the list already holds every row in scope, so a fallback would only repeat it.
    if (!spec.fallbackToAll || spec.match == SearchMatch::Ignored)
        return std::nullopt;
    core::SqlConditions conditions;
    addScope(spec, conditions);
    return statement(spec, conditions);
}

PickQuery lookupQuery(const PickerSpec& spec, const QString& text)
{
    // Run on every code typed: the text is written in one go, the same as SqlConditions words it.
    const QString value = text.isNull() ? QStringLiteral("") : text;
    // Written by hand: for lookup columns code and name this gives "(code = ? or name = ?)", with
    // the same text bound once for each column.
    QString match = QStringLiteral("(");
    QVariantList params;
    params.reserve(spec.lookupColumns.size());
    for (const QString& column : spec.lookupColumns) {
        if (!params.isEmpty())
            match += QStringLiteral(" or ");
        match += column % QStringLiteral(" = ?");
        params << value;
    }
    match += QLatin1Char(')');
    // In scope, the match goes through SqlConditions so the scope's conditions join it; otherwise
    // the where clause is written directly below.
    if (spec.lookupInScope && spec.scope) {
        core::SqlConditions conditions;
        conditions.add(match, params);
        addScope(spec, conditions);
        return statement(spec, conditions, QStringLiteral(" limit 1"));
    }
    // Here the spaces around where and Order By are written out, and limit 1 keeps the first match
    // in orderBy order.
    return { spec.select % QStringLiteral(" where ") % match % QStringLiteral(" Order By ") % spec.orderBy
            % QStringLiteral(" limit 1"),
        params };
}

} // namespace lookups
