#include "attendance/AttendanceKind.h"
#include "attendance/AttendanceRegistration.h"
#include "platform/db/Schema.h"

namespace attendance {

void registerSchema(platform::SchemaRegistry& registry)
{
    for (const AttendanceKind* k : { &AttendanceKind::overtime(), &AttendanceKind::leave(), &AttendanceKind::lateArrival() }) {
        const QString table = k->tableName();
        registry.addTable(*k->table);
        // Walking, the newest record, the default query and the lists' date ranges.
        registry.addIndex(table + QStringLiteral("_") + k->dateColumn(), table, { k->dateColumn(), k->numberColumn() });
        // The duplicate rule, and personnel's rewrite and delete check by the employee.
        registry.addIndex(table + QStringLiteral("_員工代號"), table, { QStringLiteral("員工代號"), k->dateColumn() });
        // The pay run: one employee's records of one pay date.
        registry.addIndex(table + QStringLiteral("_發薪日期"), table, { QStringLiteral("員工代號"), QStringLiteral("發薪日期") });
    }
}

} // namespace attendance
