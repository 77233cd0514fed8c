#pragma once
// Pricing of one order: its price lines, the subtotal of a line, the order's 合計 / 稅額 /
// 總計, and the save that replaces the lines, stores the totals and opens the customer's
// account row of the billing month, all in one transaction.
//
// Money is exact (platform::Money): quantities, unit prices and tax rates are read as typed or
// stored, never through a double, and whole-unit results are rounded half away from zero
// (7.5 gives 8). A figure out of the money range throws MoneyError, a DbError.

#include "platform/text/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace sales {

// One line as the grid shows it, in the grid's column order.
struct PriceLine {
    QString item, content, molds, runs, quantity, unit, unitPrice, subtotal, remark;
    bool operator==(const PriceLine&) const = default;
};

// 數量 × 單價 in whole units, rounded half away from zero from the exact product; texts are read
// by val()'s rule (empty or non-numeric count 0).
qint64 lineSubtotal(const QString& quantity, const QString& unitPrice);

struct PricingTotals {
    qint64 total = 0; // 合計, whole units
    qint64 tax = 0; // 稅額
    qint64 grandTotal = 0; // 總計
    bool operator==(const PricingTotals&) const = default;
};

// 合計 is the sum of the subtotal texts, each counted in whole units as its cell shows it (empty
// counts 0); 稅額 合計 × rate / 100 rounded half away from zero from the exact value.
PricingTotals pricingTotals(const QStringList& subtotals, const platform::Money& taxRatePercent);
// The same for a rate held as a double, read through its shortest decimal text.
PricingTotals pricingTotals(const QStringList& subtotals, double taxRatePercent);

// What the dialog opens with.
struct PricedOrder {
    QString billingMonth; // 請款年月, trimmed
    QString remark; // 請款備註
    QString total, tax, grandTotal; // stored values as plain number text ("0" when empty)
    QString customerCode; // the customer priced for: the one on screen, else the stored one
    platform::Money taxRate; // that customer's 發票稅率, percent
    QString closingDay; // that customer's 結帳日
    std::vector<PriceLine> lines; // in 序 order
};

class PricingStore {
public:
    explicit PricingStore(platform::Db& db);

    // `customer` is the customer the order window shows (its text may not be stored yet);
    // empty: the customer stored with the order. nullopt when the order is not stored.
    // Throws DbError.
    std::optional<PricedOrder> load(const QString& orderNumber, const QString& customer = {});

    // Replaces the order's lines by `lines` (序 from 1, numbers as plain text, "0" when empty),
    // stores the billing month, the remark and the totals, and adds the account row of
    // `customer` (empty: the order's stored customer) for the month when it has none. The
    // totals are computed from `lines` with that customer's rate read inside the transaction.
    // An order, or a customer, missing (deleted meanwhile by another PC, or a code never
    // stored) refuses the save with MissingRowError and nothing stored. Throws DbError.
    PricingTotals save(const QString& orderNumber, const QString& billingMonth, const QString& remark,
        const std::vector<PriceLine>& lines, const QString& customer = {});

private:
    platform::Db& m_db;
};

// The number text a numeric cell is stored and shown as: 12.50 gives 12.5, empty gives "0".
QString plainNumberText(const QString& text);
// The same, exact, for an amount (unit price, subtotal): the shortest decimal text of its value.
QString plainAmountText(const QString& text);

} // namespace sales
