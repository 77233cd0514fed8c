#include "masters/MastersRegistration.h"
#include "masters/客戶資料.h"
#include "masters/廠商資料.h"
#include "platform/db/Schema.h"

namespace masters {

void registerSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(customerTable());
    registry.addTable(vendorTable());
    registry.addTable(customerBankTable());
    registry.addIndex(QStringLiteral("客戶資料_客戶簡稱"), QStringLiteral("客戶資料"), { QStringLiteral("客戶簡稱") });
    registry.addIndex(QStringLiteral("客戶資料_電話1"), QStringLiteral("客戶資料"), { QStringLiteral("電話1") });
    registry.addIndex(QStringLiteral("廠商資料_廠商簡稱"), QStringLiteral("廠商資料"), { QStringLiteral("廠商簡稱") });
    registry.addIndex(QStringLiteral("廠商資料_電話1"), QStringLiteral("廠商資料"), { QStringLiteral("電話1") });
}

} // namespace masters
