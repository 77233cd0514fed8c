/*
 * Reads, numbers, searches and writes purchase orders over 採購資料 and 採購明細, with 廠商資料 joined for the
 * vendor. PurchaseStore's saves (add, update, remove) each open a Transaction and call the private
 * steps in a fixed order. backOut takes the stored lines' quantities back out of stock and deletes
 * the lines. writeHeader recomputes the totals from the given lines and inserts or updates the
 * header. writeLines inserts the lines and adds their quantities to stock, and add and update then
 * open the vendor's payment month. lineSubtotal and purchaseTax hold the rounding the window
 * shares.
 */
#include "purchasing/PurchaseStore.h"

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"
#include "platform/text/NumberFormat.h"
#include "purchasing/採購資料.h"
#include "stock/物料資料.h"

namespace purchasing {

using platform::Money;
using platform::textOf;
using platform::Transaction;

namespace {
    // A number held as text is stored as the plain text of the number it reads as: "" and
    // letters give "0".
    QString plain(const QString& text) { return Money::fromText(text).toString(); }

    // The twelve header columns, in the order of the values writeHeader binds for its INSERT; the
    // UPDATE takes its column list from purchaseTable() instead.
    const QString headerColumns = QStringLiteral("採購單號, 採購日期, 交貨日期, 發票號碼, 付款年月, 廠商代號, "
                                                 "業務員代號, 業務員名稱, 備註, 合計, 稅額, 總計");
} // namespace

// Builds at most one text condition from the criterion's column or columns, then appends the date
// range. An unknown criterion adds no text condition, so it returns every line within the dates.
BoundQuery purchaseSearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    core::SqlConditions where;
    switch (criterion) {
    case 0:
        where.contains(QStringLiteral("採購資料.採購單號"), text);
        break;
    case 1:
        where.anyContains({ QStringLiteral("廠商資料.廠商代號"), QStringLiteral("廠商資料.廠商簡稱") }, text);
        break;
    case 2:
        where.contains(QStringLiteral("採購明細.物料代號"), text);
        break;
    case 3:
        where.contains(QStringLiteral("採購明細.物料名稱"), text);
        break;
    case 4:
        where.contains(QStringLiteral("採購資料.發票號碼"), text);
        break;
    case 5:
        where.anyContains({ QStringLiteral("採購資料.業務員代號"), QStringLiteral("採購資料.業務員名稱") }, text);
        break;
    default:
        break;
    }
    // Every criterion but the invoice number keeps to the purchase dates.
    if (criterion != 4)
        where.add(QStringLiteral("採購資料.採購日期 between ? And ?"), { from, to });
    // The LEFT JOIN keeps an order with no lines as one row with empty line columns; the INNER
    // JOIN drops an order whose vendor row is gone. H採購單號 repeats the order number as its own
    // result column.
    return { QStringLiteral("SELECT 採購資料.採購單號 AS 採購單號, 採購資料.採購日期 AS 採購日期, 廠商資料.廠商簡稱 AS 廠商, "
                            "採購明細.物料代號 AS 物料代號, 採購明細.物料名稱 AS 物料名稱, 採購明細.數量 AS 數量, "
                            "採購明細.單價 AS 單價, 採購明細.小計 AS 小計, 採購資料.發票號碼 AS 發票號碼, "
                            "採購資料.採購單號 AS H採購單號 "
                            "FROM (廠商資料 INNER JOIN 採購資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號) "
                            "LEFT JOIN 採購明細 ON 採購資料.採購單號 = 採購明細.採購單號")
            + where.where() + QStringLiteral("ORDER BY 採購資料.採購日期 DESC, 採購資料.採購單號 DESC, 採購明細.序"),
        where.params() };
}

// Both texts go through Money::fromText and the product is kept to 0 decimals: quantity 2.5 at
// 10.333 gives 25.8325, shown as 26.
Money lineSubtotal(const QString& quantity, const QString& unitPrice)
{
    return Money::fromText(quantity).times(Money::fromText(unitPrice), 0);
}

// A sum of 1000 at 5 percent gives 50.
Money purchaseTax(const Money& sum, const Money& ratePercent) { return sum.percent(ratePercent, 0); }

PurchaseStore::PurchaseStore(platform::Db& db)
    : m_db(db)
{
}

// The prefix is the ROC year in three digits (AD year minus 1911, so 2024 gives 113) followed by
// the month, for example 11303.
QString PurchaseStore::nextNumber(const QDate& today)
{
    const QString prefix
        = QStringLiteral("%1").arg(today.year() - 1911, 3, 10, QLatin1Char('0')) + today.toString(QStringLiteral("MM"));
    // A key range over the prefix, so the greatest number comes from the key's index.
    QString above = prefix;
    // Raising the last character gives the exclusive upper bound: 11303 gives 11304, and 11309
    // gives 1130:, which still sorts above every digit.
    above[above.size() - 1] = QChar(above.back().unicode() + 1);
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 採購單號 FROM 採購資料 WHERE 採購單號 >= ? AND 採購單號 < ? "
                                                "ORDER BY 採購單號 DESC LIMIT 1"),
        { prefix, above });
    // With 113030007 the greatest stored number, its last four characters give 7 and the result is
    // 113030008; a month with no row starts at 0001.
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(textOf(q.value(0)).trimmed().right(4))) + 1;
    q.finish();
    // The serial has four digits after the five-digit prefix, so 10000 is refused rather than
    // widened.
    if (serial > 9999)
        throw core::SerialOverflowError(
            QStringLiteral("%1 月份的採購單號已編到 9999, 無法再自動編號, 請自行輸入採購單號!").arg(prefix));
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// The INNER JOIN makes a missing vendor look like a missing order. Header and vendor come from the
// first query, which is finished before the lines query is prepared.
std::optional<ShownPurchase> PurchaseStore::load(const QString& number)
{
    const QString key = number.trimmed();
    ShownPurchase shown;
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 採購資料.採購單號, 採購資料.採購日期, 採購資料.交貨日期, "
                                                "採購資料.發票號碼, 採購資料.付款年月, 採購資料.廠商代號, "
                                                "採購資料.業務員代號, 採購資料.業務員名稱, 採購資料.備註, 採購資料.合計, "
                                                "採購資料.稅額, 採購資料.總計, 廠商資料.廠商簡稱, 廠商資料.發票稅率, "
                                                "廠商資料.結帳日 "
                                                "FROM 廠商資料 INNER JOIN 採購資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號 "
                                                "WHERE 採購資料.採購單號 = ?"),
        { key });
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    const auto t = [&q](int i) { return textOf(q.value(i)).trimmed(); };
    PurchaseHeader& h = shown.header;
    h.number = t(0);
    h.date = t(1);
    h.deliveryDate = t(2);
    h.invoice = t(3);
    h.paymentMonth = t(4);
    h.vendor = t(5);
    h.employee = t(6);
    h.employeeName = t(7);
    h.remark = t(8);
    h.sum = Money::fromVariant(q.value(9));
    h.tax = Money::fromVariant(q.value(10));
    h.total = Money::fromVariant(q.value(11));
    shown.vendorShortName = t(12);
    shown.taxRatePercent = Money::fromText(t(13));
    shown.closingDay = t(14);
    q.finish();

    QSqlQuery& lines = m_db.prepared(QStringLiteral("SELECT 物料代號, 物料名稱, 數量, 單位, 單價, 小計 FROM 採購明細 "
                                                    "WHERE 採購單號 = ? ORDER BY 序"),
        { key });
    // Lines come in stored 序 order and fill the six PurchaseLine slots in column order.
    while (lines.next()) {
        PurchaseLine line;
        for (int i = 0; i < 6; ++i)
            line[size_t(i)] = textOf(lines.value(i)).trimmed();
        shown.lines.push_back(line);
    }
    lines.finish();
    return shown;
}

// Looks the number up as given, without the trimming that load applies.
bool PurchaseStore::exists(const QString& number)
{
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 1 FROM 採購資料 WHERE 採購單號 = ?"), { number });
    const bool found = q.next();
    q.finish();
    return found;
}

void PurchaseStore::backOut(const QString& number)
{
    // The lines as stored now, whatever the window showed: another PC may have changed them.
    std::vector<std::pair<QString, Money>> stored;
    // The rows are collected and the query finished before any MoveStock call runs on the same
    // connection.
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 物料代號, 數量 FROM 採購明細 WHERE 採購單號 = ? ORDER BY 序"),
        { number });
    while (q.next())
        stored.emplace_back(textOf(q.value(0)), Money::fromText(textOf(q.value(1))));
    q.finish();
    // Each stored quantity is subtracted, so a line of 5 takes 5 off its material's 庫存 before the
    // lines are deleted.
    for (const auto& [code, quantity] : stored)
        stock::MoveStock(m_db, code, -quantity);
    m_db.prepared(QStringLiteral("DELETE FROM 採購明細 WHERE 採購單號 = ?"), { number }).finish();
}

// Refuses a blank number, and a vendor row that is gone, before anything is written.
void PurchaseStore::writeHeader(
    const PurchaseHeader& h, const QString& storedNumber, const std::vector<PurchaseLine>& lines)
{
    const QString number = h.number.trimmed();
    if (number.isEmpty())
        throw platform::DbError(QStringLiteral("採購單號不可為空白!"));
    const QString vendor = h.vendor.trimmed();
    platform::requireRow(m_db, QStringLiteral("廠商資料"), QStringLiteral("廠商代號"), vendor,
        QStringLiteral("廠商「%1」已被刪除, 無法儲存!").arg(vendor));
    // The totals follow the lines stored, as the window recomputes them before its save: a
    // caller's figures (an import, a repair, a stale window) never stand beside other lines.
    Money sum;
    for (const PurchaseLine& line : lines)
        sum += Money::fromText(line[5]);
    // The rate is read for the trimmed vendor code, so the tax follows the vendor as stored now.
    const Money rate
        = Money::fromVariant(m_db.scalar(QStringLiteral("SELECT 發票稅率 FROM 廠商資料 WHERE 廠商代號 = ?"), { vendor })
                                 .value_or(QVariant()));
    const Money tax = purchaseTax(sum, rate);
    QVariantList values { number, h.date.trimmed(), h.deliveryDate.trimmed(), h.invoice.trimmed(),
        h.paymentMonth.trimmed(), vendor, h.employee.trimmed(), h.employeeName.trimmed(), h.remark.trimmed(),
        sum.toString(), tax.toString(), (sum + tax).toString() };
    // Only a null storedNumber, as add passes, inserts; any other value, even an empty one, takes
    // the update path.
    if (storedNumber.isNull()) {
        m_db.exec(QStringLiteral("INSERT INTO 採購資料 (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(headerColumns),
            values);
        return;
    }
    // The stored number is bound last, as the key of the WHERE in updateSql, so the number itself
    // may change; no row matched means the order was deleted meanwhile.
    values << storedNumber;
    if (m_db.exec(purchaseTable().updateSql({ QStringLiteral("採購單號") }), values).numRowsAffected() == 0)
        throw platform::DbError(QStringLiteral("採購單號「%1」已被刪除, 無法更新!").arg(storedNumber));
}

void PurchaseStore::writeLines(const QString& number, const std::vector<PurchaseLine>& lines)
{
    const QString insert = purchaseLineTable().insertSql();
    // 序 is the line's position plus one, so lines are renumbered 1, 2, ... on every save;
    // quantity, price and subtotal are stored as Money's text of what they read as.
    for (size_t i = 0; i < lines.size(); ++i) {
        const PurchaseLine& line = lines[i];
        const Money quantity = Money::fromText(line[2]);
        m_db.prepared(insert,
                { line[0].trimmed(), line[1].trimmed(), quantity.toString(), line[3].trimmed(), plain(line[4]),
                    plain(line[5]), int(i + 1), number })
            .finish();
        // The stock moves by the normalized quantity, after that line's row is inserted.
        stock::MoveStock(m_db, line[0], quantity);
    }
}

void PurchaseStore::add(const PurchaseHeader& header, const std::vector<PurchaseLine>& lines)
{
    // Any step that throws leaves the Transaction uncommitted.
    Transaction tx(m_db);
    writeHeader(header, QString(), lines);
    writeLines(header.number.trimmed(), lines);
    OpenVendorMonth(m_db, header.vendor, header.paymentMonth);
    tx.commit();
}

void PurchaseStore::update(
    const QString& storedNumber, const PurchaseHeader& header, const std::vector<PurchaseLine>& lines)
{
    Transaction tx(m_db);
    // The old lines are backed out under storedNumber before the header moves to a possibly new
    // number and the lines are written under that number.
    backOut(storedNumber);
    writeHeader(header, storedNumber, lines);
    writeLines(header.number.trimmed(), lines);
    OpenVendorMonth(m_db, header.vendor, header.paymentMonth);
    tx.commit();
}

void PurchaseStore::remove(const QString& number)
{
    // The temp table exists only on connections that have printed, and deleting from a missing
    // table fails, so its presence is checked first.
    const bool printRows = m_db.exists(
        QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"), { QStringLiteral("採購明細報表") });
    Transaction tx(m_db);
    backOut(number);
    m_db.exec(QStringLiteral("DELETE FROM 採購資料 WHERE 採購單號 = ?"), { number });
    if (printRows)
        m_db.exec(QStringLiteral("DELETE FROM temp.採購明細報表 WHERE 採購單號 = ?"), { number });
    tx.commit();
}

} // namespace purchasing
