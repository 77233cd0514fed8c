#pragma once
// Golden printouts: a page model dumped as text (page, position, face, size, text in twips)
// and compared with a checked-in reference, so a changed printout is a reviewed change.

#include "platform/report/PageModel.h"

#include <QString>

namespace testing_support {

QString dumpPageModel(const platform::report::PageModel& model);

// Compares `model` with tests/golden/<name>.txt. A missing or differing reference fails the
// test and names the command that writes it (VANTREL_UPDATE_GOLDEN=1 rewrites references);
// anything printed past the edge of its sheet fails it too.
void expectGolden(const QString& name, const platform::report::PageModel& model);

} // namespace testing_support
