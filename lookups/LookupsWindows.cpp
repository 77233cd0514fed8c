#include "lookups/LookupsRegistration.h"
#include "platform/forms/Windows.h"

namespace lookups {

void registerWindows() { }

} // namespace lookups
