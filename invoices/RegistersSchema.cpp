#include "invoices/RegistersRegistration.h"
#include "invoices/發票登錄資料.h"
#include "platform/db/Schema.h"

namespace invoices::registers {

void registerSchema(platform::SchemaRegistry& registry)
{
    for (const Register& reg : { Register::vendor(), Register::customer() }) {
        registry.addTable(reg.tableDef());
        // Walking, the greatest invoice, the searches and the lists by date and number.
        registry.addIndex(reg.table() + QStringLiteral("_發票日期"), reg.table(),
            { QStringLiteral("發票日期"), QStringLiteral("發票號碼") });
        // The party master's cascade and delete check.
        registry.addIndex(reg.table() + QStringLiteral("_") + reg.code(), reg.table(), { reg.code() });
    }
}

} // namespace invoices::registers
