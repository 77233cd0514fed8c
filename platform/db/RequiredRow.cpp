/*
 * Checks with a one-row SELECT that a keyed row exists, and throws MissingRowError with the
 * caller's message when it does not.
 */
#include "platform/db/RequiredRow.h"

#include "platform/db/Db.h"

namespace platform {

void requireRow(Db& db, const QString& table, const QString& keyColumn, const QVariant& value, const QString& message)
{
    if (!db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, keyColumn), { value }))
        throw MissingRowError(message, {}, __FILE__, __LINE__);
}

} // namespace platform
