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

// One cash voucher line: code, name, amount, class code, class name, description.
struct CashLine {
    QString code {}, name {}, amount {}, classCode {}, className {}, text {};
};

// A cash voucher of the kind whose tables begin with `kind` (現金支出 or 現金收入).
inline void addCashVoucher(platform::Db& db, const QString& kind, const QString& number, const QString& date,
    const std::vector<CashLine>& lines = {}, bool approved = false, const QVariant& total = {})
{
    db.exec(QStringLiteral("INSERT INTO %1資料 (傳票單號, 異動日期, 審單, 合計) VALUES (?, ?, ?, ?)").arg(kind),
        { number, date, approved ? QVariant(QStringLiteral("V")) : QVariant(), total });
    int no = 0;
    for (const CashLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO %1明細 VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(kind),
            { l.code, l.name, l.amount, l.classCode, l.className, l.text, number, ++no });
}

// "序:field,...,field" per stored line of a cash voucher, then "合計=" the stored total.
inline QStringList storedCashVoucher(platform::Db& db, const QString& kind, const QString& number)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1明細 WHERE 傳票單號 = ? ORDER BY 序").arg(kind), { number });
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < 6; ++c)
            fields << q.value(c).toString();
        out << q.value(7).toString() + QStringLiteral(":") + fields.join(QLatin1Char(','));
    }
    const auto total = db.scalar(QStringLiteral("SELECT 合計 FROM %1資料 WHERE 傳票單號 = ?").arg(kind), { number });
    out << QStringLiteral("合計=") + (total ? total->toString() : QStringLiteral("<none>"));
    return out;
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
