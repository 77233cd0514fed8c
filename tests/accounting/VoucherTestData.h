#pragma once
// Small transfer vouchers for the tests, written straight into the tables.

#include "platform/db/Db.h"

#include <QStringList>
#include <vector>

namespace testing_support {

// One line: debit code, name, amount, then credit code, name, amount; descriptions and
// references stay empty unless given.
struct TransferLine {
    QString debitCode {}, debitName {}, debitAmount {};
    QString creditCode {}, creditName {}, creditAmount {};
    QString debitText {}, creditText {};
    QString debitRef {}, creditRef {};
};

inline void addTransferVoucher(platform::Db& db, const QString& number, const QString& date,
    const std::vector<TransferLine>& lines = {}, bool approved = false, const QString& reference = {})
{
    db.exec(QStringLiteral("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, ?, ?)"),
        { number, date, reference, approved ? QVariant(QStringLiteral("V")) : QVariant() });
    int no = 0;
    for (const TransferLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO 轉帳傳票作業明細 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { l.debitCode, l.debitName, l.debitAmount, l.debitRef, l.debitText, l.creditCode, l.creditName,
                l.creditAmount, l.creditRef, l.creditText, number, ++no });
}

inline QString approvalOf(platform::Db& db, const QString& number)
{
    const auto v = db.scalar(QStringLiteral("SELECT 審單 FROM 轉帳傳票作業 WHERE ID = ?"), { number });
    return v ? (v->isNull() ? QStringLiteral("<null>") : v->toString()) : QStringLiteral("<none>");
}

// "NO:field,field,..." per stored line of the voucher, fields of the sheet's ten columns.
inline QStringList storedLines(platform::Db& db, const QString& number)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM 轉帳傳票作業明細 WHERE ID = ? ORDER BY NO"), { number });
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < 10; ++c)
            fields << q.value(c).toString();
        out << q.value(11).toString() + QStringLiteral(":") + fields.join(QLatin1Char(','));
    }
    return out;
}

} // namespace testing_support
