#pragma once
// Small delivery fixtures built in code: a delivery header and its lines as the window hands
// them to the store, and an order's delivery state as stored.

#include "platform/db/Db.h"
#include "sales/DeliveryStore.h"
#include "sales/OrderTestData.h"

#include <utility>

namespace testing_support {

inline QVariantList deliveryHeader(const QString& number, const QString& customer,
    const QString& date = QStringLiteral("1000413"), const QString& driverCode = {}, const QString& driver = {})
{
    return { number, date, customer, QString(), QString(), QString(), QString(), QString(), driverCode, driver };
}

// A line on an order: ordered and shipped before as the grid filled them, the quantity and mark.
inline sales::DeliveryLine deliveryLine(const QString& order, const QString& quantity, const QString& mark,
    const QString& ordered = QStringLiteral("1000"), const QString& shippedBefore = QStringLiteral("0"))
{
    return { order, QStringLiteral("紙盒"), QString(), QString(), ordered, shippedBefore, quantity, QStringLiteral("1"),
        QString(), mark };
}

// The order's 已出數量 and 送清 as stored.
inline std::pair<QString, QString> deliveryState(platform::Db& db, const QString& order)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 已出數量, 送清 FROM 訂單資料 WHERE 訂單單號 = ?"), { order });
    if (!q.next())
        return {};
    return { q.value(0).toString(), q.value(1).toString() };
}

} // namespace testing_support
