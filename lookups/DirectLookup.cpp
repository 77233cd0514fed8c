#include "lookups/DirectLookup.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "lookups/PickerSpec.h"
#include "platform/db/Db.h"
#include "platform/forms/Windows.h"

#include <QSqlRecord>

namespace lookups {

namespace {
    bool chosen() { return !mod一般::PickResult[0].trimmed().isEmpty(); }
}

bool lookUp(platform::Db& db, const PickerSpec& spec, const QString& typed)
{
    mod一般::PickResult.fill(QString());
    const QString text = typed.trimmed();
    if (text.isEmpty() || spec.lookupColumns.isEmpty())
        return false;
    const PickQuery query = lookupQuery(spec, text);
    // A picker's statement text is the same for every code typed: prepared once per connection.
    QSqlQuery& row = db.prepared(query.sql, query.params);
    if (!row.next()) {
        row.finish();
        return false;
    }
    const int columns = std::min(row.record().count(), int(mod一般::PickResult.size()));
    for (int c = 0; c < columns; ++c)
        mod一般::PickResult[size_t(c)] = platform::textOf(row.value(c)).trimmed();
    row.finish();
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
