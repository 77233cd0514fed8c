/*
 * Defines the firm's bank table and its master policy. The collection and payment write-offs each
 * copy a bank's code and name, so renames rewrite them and deletes are refused while they exist.
 */
#include "masters/銀行資料.h"

#include "platform/db/Schema.h"

namespace masters {

using platform::ColumnType;

const platform::TableDef& bankTable()
{
    // Built once on the first call; the policy's table pointer relies on this static lifetime.
    static const platform::TableDef t(QStringLiteral("銀行資料"),
        {
            { QStringLiteral("銀行代號"), ColumnType::Text, 4 },
            { QStringLiteral("銀行名稱"), ColumnType::Text, 20 },
            { QStringLiteral("戶名"), ColumnType::Text, 20 },
            { QStringLiteral("帳號"), ColumnType::Text, 20 },
            { QStringLiteral("聯絡電話"), ColumnType::Text, 20 },
            { QStringLiteral("傳真號碼"), ColumnType::Text, 20 },
            { QStringLiteral("通訊地址"), ColumnType::Text, 100 },
        },
        { QStringLiteral("銀行代號") });
    return t;
}

core::MasterPolicy bankPolicy()
{
    core::MasterPolicy p;
    p.table = &bankTable();
    p.keyColumn = QStringLiteral("銀行代號");
    p.shortNameColumn = QStringLiteral("銀行名稱");
    // Each entry gives a write-off table, its bank-code column, and the column holding the copied
    // bank name (付款銀行 or 入帳銀行).
    const std::vector<core::DocumentColumns> writeOffs = {
        { QStringLiteral("付款銷帳資料"), QStringLiteral("銀行代號"), QStringLiteral("付款銀行") },
        { QStringLiteral("收款銷帳資料"), QStringLiteral("銀行代號"), QStringLiteral("入帳銀行") },
    };
    p.references.renamedWithName = writeOffs;
    p.references.blockingDeleteAt = writeOffs;
    p.inUseMessage = QStringLiteral("因為此筆銀行資料包含相關其它資料記錄, 故無法刪除記錄!");
    // Four characters, matching the width of 銀行代號.
    p.firstCode = QStringLiteral("0001");
    p.editRestoresDeleted = true;
    return p;
}

} // namespace masters
