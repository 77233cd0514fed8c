#pragma once
// What of a printed page lies past the edge of its sheet, for tests that hold a printout to
// its paper.

#include "platform/report/PageModel.h"

#include <QStringList>

namespace testing_support {

// Each text, line or box of `page` with a part outside its width and height, described for a
// failure message; empty when everything lies on the sheet.
QStringList pastTheSheet(const platform::report::Page& page);

} // namespace testing_support
