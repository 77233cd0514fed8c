// The posting rows the books are computed from: every voucher of the three kinds posts both
// its sides exactly once, so any set of whole vouchers balances.

#include "LedgerFixture.h"

#include "accounting/LedgerViews.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlRecord>

using testing_support::addCashVoucher;
using testing_support::addLedgerChart;
using testing_support::addLedgerFixture;
using testing_support::addTransferVoucher;
using testing_support::CashLine;
using testing_support::TransferLine;

using testing_support::rowsOf;

namespace {


// Checks the rows of the posting views against the fixture and against small vouchers added per
// test. Each voucher line posts a debit row and a credit row, numbered by 序1, with amounts both as
// decimals and as micro units (300 becomes 300000000), and every whole voucher nets to zero. The
// parameterised cases probe lines that lack a half, an account, an amount or a chart name. Later
// tests check the cash book's reversed view, the monthly sums and how the detail ledger view
// spreads opening balances.
class PostingRowsTest : public testing_support::DatabaseTest { };

TEST_F(PostingRowsTest, everyWholeVoucherOfTheFixtureBalances)
{
    addLedgerFixture(db());
    // Grouping by number and kind keeps vouchers that share a number apart; each nets to 0, and
    // its debit sum is the voucher's amount.
    EXPECT_EQ(rowsOf(db(),
                  "SELECT 傳票單號, 類別, sum(借方金額微) - sum(貸方金額微), sum(借方金額) FROM 科目餘額表 "
                  "GROUP BY 傳票單號, 類別 ORDER BY 傳票單號"),
        QStringList({ "11212150001|現收|0|10000", "11301050001|轉帳|0|5000", "11301200001|現收|0|3000",
            "11302100001|現支|0|2000", "11302150001|轉帳|0|1500", "11302200001|現收|0|200",
            "11302250001|現支|0|100" }));
    // January and February hold 11,800 on each side; the December voucher falls outside the range.
    EXPECT_EQ(rowsOf(db(), "SELECT sum(借方金額), sum(貸方金額) FROM 日記帳 WHERE 日期 BETWEEN ? AND ?",
                  { "1130101", "1130228" }),
        QStringList({ "11800|11800" }));
}

TEST_F(PostingRowsTest, eachLinePostsItsTwoSidesWithItsOwnDescription)
{
    addLedgerFixture(db());
    const QString columns = QStringLiteral("會計科目, 科目名稱, 日期, 類別, 序, 序1, 說明, 借方金額, 貸方金額");
    // A cash line posts its own account as 序1 1 and cash as 序1 2, both with the line's
    // description; a receipt puts cash on the debit row.
    EXPECT_EQ(rowsOf(db(), "SELECT " + columns + " FROM 科目餘額表 WHERE 傳票單號 = ? ORDER BY 序1", { "11302100001" }),
        QStringList({ "6101|薪資支出|1130210|現支|1|1|薪資|2000|0", "1101|現金|1130210|現支|1|2|薪資|0|2000" }));
    EXPECT_EQ(rowsOf(db(), "SELECT " + columns + " FROM 科目餘額表 WHERE 傳票單號 = ? ORDER BY 序1", { "11302200001" }),
        QStringList({ "1101|現金|1130220|現收|1|1|利息|200|0", "7101|利息收入|1130220|現收|1|2|利息|0|200" }));
    EXPECT_EQ(rowsOf(db(), "SELECT " + columns + " FROM 科目餘額表 WHERE 傳票單號 = ? ORDER BY 序1", { "11301050001" }),
        QStringList({ "1141|應收帳款|1130105|轉帳|1|1|賒銷|5000|0", "4101|銷貨收入|1130105|轉帳|1|2|賒銷|0|5000" }));
}

// A line whose halves are odd: what becomes a posting, under which name, with which amount.
struct HalfCase {
    const char* name;
    TransferLine line;
    QStringList expected; // 會計科目|科目名稱|序1|借方金額|貸方金額|借方金額微
};
void PrintTo(const HalfCase& c, std::ostream* os) { *os << c.name; }

class TransferHalves : public PostingRowsTest, public ::testing::WithParamInterface<HalfCase> { };

TEST_P(TransferHalves, postWhenTheyNameAnAccountOrCarryAnAmount)
{
    addLedgerChart(db());
    addTransferVoucher(db(), "11303010001", "1130301", { GetParam().line });
    EXPECT_EQ(rowsOf(db(),
                  "SELECT 會計科目, 科目名稱, 序1, 借方金額, 貸方金額, 借方金額微 FROM 科目餘額表 ORDER BY 序1"),
        GetParam().expected);
}

// Each case is a one-line transfer on a file with only the chart. An empty half leaves no row, and
// an account without an amount posts 0. An amount without an account posts on an empty code, and
// decimals keep exact micro units. A code missing from the chart keeps the line's own name, while
// known codes take the chart's name.
INSTANTIATE_TEST_SUITE_P(PostingRowsTest, TransferHalves,
    ::testing::Values(
        HalfCase { "anEmptyHalfPostsNothing",
            { .debitCode = "6101", .debitName = "薪資", .debitAmount = "300" }, { "6101|薪資支出|1|300|0|300000000" } },
        HalfCase { "anAccountWithoutAmountPostsZero",
            { .debitCode = "6101", .creditCode = "1101" }, { "6101|薪資支出|1|0|0|0", "1101|現金|2|0|0|0" } },
        HalfCase { "anAmountWithoutAccountPostsOnNoAccount",
            { .debitAmount = "50", .creditCode = "4101", .creditAmount = "50" }, { "||1|50|0|50000000", "4101|銷貨收入|2|0|50|0" } },
        HalfCase { "decimalsStayExact",
            { .debitCode = "6101", .debitAmount = "1234.5", .creditCode = "1101", .creditAmount = "1234.5" },
            { "6101|薪資支出|1|1234.5|0|1234500000", "1101|現金|2|0|1234.5|0" } },
        HalfCase { "aCodeTheChartLacksKeepsTheLinesName",
            { .debitCode = "9999", .debitName = "雜項", .debitAmount = "7", .creditCode = "1101", .creditAmount = "7" },
            { "9999|雜項|1|7|0|7000000", "1101|現金|2|0|7|0" } }),
    CaseName());

TEST_F(PostingRowsTest, theCashSideIsNamedCashWhenTheChartLacksIt)
{
    addLedgerChart(db());
    // With 1101 gone from the chart, the cash side still posts as 1101 named 現金, while 6101 takes
    // the chart's name over the line's 薪.
    db().exec("DELETE FROM 會計科目資料 WHERE 會計科目 = '1101'");
    addCashVoucher(db(), "現金支出", "11303010001", "1130301", { CashLine { .code = "6101", .name = "薪", .amount = "5" } });
    EXPECT_EQ(rowsOf(db(), "SELECT 會計科目, 科目名稱, 借方金額, 貸方金額 FROM 科目餘額表 ORDER BY 序1"),
        QStringList({ "6101|薪資支出|5|0", "1101|現金|0|5" }));
}

TEST_F(PostingRowsTest, theCashBookIsEveryPostingOnCashSeenFromItsOtherSide)
{
    addLedgerFixture(db());
    addTransferVoucher(db(), "11302260001", "1130226",
        { { .debitCode = "1101", .debitAmount = "400", .creditCode = "4101", .creditAmount = "400", .creditText = "現銷" } });
    // Each posting against cash appears once, listed under its other account with that account's
    // side: the 2,000 payment is a debit on 6101.
    EXPECT_EQ(rowsOf(db(),
                  "SELECT 日期, 類別, 會計科目, 科目名稱, 說明, 借方金額, 貸方金額 FROM 現金帳 "
                  "WHERE 日期 BETWEEN ? AND ? ORDER BY 日期, 類別, 傳票單號, 序",
                  { "1130201", "1130228" }),
        QStringList({ "1130210|現支|6101|薪資支出|薪資|2000|0", "1130220|現收|7101|利息收入|利息|0|200",
            "1130225|現支|8101|利息費用|手續費|100|0", "1130226|轉帳|4101|銷貨收入|現銷|0|400" }));
    // Over all dates the cash book's balance is the cash account's.
    const auto book = db().scalar("SELECT sum(貸方金額微) - sum(借方金額微) FROM 現金帳");
    const auto cash = db().scalar("SELECT sum(借方金額微) - sum(貸方金額微) FROM 科目餘額表 WHERE 會計科目 = '1101'");
    ASSERT_TRUE(book && cash);
    // 11,500 in micro units: 10,000 + 3,000 + 200 + 400 received, less 2,000 + 100 paid.
    EXPECT_EQ(book->toLongLong(), 11'500'000'000LL);
    EXPECT_EQ(cash->toLongLong(), book->toLongLong());
}

TEST_F(PostingRowsTest, monthlyTotalsSumEachAccountsPostingsPerMonth)
{
    addLedgerFixture(db());
    addCashVoucher(db(), "現金支出", "11302270001", "1130227",
        { CashLine { .code = "6101", .amount = "0.5" }, CashLine { .code = "6101", .amount = "0.25" } });
    // February's 1101 credits are 2,000 + 100 + 0.5 + 0.25 = 2,100.75, and 6101's debits are 2,000
    // + 0.75.
    EXPECT_EQ(rowsOf(db(), "SELECT 年月, 會計科目, 借方金額, 貸方金額 FROM 各月餘額表 WHERE 年月 = ? ORDER BY 會計科目",
                  { "11302" }),
        QStringList({ "11302|1101|200|2100.75", "11302|2101|0|1500", "11302|5201|1500|0", "11302|6101|2000.75|0",
            "11302|7101|0|200", "11302|8101|100|0" }));
}

TEST_F(PostingRowsTest, theDetailLedgerViewCarriesTheConnectionsOpeningBalances)
{
    addLedgerFixture(db());
    // Makes sure the work table the view reads exists before a row is put into it.
    accounting::ensureDetailLedgerWork(db());
    // The opening balance reaches only the rows of the account it names: 1101 shows 13000, and
    // 6101 shows none.
    db().exec("INSERT INTO 科目餘額表_tmp (會計科目, 期初餘額, 期初餘額微) VALUES ('1101', 13000, 13000000000)");
    EXPECT_EQ(rowsOf(db(),
                  "SELECT 會計科目, 說明, 貸方說明, 借方金額, 貸方金額, 期初餘額 FROM 科目餘額表A "
                  "WHERE 傳票單號 = ? ORDER BY 序1",
                  { "11302100001" }),
        QStringList({ "6101|薪資|薪資|2000|0|", "1101|薪資|薪資|0|2000|13000" }));
}

} // namespace
