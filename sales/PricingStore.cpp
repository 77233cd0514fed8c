/*
 * Reads and saves one order's pricing. load returns the stored figures, the customer's rate and
 * closing day, and the lines in 序 order. save recomputes the totals from the given lines with the
 * rate read inside its transaction, replaces the lines, stores the totals and opens the month's
 * account row. Line and total arithmetic goes through platform::Money, so typed amounts are never
 * read through a double.
 */
#include "sales/PricingStore.h"

#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "sales/訂單資料.h"

namespace sales {

using platform::Money;
using platform::textOf;
using platform::val;

// val() reads the text as a number, so empty or non-numeric text becomes "0".
QString plainNumberText(const QString& text) { return platform::plainNumber(val(text)); }

QString plainAmountText(const QString& text) { return Money::fromText(text).toString(); }

qint64 lineSubtotal(const QString& quantity, const QString& unitPrice)
{
    // The product is rounded to 0 places inside times(), so dividing the micros by microsPerUnit
    // is exact; 3 × 2.5 = 7.5 gives 8.
    const Money subtotal = Money::fromText(quantity).times(Money::fromText(unitPrice), 0);
    return subtotal.micros() / Money::microsPerUnit;
}

PricingTotals pricingTotals(const QStringList& subtotals, const Money& taxRatePercent)
{
    Money total;
    for (const QString& s : subtotals)
        total += Money::fromText(s).round(0);
    const Money tax = total.percent(taxRatePercent, 0);
    const qint64 unit = Money::microsPerUnit;
    return { total.micros() / unit, tax.micros() / unit, (total + tax).micros() / unit };
}

PricingTotals pricingTotals(const QStringList& subtotals, double taxRatePercent)
{
    return pricingTotals(subtotals, Money::fromDouble(taxRatePercent));
}

PricingStore::PricingStore(platform::Db& db)
    : m_db(db)
{
}

std::optional<PricedOrder> PricingStore::load(const QString& orderNumber, const QString& customer)
{
    // The customer text is bound twice: empty joins the order's stored customer, else the customer
    // typed on screen. The LEFT JOIN still returns the order when that customer has no row.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT 訂單資料.請款年月, 訂單資料.請款備註, 訂單資料.合計, 訂單資料.稅額, "
                                           "訂單資料.總計, 客戶資料.客戶代號, 客戶資料.發票稅率, 客戶資料.結帳日, "
                                           "訂單資料.客戶代號 "
                                           "FROM 訂單資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = "
                                           "CASE WHEN ? = '' THEN 訂單資料.客戶代號 ELSE ? END "
                                           "WHERE 訂單資料.訂單單號 = ?"),
        { customer.trimmed(), customer.trimmed(), orderNumber });
    if (!q.next())
        return std::nullopt;
    PricedOrder o;
    o.billingMonth = textOf(q.value(0)).trimmed();
    o.remark = textOf(q.value(1)).trimmed();
    o.total = plainNumberText(textOf(q.value(2)));
    o.tax = plainNumberText(textOf(q.value(3)));
    o.grandTotal = plainNumberText(textOf(q.value(4)));
    // The code comes from the order column (8), not the customer table's (5), so it is filled even
    // when the customer row is missing.
    o.customerCode = customer.trimmed().isEmpty() ? textOf(q.value(8)).trimmed() : customer.trimmed();
    o.taxRate = Money::fromVariant(q.value(6));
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

PricingTotals PricingStore::save(const QString& orderNumber, const QString& billingMonth, const QString& remark,
    const std::vector<PriceLine>& lines, const QString& customerOnScreen)
{
    // Commit is the last step, so any exception before it leaves the commit unreached.
    platform::Transaction tx(m_db);
    // Lines of an order another PC deleted meanwhile would be orphans: refuse the save.
    requireOrder(m_db, orderNumber);
    // The customer priced for and its rate, read inside the save.
    QSqlQuery c = m_db.exec(QStringLiteral("SELECT 訂單資料.客戶代號, 客戶資料.發票稅率 FROM 訂單資料 "
                                           "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = "
                                           "CASE WHEN ? = '' THEN 訂單資料.客戶代號 ELSE ? END "
                                           "WHERE 訂單資料.訂單單號 = ?"),
        { customerOnScreen.trimmed(), customerOnScreen.trimmed(), orderNumber });
    // The row is not checked here: requireOrder above has just confirmed the order exists.
    c.next();
    const QString customer
        = customerOnScreen.trimmed().isEmpty() ? textOf(c.value(0)).trimmed() : customerOnScreen.trimmed();
    // A missing customer would leave the rate Null here, but requireCustomer below then refuses
    // the save.
    const Money rate = Money::fromVariant(c.value(1));
    c.finish();
    // The account row names the customer: it must still be there.
    masters::requireCustomer(m_db, customer);

    QStringList subtotals;
    for (const PriceLine& l : lines)
        subtotals << l.subtotal;
    // The totals come from the subtotal texts as given, not from 數量 × 單價 again.
    const PricingTotals totals = pricingTotals(subtotals, rate);

    // All old lines go first, so the new lines are numbered 1, 2, … with no gaps and no leftovers.
    m_db.exec(QStringLiteral("DELETE FROM 訂單批價 WHERE 訂單單號 = ?"), { orderNumber });
    m_db.exec(QStringLiteral("UPDATE 訂單資料 SET 請款年月 = ?, 合計 = ?, 稅額 = ?, 總計 = ?, 請款備註 = ? "
                             "WHERE 訂單單號 = ?"),
        { billingMonth.trimmed(), totals.total, totals.tax, totals.grandTotal, remark.trimmed(), orderNumber });
    int line = 0;
    for (const PriceLine& l : lines) {
        m_db.prepared(QStringLiteral("INSERT INTO 訂單批價 (項目, 內容, 模數, 車數, 數量, 單位, 單價, 小計, 備註, "
                                     "訂單單號, 序) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { l.item.trimmed(), l.content.trimmed(), plainNumberText(l.molds), plainNumberText(l.runs),
                plainNumberText(l.quantity), l.unit.trimmed(), plainAmountText(l.unitPrice),
                plainAmountText(l.subtotal), l.remark.trimmed(), orderNumber, ++line });
    }
    // The account row is opened only for a non-empty month that the customer has no row for yet,
    // with 已收金額 0; an existing row keeps its receipts.
    if (!billingMonth.trimmed().isEmpty()
        && !m_db.exists(QStringLiteral("SELECT 1 FROM 客戶帳款 WHERE 客戶代號 = ? AND 請款年月 = ?"),
            { customer, billingMonth.trimmed() }))
        m_db.exec(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, 0)"),
            { customer, billingMonth.trimmed() });
    tx.commit();
    // The totals are returned so the dialog can show what was stored.
    return totals;
}

} // namespace sales
