/*
 * Adds the memo table, an index on its date column and the repair views to the schema registry.
 */
#include "maintenance/MaintenanceRegistration.h"
#include "maintenance/備忘錄.h"
#include "maintenance/檢核訂單資料.h"
#include "platform/db/Schema.h"

namespace maintenance {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(memoTable());
    // The memo search's date range.
    registry.addIndex(QStringLiteral("備忘錄_日期"), QStringLiteral("備忘錄"), { QStringLiteral("日期") });
    registerRepairViews(registry);
}

} // namespace maintenance
