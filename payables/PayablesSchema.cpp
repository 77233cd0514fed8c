/*
 * Hands the payables tables and views to the schema registry through registerPayablesSchema.
 */
#include "payables/PayableViews.h"
#include "payables/PayablesRegistration.h"

namespace payables {

void registerSchema(platform::SchemaRegistry& registry) { registerPayablesSchema(registry); }

} // namespace payables
