/*
 * Inserts one 送貨資料 header or one 送貨明細 line per call. Contact details, address, tax number and
 * driver are fixed, so tests vary only the note number, date, customer and remark, and per line
 * the order, quantity, moulds, product and size.
 */
#pragma once
// Delivery notes as stored, for the note and list prints: a header and plain lines.

#include "platform/db/Db.h"

namespace testing_support {

inline void addDeliveryNote(platform::Db& db, const QString& number, const QString& customer,
    const QString& date = QStringLiteral("1000413"), const QString& remark = {})
{
    db.exec(QStringLiteral("INSERT INTO 送貨資料 (送貨單號, 送貨日期, 客戶代號, 聯絡電話, 傳真號碼, 統一編號, "
                           "送貨地址, 備註, 司機代號, 司機) VALUES (?, ?, ?, '02-2222', '02-3333', '12345678', "
                           "'台北市中山路1號', ?, 'E01', '王司機')"),
        { number, date, customer, remark });
}

inline void addNoteLine(platform::Db& db, const QString& number, int line, const QString& order,
    const QString& quantity = QStringLiteral("100"), const QString& moulds = QStringLiteral("2"),
    const QString& product = QStringLiteral("紙盒"), const QString& size = QStringLiteral("A4"))
{
    // Binding follows the column list, not the parameter order: order, product, size, quantity,
    // moulds, line, number. Each line also gets PO1, 1000 due, 0 shipped, an empty remark and 送清
    // N.
    db.exec(QStringLiteral("INSERT INTO 送貨明細 (訂單單號, 品名, 客戶單號, 尺寸, 應出數量, 已出數量, 數量, 模數, "
                           "備註, 送清, 序, 送貨單號) VALUES (?, ?, 'PO1', ?, '1000', '0', ?, ?, '', 'N', ?, ?)"),
        { order, product, size, quantity, moulds, line, number });
}

} // namespace testing_support
