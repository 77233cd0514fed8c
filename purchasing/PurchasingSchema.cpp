#include "purchasing/PurchasingRegistration.h"
#include "purchasing/採購資料.h"

namespace purchasing {

// Hands the purchasing tables to the registry through registerPurchaseSchema.
void registerSchema(platform::SchemaRegistry& registry) { registerPurchaseSchema(registry); }

} // namespace purchasing
