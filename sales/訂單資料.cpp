/*
 * Declares the column layouts of four tables: orders, order price lines, customer accounts and
 * stamping plates. Each layout is built once, on the first call, as a function-local static, and
 * later calls return that same TableDef. orderPolicy hands the order table to the keyed-record
 * store, telling it how other tables follow an order's number. requireOrder is the in-transaction
 * check that an order row still exists.
 */
#include "sales/訂單資料.h"

#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"

namespace sales {

using platform::ColumnType;
using platform::TableDef;

namespace {
    // Text columns carry a character width; amount() makes currency columns, which are given width
    // 0.
    platform::Column text(const char16_t* name, int width)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
    platform::Column amount(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Currency, 0 }; }
} // namespace

// The third constructor argument lists the key columns. Orders and plates pass one; the price and
// account tables pass none.
const TableDef& orderTable()
{
    // Lists hold a phrase text of no fixed width; 50 characters leaves room for the longest.
    static const TableDef t(QStringLiteral("訂單資料"),
        {
            text(u"請款年月", 5),
            amount(u"合計"),
            amount(u"稅額"),
            amount(u"總計"),
            text(u"送清", 1),
            text(u"已出數量", 10),
            text(u"請款備註", 100),
            text(u"訂單單號", 9),
            text(u"訂單日期", 7),
            text(u"交貨日期", 7),
            text(u"完成日期", 7),
            text(u"來片", 1),
            text(u"來片時間", 7),
            text(u"來版", 1),
            text(u"來版時間", 7),
            text(u"來紙", 1),
            text(u"來紙時間", 7),
            text(u"發票號碼", 20),
            text(u"客戶代號", 10),
            text(u"品名", 100),
            text(u"小品名", 50),
            text(u"尺寸1", 10),
            text(u"尺寸2", 10),
            text(u"數量", 10),
            text(u"模數", 10),
            text(u"車數", 10),
            text(u"燙金種類", 50),
            text(u"燙金材料", 50),
            text(u"上光種類", 50),
            text(u"燙版儲位", 50),
            text(u"客戶單號", 15),
            text(u"機台", 50),
            text(u"備註", 100),
        },
        { QStringLiteral("訂單單號") });
    return t;
}

const TableDef& orderPriceTable()
{
    // The price lines carry no key list, so a line is tied to its order only through 訂單單號, and 序
    // is a plain long column.
    static const TableDef t(QStringLiteral("訂單批價"),
        {
            text(u"項目", 20),
            text(u"內容", 50),
            text(u"模數", 10),
            text(u"車數", 10),
            text(u"數量", 10),
            text(u"單位", 4),
            text(u"單價", 10),
            text(u"小計", 10),
            text(u"備註", 50),
            text(u"訂單單號", 9),
            { QStringLiteral("序"), ColumnType::Long, 0 },
        });
    return t;
}

const TableDef& customerAccountTable()
{
    // Holds one received amount per customer code and billing month, with no key list.
    static const TableDef t(
        QStringLiteral("客戶帳款"), { text(u"客戶代號", 10), text(u"請款年月", 5), amount(u"已收金額") });
    return t;
}

const TableDef& plateTable()
{
    static const TableDef t(QStringLiteral("燙版資料"),
        {
            text(u"燙版代號", 10),
            text(u"日期", 7),
            text(u"訂單單號", 10),
            text(u"客戶代號", 10),
            text(u"客戶簡稱", 50),
            text(u"品名", 100),
            text(u"尺寸1", 10),
            text(u"尺寸2", 10),
            text(u"儲位", 50),
            text(u"作廢", 7),
            text(u"備註", 100),
        },
        { QStringLiteral("燙版代號") });
    return t;
}

core::MasterPolicy orderPolicy()
{
    core::MasterPolicy p;
    p.table = &orderTable();
    p.keyColumn = QStringLiteral("訂單單號");
    // All four tables take the new number when an unlocked order's number is renamed. Of those,
    // 訂單批價 is deleted along with the order, 發票列印作業 only has its number cleared, and 送貨明細 and 燙版資料
    // stop the delete.
    p.references.renamedWhenUnlocked = { QStringLiteral("訂單批價"), QStringLiteral("送貨明細"),
        QStringLiteral("發票列印作業"), QStringLiteral("燙版資料") };
    p.references.blockingDelete = { QStringLiteral("送貨明細"), QStringLiteral("燙版資料") };
    p.references.deletedWithMaster = { QStringLiteral("訂單批價") };
    // Invoices issued from a deleted order stay, without an order number.
    p.references.clearedWithMaster = { QStringLiteral("發票列印作業") };
    p.inUseMessage = QStringLiteral("因為此筆訂單資料包含相關其它資料記錄, 故無法刪除記錄!");
    // Navigation sorts on the order date only; the key column is not listed here.
    p.orderColumns = { QStringLiteral("訂單日期") };
    // Pricing, deliveries and invoicing keep these; an edit of the order leaves them alone.
    p.keptOnUpdate = { QStringLiteral("請款年月"), QStringLiteral("合計"), QStringLiteral("稅額"),
        QStringLiteral("總計"), QStringLiteral("送清"), QStringLiteral("已出數量"), QStringLiteral("請款備註") };
    return p;
}

void requireOrder(platform::Db& db, const QString& number)
{
    // The number is put into the message. For example, "A01" gives "訂單「A01」已被刪除, 無法儲存!".
    platform::requireRow(db, QStringLiteral("訂單資料"), QStringLiteral("訂單單號"), number,
        QStringLiteral("訂單「%1」已被刪除, 無法儲存!").arg(number));
}

} // namespace sales
