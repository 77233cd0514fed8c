#pragma once
// An .mdb file read through mdbtools' libmdb in this process: tables from the catalogue by name,
// rows through its column binding, never its SQL layer. libmdb is not safe against damaged
// input, so only the reading mode of the program's own executable calls this (MdbSource.h);
// the program itself reads .mdb files through that child.

#include "conversion/SourceDatabase.h"

#include <optional>

namespace conversion {

// The code page (an iconv name) that Jet 3 text is read in, from the sort order the database
// definition page declares: Traditional Chinese CP950, the General order CP1252, another known
// order its own; CP950 when the order is none we know. `firstPage` is the file's first page as
// stored (still enciphered).
QByteArray jet3CodePage(const QByteArray& firstPage);

// A stored date (days since 1899-12-30, the time of day as the fraction, whose sign follows the
// day's) as "yyyy/MM/dd HH:mm:ss"; nullopt for a number that is no date Access can hold.
std::optional<QString> storedDateText(double days);

// The reading mode: writes what `table` (or, when null, the list of tables) holds to standard
// output in the form MdbPipe.h gives, and returns the process's exit code.
int serveMdbReading(const QString& path, const QString& table);

} // namespace conversion
