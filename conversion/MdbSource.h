#pragma once
// An old .mdb file (Jet 3 or 4) given as a source. libmdb is not safe against damaged input, so
// the file is read in a child process: the program's own executable started in its reading mode
// (MdbReader.h), which hands the rows back through a pipe. A child that crashes, or goes quiet
// for longer than the time limit, ends the reading as a damaged file; the program goes on.

#include "conversion/SourceDatabase.h"

#include <optional>

namespace conversion {

// `path` must name an existing file that begins as a Jet database (the caller checked).
std::unique_ptr<SourceDatabase> openMdbSource(const QString& path, SourceFailure& failure);

// The reading mode, for main(): its exit code when the arguments ask for it, nullopt otherwise.
std::optional<int> serveSourceReading(int argc, char** argv);

// How long the child may go without handing anything back before it counts as hung.
int sourceReadingTimeLimit();
void setSourceReadingTimeLimit(int milliseconds);

} // namespace conversion
