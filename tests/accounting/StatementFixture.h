/*
 * Builds the fixed books that the statement tests read. replaceChart empties both chart tables and
 * writes the eight classes, addAccount inserts one account row, and makeStatementBooks runs these
 * in that order before posting the seven vouchers through the voucher helpers. Every figure the
 * statement tests expect is traced from the postings below, so changing an amount or a date here
 * changes those expectations.
 */
#pragma once
// A small set of books for the statements: eight classes, eleven accounts and seven vouchers of
// the three kinds from December 112 to February 113, written straight into the tables.

#include "VoucherTestData.h"

namespace testing_support {

inline void replaceChart(platform::Db& db)
{
    // Both tables are emptied, accounts included, so no earlier chart mixes into the statements;
    // the caller must add the accounts afterwards.
    db.exec(QStringLiteral("DELETE FROM 科目分類資料"));
    db.exec(QStringLiteral("DELETE FROM 會計科目資料"));
    const QStringList classes[] = { { "11", "流動資產" }, { "21", "流動負債" }, { "31", "股東權益" }, { "41", "營業收入" },
        { "51", "銷貨成本" }, { "61", "營業費用" }, { "71", "營業外收益" }, { "81", "營業外費用" } };
    for (const QStringList& c : classes)
        db.exec(QStringLiteral("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES (?, ?)"), { c[0], c[1] });
}

inline void addAccount(platform::Db& db, const QString& code, const QString& name, const QString& classCode,
    const QString& className, const QString& side)
{
    // side is stored exactly as passed (借方 or 貸方 here), and the row carries both the class code
    // and the class name.
    db.exec(QStringLiteral("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)"),
        { code, name, classCode, className, side });
}

// Fixture F: the chart and vouchers V1 to V7.
inline void makeStatementBooks(platform::Db& db)
{
    replaceChart(db);
    const QStringList accounts[] = {
        { "1101", "現金", "11", "流動資產", "借方" },
        { "1141", "應收帳款", "11", "流動資產", "借方" },
        { "2101", "應付帳款", "21", "流動負債", "貸方" },
        { "3101", "股本", "31", "股東權益", "貸方" },
        { "3211", "累積盈虧", "31", "股東權益", "貸方" },
        { "3213", "本期損益", "31", "股東權益", "貸方" },
        { "4101", "銷貨收入", "41", "營業收入", "貸方" },
        { "5201", "進貨", "51", "銷貨成本", "借方" },
        { "6101", "薪資支出", "61", "營業費用", "借方" },
        { "7101", "利息收入", "71", "營業外收益", "貸方" },
        { "8101", "利息費用", "81", "營業外費用", "借方" },
    };
    for (const QStringList& a : accounts)
        addAccount(db, a[0], a[1], a[2], a[3], a[4]);
    const QString receipt = QStringLiteral("現金收入"), expense = QStringLiteral("現金支出");
    // A voucher number is its seven-digit date followed by a four-digit sequence, as in 1121215 +
    // 0001. Only the capital voucher falls before 11301; the others split between 11301 and 11302,
    // which the tests' month ranges rely on.
    addCashVoucher(db, receipt, "11212150001", "1121215", { { "3101", "股本", "10000", "31", "股東權益" } });
    addTransferVoucher(db, "11301050001", "1130105", { { "1141", "應收帳款", "5000", "4101", "銷貨收入", "5000" } });
    addCashVoucher(db, receipt, "11301200001", "1130120", { { "1141", "應收帳款", "3000", "11", "流動資產" } });
    addCashVoucher(db, expense, "11302100001", "1130210", { { "6101", "薪資支出", "2000", "61", "營業費用" } });
    addTransferVoucher(db, "11302150001", "1130215", { { "5201", "進貨", "1500", "2101", "應付帳款", "1500" } });
    addCashVoucher(db, receipt, "11302200001", "1130220", { { "7101", "利息收入", "200", "71", "營業外收益" } });
    addCashVoucher(db, expense, "11302250001", "1130225", { { "8101", "利息費用", "100", "81", "營業外費用" } });
}

} // namespace testing_support
