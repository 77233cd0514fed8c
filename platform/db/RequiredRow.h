#pragma once
// A save's check that the rows it depends on are still there. Another PC may have deleted a
// document's customer or order since the window showed it; a row stored under a vanished
// parent could never be shown again, so the save is refused instead.

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>

namespace platform {

class Db;

// The save was refused: a row it depends on is gone. `message()` names it for the clerk.
class MissingRowError : public DbError {
public:
    using DbError::DbError;
};

// Throws MissingRowError carrying `message` unless `table` holds a row whose `keyColumn`
// equals `value` (compared as the column compares). Call it inside the save's transaction,
// which holds the write lock, so the row cannot vanish between the check and the commit.
// `table` and `keyColumn` are the program's own names, never typed text.
void requireRow(Db& db, const QString& table, const QString& keyColumn, const QVariant& value, const QString& message);

} // namespace platform
