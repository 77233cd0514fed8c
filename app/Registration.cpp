// The one place that knows every subsystem: their schemas and their windows.

#include "accounting/AccountingRegistration.h"
#include "attendance/AttendanceRegistration.h"
#include "conversion/ConversionRegistration.h"
#include "core/CoreRegistration.h"
#include "invoices/InvoicesRegistration.h"
#include "invoices/RegistersRegistration.h"
#include "lookups/LookupsRegistration.h"
#include "maintenance/MaintenanceRegistration.h"
#include "masters/MastersRegistration.h"
#include "payroll/PayrollRegistration.h"
#include "personnel/PersonnelRegistration.h"
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"
#include "payables/PayablesRegistration.h"
#include "purchasing/PurchasingRegistration.h"
#include "quotations/QuotationsRegistration.h"
#include "receivables/ReceivablesRegistration.h"
#include "sales/SalesRegistration.h"
#include "stock/StockRegistration.h"

namespace platform {

// A static flag makes any later call return at once, so schemas are registered a single time per
// process. The version is set before any subsystem adds its tables.
void registerAllSchemas()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Raise with every change to a table, column, index or view (a test pins the schema to it).
    SchemaRegistry::instance().setVersion(9);
    core::registerSchema(SchemaRegistry::instance());
    masters::registerSchema(SchemaRegistry::instance());
    lookups::registerSchema(SchemaRegistry::instance());
    sales::registerSchema(SchemaRegistry::instance());
    receivables::registerSchema(SchemaRegistry::instance());
    invoices::registerSchema(SchemaRegistry::instance());
    personnel::registerSchema(SchemaRegistry::instance());
    quotations::registerSchema(SchemaRegistry::instance());
    stock::registerSchema(SchemaRegistry::instance());
    purchasing::registerSchema(SchemaRegistry::instance());
    payables::registerSchema(SchemaRegistry::instance());
    accounting::registerSchema(SchemaRegistry::instance());
    invoices::registers::registerSchema(SchemaRegistry::instance());
    attendance::registerSchema(SchemaRegistry::instance());
    maintenance::registerSchema(SchemaRegistry::instance());
    payroll::registerSchema(SchemaRegistry::instance());
}

// Registering again replaces what a test put in a window's place.
void registerAllWindows()
{
    core::registerWindows();
    masters::registerWindows();
    lookups::registerWindows();
    sales::registerWindows();
    receivables::registerWindows();
    invoices::registerWindows();
    personnel::registerWindows();
    quotations::registerWindows();
    stock::registerWindows();
    purchasing::registerWindows();
    payables::registerWindows();
    accounting::registerWindows();
    invoices::registers::registerWindows();
    attendance::registerWindows();
    maintenance::registerWindows();
    payroll::registerWindows();
    conversion::registerWindows();
}

} // namespace platform
