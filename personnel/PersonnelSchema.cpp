#include "personnel/PersonnelRegistration.h"
#include "personnel/人事明細.h"
#include "personnel/人事資料.h"
#include "platform/db/Schema.h"

namespace personnel {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(personnelTable());
    registry.addTable(familyTable());
    registry.addTable(experienceTable());
    registry.addTable(educationTable());
    registry.addTable(annualLeaveTable());
    registry.addTable(salaryChangeTable());
    // The loads, the markers, the code changes and the deletes go by the employee.
    for (const char16_t* t : { u"人事家庭", u"人事經歷", u"人事學歷" }) {
        const QString table = QString::fromUtf16(t);
        registry.addIndex(table + QStringLiteral("_員工代號"), table, { QStringLiteral("員工代號"), QStringLiteral("序") });
    }
}

} // namespace personnel
