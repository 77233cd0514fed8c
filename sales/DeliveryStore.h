#pragma once
// The delivery window's data routines: the next delivery number of a month, one delivery with
// its customer and lines, the save and delete that keep the orders' shipped quantity and
// closed flag in step with the stored lines, and the lookups, picker lists and searches.

#include "core/mod一般.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace sales {

// One line in the ten columns of the lines grid, which are the first ten fields of 送貨明細.
using DeliveryLine = std::array<QString, 10>;

struct ShownDelivery {
    QVariantList header; // 送貨資料 in its column order, trimmed
    QString customerShortName;
    QStringList addresses; // 通訊地址, 送貨地址1 to 3, empty ones included
    double taxRate = 0; // percent
    QString closingDay;
    std::vector<DeliveryLine> lines; // by 序
};

// A statement with its bound values, for a result grid or a picker list.
struct BoundQuery {
    QString sql;
    QVariantList params;
};

// The delivery search: criterion 0 送貨單號, 1 客戶代號, 2 客戶簡稱, 3 訂單單號 (no dates),
// 4 品名; any other value lists every line.
BoundQuery deliverySearch(int criterion, const QString& text, const QString& from, const QString& to);
// The pickers' statement parts: the customer row (12 columns of 客戶資料) and the order row
// (12 columns over 客戶資料 joined with 訂單資料), and what makes an order open.
QString deliveryCustomerColumns();
QString openOrderColumns();
QString openOrderFrom(); // " From 客戶資料 Inner Join 訂單資料 ..."
QString orderIsOpen(); // 送清 "N", empty or Null
QString customerHasOpenOrder(); // a condition on 客戶資料

// What a quantity cell holds after its edit: the typed number rounded to `decimals` ("1,000"
// is 1000), or the number the text begins with (letters give 0), as plain text.
QString normalisedQuantity(const QString& typed, int decimals);

class DeliveryStore {
public:
    explicit DeliveryStore(platform::Db& db);

    // yyyMM of `today` followed by the month's greatest serial plus one, four digits.
    // Throws SerialOverflowError past 9999, DbError on failure.
    QString nextNumber(const QDate& today);
    // nullopt when the delivery or its customer is missing. Throws DbError.
    std::optional<ShownDelivery> load(const QString& number);

    // Each runs in one transaction: header and lines are written, then every order that the
    // stored lines named before or name now gets its 已出數量 and 送清 from all of its stored
    // lines. A customer or a named order deleted meanwhile by another PC refuses the save
    // with MissingRowError. Throw DuplicateKeyError or DbError; nothing remains on failure.
    void add(const QVariantList& header, const std::vector<DeliveryLine>& lines);
    void update(const QString& storedNumber, const QVariantList& header, const std::vector<DeliveryLine>& lines);
    void remove(const QString& number);

    // The orders' state from all their stored lines: 已出數量 the sum of 數量 rounded to two
    // decimals, 送清 "Y" when a line closed the order. Call inside a transaction.
    void recomputeOrders(const QStringList& orderNumbers);

    // Lookups; element 0 of the row is empty when nothing matches. Throw DbError.
    mod一般::PickRow findCustomer(const QString& text); // code or short name
    mod一般::PickRow findDriver(const QString& text); // employee code or name
    mod一般::PickRow findOpenOrder(const QString& customer, const QString& number);
    // The open order with its customer, for a delivery started from the order window: the
    // customer row (12 columns, as the customer picker's) then the order row (12 columns, as
    // the order picker's) in elements 12 to 23; element 0 empty when the order is not open.
    mod一般::PickRow openOrderWithCustomer(const QString& number);
    // The latest delivery naming the order (latest date, then greatest number).
    std::optional<QString> latestDeliveryOf(const QString& orderNumber);
    // The delivery by its number, by an order it names, or both. Throws DbError.
    std::optional<QString> quickFind(const QString& deliveryNumber, const QString& orderNumber);
    // The customer of each named order that exists.
    std::map<QString, QString> customersOf(const QStringList& orderNumbers);

private:
    void requireParents(const QVariantList& header, const std::vector<DeliveryLine>& lines);
    QStringList storedOrderNumbers(const QString& deliveryNumber);
    void writeLines(const QString& number, const std::vector<DeliveryLine>& lines);

    platform::Db& m_db;
};

} // namespace sales
