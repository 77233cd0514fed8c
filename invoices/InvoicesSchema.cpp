#include "invoices/InvoicePrint.h"
#include "invoices/InvoicesRegistration.h"
#include "invoices/發票月份資料.h"
#include "invoices/發票資料.h"
#include "platform/db/Schema.h"

namespace invoices {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(invoiceTable());
    registry.addTable(invoiceLineTable());
    registry.addTable(bookTable());
    registry.addTable(invoiceSettingsTable());
    // Navigation and the latest invoice, and the query's date range.
    registry.addIndex(QStringLiteral("發票列印作業_建檔日期"), QStringLiteral("發票列印作業"),
        { QStringLiteral("建檔日期"), QStringLiteral("建檔時間"), QStringLiteral("發票號碼") });
    // A period's latest and greatest invoices, and the criterion 發票月份.
    registry.addIndex(QStringLiteral("發票列印作業_發票月份"), QStringLiteral("發票列印作業"),
        { QStringLiteral("發票月份"), QStringLiteral("建檔日期"), QStringLiteral("建檔時間"),
            QStringLiteral("發票號碼") });
    registry.addIndex(QStringLiteral("發票列印作業_發票月份_發票號碼"), QStringLiteral("發票列印作業"),
        { QStringLiteral("發票月份"), QStringLiteral("發票號碼") });
    // An order's invoices: the hand-over, the order's number and the order master's cascade.
    registry.addIndex(QStringLiteral("發票列印作業_訂單單號"), QStringLiteral("發票列印作業"),
        { QStringLiteral("訂單單號"), QStringLiteral("作廢"), QStringLiteral("發票號碼") });
    // The customer master's cascade.
    registry.addIndex(
        QStringLiteral("發票列印作業_客戶代號"), QStringLiteral("發票列印作業"), { QStringLiteral("客戶代號") });
}

} // namespace invoices
