/*
 * Connects the quotation subsystem to the application: schema registration forwards to
 * registerQuotationSchema, and each window is registered under its object name with a factory that
 * builds a new instance on every call.
 */
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"
#include "quotations/QuotationsRegistration.h"
#include "quotations/frm備註預設值.h"
#include "quotations/frm報價一覽明細.h"
#include "quotations/frm報價作業系統.h"
#include "quotations/報價資料.h"

namespace quotations {

void registerSchema(platform::SchemaRegistry& registry) { registerQuotationSchema(registry); }

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm報價作業系統"), [] { return new frm報價作業系統; });
    platform::registerWindow(QStringLiteral("frm報價一覽明細"), [] { return new frm報價一覽明細; });
    platform::registerWindow(QStringLiteral("frm備註預設值"), [] { return new frm備註預設值; });
}

} // namespace quotations
