#pragma once
// The order window's data routines: the next order number of a month, one order with its
// customer and line count, the three saves (new, changed with its number carried along, copy
// with its lines), the customer lookup by code or short name and the phrase lists.

#include "core/MasterStore.h"
#include "core/mod一般.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {
class Db;
}

namespace sales {

// A month's number: prefix yyyMM (ROC) with 4 serial digits, or yyyyMM (Gregorian) with 3.
struct OrderNumbering {
    QString prefix;
    int digits = 4;
};

// The prefix of a new order's number. `dateMode` "2" is Gregorian; a copy, or an empty order
// date, takes today's month; otherwise the order date's (ROC yyyMMdd text).
OrderNumbering orderNumbering(const QString& dateMode, bool copy, const QString& orderDate, const QDate& today);

// The month's serials are used up: the next number would not fit the number's width.
using core::SerialOverflowError;

struct ShownOrder {
    QVariantList values; // the order row in the table's column order
    QString customerCode;
    QString customerShortName;
    double taxRate = 0; // percent
    QString closingDay;
    int priceLines = 0;
};

class OrderStore {
public:
    explicit OrderStore(platform::Db& db);

    // The greatest number with the prefix plus one. Throws SerialOverflowError or DbError.
    QString nextOrderNumber(const OrderNumbering& numbering);
    // nullopt when the order, or its customer, is missing. Throws DbError.
    std::optional<ShownOrder> load(const QString& number);

    // `values` in the order table's column order. Each runs in one transaction and adds the
    // customer's account row for a non-empty billing month. A customer (or a copy's source)
    // deleted meanwhile by another PC refuses the save with MissingRowError, nothing stored.
    // Throw DuplicateKeyError or DbError.
    void add(const QVariantList& values);
    // Renames the order only when `numberConfirmed`; returns the number it is stored under.
    QString update(const QString& oldNumber, bool numberConfirmed, const QVariantList& values);
    void copy(const QString& sourceNumber, const QVariantList& values); // with the source's lines

    // The customer whose code or short name equals the text, as the customer picker's row
    // (12 columns); element 0 empty when none. Throws DbError.
    mod一般::PickRow findCustomer(const QString& text);
    // The phrase texts of a category, in code order. Throws DbError.
    QStringList phrases(const QString& category);

    core::MasterStore& orders() { return m_orders; }

private:
    void requireParents(const QVariantList& values);
    void addAccountRow(const QVariantList& values);

    platform::Db& m_db;
    core::MasterStore m_orders;
};

} // namespace sales
