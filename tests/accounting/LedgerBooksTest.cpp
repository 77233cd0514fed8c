// The books' data routines: the opening-balance rule of the work-table fills, the trial
// balance's netting, the cash book's balance brought forward, the work tables kept apart per
// connection, and the date-range reads going through the voucher dates' indexes.

#include "LedgerFixture.h"

#include "accounting/LedgerBooks.h"
#include "accounting/LedgerViews.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlRecord>

using accounting::LedgerCriteria;
using platform::Money;
using testing_support::addCashLine;
using testing_support::addLedgerChart;
using testing_support::addLedgerFixture;
using testing_support::addTransferVoucher;

namespace {

using testing_support::rowsOf;

// Voucher kinds passed to addCashLine: cash receipt and cash expense.
const QString Receipt = QStringLiteral("現金收入");
const QString Expense = QStringLiteral("現金支出");


// Wraps the statement's SQL as a subquery so a test can pick or aggregate its columns, reusing the
// statement's own parameters.
QStringList rowsOf(platform::Db& db, const accounting::LedgerStatement& s, const QString& columns)
{
    return rowsOf(db, QStringLiteral("SELECT %1 FROM (%2)").arg(columns, s.sql), s.params);
}

class LedgerBooksTest : public testing_support::DatabaseTest { };

// A balance-sheet account (1141) and a profit-and-loss account (6101), each with a posting in
// the year before, on 10 January, on 14 March and on 15 March of 113.
struct OpeningCase {
    const char* name;
    QString start;
    // Expected rows as 會計科目|期初餘額 of 科目餘額表_tmp.
    QStringList balances; // 會計科目|期初餘額 of 科目餘額表_tmp
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningBalances : public LedgerBooksTest, public ::testing::WithParamInterface<OpeningCase> { };

TEST_P(OpeningBalances, balanceSheetAccountsCarryAllHistoryTheOthersStartWithTheYear)
{
    addLedgerChart(db());
    int n = 0;
    for (const char* date : { "1121115", "1130110", "1130314", "1130315" }) {
        // Amounts double with each date: 1, 2, 4 and 8, so each opening names its postings. From
        // 15 March, 1141 opens on all earlier history, 1+2+4 = 7, negative because it was
        // credited. 6101 opens only on 113 before that day, 2+4 = 6. From 1 January, 6101 has no
        // 113 history and 1141 opens at -1.
        const QString amount = QString::number(1 << n++);
        // The number appends the post-increment n as four digits, 0001 to 0004, so every voucher
        // number is distinct.
        addCashLine(db(), Receipt, QStringLiteral("%1%2").arg(date).arg(n, 4, 10, QLatin1Char('0')), date, "1141",
            "應收帳款", amount);
        addCashLine(db(), Expense, QStringLiteral("%1%2").arg(date).arg(n, 4, 10, QLatin1Char('0')), date, "6101",
            "薪資支出", amount);
    }
    // An end of 9999999 puts every posting from the start onward in the period.
    const LedgerCriteria c { GetParam().start, "9999999" };
    accounting::FillDetailLedgerWork(db(), c);
    // 1101 is left out because it is only the cash side of each voucher.
    EXPECT_EQ(rowsOf(db(), "SELECT 會計科目, 期初餘額 FROM 科目餘額表_tmp WHERE 會計科目 <> '1101' ORDER BY 1"),
        GetParam().balances);
    // The general ledger opens its accounts by the same rule.
    accounting::FillLedgerWork(db(), c);
    // The general ledger keeps balances in micro units; money_value turns them back into the same
    // text as the detail table.
    EXPECT_EQ(rowsOf(db(),
                  "SELECT 會計科目, money_value(期初餘額微) FROM 總分類帳_tmp "
                  "WHERE 本期借方微 = 0 AND 本期貸方微 = 0 AND 會計科目 <> '1101' ORDER BY 1"),
        GetParam().balances);
}

// 1141 is credited (receipts), so on its debit side it opens negative; 6101 is debited.
INSTANTIATE_TEST_SUITE_P(LedgerBooksTest, OpeningBalances,
    ::testing::Values(OpeningCase { "fifteenMarch", "1130315", { "1141|-7", "6101|6" } },
        OpeningCase { "firstDayOfTheYear", "1130101", { "1141|-1" } }, OpeningCase { "emptyStart", "", {} }),
    CaseName());

TEST_F(LedgerBooksTest, anAccountTheChartLacksOpensOnTheCreditSide)
{
    addLedgerChart(db());
    // 1999 is missing from the chart. Debited 40, it still opens at -40, the same sign as 1101
    // credited 40.
    addTransferVoucher(db(), "11301100001", "1130110",
        { { .debitCode = "1999",
            .debitName = "暫付款",
            .debitAmount = "40",
            .creditCode = "1101",
            .creditAmount = "40" } });
    accounting::FillDetailLedgerWork(db(), { "1130201", "9999999" });
    EXPECT_EQ(rowsOf(db(), "SELECT 會計科目, 期初餘額 FROM 科目餘額表_tmp ORDER BY 1"),
        QStringList({ "1101|-40", "1999|-40" }));
}

TEST_F(LedgerBooksTest, theTrialBalanceNetsOpeningAndClosingFiguresAndLeaves3213Out)
{
    addLedgerFixture(db());
    // Only a debit half on 3213: were it listed, the period's sides would differ.
    addTransferVoucher(db(), "11302280001", "1130228", { { .debitCode = "3213", .debitAmount = "700" } });
    // Start date, end date, and lowest and highest account. zzzzzzzzzz sorts above every code.
    const LedgerCriteria c { "1130101", "1130228", "", "zzzzzzzzzz" };
    accounting::FillTrialBalanceWork(db(), c);
    const auto s = accounting::trialBalanceStatement(c);
    EXPECT_EQ(rowsOf(db(), s, "會計科目, 科目名稱, 期初借方, 期初貸方, 本期借方, 本期貸方, 期末借方, 期末貸方"),
        QStringList({ "1101|現金|10000|0|3200|2100|11100|0", "1141|應收帳款|0|0|5000|3000|2000|0",
            "2101|應付帳款|0|0|0|1500|0|1500", "3101|股本|0|10000|0|0|0|10000", "4101|銷貨收入|0|0|0|5000|0|5000",
            "5201|進貨|0|0|1500|0|1500|0", "6101|薪資支出|0|0|2000|0|2000|0", "7101|利息收入|0|0|0|200|0|200",
            "8101|利息費用|0|0|100|0|100|0" }));
    // Dividing the micro-unit sums by 1,000,000 gives whole units. Period debits are
    // 3200+5000+1500+2000+100 = 11800, matching the credits.
    EXPECT_EQ(rowsOf(db(), s,
                  "sum(期初借方微) / 1000000, sum(期初貸方微) / 1000000, sum(本期借方微) / 1000000, "
                  "sum(本期貸方微) / 1000000, sum(期末借方微) / 1000000, sum(期末貸方微) / 1000000"),
        QStringList({ "10000|10000|11800|11800|16700|16700" }));
}

TEST_F(LedgerBooksTest, theTrialBalanceCarriesProfitAndLossHistoryAndNamesNoUnknownAccount)
{
    addLedgerChart(db());
    // A 6101 posting in year 111 still opens the 113 trial balance at 90. 6999 is not in the
    // chart, so its name stays empty.
    addCashLine(db(), Expense, "11105010001", "1110501", "6101", "薪資支出", "90");
    addCashLine(db(), Expense, "11302010001", "1130201", "6999", "雜支", "10");
    // Lower bound 6 with an empty upper bound keeps 6101 and 6999 only.
    const LedgerCriteria c { "1130101", "9999999", "6", "" };
    accounting::FillTrialBalanceWork(db(), c);
    EXPECT_EQ(rowsOf(db(), accounting::trialBalanceStatement(c), "會計科目, 科目名稱, 期初借方, 本期借方, 期末借方"),
        QStringList({ "6101|薪資支出|90|0|90", "6999||0|10|10" }));
}

TEST_F(LedgerBooksTest, theGeneralLedgerClosesOnEachAccountsSide)
{
    addLedgerFixture(db());
    const LedgerCriteria c { "1130101", "1130228", "", "zzzzzzzzzz" };
    accounting::FillLedgerWork(db(), c);
    // Each balance is on the account's own side: 3101 closes at 10000 credit, while 期初餘額1 shows
    // its opening as -10000.
    EXPECT_EQ(
        rowsOf(db(), accounting::generalLedgerStatement(c), "會計科目, 期初餘額, 借方金額, 貸方金額, 餘額, 期初餘額1"),
        QStringList({ "1101|10000|3200|2100|11100|10000", "1141|0|5000|3000|2000|0", "2101|0|0|1500|1500|0",
            "3101|10000|0|0|10000|-10000", "4101|0|0|5000|5000|0", "5201|0|1500|0|1500|0", "6101|0|2000|0|2000|0",
            "7101|0|0|200|200|0", "8101|0|100|0|100|0" }));
}

TEST_F(LedgerBooksTest, theCashBalanceBroughtForwardIsEveryEarlierCashMovement)
{
    addLedgerChart(db());
    addCashLine(db(), Receipt, "11001050001", "1100105", "4101", "銷貨收入", "5000");
    addCashLine(db(), Expense, "11301050001", "1130105", "6101", "薪資支出", "1200");
    addCashLine(db(), Expense, "11301060001", "1130106", "6101", "薪資支出", "0.000001");
    // Before 1 February: 5000 - 1200 - 0.000001 = 3799.999999, kept to the micro unit. A movement
    // on the date itself is not brought forward, and an empty date gives zero.
    EXPECT_EQ(accounting::CashOpeningBalance(db(), "1130201"), Money::fromText("3799.999999"));
    EXPECT_EQ(accounting::CashOpeningBalance(db(), "1130105"), Money(5000));
    EXPECT_EQ(accounting::CashOpeningBalance(db(), ""), Money());
}

TEST_F(LedgerBooksTest, anApostropheInAnAccountBoxIsOnlyABound)
{
    addLedgerFixture(db());
    // As text, "1141'" sorts after 1141, so the range starts at 2101. The apostrophe is compared
    // as a value, not spliced into SQL.
    const LedgerCriteria c { "", "9999999", "1141'", "4101" };
    accounting::FillTrialBalanceWork(db(), c);
    EXPECT_EQ(rowsOf(db(), accounting::trialBalanceStatement(c), "會計科目"), QStringList({ "2101", "3101", "4101" }));
}

TEST_F(LedgerBooksTest, twoConnectionsFillTheirOwnWorkTables)
{
    addLedgerFixture(db());
    // A second connection to the same database file.
    platform::Db other(databasePath());
    const LedgerCriteria january { "1130101", "1130131", "", "zzzzzzzzzz" };
    const LedgerCriteria february { "1130201", "1130228", "", "zzzzzzzzzz" };
    accounting::FillLedgerWork(db(), january);
    accounting::FillLedgerWork(other, february);
    // Each connection reads back its own month, not the other's.
    EXPECT_EQ(rowsOf(db(), accounting::generalLedgerStatement(january), "會計科目, 借方金額, 貸方金額"),
        QStringList({ "1101|3000|0", "1141|5000|3000", "3101|0|0", "4101|0|5000" }));
    EXPECT_EQ(rowsOf(other, accounting::generalLedgerStatement(february), "會計科目, 借方金額, 貸方金額"),
        QStringList({ "1101|200|2100", "1141|0|0", "2101|0|1500", "3101|0|0", "4101|0|0", "5201|1500|0", "6101|2000|0",
            "7101|0|200", "8101|100|0" }));
}

// Reading a month out of years of vouchers starts from the voucher dates' indexes (or, for an
// account range, from the lines' account indexes): no voucher table is read whole.
TEST_F(LedgerBooksTest, dateRangeReadsSearchTheVoucherTablesByIndex)
{
    const LedgerCriteria c { "1130201", "1130228", "1101", "1101" };
    // The detail ledger's work table must exist before its statement can be planned.
    accounting::ensureDetailLedgerWork(db());
    struct Read {
        accounting::LedgerStatement statement;
        QStringList indexes;
    };
    const QStringList cashDates = { "現金支出資料_異動日期", "現金收入資料_異動日期" };
    for (const Read& r : { Read { accounting::journalStatement(c), cashDates + QStringList { "轉帳傳票作業_DATE" } },
             Read { accounting::cashBookStatement(c), cashDates },
             Read { accounting::detailLedgerStatement(c), cashDates } }) {
        // EXPLAIN QUERY PLAN gives one row per plan step; each named index must appear among them.
        const QStringList plan = rowsOf(db(), "EXPLAIN QUERY PLAN " + r.statement.sql, r.statement.params);
        const QString text = plan.join(QLatin1Char('\n'));
        for (const QString& index : r.indexes)
            EXPECT_TRUE(text.contains(index)) << text.toStdString();
        // A SCAN step on the aliases l or h would mean a table read whole.
        for (const QString& step : plan)
            EXPECT_FALSE(step.contains(QStringLiteral("SCAN l")) || step.contains(QStringLiteral("SCAN h")))
                << text.toStdString();
    }
}

} // namespace
