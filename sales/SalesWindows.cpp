#include "sales/SalesRegistration.h"
#include "platform/forms/Windows.h"

namespace sales {

void registerWindows() { }

} // namespace sales
