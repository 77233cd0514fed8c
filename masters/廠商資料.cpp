/*
 * Defines the vendor table, from the shared party columns, and the vendor master's policy. Each
 * table that stores a vendor code is placed by how a rename or delete must treat it.
 */
#include "masters/廠商資料.h"

#include "masters/PartyColumns.h"
#include "platform/db/Schema.h"

namespace masters {

const platform::TableDef& vendorTable()
{
    static const platform::TableDef t(QStringLiteral("廠商資料"),
        partyColumns(QStringLiteral("廠商"), QStringLiteral("付款方式")), { QStringLiteral("廠商代號") });
    return t;
}

core::MasterPolicy vendorPolicy()
{
    core::MasterPolicy p;
    p.table = &vendorTable();
    p.keyColumn = QStringLiteral("廠商代號");
    p.shortNameColumn = QStringLiteral("廠商簡稱");
    // 廠商帳款 follows a rename but is deleted with the vendor rather than blocking; 採購資料 and 付款銷帳資料
    // follow a rename and block a delete.
    p.references.renamedWhenUnlocked
        = { QStringLiteral("採購資料"), QStringLiteral("付款銷帳資料"), QStringLiteral("廠商帳款") };
    // 廠商發票登錄 also keeps the short name, and it is in the blocking list.
    p.references.renamedWithShortName = { QStringLiteral("廠商發票登錄") };
    p.references.blockingDelete
        = { QStringLiteral("採購資料"), QStringLiteral("付款銷帳資料"), QStringLiteral("廠商發票登錄") };
    p.references.deletedWithMaster = { QStringLiteral("廠商帳款") };
    p.inUseMessage = QStringLiteral("因為此筆廠商資料包含相關其它資料記錄, 故無法刪除記錄!");
    return p;
}

} // namespace masters
