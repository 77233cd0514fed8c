/*
 * Defines the customer table, from the party columns shared with vendors, and the keyed list of
 * each customer's cheque banks. The customer policy sorts every table that stores a customer code
 * by how a rename or delete treats it. requireCustomer lets a document's save fail when its
 * customer is gone.
 */
#include "masters/客戶資料.h"

#include "masters/PartyColumns.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"

namespace masters {

using platform::ColumnType;
using platform::TableDef;

const TableDef& customerTable()
{
    // The same partyColumns builder makes the vendor table; only the prefix and the payment-terms
    // column name differ.
    static const TableDef t(QStringLiteral("客戶資料"),
        partyColumns(QStringLiteral("客戶"), QStringLiteral("收款方式")), { QStringLiteral("客戶代號") });
    return t;
}

const TableDef& customerBankTable()
{
    // The two-column key lets a customer hold several banks, told apart by 序, even with the same
    // name.
    static const TableDef t(QStringLiteral("客戶銀行資料"),
        {
            { QStringLiteral("銀行名稱"), ColumnType::Text, 20 },
            { QStringLiteral("客戶代號"), ColumnType::Text, 10 },
            { QStringLiteral("序"), ColumnType::Long },
        },
        { QStringLiteral("客戶代號"), QStringLiteral("序") });
    return t;
}

core::MasterPolicy customerPolicy()
{
    core::MasterPolicy p;
    p.table = &customerTable();
    p.keyColumn = QStringLiteral("客戶代號");
    p.shortNameColumn = QStringLiteral("客戶簡稱");
    // 客戶銀行資料 and 客戶帳款 are renamed with the customer but never block its delete; they are deleted
    // with it instead.
    p.references.renamedWhenUnlocked = { QStringLiteral("訂單資料"), QStringLiteral("報價資料"),
        QStringLiteral("送貨資料"), QStringLiteral("收款銷帳資料"), QStringLiteral("客戶銀行資料"),
        QStringLiteral("客戶帳款"), QStringLiteral("發票列印作業") };
    // These two also copy the short name, and both are in the blocking list.
    p.references.renamedWithShortName = { QStringLiteral("客戶發票登錄"), QStringLiteral("燙版資料") };
    // Seven tables block a delete: every renamed document except the bank list and the accounts.
    p.references.blockingDelete = { QStringLiteral("訂單資料"), QStringLiteral("報價資料"), QStringLiteral("送貨資料"),
        QStringLiteral("收款銷帳資料"), QStringLiteral("客戶發票登錄"), QStringLiteral("發票列印作業"),
        QStringLiteral("燙版資料") };
    p.references.deletedWithMaster = { QStringLiteral("客戶銀行資料"), QStringLiteral("客戶帳款") };
    p.inUseMessage = QStringLiteral("因為此筆客戶資料包含相關其它資料記錄, 故無法刪除記錄!");
    return p;
}

void requireCustomer(platform::Db& db, const QString& code)
{
    // The message embeds the code, so the user sees which customer was removed.
    platform::requireRow(db, QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), code,
        QStringLiteral("客戶「%1」已被刪除, 無法儲存!").arg(code));
}

} // namespace masters
