/*
 * Each helper writes one row through Db::exec with bound parameters, builds the header and line
 * values PurchaseStore takes, or reads stored values back as text for plain string comparison.
 */
#pragma once
// Small purchase fixtures built in code: a vendor with its tax rate and closing day, an
// employee, materials with cost and stock, an order as the window hands it to the store, and
// reads of what was stored.

#include "platform/db/Db.h"
#include "purchasing/PurchaseStore.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace testing_support {

// The full name is the short name with a company suffix, and tax number, address and phone are
// fixed. The default rate 5 and closing day 25 are what the window tests' tax and payment month
// figures rest on.
inline void addPurchaseVendor(platform::Db& db, const QString& code, const QString& shortName,
    const QString& rate = QStringLiteral("5"), const QString& closingDay = QStringLiteral("25"))
{
    db.exec("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜, 發票稅率, 結帳日, 統一編號, 通訊地址, 電話1) "
            "VALUES (?, ?, ?, ?, ?, '12345678', '台北市中山路1號', '02-2222')",
        { code, shortName, shortName + QStringLiteral("股份有限公司"), rate, closingDay });
}

// An empty left date is the default; a row given a date is still stored and can still be looked
// up.
inline void addPurchaseEmployee(platform::Db& db, const QString& code, const QString& name, const QString& left = {})
{
    db.exec("INSERT INTO 員工資料 (員工代號, 員工姓名, 離職日期) VALUES (?, ?, ?)", { code, name, left });
}

// Every material is tied to vendor V001 with short name 甲廠 and a safety stock of 0, and cost and
// stock are passed as text.
inline void addPurchaseMaterial(platform::Db& db, const QString& code, const QString& name, const QString& cost,
    const QString& stock, const QString& unit = QStringLiteral("張"))
{
    db.exec("INSERT INTO 物料資料 (物料代號, 物料名稱, 成本, 單位, 庫存, 安全存量, 規格, 廠商代號, 廠商簡稱, 說明1, 說明2) "
            "VALUES (?, ?, ?, ?, ?, '0', '', 'V001', '甲廠', '', '')",
        { code, name, cost, unit, stock });
}

// The default date 1000426 and month 10005 agree with closing day 25, and E01 with 王小明 matches the
// purchaser the window tests add.
inline purchasing::PurchaseHeader purchaseHeader(const QString& number, const QString& vendor = QStringLiteral("V001"),
    const QString& date = QStringLiteral("1000426"), const QString& month = QStringLiteral("10005"))
{
    purchasing::PurchaseHeader h;
    h.number = number;
    h.date = date;
    h.paymentMonth = month;
    h.vendor = vendor;
    h.employee = QStringLiteral("E01");
    h.employeeName = QStringLiteral("王小明");
    h.remark = QStringLiteral("急件");
    return h;
}

// The name is the code with 名 appended, and the subtotal comes from lineSubtotal, so a stored line
// carries the same figure the store's own rule gives.
inline purchasing::PurchaseLine purchaseLine(const QString& code, const QString& quantity, const QString& price = "1")
{
    return { code, code + QStringLiteral("名"), quantity, QStringLiteral("張"), price,
        purchasing::lineSubtotal(quantity, price).toString() };
}

// Yields "(none)" when no material has the code, so a missing row shows up in a failed comparison
// instead of as an empty string.
inline QString stockOfMaterial(platform::Db& db, const QString& code)
{
    const auto v = db.scalar("SELECT 庫存 FROM 物料資料 WHERE 物料代號 = ?", { code });
    return v ? v->toString() : QStringLiteral("(none)");
}

// Every row becomes its cells joined by '|' in the query's column order, e.g.
// "1|M0001|10|100|1000", so whole result sets compare as string lists.
inline QStringList purchaseRows(platform::Db& db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db.exec(sql, params);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace testing_support
