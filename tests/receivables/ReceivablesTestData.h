#pragma once
// Small receivables fixtures built in code: customers, billed months (an order of the month
// with its priced lines), account rows and stored write-offs.

#include "core/WriteOffStore.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "receivables/收款銷帳資料.h"
#include "sales/OrderTestData.h"

#include <QVariantList>
#include <map>

namespace testing_support {

// An order of `month` for the customer whose price lines have these 小計.
inline void addBilledOrder(platform::Db& db, const QString& orderNumber, const QString& customer, const QString& month,
    const QStringList& subtotals)
{
    addOrder(db, orderNumber, month + QStringLiteral("01"), customer, { { QStringLiteral("請款年月"), month } });
    int line = 0;
    for (const QString& subtotal : subtotals)
        db.exec(QStringLiteral("INSERT INTO 訂單批價 (項目, 小計, 訂單單號, 序) VALUES ('燙金', ?, ?, ?)"),
            { subtotal, orderNumber, ++line });
}

inline void addAccount(platform::Db& db, const QString& customer, const QString& month, const QVariant& received = 0)
{
    db.exec(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, ?)"),
        { customer, month, received });
}

// A collection header in the table's order with these fields; amounts 0, texts empty.
inline QVariantList collectionHeader(const std::map<QString, QVariant>& fields)
{
    const auto& t = receivables::collectionTable();
    QVariantList v;
    for (const auto& c : t.columns())
        v << (c.type == platform::ColumnType::Double ? QVariant(QStringLiteral("0")) : QVariant(QString()));
    for (const auto& [name, value] : fields)
        v[t.indexOf(name)] = value;
    return v;
}

// A grid line with columns 1 to 6 (month, billed, received, open, applied, discount).
inline core::WriteOffLine gridLine(const QString& month, const QString& billed, const QString& received,
    const QString& open, const QString& applied = {}, const QString& discount = {})
{
    core::WriteOffLine l;
    l[core::ColMonth] = month;
    l[core::ColBilled] = billed;
    l[core::ColReceived] = received;
    l[core::ColOpen] = open;
    l[core::ColApplied] = applied;
    l[core::ColDiscount] = discount;
    return l;
}

} // namespace testing_support
