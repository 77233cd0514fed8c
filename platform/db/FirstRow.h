#pragma once
// The keyed reads that run on every code typed (a picker's direct lookup): the statement is
// prepared on the connection once and kept until the connection closes, and its first row is
// read straight from SQLite. Qt's query layer costs more than such a read itself.

#include "platform/db/Db.h"

#include <span>

namespace platform {

// Runs `sql` with `params` bound as Db::exec() binds them and puts the values of its first row,
// column after column, into `texts` (as many as both have), each as textOf() reads the value
// exec()'s query gives (Null as empty). False when there is no row,
// `texts` left as they were. The statement is reset before returning, so it holds no lock.
// Throws DbError.
bool readFirstRow(Db& db, const QString& sql, const QVariantList& params, std::span<QString> texts);

} // namespace platform
