#pragma once
// An old .mdb file (Jet 3 or 4) given as a source, read through mdbtools' libmdb: tables from
// the catalogue by name, rows through its column binding, never its SQL layer. Jet 3 text is
// Big5 (code page 950); Jet 4 text is UCS-2.

#include "conversion/SourceDatabase.h"

namespace conversion {

// `path` must name an existing file that begins as a Jet database (the caller checked).
std::unique_ptr<SourceDatabase> openMdbSource(const QString& path, SourceFailure& failure);

} // namespace conversion
