/*
 * Reads customers for the bulk-mail picker and grid, and writes the grid rows flagged "Y" into the
 * connection's temporary list table inside one transaction. It also supplies the query that joins
 * that list back to the customer master for the label and list layouts. The grid rows carry the
 * flag as their fifth element, which saveBulkMail checks.
 */
#include "receivables/大宗郵件.h"

#include "platform/db/Db.h"
#include "receivables/BillingViews.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace receivables {

// Fills the table column by column in select order, so index 0 is 客戶代號, 2 is 聯絡電話 and 3 is 傳真號碼.
mod一般::ValueTable loadAllCustomers(platform::Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT 客戶代號, 客戶簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址, "
        "送貨地址1, 送貨地址2, 送貨地址3 FROM 客戶資料 ORDER BY 客戶代號"));
    constexpr int columns = 12;
    mod一般::ValueTable table(columns);
    while (q.next())
        for (int c = 0; c < columns; ++c)
            table[size_t(c)].push_back(q.value(c));
    // With no rows, every column gets one empty string, so row 0 always exists.
    if (table[0].empty())
        for (auto& column : table)
            column.push_back(QVariant(QString()));
    return table;
}

std::vector<QStringList> bulkMailCustomers(
    platform::Db& db, const QString& month, const QString& from, const QString& to)
{
    QString sql;
    QVariantList params;
    // A blank month reads the master. A given month reads 每月請款 with DISTINCT, which collapses a
    // customer's repeated billing lines.
    if (month.trimmed().isEmpty()) {
        sql = QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1, 聯絡人 FROM 客戶資料 WHERE 客戶代號 >= ?");
    } else {
        sql = QStringLiteral("SELECT DISTINCT 客戶代號, 客戶簡稱, 電話1, 聯絡人 FROM 每月請款 "
                             "WHERE 請款年月 = ? AND 客戶代號 >= ?");
        params << month.trimmed();
    }
    // Parameters are appended in placeholder order: the month when present, then from, then to
    // when not blank.
    params << from.trimmed();
    if (!to.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 客戶代號 <= ?");
        params << to.trimmed();
    }
    sql += QStringLiteral(" ORDER BY 客戶代號");
    QSqlQuery q = db.exec(sql, params);
    std::vector<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << platform::textOf(q.value(c)).trimmed();
        // Every row starts flagged "Y", so saving the rows unchanged keeps them all.
        row << QStringLiteral("Y");
        rows.push_back(row);
    }
    return rows;
}

void saveBulkMail(platform::Db& db, const std::vector<QStringList>& gridRows)
{
    // Ensures the temporary table exists on this connection before the transaction opens.
    createBulkMailTable(db);
    // The delete and the inserts share one transaction: if any statement throws, the commit is
    // never reached.
    platform::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM temp.大宗郵件"));
    for (const QStringList& row : gridRows) {
        // Only rows whose fifth element trims to "Y" are stored. QStringList::value gives an empty
        // string for a short row, so such rows are skipped.
        if (row.value(4).trimmed() != u"Y")
            continue;
        db.prepared(QStringLiteral("INSERT INTO temp.大宗郵件 (客戶代號, 聯絡人) VALUES (?, ?)"),
            { row.value(0).trimmed(), row.value(3).trimmed() });
    }
    t.commit();
}

// The inner join drops listed codes missing from 客戶資料. The contact comes from the list as saved
// from the grid, not from the master.
QString bulkMailListSql()
{
    return QStringLiteral("SELECT 大宗郵件.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
                          "客戶資料.客戶全銜 AS 客戶全銜, 客戶資料.通訊地址 AS 通訊地址, 大宗郵件.聯絡人 AS 聯絡人 "
                          "FROM 客戶資料 INNER JOIN temp.大宗郵件 AS 大宗郵件 ON 客戶資料.客戶代號 = 大宗郵件.客戶代號 "
                          "ORDER BY 大宗郵件.客戶代號");
}

} // namespace receivables
