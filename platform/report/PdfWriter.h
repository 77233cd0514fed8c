#pragma once
// Writes a page model to a PDF file at 1440 dpi (one unit is one twip), each page at its own
// paper size, the faces embedded.

#include "platform/report/PageModel.h"

#include <QString>

namespace platform::report {

// True when the file was written; false with `error` set when it could not be.
bool writePdf(const PageModel& model, const QString& path, const QString& title, QString* error = nullptr);

} // namespace platform::report
