#pragma once
// How a failed SQLite result reaches the clerk: the usual failures of a database file named in
// the clerk's words, as the busy file already is, SQLite's own text kept for whoever supports
// the clerk. Every DbError made from a SQLite result takes its description from here.

#include "platform/db/DbError.h"

#include <QString>

namespace platform {

// What a failed SQLite result means to the clerk. Each but Other has its own words.
enum class DbFailure {
    Other,
    Busy, // another PC kept the file locked
    MissingTable, // a table or column a statement names is not in the file
    NotWritable, // the file, its folder or its journal cannot be written
    DiskFull,
    Damaged, // a damaged file, or one that is no database at all
};

// Which failure SQLite's result `code` (primary or extended) with its text `sqliteText` is. A
// missing table or column has no code of its own: it is SQLITE_ERROR told by its text.
DbFailure dbFailure(int code, const QString& sqliteText);

// The error's description as every window shows it: the failure in the clerk's words with
// SQLite's own text on a second line; the busy text alone (the clerk simply saves again);
// anything else SQLite's own text.
QString dbErrorText(int code, const QString& sqliteText);

// Throws the error of a failed result: BusyError, DuplicateKeyError, or DbError carrying
// dbErrorText(). `nativeCode` is the result code as text (Qt's nativeErrorCode()).
[[noreturn]] void throwDbError(const QString& sqliteText, const QString& nativeCode);

} // namespace platform
