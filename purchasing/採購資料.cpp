/*
 * Describes the purchase tables' columns as function-local statics built once on first call, then
 * registers them with their indexes and the detail-list view. It also supplies the header's
 * keyed-record policy and the routine that opens a vendor's payment month. purchasePolicy stores
 * the address of purchaseTable's static, which lives for the whole program. OpenVendorMonth looks
 * for the vendor-month row before inserting, so repeated calls leave a single row with its paid
 * amount untouched.
 */
#include "purchasing/採購資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace purchasing {

using platform::ColumnType;
using platform::TableDef;

namespace {
    platform::Column text(const char16_t* name, int width = 0)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
    platform::Column amount(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Double, 0 }; }
} // namespace

const TableDef& purchaseTable()
{
    // Built on the first call only; later calls return the same object, so references handed out
    // stay valid. The last argument lists the key columns.
    static const TableDef t(QStringLiteral("採購資料"),
        {
            text(u"採購單號", 9),
            text(u"採購日期", 7),
            text(u"交貨日期", 7),
            text(u"發票號碼", 10),
            text(u"付款年月", 5),
            text(u"廠商代號", 10),
            text(u"業務員代號", 10),
            text(u"業務員名稱", 20),
            text(u"備註", 40),
            amount(u"合計"),
            amount(u"稅額"),
            amount(u"總計"),
        },
        { QStringLiteral("採購單號") });
    return t;
}

// The key pairs 採購單號 with 序, so two lines of one order may share everything except their sequence
// number; 序 is the only numeric column, the quantities and prices being text.
const TableDef& purchaseLineTable()
{
    // The first six are the sheet's columns, in order: an order's lines are read by position.
    static const TableDef t(QStringLiteral("採購明細"),
        {
            text(u"物料代號", 15),
            text(u"物料名稱", 100),
            text(u"數量", 20),
            text(u"單位", 4),
            text(u"單價", 20),
            text(u"小計", 20),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"採購單號", 9),
        },
        { QStringLiteral("採購單號"), QStringLiteral("序") });
    return t;
}

// Keyed by vendor and month, which is the pair OpenVendorMonth looks up before inserting.
const TableDef& vendorAccountTable()
{
    static const TableDef t(QStringLiteral("廠商帳款"),
        { text(u"廠商代號", 10), text(u"付款年月", 5), amount(u"已付金額") },
        { QStringLiteral("廠商代號"), QStringLiteral("付款年月") });
    return t;
}

void registerPurchaseSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(purchaseTable());
    registry.addTable(purchaseLineTable());
    registry.addTable(vendorAccountTable());
    // The vendor and employee masters' cascades and delete checks; the searches and the list
    // by date; the material master's cascade and delete check.
    registry.addIndex(QStringLiteral("採購資料_廠商代號"), QStringLiteral("採購資料"), { QStringLiteral("廠商代號") });
    registry.addIndex(
        QStringLiteral("採購資料_業務員代號"), QStringLiteral("採購資料"), { QStringLiteral("業務員代號") });
    registry.addIndex(QStringLiteral("採購資料_採購日期"), QStringLiteral("採購資料"),
        { QStringLiteral("採購日期"), QStringLiteral("採購單號") });
    registry.addIndex(QStringLiteral("採購明細_物料代號"), QStringLiteral("採購明細"), { QStringLiteral("物料代號") });
    // One row per order line with its order, vendor and purchaser; a line whose vendor row is
    // missing is still listed.
    registry.addView(QStringLiteral("採購明細表"),
        QStringLiteral("SELECT 採購資料.採購日期 AS 採購日期, 採購明細.採購單號 AS 採購單號, 採購明細.序 AS 序, "
                       "採購資料.廠商代號 AS 廠商代號, 廠商資料.廠商簡稱 AS 廠商簡稱, "
                       "採購資料.業務員代號 AS 業務員代號, 採購資料.業務員名稱 AS 業務員名稱, "
                       "採購明細.物料代號 AS 物料代號, 採購明細.物料名稱 AS 物料名稱, 採購明細.數量 AS 數量, "
                       "採購明細.單位 AS 單位, 1 AS 筆數 "
                       "FROM 採購明細 INNER JOIN 採購資料 ON 採購資料.採購單號 = 採購明細.採購單號 "
                       "LEFT JOIN 廠商資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號"));
}

core::MasterPolicy purchasePolicy()
{
    core::MasterPolicy p;
    p.table = &purchaseTable();
    p.keyColumn = QStringLiteral("採購單號");
    return p;
}

void OpenVendorMonth(platform::Db& db, const QString& vendor, const QString& month)
{
    // Both values are trimmed, so " A01" and "A01" find the same row; a month that is blank after
    // trimming returns before any statement runs.
    const QString code = vendor.trimmed();
    const QString m = month.trimmed();
    if (m.isEmpty())
        return;
    QSqlQuery& found
        = db.prepared(QStringLiteral("SELECT 1 FROM 廠商帳款 WHERE 廠商代號 = ? AND 付款年月 = ?"), { code, m });
    // The lookup's result is read and its query finished before the insert runs on the same
    // connection.
    const bool exists = found.next();
    found.finish();
    // Only a missing row is inserted, so an existing row keeps its 已付金額 and no duplicate key is
    // attempted.
    if (!exists)
        db.prepared(QStringLiteral("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES (?, ?, 0)"), { code, m })
            .finish();
}

} // namespace purchasing
