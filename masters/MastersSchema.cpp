/*
 * Registers the seven master-data tables, then the single-column indexes for lookups. These index
 * 片語資料 by category, and 客戶資料 and 廠商資料 by short name, first phone and fax.
 */
#include "masters/MastersRegistration.h"
#include "masters/品名資料.h"
#include "masters/員工資料.h"
#include "masters/客戶資料.h"
#include "masters/廠商資料.h"
#include "masters/片語資料.h"
#include "masters/銀行資料.h"
#include "platform/db/Schema.h"

namespace masters {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(customerTable());
    registry.addTable(vendorTable());
    registry.addTable(customerBankTable());
    registry.addTable(phraseTable());
    registry.addTable(bankTable());
    registry.addTable(employeeTable());
    registry.addTable(productNameTable());
    // Each index is named table_column and covers that one column.
    registry.addIndex(QStringLiteral("片語資料_類別"), QStringLiteral("片語資料"), { QStringLiteral("類別") });
    registry.addIndex(QStringLiteral("客戶資料_客戶簡稱"), QStringLiteral("客戶資料"), { QStringLiteral("客戶簡稱") });
    registry.addIndex(QStringLiteral("客戶資料_電話1"), QStringLiteral("客戶資料"), { QStringLiteral("電話1") });
    registry.addIndex(QStringLiteral("廠商資料_廠商簡稱"), QStringLiteral("廠商資料"), { QStringLiteral("廠商簡稱") });
    registry.addIndex(QStringLiteral("廠商資料_電話1"), QStringLiteral("廠商資料"), { QStringLiteral("電話1") });
    registry.addIndex(QStringLiteral("客戶資料_傳真號碼"), QStringLiteral("客戶資料"), { QStringLiteral("傳真號碼") });
    registry.addIndex(QStringLiteral("廠商資料_傳真號碼"), QStringLiteral("廠商資料"), { QStringLiteral("傳真號碼") });
}

} // namespace masters
