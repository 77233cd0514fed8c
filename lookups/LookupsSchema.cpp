/*
 * The lookups add no tables: registerSchema leaves the registry untouched.
 */
#include "lookups/LookupsRegistration.h"
#include "platform/db/Schema.h"

namespace lookups {

void registerSchema(platform::SchemaRegistry& registry) { Q_UNUSED(registry); }

} // namespace lookups
