/*
 * Reads and writes quotations through one connection; each save or delete runs in a Transaction
 * that commits only as its last step. Numeric fields pass through Money both when loaded and when
 * stored, so the window and the table both hold Money's text form. Every save rewrites all lines,
 * numbering them 1, 2, ... by their position. nextNumber scans the key range for the month's
 * prefix to find the greatest serial.
 */
#include "quotations/QuotationStore.h"

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/NumberFormat.h"
#include "quotations/報價資料.h"

namespace quotations {

using platform::Money;
using platform::textOf;
using platform::Transaction;

namespace {
    // The fields written as a number as text, and those written as a number.
    bool isNumberText(int column) { return column == 6 || column == 8 || column == 10; }
    // Positions follow quotationTable's column order; changing that table's columns changes which
    // fields are treated as numbers.
    bool isAmount(int column) { return column >= 14 && column <= 16; }
    // Reparses typed number text and writes it back in Money's form.
    QString plain(const QString& text) { return Money::fromText(text).toString(); }
} // namespace

BoundQuery quotationSearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    static const QString columns[] = { QStringLiteral("報價資料.報價單號"), QStringLiteral("報價資料.客戶代號"),
        QStringLiteral("客戶資料.客戶簡稱"), QStringLiteral("報價資料.印件名稱") };
    core::SqlConditions where;
    QString order;
    // Only a criterion from 0 to 3 adds the text and date conditions and the descending order. The
    // INNER JOIN leaves out quotations whose customer row is missing.
    if (criterion >= 0 && criterion < 4) {
        where.contains(columns[criterion], text);
        where.between(QStringLiteral("報價資料.報價日期"), from, to);
        order = QStringLiteral("ORDER BY 報價資料.報價單號 DESC");
    }
    return { QStringLiteral("SELECT 報價資料.報價單號 AS 報價單號, 報價資料.報價日期 AS 報價日期, 客戶資料.客戶簡稱 AS 客戶, "
                            "報價資料.印件名稱 AS 印件名稱, 報價資料.訂購數量 AS 訂購數量, 報價資料.成交單價 AS 成交單價, "
                            "報價資料.成交總價 AS 成交總價, CASE WHEN 報價資料.成交狀態 = 'Y' THEN 'Y' ELSE '' END AS 成交, "
                            "報價資料.報價單號 AS H報價單號 "
                            "FROM 客戶資料 INNER JOIN 報價資料 ON 客戶資料.客戶代號 = 報價資料.客戶代號")
            + where.where() + order,
        where.params() };
}

QuotationStore::QuotationStore(platform::Db& db)
    : m_db(db)
{
}

QString QuotationStore::nextNumber(const QDate& today)
{
    // The year minus 1911, padded to three digits, followed by the two-digit month: March 2024
    // gives "113" + "03" = "11303".
    const QString prefix
        = QStringLiteral("%1").arg(today.year() - 1911, 3, 10, QLatin1Char('0')) + today.toString(QStringLiteral("MM"));
    // A key range over the prefix, so the greatest number comes from the key's index.
    QString above = prefix;
    // Raising the last character turns "11303" into "11304", so the range covers every number that
    // starts with the prefix; a month ending in 9 becomes ":", which still sorts above every
    // digit.
    above[above.size() - 1] = QChar(above.back().unicode() + 1);
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 報價單號 FROM 報價資料 WHERE 報價單號 >= ? AND 報價單號 < ? "
                                                "ORDER BY 報價單號 DESC LIMIT 1"),
        { prefix, above });
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(textOf(q.value(0)).trimmed().right(4))) + 1;
    q.finish();
    // Refused before formatting, so a fifth digit never reaches the number.
    if (serial > 9999)
        throw core::SerialOverflowError(
            QStringLiteral("%1 月份的報價單號已編到 9999, 無法再自動編號, 請自行輸入報價單號!").arg(prefix));
    // Padded to four digits: 43 becomes "0043", giving "113030043".
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

std::optional<ShownQuotation> QuotationStore::load(const QString& number)
{
    ShownQuotation shown;
    QSqlQuery& customer = m_db.prepared(QStringLiteral("SELECT 客戶資料.客戶簡稱, 客戶資料.發票稅率 "
                                                       "FROM 報價資料 INNER JOIN 客戶資料 ON 客戶資料.客戶代號 = 報價資料.客戶代號 "
                                                       "WHERE 報價資料.報價單號 = ?"),
        { number });
    // The join yields no row when either the quotation or its customer is missing, so both cases
    // give nullopt.
    if (!customer.next()) {
        customer.finish();
        return std::nullopt;
    }
    shown.customerShortName = textOf(customer.value(0)).trimmed();
    const Money rate = Money::fromVariant(customer.value(1));
    // A rate not above zero is shown as zero.
    shown.taxRatePercent = rate > Money() ? rate : Money();
    customer.finish();

    const auto& table = quotationTable();
    // Columns are selected by name in the definition's order, so value(i) lines up with
    // isNumberText and isAmount.
    QSqlQuery& row = m_db.prepared(QStringLiteral("SELECT ") + table.columnNames().join(QStringLiteral(", "))
            + QStringLiteral(" FROM 報價資料 WHERE 報價單號 = ?"),
        { number });
    // The row can vanish between the two reads; that case also returns nullopt.
    if (!row.next()) {
        row.finish();
        return std::nullopt;
    }
    for (int i = 0; i < int(table.columns().size()); ++i) {
        const QVariant v = row.value(i);
        // Number-text fields are converted to text before Money reads them, while amounts go to
        // Money as stored; both come out as Money text, and the other fields are trimmed.
        shown.header << (isNumberText(i) || isAmount(i) ? Money::fromVariant(isAmount(i) ? v : QVariant(textOf(v))).toString()
                                                        : textOf(v).trimmed());
    }
    row.finish();

    QSqlQuery& lines = m_db.prepared(QStringLiteral("SELECT 項目, 內容, 數量, 單位, 單價, 小計 FROM 報價明細 "
                                                    "WHERE 報價單號 = ? ORDER BY 序"),
        { number });
    while (lines.next()) {
        QuotationLine line;
        // Six columns in QuotationLine's order, read in 序 order, so lines appear in their stored
        // order.
        for (int i = 0; i < 6; ++i)
            line[size_t(i)] = textOf(lines.value(i)).trimmed();
        shown.lines.push_back(line);
    }
    lines.finish();
    return shown;
}

QVariantList QuotationStore::stored(const QVariantList& header) const
{
    QVariantList values;
    // Walks every table column; header entries beyond the list's end read as empty through
    // QVariantList::value.
    for (int i = 0; i < int(quotationTable().columns().size()); ++i) {
        const QString text = textOf(header.value(i)).trimmed();
        if (isAmount(i))
            values << Money::fromText(text).toString();
        else if (isNumberText(i))
            values << plain(text);
        else
            values << text;
    }
    return values;
}

void QuotationStore::writeLines(const QString& number, const std::vector<QuotationLine>& lines)
{
    const QString insert = quotationLineTable().insertSql();
    for (size_t i = 0; i < lines.size(); ++i) {
        const QuotationLine& line = lines[i];
        QVariantList v;
        for (size_t c = 0; c < 6; ++c) {
            // Positions 2, 4 and 5 (數量, 單價, 小計) are normalized as numbers; the rest are trimmed.
            const bool number = c == 2 || c == 4 || c == 5;
            v << (number ? plain(line[c]) : line[c].trimmed());
        }
        // 序 is the line's position plus one, so blank lines in `lines` are stored as well and keep
        // their place.
        v << int(i + 1) << number;
        m_db.prepared(insert, v).finish();
    }
}

void QuotationStore::add(const QVariantList& header, const std::vector<QuotationLine>& lines)
{
    const QVariantList values = stored(header);
    const QString number = values.value(0).toString();
    // An empty number is refused before any transaction opens.
    if (number.isEmpty())
        throw platform::DbError(QStringLiteral("報價單號不可為空白!"));
    Transaction tx(m_db);
    // Inside the transaction and before the insert, so a refusal leaves nothing written.
    masters::requireCustomer(m_db, values.value(3).toString());
    m_db.exec(quotationTable().insertSql(), values);
    writeLines(number, lines);
    tx.commit();
}

void QuotationStore::update(
    const QString& storedNumber, const QVariantList& header, const std::vector<QuotationLine>& lines)
{
    QVariantList values = stored(header);
    const QString number = values.value(0).toString();
    if (number.isEmpty())
        throw platform::DbError(QStringLiteral("報價單號不可為空白!"));
    Transaction tx(m_db);
    masters::requireCustomer(m_db, values.value(3).toString());
    // The old lines are deleted under the stored number; writeLines then inserts under the new
    // one, so renumbering a quotation moves its lines.
    m_db.exec(QStringLiteral("DELETE FROM 報價明細 WHERE 報價單號 = ?"), { storedNumber });
    // The stored number becomes the last parameter, bound to the key condition of updateSql.
    values << storedNumber;
    // No row updated means the stored quotation is gone; throwing before commit undoes the line
    // delete.
    if (m_db.exec(quotationTable().updateSql({ QStringLiteral("報價單號") }), values).numRowsAffected() == 0)
        throw platform::DbError(QStringLiteral("報價單號「%1」已被刪除, 無法更新!").arg(storedNumber));
    writeLines(number, lines);
    tx.commit();
}

void QuotationStore::remove(const QString& number)
{
    // The print work table exists only after this connection has printed; checking first avoids a
    // delete against a missing table.
    const bool printRows = m_db.exists(
        QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"), { QStringLiteral("報價明細報表") });
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM 報價資料 WHERE 報價單號 = ?"), { number });
    m_db.exec(QStringLiteral("DELETE FROM 報價明細 WHERE 報價單號 = ?"), { number });
    if (printRows)
        m_db.exec(QStringLiteral("DELETE FROM temp.報價明細報表 WHERE 報價單號 = ?"), { number });
    tx.commit();
}

bool QuotationStore::closeDeal(const QString& number)
{
    // A quotation already closed still returns true, because the row is matched and rewritten.
    return m_db.exec(QStringLiteral("UPDATE 報價資料 SET 成交狀態 = 'Y' WHERE 報價單號 = ?"), { number }).numRowsAffected()
        > 0;
}

QString QuotationStore::defaultRemark()
{
    // Reads the first row only; saveDefaultRemark keeps the table at one row.
    const auto remark = m_db.scalar(QStringLiteral("SELECT 備註 FROM 備註預設值 LIMIT 1"));
    return remark ? textOf(*remark).trimmed() : QString();
}

void QuotationStore::saveDefaultRemark(const QString& text)
{
    Transaction tx(m_db);
    // Delete-then-insert in one transaction leaves exactly one row.
    m_db.exec(QStringLiteral("DELETE FROM 備註預設值"));
    m_db.exec(QStringLiteral("INSERT INTO 備註預設值 (備註) VALUES (?)"), { text.trimmed() });
    tx.commit();
}

} // namespace quotations
