// What the books read beside the posting views, checked against them: the monthly totals the
// books and statements sum from (kept right by every kind of write to the voucher tables,
// filled for a file made before them, exact for any period: months a bound cuts, dates no
// calendar has, no date at all; read without the voucher tables for whole months), and the
// journal's own reading of the rows of 日記帳.
#include "LedgerFixture.h"
#include "accounting/LedgerBooks.h"
#include "accounting/LedgerViews.h"
#include "conversion/資料轉檔.h"
#include "maintenance/資料工具.h"
#include "platform/db/Schema.h"
#include "platform/db/DbError.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <random>

using accounting::PostingPeriod;

using testing_support::rowsOf;

namespace {

class MonthTotalsTest : public testing_support::DatabaseTest { };


// Each account's debit and credit sums and posting count in `p`, once from the totals and
// once straight from every posting row.
QStringList fromTotals(platform::Db& db, const PostingPeriod& p)
{
    const accounting::PostingSums s = accounting::postingSums(p);
    return rowsOf(db,
        QStringLiteral("SELECT 會計科目, sum(借方金額微), sum(貸方金額微), sum(筆數) FROM (%1) GROUP BY 會計科目 "
                       "HAVING sum(筆數) <> 0 ORDER BY 會計科目")
            .arg(s.sql),
        s.params);
}

QStringList fromPostings(platform::Db& db, const PostingPeriod& p)
{
    QStringList where { QStringLiteral("日期 IS NOT NULL") };
    QVariantList params;
    if (!p.from.isEmpty()) {
        where << QStringLiteral("日期 >= ?");
        params << p.from;
    }
    if (p.to) {
        where << (p.toExclusive ? QStringLiteral("日期 < ?") : QStringLiteral("日期 <= ?"));
        params << *p.to;
    }
    return rowsOf(db,
        QStringLiteral("SELECT 會計科目, sum(借方金額微), sum(貸方金額微), count(*) FROM 科目餘額表 WHERE %1 "
                       "GROUP BY 會計科目 ORDER BY 會計科目")
            .arg(where.join(QStringLiteral(" AND "))),
        params);
}

// Whole months, bounds cutting a month (the leap day of 113 included), a bound that is no
// date, an empty end, a period of a date no calendar has, no bounds at all.
const std::vector<PostingPeriod>& periods()
{
    static const std::vector<PostingPeriod> all { {}, { "1130101", "1130229" }, { "1130115", "1130315" },
        { {}, "1130201", true }, { {}, "1130115", true }, { {}, "", true }, { {}, "" }, { "11301", "1130299" },
        { "113021", "1130301" }, { "1130230", "1130230" }, { "1130300", "1130331" }, { "1130229" } };
    return all;
}

void expectTotalsAgree(platform::Db& db)
{
    for (const PostingPeriod& p : periods())
        EXPECT_EQ(fromTotals(db, p), fromPostings(db, p))
            << "from " << p.from.toStdString() << " to " << p.to.value_or("(open)").toStdString()
            << (p.toExclusive ? " exclusive" : "");
}

// Writes of every kind in a fixed random order: vouchers saved header first or lines first,
// lines changed and deleted, headers given a new date or number or deleted with or without
// their lines, on real days, on days no calendar has and on no date.
void writeAtRandom(platform::Db& db, int steps, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&random](const auto& pool) { return pool[random() % pool.size()]; };
    const std::vector<QVariant> dates { "1121231", "1130101", "1130115", "1130131", "1130201", "1130229", "1130230",
        "1130300", "1130315", "113031", "", "1130415", QVariant() };
    const std::vector<QString> codes { "1101", "1141", "4101", "6101", "" };
    const std::vector<QString> amounts { "0", "100", "2.5", "", "-30", "1234567.891" };
    const std::vector<QString> cashKinds { "現金支出", "現金收入" };
    int serial = 0;
    for (int step = 0; step < steps; ++step) {
        const QString number = QStringLiteral("V%1-%2").arg(seed).arg(++serial);
        const QString kind = pick(cashKinds);
        // Half the steps save a voucher, so the files grow while the other writes work on them.
        const unsigned op = random() % 12;
        switch (op >= 8 ? op % 2 : op) {
        case 0:
            testing_support::addTransferVoucher(db, number, pick(dates).toString(),
                { { .debitCode = pick(codes), .debitAmount = pick(amounts), .creditCode = pick(codes),
                      .creditAmount = pick(amounts) },
                    { .debitCode = pick(codes), .debitAmount = pick(amounts) } });
            break;
        case 1: // lines before their header
            for (int no = 1; no <= 2; ++no)
                db.exec(QStringLiteral("INSERT INTO %1明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES (?, '', ?, ?, ?)")
                            .arg(kind),
                    { pick(codes), pick(amounts), number, no });
            db.exec(QStringLiteral("INSERT INTO %1資料 (傳票單號, 異動日期) VALUES (?, ?)").arg(kind), { number, pick(dates) });
            break;
        case 2:
            db.exec(QStringLiteral("UPDATE 轉帳傳票作業明細 SET 借方金額 = ?, 貸方代號 = ? WHERE rowid = "
                                   "(SELECT rowid FROM 轉帳傳票作業明細 ORDER BY random() LIMIT 1)"),
                { pick(amounts), pick(codes) });
            db.exec(QStringLiteral("UPDATE %1明細 SET 金額 = ?, 會計科目 = ? WHERE rowid = "
                                   "(SELECT rowid FROM %1明細 ORDER BY random() LIMIT 1)")
                        .arg(kind),
                { pick(amounts), pick(codes) });
            break;
        case 3:
            db.exec(QStringLiteral("UPDATE 轉帳傳票作業 SET DATE = ? WHERE rowid = "
                                   "(SELECT rowid FROM 轉帳傳票作業 ORDER BY random() LIMIT 1)"),
                { pick(dates) });
            db.exec(QStringLiteral("UPDATE %1資料 SET 異動日期 = ? WHERE rowid = (SELECT rowid FROM %1資料 ORDER BY random() LIMIT 1)")
                        .arg(kind),
                { pick(dates) });
            break;
        case 4: // a new number: its lines no longer join it
            db.exec(QStringLiteral("UPDATE %1資料 SET 傳票單號 = ? WHERE rowid = (SELECT rowid FROM %1資料 ORDER BY random() LIMIT 1)")
                        .arg(kind),
                { number });
            break;
        case 5:
            db.exec(QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE rowid = "
                                   "(SELECT rowid FROM 轉帳傳票作業明細 ORDER BY random() LIMIT 1)"));
            break;
        case 6: // the header alone: its lines stay behind, posting nothing
            db.exec(QStringLiteral("DELETE FROM %1資料 WHERE rowid = (SELECT rowid FROM %1資料 ORDER BY random() LIMIT 1)").arg(kind));
            break;
        case 7:
            db.exec(QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE ID = (SELECT ID FROM 轉帳傳票作業 ORDER BY random() LIMIT 1)"));
            db.exec(QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE ID NOT IN (SELECT ID FROM 轉帳傳票作業明細)"));
            break;
        }
    }
}

TEST_F(MonthTotalsTest, everyWriteToTheVouchersKeepsTheTotalsOfEveryPeriod)
{
    testing_support::addLedgerFixture(db());
    expectTotalsAgree(db());
    writeAtRandom(db(), 400, 7);
    ASSERT_GT(db().scalar("SELECT count(*) FROM 科目餘額表")->toInt(), 100);
    ASSERT_GT(db().scalar("SELECT count(*) FROM 科目月計 WHERE 年月 LIKE '#%' AND 筆數 <> 0")->toInt(), 0);
    expectTotalsAgree(db());
}

TEST_F(MonthTotalsTest, aFileMadeBeforeTheTotalsGetsThemWhenOpened)
{
    testing_support::addLedgerFixture(db());
    writeAtRandom(db(), 100, 8);
    const QStringList before = fromPostings(db(), {});
    // As an older version left it: no totals, no triggers, the version before.
    for (const QString& trigger : rowsOf(db(), "SELECT name FROM sqlite_master WHERE type = 'trigger'"))
        db().exec(QStringLiteral("DROP TRIGGER [%1]").arg(trigger));
    db().exec("DROP TABLE 科目月計");
    db().exec(QStringLiteral("PRAGMA user_version = %1").arg(db().scalar("PRAGMA user_version")->toInt() - 1));
    platform::closeDatabase();
    platform::useDatabaseFile(databasePath());

    EXPECT_EQ(fromTotals(db(), {}), before);
    expectTotalsAgree(db());
    // And it keeps them from then on.
    writeAtRandom(db(), 50, 9);
    expectTotalsAgree(db());
}

TEST_F(MonthTotalsTest, anAmountNoSumCanHoldIsRefusedWithItsVoucher)
{
    testing_support::addLedgerFixture(db());
    const QStringList before = rowsOf(db(), "SELECT * FROM 科目月計 ORDER BY 年月, 會計科目");
    {
        platform::Transaction t(db());
        EXPECT_THROW(testing_support::addCashLine(db(), "現金支出", "11303010001", "1130301", "6101", "薪資支出", "1e30"),
            platform::DbError);
    }
    EXPECT_FALSE(db().exists("SELECT 1 FROM 現金支出資料 WHERE 傳票單號 = '11303010001'"));
    EXPECT_EQ(rowsOf(db(), "SELECT * FROM 科目月計 ORDER BY 年月, 會計科目"), before);
}

TEST_F(MonthTotalsTest, theJournalReadsTheRowsOfTheSavedJournal)
{
    testing_support::addLedgerFixture(db());
    writeAtRandom(db(), 200, 11);
    for (const auto& [from, to] : std::vector<std::pair<QString, QString>> { { "1121201", "1130229" }, { "1130115", "1130131" } }) {
        const accounting::LedgerStatement s = accounting::journalStatement({ from, to });
        const QString columns = QStringLiteral("日期, 傳票單號, 類別1, 會計科目, 科目名稱, 說明, 借方金額微, 貸方金額微, key值");
        EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT %1 FROM (%2)").arg(columns, s.sql), s.params),
            rowsOf(db(),
                QStringLiteral("SELECT %1 FROM (SELECT *, substr(類別, -2) AS 類別1, trim(傳票單號) || trim(類別) AS key值 "
                               "FROM 日記帳 WHERE 日期 BETWEEN ? AND ? ORDER BY 日期, 傳票單號, 類別, 序, 序1)")
                    .arg(columns),
                s.params));
    }
}

// The totals are no data of their own: a conversion copies the vouchers and the totals follow
// them, whatever the old file held; clearing the tables leaves nothing to sum.
TEST_F(MonthTotalsTest, convertingOrClearingTheVouchersCarriesTheTotalsAlong)
{
    QTemporaryDir dir;
    const QString oldPath = dir.filePath("old.db");
    {
        // An older file of the program: the voucher tables (and the masters every file of ours
        // holds), no totals.
        platform::Db old(oldPath);
        for (const char* table : { "客戶資料", "廠商資料", "訂單資料", "轉帳傳票作業", "轉帳傳票作業明細", "現金支出資料",
                 "現金支出明細", "現金收入資料", "現金收入明細" })
            old.exec(platform::SchemaRegistry::instance().table(QString::fromUtf8(table))->createSql());
        testing_support::addTransferVoucher(old, "11301050001", "1130105",
            { { .debitCode = "1141", .debitAmount = "5000", .creditCode = "4101", .creditAmount = "5000" } });
        testing_support::addCashLine(old, "現金支出", "11302100001", "1130210", "6101", "薪資支出", "2000");
    }
    testing_support::addLedgerFixture(db());
    const std::vector<platform::TableDef> tables = conversion::programTables(db());
    EXPECT_TRUE(std::none_of(tables.begin(), tables.end(), [](const auto& t) { return t.name() == "科目月計"; }));
    conversion::convertOldDatabase(db(), { .oldPath = oldPath, .tables = tables });
    EXPECT_EQ(fromTotals(db(), {}),
        QStringList({ "1101|0|2000000000|1", "1141|5000000000|0|1", "4101|0|5000000000|1", "6101|2000000000|0|1" }));
    expectTotalsAgree(db());

    maintenance::clearTables(db(), false);
    EXPECT_EQ(fromTotals(db(), {}), QStringList());
    EXPECT_FALSE(db().exists("SELECT 1 FROM 科目月計 WHERE 借方金額微 <> 0 OR 貸方金額微 <> 0 OR 筆數 <> 0"));
}

// Whole months read the totals alone; a month a bound cuts is read along the vouchers' date
// indexes, never by walking a voucher table whole.
TEST_F(MonthTotalsTest, aCutMonthIsReadByTheVoucherDates)
{
    auto planOf = [this](const PostingPeriod& p) {
        const accounting::PostingSums s = accounting::postingSums(p);
        return rowsOf(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    };
    const QString whole = planOf({ "1130101", "1131231" }).join('\n');
    for (const char* table : { "現金支出", "現金收入", "轉帳傳票作業" })
        EXPECT_FALSE(whole.contains(QString::fromUtf8(table))) << whole.toStdString();

    const QString cut = planOf({ "1130115", "1131231" }).join('\n');
    for (const char* index : { "現金支出資料_異動日期", "現金收入資料_異動日期", "轉帳傳票作業_DATE" })
        EXPECT_TRUE(cut.contains(QString::fromUtf8(index))) << cut.toStdString();
    EXPECT_FALSE(cut.contains(QStringLiteral("SCAN h"))) << cut.toStdString();
}

} // namespace
