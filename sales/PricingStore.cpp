#include "sales/PricingStore.h"

#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "sales/訂單資料.h"

#include <cmath>

namespace sales {

using platform::textOf;
using platform::val;

namespace {

    // The value of a text as an integer count of 10^-decimals, rounded half away from zero on
    // its decimal digits, so no binary fraction reaches a sum.
    qint64 scaled(const QString& text, int decimals)
    {
        const double rounded = platform::roundHalfAway(val(text), decimals);
        return std::llround(rounded * std::pow(10.0, decimals));
    }

    // a / b rounded half away from zero; b > 0.
    qint64 divideHalfAway(qint64 a, qint64 b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

} // namespace

QString plainNumberText(const QString& text) { return platform::shortNumberText(val(text)); }

qint64 lineSubtotal(const QString& quantity, const QString& unitPrice)
{
    // Quantity in hundredths times price in thousandths: a count of 10^-5.
    return divideHalfAway(scaled(quantity, 2) * scaled(unitPrice, 3), 100000);
}

PricingTotals pricingTotals(const QStringList& subtotals, double taxRatePercent)
{
    PricingTotals t;
    for (const QString& s : subtotals)
        t.total += scaled(s, 0);
    // Rate in hundredths of a percent: 合計 × rate / 100 is a count of 10^-4.
    t.tax = divideHalfAway(t.total * scaled(QString::number(taxRatePercent, 'g', 15), 2), 10000);
    t.grandTotal = t.total + t.tax;
    return t;
}

PricingStore::PricingStore(platform::Db& db)
    : m_db(db)
{
}

std::optional<PricedOrder> PricingStore::load(const QString& orderNumber)
{
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT 訂單資料.請款年月, 訂單資料.請款備註, 訂單資料.合計, 訂單資料.稅額, "
                                           "訂單資料.總計, 訂單資料.客戶代號, 客戶資料.發票稅率, 客戶資料.結帳日 "
                                           "FROM 訂單資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
                                           "WHERE 訂單資料.訂單單號 = ?"),
        { orderNumber });
    if (!q.next())
        return std::nullopt;
    PricedOrder o;
    o.billingMonth = textOf(q.value(0)).trimmed();
    o.remark = textOf(q.value(1)).trimmed();
    o.total = plainNumberText(textOf(q.value(2)));
    o.tax = plainNumberText(textOf(q.value(3)));
    o.grandTotal = plainNumberText(textOf(q.value(4)));
    o.customerCode = textOf(q.value(5)).trimmed();
    o.taxRate = val(q.value(6));
    o.closingDay = textOf(q.value(7)).trimmed();
    QSqlQuery lines = m_db.exec(QStringLiteral("SELECT 項目, 內容, 模數, 車數, 數量, 單位, 單價, 小計, 備註 "
                                               "FROM 訂單批價 WHERE 訂單單號 = ? ORDER BY 序"),
        { orderNumber });
    while (lines.next()) {
        auto t = [&](int i) { return textOf(lines.value(i)).trimmed(); };
        o.lines.push_back({ t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8) });
    }
    return o;
}

PricingTotals PricingStore::save(
    const QString& orderNumber, const QString& billingMonth, const QString& remark, const std::vector<PriceLine>& lines)
{
    platform::Transaction tx(m_db);
    // Lines of an order another PC deleted meanwhile would be orphans: refuse the save.
    requireOrder(m_db, orderNumber);
    // The customer and rate as stored with the order, read inside the save.
    QSqlQuery c = m_db.exec(QStringLiteral("SELECT 訂單資料.客戶代號, 客戶資料.發票稅率 FROM 訂單資料 "
                                           "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
                                           "WHERE 訂單資料.訂單單號 = ?"),
        { orderNumber });
    c.next();
    const QString customer = textOf(c.value(0)).trimmed();
    const double rate = val(c.value(1));
    c.finish();
    // The account row names the customer: it must still be there.
    masters::requireCustomer(m_db, customer);

    QStringList subtotals;
    for (const PriceLine& l : lines)
        subtotals << l.subtotal;
    const PricingTotals totals = pricingTotals(subtotals, rate);

    m_db.exec(QStringLiteral("DELETE FROM 訂單批價 WHERE 訂單單號 = ?"), { orderNumber });
    m_db.exec(QStringLiteral("UPDATE 訂單資料 SET 請款年月 = ?, 合計 = ?, 稅額 = ?, 總計 = ?, 請款備註 = ? "
                             "WHERE 訂單單號 = ?"),
        { billingMonth.trimmed(), totals.total, totals.tax, totals.grandTotal, remark.trimmed(), orderNumber });
    int line = 0;
    for (const PriceLine& l : lines) {
        m_db.prepared(QStringLiteral("INSERT INTO 訂單批價 (項目, 內容, 模數, 車數, 數量, 單位, 單價, 小計, 備註, "
                                     "訂單單號, 序) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { l.item.trimmed(), l.content.trimmed(), plainNumberText(l.molds), plainNumberText(l.runs),
                plainNumberText(l.quantity), l.unit.trimmed(), plainNumberText(l.unitPrice),
                plainNumberText(l.subtotal), l.remark.trimmed(), orderNumber, ++line });
    }
    if (!billingMonth.trimmed().isEmpty()
        && !m_db.exists(QStringLiteral("SELECT 1 FROM 客戶帳款 WHERE 客戶代號 = ? AND 請款年月 = ?"),
            { customer, billingMonth.trimmed() }))
        m_db.exec(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, 0)"),
            { customer, billingMonth.trimmed() });
    tx.commit();
    return totals;
}

} // namespace sales
