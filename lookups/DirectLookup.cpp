/*
 * Looks the typed code or name up with the picker's own query, and falls back to the modal picker
 * window when that finds nothing; both leave their answer in mod一般::PickResult.
 */
#include "lookups/DirectLookup.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "lookups/PickerSpec.h"
#include "platform/db/Db.h"
#include "platform/forms/Windows.h"

namespace lookups {

namespace {
    // A row counts as chosen only when its first column, trimmed, is non-empty.
    bool chosen() { return !mod一般::PickResult[0].trimmed().isEmpty(); }
}

bool lookUp(platform::Db& db, const PickerSpec& spec, const QString& typed)
{
    // Cleared first, so a failed or empty lookup leaves no earlier row behind.
    mod一般::PickResult.fill(QString());
    const QString text = typed.trimmed();
    if (text.isEmpty() || spec.lookupColumns.isEmpty())
        return false;
    const PickQuery query = lookupQuery(spec, text);
    // Run on every code typed: the statement is kept prepared and its row read straight from SQLite.
    if (!db.firstRow(query.sql, query.params, mod一般::PickResult))
        return false;
    for (QString& value : mod一般::PickResult)
        value = value.trimmed();
    return chosen();
}

bool pick(const QString& unitName, const QString& searchText)
{
    PickSearchText = searchText;
    mod一般::PickResult.fill(QString());
    platform::openModalWindow(unitName);
    return chosen();
}

bool lookUpOrPick(platform::Db& db, const PickerSpec& spec, const QString& typed)
{
    return lookUp(db, spec, typed) || pick(spec.unitName, typed.trimmed());
}

} // namespace lookups
