#pragma once
// Small payables fixtures built in code: vendors, purchase orders of a payment month with their
// total, vendor account rows, banks and payment headers as the window hands them to the store.

#include "core/WriteOffStore.h"
#include "payables/付款銷帳資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "purchasing/PurchaseTestData.h"

#include <QVariantList>
#include <map>

namespace testing_support {

// An order of the payment month with these amounts; 總計 is what the vendor is owed.
inline void addPayableOrder(platform::Db& db, const QString& number, const QString& vendor, const QString& month,
    const QVariant& total, const QVariant& subtotal = {}, const QVariant& tax = 0)
{
    db.exec(QStringLiteral("INSERT INTO 採購資料 (採購單號, 採購日期, 付款年月, 廠商代號, 合計, 稅額, 總計) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { number, month + QStringLiteral("01"), month, vendor, subtotal.isValid() ? subtotal : total, tax, total });
}

inline void addVendorAccount(platform::Db& db, const QString& vendor, const QString& month, const QVariant& paid = 0)
{
    db.exec(QStringLiteral("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES (?, ?, ?)"), { vendor, month, paid });
}

// A payment header in the table's order with these fields; amounts 0, texts empty.
inline QVariantList paymentHeader(const std::map<QString, QVariant>& fields)
{
    const auto& t = payables::paymentTable();
    QVariantList v;
    for (const auto& c : t.columns())
        v << (c.type == platform::ColumnType::Double ? QVariant(QStringLiteral("0")) : QVariant(QString()));
    for (const auto& [name, value] : fields)
        v[t.indexOf(name)] = value;
    return v;
}

} // namespace testing_support
