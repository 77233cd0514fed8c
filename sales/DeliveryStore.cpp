/*
 * Holds the delivery window's SQL and data access: search and lookup statements built from shared
 * column lists, and DeliveryStore, which reads, writes and removes delivery notes over one Db.
 * Each write runs in one transaction: it checks the customer and orders, rewrites the header and
 * lines, then recomputes 已出數量 and 送清. That recompute covers every order the note touched before or
 * after the change. The lookups return PickRow arrays with empty text where no row matched.
 */
#include "sales/DeliveryStore.h"

#include "core/PrintCriteria.h"
#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/NumberFormat.h"
#include "sales/OrderStore.h"
#include "sales/訂單資料.h"
#include "sales/送貨資料.h"

#include <QSet>

namespace sales {

using platform::textOf;
using platform::Transaction;
using platform::val;

namespace {
    // An order is open when its 送清 is N, empty or Null.
    const QString openOrder = QStringLiteral("(訂單資料.送清 = 'N' Or 訂單資料.送清 = '' Or 訂單資料.送清 Is Null)");

    // Twelve columns in PickResult order; openOrderWithCustomer puts them before the twelve order
    // columns, giving elements 0 to 23.
    const QString customerColumns = QStringLiteral(
        "客戶資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, 客戶資料.電話1 AS 聯絡電話, "
        "客戶資料.傳真號碼 AS 傳真號碼, 客戶資料.聯絡人 AS 聯絡人, 客戶資料.發票稅率 AS 發票稅率, "
        "客戶資料.統一編號 AS 統一編號, 客戶資料.結帳日 AS 結帳日, 客戶資料.通訊地址 AS 通訊地址, "
        "客戶資料.送貨地址1 AS 送貨地址1, 客戶資料.送貨地址2 AS 送貨地址2, 客戶資料.送貨地址3 AS 送貨地址3");

    // Concatenation with a Null gives Null, so a Null size leaves the whole text empty.
    const QString orderColumns
        = QStringLiteral("訂單資料.訂單單號 AS 訂單單號, 訂單資料.訂單日期 AS 訂單日期, 訂單資料.客戶代號 AS 客戶代號, "
                         "客戶資料.客戶簡稱 AS 客戶, 訂單資料.品名 AS 品名, 訂單資料.客戶單號 AS 客戶單號, "
                         "CASE WHEN 訂單資料.尺寸1 = '' And 訂單資料.尺寸2 = '' THEN '' "
                         "ELSE 訂單資料.尺寸1 || '*' || 訂單資料.尺寸2 END AS 尺寸, "
                         "訂單資料.數量 AS 數量, 訂單資料.模數 AS 模數, 訂單資料.已出數量 AS 已出數量, "
                         "val(訂單資料.數量) - val(訂單資料.已出數量) AS 未出數量, 訂單資料.備註 AS 備註");

    // An inner join, so orders whose customer is missing never appear in the pickers or the order
    // lookups.
    const QString customerOrderJoin
        = QStringLiteral(" FROM 客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號");

    mod一般::PickRow emptyRow()
    {
        mod一般::PickRow row;
        row.fill(QString());
        return row;
    }

    // The first row of `q` into the elements from 0, trimmed, Null as empty.
    mod一般::PickRow firstRow(QSqlQuery& q, int columns)
    {
        mod一般::PickRow row = emptyRow();
        // With no row the result is all empty elements rather than a failure.
        if (q.next())
            for (int i = 0; i < columns; ++i)
                row[size_t(i)] = textOf(q.value(i)).trimmed();
        // Releases the result so the prepared query can be run again.
        q.finish();
        return row;
    }

    // Quantities are stored as plain numeric text taken through val.
    QString plain(const QString& text) { return platform::plainNumber(val(text)); }
} // namespace

// ---------------------------------------------------------------- statements

BoundQuery deliverySearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    core::SqlConditions where;
    const QString date = QStringLiteral("送貨資料.送貨日期");
    // The criterion picks the searched column: 0 number, 1 customer code, 2 short name, 3 order
    // number, 4 product. Only 3 ignores the date range, and any other value searches with no
    // condition at all.
    switch (criterion) {
    case 0:
        where.contains(QStringLiteral("送貨資料.送貨單號"), text);
        where.between(date, from, to);
        break;
    case 1:
        where.contains(QStringLiteral("送貨資料.客戶代號"), text);
        where.between(date, from, to);
        break;
    case 2:
        where.contains(QStringLiteral("客戶資料.客戶簡稱"), text);
        where.between(date, from, to);
        break;
    case 3:
        where.contains(QStringLiteral("送貨明細.訂單單號"), text);
        break;
    case 4:
        where.contains(QStringLiteral("送貨明細.品名"), text);
        where.between(date, from, to);
        break;
    default:
        break;
    }
    // The left join keeps a note without lines as one row with empty line columns, while the inner
    // join on 客戶資料 drops notes whose customer is gone. Newest notes come first, with each note's
    // lines in 序 order.
    return { QStringLiteral(
                 "SELECT 送貨資料.送貨單號 AS 送貨單號, 送貨資料.送貨日期 AS 送貨日期, 客戶資料.客戶簡稱 AS 客戶, "
                 "送貨明細.訂單單號 AS 訂單單號, 送貨明細.品名 AS 品名, 送貨明細.客戶單號 AS 客戶單號, "
                 "送貨明細.尺寸 AS 尺寸, 送貨明細.數量 AS 數量, 送貨明細.模數 AS 模數, 送貨明細.備註 AS 備註, "
                 "CASE WHEN 送貨明細.送清 = 'Y' THEN 'Y' ELSE '' END AS 送清, 送貨資料.送貨單號 AS H送貨單號 "
                 "FROM (客戶資料 INNER JOIN 送貨資料 ON 客戶資料.客戶代號 = 送貨資料.客戶代號) "
                 "LEFT JOIN 送貨明細 ON 送貨資料.送貨單號 = 送貨明細.送貨單號")
            + where.where() + QStringLiteral("ORDER BY 送貨資料.送貨日期 DESC, 送貨資料.送貨單號 DESC, 送貨明細.序"),
        where.params() };
}

QString deliveryCustomerColumns() { return customerColumns; }
QString openOrderColumns() { return orderColumns; }
QString openOrderFrom() { return customerOrderJoin; }
QString orderIsOpen() { return openOrder; }

QString customerHasOpenOrder()
{
    // Through the customer's own orders: one row per customer, from the index.
    return QStringLiteral("EXISTS (SELECT 1 FROM 訂單資料 WHERE 訂單資料.客戶代號 = 客戶資料.客戶代號 And ") + openOrder
        + QLatin1Char(')');
}

QString normalisedQuantity(const QString& typed, int decimals)
{
    const std::optional<double> number = platform::parseNumber(typed);
    // Text that parseNumber cannot read falls back to val. Rounding is half away from zero, so
    // -1.5 at 0 decimals gives -2.
    return platform::plainNumber(platform::roundHalfAway(number ? *number : val(typed), decimals));
}

// ---------------------------------------------------------------- store

DeliveryStore::DeliveryStore(platform::Db& db)
    : m_db(db)
{
}

QString DeliveryStore::nextNumber(const QDate& today)
{
    // Numbers are the ROC year in three digits, the month in two and a four-digit serial, nine
    // characters in all.
    const QString prefix
        = QStringLiteral("%1").arg(today.year() - 1911, 3, 10, QLatin1Char('0')) + today.toString(QStringLiteral("MM"));
    // A key range over the prefix, so the greatest number comes from the index.
    QString above = prefix;
    // Raising the last character gives the smallest text above every number with this prefix:
    // 11305 becomes 11306. A month ending in 9 ends in ':', which still sorts straight after '9'.
    above[above.size() - 1] = QChar(above.back().unicode() + 1);
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 送貨單號 FROM 送貨資料 WHERE 送貨單號 >= ? AND 送貨單號 < ? "
                                                "ORDER BY 送貨單號 DESC LIMIT 1"),
        { prefix, above });
    qint64 serial = 1;
    if (q.next())
        serial = qint64(val(textOf(q.value(0)).right(4))) + 1;
    q.finish();
    // A serial past 9999 would not fit four digits, so the user must type the number.
    if (serial > 9999)
        throw SerialOverflowError(
            QStringLiteral("%1 月份的送貨單號已編到 9999, 無法再自動編號, 請自行輸入送貨單號!").arg(prefix));
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

std::optional<ShownDelivery> DeliveryStore::load(const QString& number)
{
    ShownDelivery shown;
    QSqlQuery& customer = m_db.prepared(
        QStringLiteral("SELECT 客戶資料.客戶簡稱, 客戶資料.通訊地址, 客戶資料.送貨地址1, 客戶資料.送貨地址2, "
                       "客戶資料.送貨地址3, 客戶資料.發票稅率, 客戶資料.結帳日 "
                       "FROM 送貨資料 INNER JOIN 客戶資料 ON 客戶資料.客戶代號 = 送貨資料.客戶代號 "
                       "WHERE 送貨資料.送貨單號 = ?"),
        { number });
    // The inner join also gives no row when the note's customer is missing, so such a note cannot
    // be loaded.
    if (!customer.next()) {
        customer.finish();
        return std::nullopt;
    }
    shown.customerShortName = textOf(customer.value(0)).trimmed();
    // Elements 1 to 4: 通訊地址 and the three delivery addresses.
    for (int i = 1; i <= 4; ++i)
        shown.addresses << textOf(customer.value(i)).trimmed();
    shown.taxRate = val(customer.value(5));
    shown.closingDay = textOf(customer.value(6)).trimmed();
    customer.finish();

    const auto& header = deliveryTable();
    QSqlQuery& row = m_db.prepared(QStringLiteral("SELECT ") + header.columnNames().join(QStringLiteral(", "))
            + QStringLiteral(" FROM 送貨資料 WHERE 送貨單號 = ?"),
        { number });
    if (!row.next()) {
        row.finish();
        return std::nullopt;
    }
    for (int i = 0; i < int(header.columns().size()); ++i)
        shown.header << textOf(row.value(i)).trimmed();
    row.finish();

    // Only the first ten line columns, the ones a DeliveryLine holds.
    QStringList lineColumns = deliveryLineTable().columnNames().mid(0, 10);
    QSqlQuery& lines = m_db.prepared(QStringLiteral("SELECT ") + lineColumns.join(QStringLiteral(", "))
            + QStringLiteral(" FROM 送貨明細 WHERE 送貨單號 = ? ORDER BY 序"),
        { number });
    while (lines.next()) {
        DeliveryLine line;
        for (int i = 0; i < 10; ++i)
            line[size_t(i)] = textOf(lines.value(i)).trimmed();
        shown.lines.push_back(line);
    }
    lines.finish();
    return shown;
}

QStringList DeliveryStore::storedOrderNumbers(const QString& deliveryNumber)
{
    QStringList numbers;
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT DISTINCT 訂單單號 FROM 送貨明細 WHERE 送貨單號 = ?"), { deliveryNumber });
    while (q.next())
        numbers << textOf(q.value(0)).trimmed();
    q.finish();
    return numbers;
}

void DeliveryStore::writeLines(const QString& number, const std::vector<DeliveryLine>& lines)
{
    const QString insert = deliveryLineTable().insertSql();
    for (size_t i = 0; i < lines.size(); ++i) {
        const DeliveryLine& line = lines[i];
        QVariantList v;
        for (size_t c = 0; c < 10; ++c)
            v << (c >= 4 && c <= 7 ? plain(line[c]) : line[c].trimmed());
        // 序 follows vector order from 1, whatever the lines held before.
        v << int(i + 1) << number;
        m_db.prepared(insert, v).finish();
    }
}

void DeliveryStore::recomputeOrders(const QStringList& orderNumbers)
{
    QSet<QString> done;
    for (const QString& raw : orderNumbers) {
        const QString number = raw.trimmed();
        // Empty numbers are skipped, and each order is recomputed once, compared without case.
        if (number.isEmpty() || done.contains(number.toUpper()))
            continue;
        done.insert(number.toUpper());
        QSqlQuery& sum = m_db.prepared(QStringLiteral("SELECT sum(val(數量)), max(trim(ifnull(送清, ''))) "
                                                      "FROM 送貨明細 WHERE 訂單單號 = ?"),
            { number });
        sum.next();
        const double shipped = platform::roundHalfAway(val(sum.value(0)), 2);
        // The greatest trimmed value decides: lines N, Y and empty give Y. An order with no lines
        // left has a Null maximum and gets N.
        const QString closed = textOf(sum.value(1)) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
        sum.finish();
        // An order number that no longer exists updates nothing.
        m_db.prepared(QStringLiteral("UPDATE 訂單資料 SET 已出數量 = ?, 送清 = ? WHERE 訂單單號 = ?"),
                { platform::plainNumber(shipped), closed, number })
            .finish();
    }
}

void DeliveryStore::requireParents(const QVariantList& header, const std::vector<DeliveryLine>& lines)
{
    // A delivery whose customer is gone could never be shown again; a line on a vanished order
    // would ship against nothing.
    masters::requireCustomer(
        m_db, header.value(deliveryTable().indexOf(QStringLiteral("客戶代號"))).toString().trimmed());
    QSet<QString> checked;
    for (const DeliveryLine& line : lines) {
        const QString order = line[0].trimmed();
        if (order.isEmpty() || checked.contains(order.toUpper()))
            continue;
        checked.insert(order.toUpper());
        requireOrder(m_db, order);
    }
}

void DeliveryStore::add(const QVariantList& header, const std::vector<DeliveryLine>& lines)
{
    // Element 0 of the header is the note number.
    const QString number = header.value(0).toString().trimmed();
    Transaction tx(m_db);
    // Checked inside the transaction, before any write.
    requireParents(header, lines);
    m_db.exec(deliveryTable().insertSql(), header);
    writeLines(number, lines);
    QStringList orders;
    for (const DeliveryLine& line : lines)
        orders << line[0];
    recomputeOrders(orders);
    // Committed only after every step ran, so a failed check or write leaves nothing committed.
    tx.commit();
}

void DeliveryStore::update(
    const QString& storedNumber, const QVariantList& header, const std::vector<DeliveryLine>& lines)
{
    const QString number = header.value(0).toString().trimmed();
    Transaction tx(m_db);
    requireParents(header, lines);
    // Orders of the stored lines are gathered before those lines are deleted, so an order that
    // loses all its lines on this note is recomputed too.
    QStringList orders = storedOrderNumbers(storedNumber);
    m_db.exec(QStringLiteral("DELETE FROM 送貨明細 WHERE 送貨單號 = ?"), { storedNumber });
    QVariantList values = header;
    // The stored number binds the WHERE key, so the header may change the note number; the lines
    // are then written under the new one.
    values << storedNumber;
    // No row updated means the stored note was already deleted; the throw comes before the commit.
    if (m_db.exec(deliveryTable().updateSql({ QStringLiteral("送貨單號") }), values).numRowsAffected() == 0)
        throw platform::DbError(QStringLiteral("送貨單號「%1」已被刪除, 無法更新!").arg(storedNumber));
    writeLines(number, lines);
    for (const DeliveryLine& line : lines)
        orders << line[0];
    recomputeOrders(orders);
    tx.commit();
}

void DeliveryStore::remove(const QString& number)
{
    Transaction tx(m_db);
    // Read before the lines are deleted, for the same reason as in update.
    const QStringList orders = storedOrderNumbers(number);
    m_db.exec(QStringLiteral("DELETE FROM 送貨資料 WHERE 送貨單號 = ?"), { number });
    m_db.exec(QStringLiteral("DELETE FROM 送貨明細 WHERE 送貨單號 = ?"), { number });
    recomputeOrders(orders);
    tx.commit();
}

// ---------------------------------------------------------------- lookups

mod一般::PickRow DeliveryStore::findCustomer(const QString& text) { return OrderStore(m_db).findCustomer(text); }

mod一般::PickRow DeliveryStore::findDriver(const QString& text)
{
    // Matches either the employee code or the name and takes the first row, filling elements 0 and
    // 1.
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT 員工代號, 員工姓名 FROM 員工資料 WHERE 員工代號 = ? Or 員工姓名 = ? LIMIT 1"),
        { text, text });
    return firstRow(q, 2);
}

mod一般::PickRow DeliveryStore::findOpenOrder(const QString& customer, const QString& number)
{
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT ") + orderColumns + customerOrderJoin
            + QStringLiteral(" WHERE 訂單資料.客戶代號 = ? And 訂單資料.訂單單號 = ? And ") + openOrder
            + QStringLiteral(" LIMIT 1"),
        { customer, number });
    return firstRow(q, 12);
}

mod一般::PickRow DeliveryStore::openOrderWithCustomer(const QString& number)
{
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT ") + customerColumns + QStringLiteral(", ") + orderColumns
            + customerOrderJoin + QStringLiteral(" WHERE 訂單資料.訂單單號 = ? And ") + openOrder
            + QStringLiteral(" LIMIT 1"),
        { number });
    // Twelve customer columns then twelve order columns, elements 0 to 23.
    return firstRow(q, 24);
}

std::optional<QString> DeliveryStore::latestDeliveryOf(const QString& orderNumber)
{
    // Newest by date, and by number among notes of the same date.
    const auto found = m_db.scalar(
        QStringLiteral(
            "SELECT 送貨資料.送貨單號 FROM 送貨資料 INNER JOIN 送貨明細 ON 送貨資料.送貨單號 = 送貨明細.送貨單號 "
            "WHERE 送貨明細.訂單單號 = ? ORDER BY 送貨資料.送貨日期 DESC, 送貨資料.送貨單號 DESC LIMIT 1"),
        { orderNumber });
    if (!found)
        return std::nullopt;
    return textOf(*found).trimmed();
}

std::optional<QString> DeliveryStore::quickFind(const QString& deliveryNumber, const QString& orderNumber)
{
    std::optional<QVariant> found;
    // An empty number is left out of the search. With both given, the note must hold a line of
    // that order; with both empty the last case runs.
    if (orderNumber.isEmpty())
        found = m_db.scalar(
            QStringLiteral("SELECT 送貨單號 FROM 送貨資料 WHERE 送貨單號 = ? LIMIT 1"), { deliveryNumber });
    else if (deliveryNumber.isEmpty())
        found = m_db.scalar(
            QStringLiteral("SELECT 送貨資料.送貨單號 FROM 送貨資料 INNER JOIN 送貨明細 "
                           "ON 送貨資料.送貨單號 = 送貨明細.送貨單號 WHERE 送貨明細.訂單單號 = ? LIMIT 1"),
            { orderNumber });
    else
        found = m_db.scalar(QStringLiteral("SELECT 送貨資料.送貨單號 FROM 送貨資料 INNER JOIN 送貨明細 "
                                           "ON 送貨資料.送貨單號 = 送貨明細.送貨單號 "
                                           "WHERE 送貨資料.送貨單號 = ? And 送貨明細.訂單單號 = ? LIMIT 1"),
            { deliveryNumber, orderNumber });
    if (!found)
        return std::nullopt;
    return textOf(*found).trimmed();
}

std::map<QString, QString> DeliveryStore::customersOf(const QStringList& orderNumbers)
{
    std::map<QString, QString> customers;
    for (const QString& number : orderNumbers) {
        const auto customer
            = m_db.scalar(QStringLiteral("SELECT 客戶代號 FROM 訂單資料 WHERE 訂單單號 = ?"), { number.trimmed() });
        // Orders not found are left out of the map; keys are the trimmed numbers.
        if (customer)
            customers[number.trimmed()] = textOf(*customer).trimmed();
    }
    return customers;
}

} // namespace sales
