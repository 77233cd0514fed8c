/*
 * Inserts the rows the invoice tests start from, each helper writing one or two tables through
 * Db::exec with bound values. The rows are customers with a tax rate, books by their first number,
 * stored invoices with one detail line, and orders with priced lines; a last helper reads an
 * order's linked invoice number. Rows written here do not pass through InvoiceStore, so tests call
 * syncOrder when an order link has to follow them.
 */
#pragma once
// Small invoice fixtures: customers, books, invoices and orders with priced lines.

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace testing_support {

// rate fills 發票稅率 and is 5 unless given.
inline void addInvoiceCustomer(platform::Db& db, const QString& code, const QString& name, int rate = 5,
    const QString& taxId = QStringLiteral("12345678"))
{
    db.exec(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 發票稅率, 統一編號) VALUES (?, ?, ?, ?, ?)"),
        { code, name, name, rate, taxId });
}

inline void addBook(platform::Db& db, const QString& period, const QString& first)
{
    db.exec(QStringLiteral("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES (?, ?)"), { period, first });
}

// The defaults give an unvoided, unprinted invoice of C01 in period 1000304 with no order; tests
// name only the leading fields they change.
struct StoredInvoiceRow {
    const char* number;
    const char* date = "100-03-05";
    const char* time = "09:00";
    const char* period = "1000304";
    const char* customer = "C01";
    const char* order = "";
    const char* voided = "N";
    const char* printed = "N";
    double total = 100;
};

// The header is taxable with tax 0 and tax not included, so 合計 and 總計 both equal total; its single
// detail line, 序 1, carries the same amount.
inline void addInvoice(platform::Db& db, const StoredInvoiceRow& r)
{
    db.exec(QStringLiteral("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 統一編號, 課稅別, "
                           "作廢, 內稅, 合計, 稅額, 總計, 列印, 訂單單號) "
                           "VALUES (?, ?, ?, ?, ?, '12345678', '應稅', ?, '0', ?, 0, ?, ?, ?)"),
        { QString::fromUtf8(r.number), QString::fromUtf8(r.date), QString::fromUtf8(r.time),
            QString::fromUtf8(r.period), QString::fromUtf8(r.customer), QString::fromUtf8(r.voided), r.total, r.total,
            QString::fromUtf8(r.printed), QString::fromUtf8(r.order) });
    db.exec(QStringLiteral("INSERT INTO 發票明細 (品名代號, 發票品名, 數量, 單價, 金額, 序, 發票號碼) "
                           "VALUES ('', '燙金', 1, ?, ?, 1, ?)"),
        { r.total, r.total, QString::fromUtf8(r.number) });
}

// An order of `customer` with one priced line per subtotal.
inline void addPricedOrder(
    platform::Db& db, const QString& number, const QString& customer, const QStringList& subtotals)
{
    // The order starts with an empty 發票號碼, linked to no invoice.
    db.exec(QStringLiteral("INSERT INTO 訂單資料 (訂單單號, 客戶代號, 訂單日期, 品名, 發票號碼) VALUES (?, ?, '1000401', '卡片', '')"),
        { number, customer });
    // Each subtotal becomes a line named 第n項, with n and 序 counting from 1; the text is stored as
    // given, empty text included.
    for (int i = 0; i < subtotals.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO 訂單批價 (內容, 數量, 單價, 小計, 訂單單號, 序) VALUES (?, '2', '5', ?, ?, ?)"),
            { QStringLiteral("第%1項").arg(i + 1), subtotals[i], number, i + 1 });
}

inline QString orderInvoice(platform::Db& db, const QString& order)
{
    // Gives "" when the order is not on file.
    return platform::textOf(
        db.scalar(QStringLiteral("SELECT 發票號碼 FROM 訂單資料 WHERE 訂單單號 = ?"), { order }).value_or(QVariant()));
}

} // namespace testing_support
