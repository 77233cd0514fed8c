#pragma once
// Query results as text for comparisons in the tests.

#include "platform/db/Db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testing_support {

// Each row of `sql` as its fields joined with "|"; a read that fails part way throws.
inline QStringList rowsOf(platform::Db& db, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < q.record().count(); ++c)
            fields << platform::textOf(q.value(c));
        out << fields.join(QLatin1Char('|'));
    }
    if (q.lastError().isValid())
        platform::throwQueryError(q.lastError(), sql);
    return out;
}

} // namespace testing_support
