/*
 * Hands the stock tables to the schema registry through registerStockSchema.
 */
#include "stock/StockRegistration.h"
#include "stock/物料資料.h"

namespace stock {

void registerSchema(platform::SchemaRegistry& registry) { registerStockSchema(registry); }

} // namespace stock
