#pragma once
// A database of this program given as a source, read through SQLite's C API opened read-only:
// the file is never created, changed or upgraded, so an older file reads as it stands.

#include "conversion/SourceDatabase.h"

namespace conversion {

// `path` must name an existing file beginning with SQLite's header (the caller checked).
std::unique_ptr<SourceDatabase> openOwnSource(const QString& path, SourceFailure& failure);

} // namespace conversion
