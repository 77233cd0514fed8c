#pragma once
// Vendors, customers and invoices for the register tests, built in code.

#include "invoices/發票登錄資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace testing_support {

inline void addParty(platform::Db& db, const QString& word, const QString& code, const QString& shortName,
    const QVariant& rate = 5)
{
    db.exec(QStringLiteral("INSERT INTO %1資料 (%1代號, %1簡稱, %1全銜, 發票稅率) VALUES (?, ?, ?, ?)").arg(word),
        { code, shortName, shortName + QStringLiteral("股份有限公司"), rate });
}

inline void addVendor(platform::Db& db, const QString& code, const QString& shortName, const QVariant& rate = 5)
{
    addParty(db, QStringLiteral("廠商"), code, shortName, rate);
}

// An invoice row as stored, the party's short name copied as given.
inline void addInvoice(platform::Db& db, const invoices::registers::Register& reg, const QString& number, const QString& date,
    const QString& code = {}, const QString& shortName = {}, const QVariant& amount = 1000,
    const QVariant& tax = 50, const QVariant& total = 1050, const QString& remark = {})
{
    auto text = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
    db.exec(reg.tableDef().insertSql(), { number, date, text(code), text(shortName), amount, tax, total, text(remark) });
}

} // namespace testing_support
