/*
 * Builds the books' test data with plain SQL. addLedgerChart first clears and refills the classes
 * and accounts. Each account then copies its class description from the class table. Vouchers go
 * in through the helpers of VoucherTestData, so the chart must exist before accounts are added.
 */
#pragma once
// The books' fixture: a small chart of eight classes and eleven accounts and seven vouchers
// of the three kinds, from December 112 to February 113, whose books are known by hand.

#include "VoucherTestData.h"
#include "support/Rows.h"

namespace testing_support {

struct ChartAccount {
    QString code, name, classCode, side;
};

inline void addAccount(platform::Db& db, const ChartAccount& a)
{
    // The description comes from the class row. A class code that does not exist selects no row,
    // so nothing is inserted.
    db.exec(QStringLiteral("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) "
                           "SELECT ?, ?, ?, 分類說明, ? FROM 科目分類資料 WHERE 分類代號 = ?"),
        { a.code, a.name, a.classCode, a.side, a.classCode });
}

// The chart alone: classes 11 ... 81 and the accounts the vouchers use, with 3211 and 3213.
inline void addLedgerChart(platform::Db& db)
{
    // Both tables are emptied, so the chart is exactly the eight classes and eleven accounts
    // below.
    db.exec(QStringLiteral("DELETE FROM 會計科目資料"));
    db.exec(QStringLiteral("DELETE FROM 科目分類資料"));
    const std::vector<std::pair<QString, QString>> classes = { { "11", "流動資產" }, { "21", "流動負債" },
        { "31", "股東權益" }, { "41", "營業收入" }, { "51", "銷貨成本" }, { "61", "營業費用" }, { "71", "營業外收益" },
        { "81", "營業外費用" } };
    for (const auto& [code, name] : classes)
        db.exec(QStringLiteral("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES (?, ?)"), { code, name });
    const QString dr = QStringLiteral("借方"), cr = QStringLiteral("貸方");
    for (const ChartAccount& a : std::vector<ChartAccount> { { "1101", "現金", "11", dr },
             { "1141", "應收帳款", "11", dr }, { "2101", "應付帳款", "21", cr }, { "3101", "股本", "31", cr },
             { "3211", "累積盈虧", "31", cr }, { "3213", "本期損益", "31", cr }, { "4101", "銷貨收入", "41", cr },
             { "5201", "進貨", "51", dr }, { "6101", "薪資支出", "61", dr }, { "7101", "利息收入", "71", cr },
             { "8101", "利息費用", "81", dr } })
        addAccount(db, a);
}

inline void addCashLine(platform::Db& db, const QString& kind, const QString& number, const QString& date,
    const QString& code, const QString& name, const QString& amount, const QString& text = {})
{
    // A one-line cash voucher, with text empty unless given.
    addCashVoucher(db, kind, number, date, { CashLine { .code = code, .name = name, .amount = amount, .text = text } });
}

// V1 ... V7 and the chart.
inline void addLedgerFixture(platform::Db& db)
{
    addLedgerChart(db);
    const QString receipt = QStringLiteral("現金收入"), expense = QStringLiteral("現金支出");
    // This share-capital receipt falls in year 112, so it opens 1101 and 3101 at 10000 in any book
    // starting in 113.
    addCashLine(db, receipt, "11212150001", "1121215", "3101", "股本", "10000", "增資");
    addTransferVoucher(db, "11301050001", "1130105",
        { { .debitCode = "1141", .debitName = "應收帳款", .debitAmount = "5000", .creditCode = "4101",
            .creditName = "銷貨收入", .creditAmount = "5000", .debitText = "賒銷", .creditText = "賒銷" } });
    addCashLine(db, receipt, "11301200001", "1130120", "1141", "應收帳款", "3000", "收款");
    addCashLine(db, expense, "11302100001", "1130210", "6101", "薪資支出", "2000", "薪資");
    addTransferVoucher(db, "11302150001", "1130215",
        { { .debitCode = "5201", .debitName = "進貨", .debitAmount = "1500", .creditCode = "2101",
            .creditName = "應付帳款", .creditAmount = "1500", .debitText = "進貨", .creditText = "進貨" } });
    addCashLine(db, receipt, "11302200001", "1130220", "7101", "利息收入", "200", "利息");
    addCashLine(db, expense, "11302250001", "1130225", "8101", "利息費用", "100", "手續費");
}

} // namespace testing_support
