#include "payroll/PayrollRegistration.h"
#include "payroll/發薪資料.h"
#include "platform/db/Schema.h"

namespace payroll {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(payRecordTable());
    registry.addTable(customItemTable(true));
    registry.addTable(customItemTable(false));
    // Personnel's code change and delete check, and the search's employee filter.
    registry.addIndex(QStringLiteral("發薪資料_員工代號"), QStringLiteral("發薪資料"), { QStringLiteral("員工代號") });
    // The save's pair check, the print lists' pay-date ranges in employee order.
    registry.addIndex(QStringLiteral("發薪資料_發薪日期"), QStringLiteral("發薪資料"),
        { QStringLiteral("發薪日期"), QStringLiteral("員工代號") });
    registry.addView(payListViewName(), payListViewSelect());
}

} // namespace payroll
