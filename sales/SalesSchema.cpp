#include "sales/SalesRegistration.h"
#include "platform/db/Schema.h"

namespace sales {

void registerSchema(platform::SchemaRegistry& registry) { Q_UNUSED(registry); }

} // namespace sales
