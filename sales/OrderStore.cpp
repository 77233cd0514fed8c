/*
 * Stores orders. It derives the prefix and serial width of a new order number and finds the next
 * free serial under that prefix. It loads an order with its customer's details and its number of
 * price lines, and writes order rows through the table store m_orders. Add, update and copy each
 * run in one transaction: check the customer, write the order, then make sure a 客戶帳款 row exists
 * for its customer and billing month. Copy also duplicates the source order's price lines under
 * the new number.
 */
#include "sales/OrderStore.h"

#include "lookups/DirectLookup.h"
#include "lookups/MasterPickers.h"
#include "masters/客戶資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"

namespace sales {

using platform::Transaction;

// Mode "2" gives a Gregorian yyyyMM prefix with a three-digit serial; any other mode gives an ROC
// yyyMM prefix with four digits. The typed order date is used only for a new, uncopied order that
// has one. In mode 2 its first three characters are read as an ROC year plus 1911, followed by the
// next two characters.
OrderNumbering orderNumbering(const QString& dateMode, bool copy, const QString& orderDate, const QDate& today)
{
    const bool fromDate = !copy && !orderDate.trimmed().isEmpty();
    if (dateMode == u"2") {
        if (fromDate)
            return { QString::number(qint64(platform::val(orderDate.left(3))) + 1911) + orderDate.mid(3, 2), 3 };
        return { today.toString(QStringLiteral("yyyyMM")), 3 };
    }
    if (fromDate)
        return { orderDate.left(5), 4 };
    return {
        QStringLiteral("%1").arg(today.year() - 1911, 3, 10, QLatin1Char('0')) + today.toString(QStringLiteral("MM")), 4
    };
}

OrderStore::OrderStore(platform::Db& db)
    : m_db(db)
    , m_orders(db, orderPolicy())
{
}

QString OrderStore::nextOrderNumber(const OrderNumbering& numbering)
{
    const QString& prefix = numbering.prefix;
    // A key range over the prefix: every text that starts with it sorts between the prefix
    // and the prefix with its last character raised by one.
    QString above = prefix;
    // Prefix "12345" gives the range from "12345" up to, but not including, "12346". An empty
    // prefix gives an empty range, so the serial starts at 1.
    if (!above.isEmpty())
        above[above.size() - 1] = QChar(above.back().unicode() + 1);
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 訂單單號 FROM 訂單資料 WHERE 訂單單號 >= ? AND 訂單單號 < ? "
                                                "ORDER BY 訂單單號 DESC LIMIT 1"),
        { prefix, above });
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(platform::textOf(q.value(0)).right(numbering.digits))) + 1;
    q.finish();
    qint64 limit = 1;
    for (int i = 0; i < numbering.digits; ++i)
        limit *= 10;
    // limit is 10 to the power of digits, so with four digits serial 10000 is refused.
    if (serial >= limit)
        throw SerialOverflowError(QStringLiteral("%1 月份的訂單單號已編到 %2, 無法再自動編號, 請自行輸入訂單單號!")
                                      .arg(prefix, QString(numbering.digits, QLatin1Char('9'))));
    // Serial 43 with four digits is appended as "0043".
    return prefix + QStringLiteral("%1").arg(serial, numbering.digits, 10, QLatin1Char('0'));
}

std::optional<ShownOrder> OrderStore::load(const QString& number)
{
    ShownOrder shown;
    // The inner join means a missing order and an order whose customer is gone both return
    // nullopt.
    QSqlQuery& customer = m_db.prepared(
        QStringLiteral("SELECT 客戶資料.客戶代號, 客戶資料.客戶簡稱, 客戶資料.發票稅率, 客戶資料.結帳日 "
                       "FROM 客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
                       "WHERE 訂單資料.訂單單號 = ?"),
        { number });
    if (!customer.next()) {
        customer.finish();
        return std::nullopt;
    }
    shown.customerCode = platform::textOf(customer.value(0)).trimmed();
    shown.customerShortName = platform::textOf(customer.value(1)).trimmed();
    shown.taxRate = platform::val(customer.value(2));
    shown.closingDay = platform::textOf(customer.value(3)).trimmed();
    customer.finish();
    auto values = m_orders.load(number);
    if (!values)
        return std::nullopt;
    shown.values = std::move(*values);
    // count(*) always yields one row, so the scalar is present.
    shown.priceLines
        = m_db.scalar(QStringLiteral("SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = ?"), { number })->toInt();
    return shown;
}

// Does nothing for an empty billing month or an existing customer-and-month row, so repeated saves
// add at most one row, with 0 as its third value.
void OrderStore::addAccountRow(const QVariantList& values)
{
    const QString customer = values.value(orderTable().indexOf(QStringLiteral("客戶代號"))).toString().trimmed();
    const QString month = values.value(orderTable().indexOf(QStringLiteral("請款年月"))).toString().trimmed();
    if (month.isEmpty())
        return;
    if (m_db.exists(QStringLiteral("SELECT 1 FROM 客戶帳款 WHERE 客戶代號 = ? AND 請款年月 = ?"), { customer, month }))
        return;
    m_db.exec(customerAccountTable().insertSql(), { customer, month, 0 });
}

void OrderStore::requireParents(const QVariantList& values)
{
    // An order whose customer is gone could never be shown or searched again.
    masters::requireCustomer(m_db, values.value(orderTable().indexOf(QStringLiteral("客戶代號"))).toString().trimmed());
}

void OrderStore::add(const QVariantList& values)
{
    Transaction tx(m_db);
    requireParents(values);
    m_orders.add(values);
    addAccountRow(values);
    tx.commit();
}

QString OrderStore::update(const QString& oldNumber, bool numberConfirmed, const QVariantList& values)
{
    // Only a confirmed change renames the order; otherwise it keeps the number it is stored under.
    QVariantList row = values;
    if (!numberConfirmed)
        row[orderTable().indexOf(QStringLiteral("訂單單號"))] = oldNumber;
    Transaction tx(m_db);
    requireParents(row);
    m_orders.update(oldNumber, numberConfirmed, row);
    addAccountRow(row);
    tx.commit();
    // The number the order is stored under after the save; it is the new one only when the change
    // was confirmed.
    return row.value(orderTable().indexOf(QStringLiteral("訂單單號"))).toString();
}

void OrderStore::copy(const QString& sourceNumber, const QVariantList& values)
{
    const QString number = values.value(orderTable().indexOf(QStringLiteral("訂單單號"))).toString();
    Transaction tx(m_db);
    // The copy takes its lines from the source, so the source must still be there too.
    requireOrder(m_db, sourceNumber.trimmed());
    requireParents(values);
    m_orders.add(values);
    // Every copied text is trimmed, with Null becoming empty, and keeps the source's 序 through
    // val. ORDER BY rowid inserts the lines in the source's stored order.
    m_db.exec(QStringLiteral(
                  "INSERT INTO 訂單批價 (項目, 內容, 模數, 車數, 數量, 單位, 單價, 小計, 備註, 訂單單號, 序) "
                  "SELECT trim(ifnull(項目, '')), trim(ifnull(內容, '')), trim(ifnull(模數, '')), "
                  "trim(ifnull(車數, '')), trim(ifnull(數量, '')), trim(ifnull(單位, '')), trim(ifnull(單價, '')), "
                  "trim(ifnull(小計, '')), trim(ifnull(備註, '')), ?, val(序) FROM 訂單批價 WHERE 訂單單號 = ? "
                  "ORDER BY rowid"),
        { number, sourceNumber });
    addAccountRow(values);
    tx.commit();
}

mod一般::PickRow OrderStore::findCustomer(const QString& text)
{
    // The customer picker's own lookup, so a typed customer and a picked one come back alike.
    lookups::lookUp(m_db, lookups::customerPicker(), text);
    return mod一般::PickResult;
}

QStringList OrderStore::phrases(const QString& category)
{
    QStringList texts;
    // The phrase table belongs to the code tables; until they are in the database the lists stay empty.
    if (!m_db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '片語資料'")))
        return texts;
    QSqlQuery& q
        = m_db.prepared(QStringLiteral("SELECT 內容 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號"), { category });
    // Phrases come back in 代號 order, untrimmed.
    while (q.next())
        texts << platform::textOf(q.value(0));
    q.finish();
    return texts;
}

} // namespace sales
