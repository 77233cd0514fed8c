#pragma once
// Small order fixtures built in code: customers, orders with chosen fields, and the tables of
// later subsystems that name an order (delivery lines, invoices), as far as orders see them.

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"

#include <QVariantList>
#include <map>

namespace testing_support {

inline void addCustomer(platform::Db& db, const QString& code, const QString& shortName, double taxRate = 5,
    const QString& closingDay = QStringLiteral("25"))
{
    db.exec(
        QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 發票稅率, 結帳日) VALUES (?, ?, ?, ?, ?)"),
        { code, shortName, shortName + QStringLiteral("公司"), taxRate, closingDay });
}

// An order row with the save's starting values, then the given fields.
inline QVariantList orderRow(const std::map<QString, QVariant>& fields)
{
    const auto& t = sales::orderTable();
    QVariantList v;
    for (const auto& c : t.columns())
        v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QString()));
    v[t.indexOf(QStringLiteral("送清"))] = QStringLiteral("N");
    v[t.indexOf(QStringLiteral("已出數量"))] = QStringLiteral("0");
    for (const auto& [name, value] : fields)
        v[t.indexOf(name)] = value;
    return v;
}

inline void addOrder(platform::Db& db, const QString& number, const QString& date, const QString& customer,
    std::map<QString, QVariant> fields = {})
{
    fields[QStringLiteral("訂單單號")] = number;
    fields[QStringLiteral("訂單日期")] = date;
    fields[QStringLiteral("客戶代號")] = customer;
    fields.emplace(QStringLiteral("品名"), QStringLiteral("紙盒"));
    db.exec(sales::orderTable().insertSql(), orderRow(fields));
}

inline void addPriceLine(
    platform::Db& db, const QString& number, int line, const QString& item = QStringLiteral("燙金"))
{
    db.exec(QStringLiteral(
                "INSERT INTO 訂單批價 (項目, 數量, 單價, 小計, 訂單單號, 序) VALUES (?, '100', '1.5', '150', ?, ?)"),
        { item, number, line });
}

} // namespace testing_support
