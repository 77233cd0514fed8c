/*
 * Tests repairDerivedFields and its entry point 檢核訂單資料, which shows failures instead of passing
 * them on. The repair deletes order, price, delivery and purchase rows whose numbers hold a #. It
 * recomputes each order's 已出數量 and 送清 from its delivery lines, and restores 客戶帳款 and 廠商帳款 rows and
 * their paid amounts from write-off lines. It rebuilds 科目月計 from the vouchers. Fixture helpers
 * insert minimal rows so each test stages one kind of damage. Results are checked through
 * RepairOutcome counters and the tables themselves.
 */
#include "accounting/LedgerBooks.h"
#include "accounting/LedgerFixture.h"
#include "accounting/LedgerViews.h"
#include "accounting/StatementFigures.h"
#include "maintenance/MaintenanceTestData.h"
#include "maintenance/檢核訂單資料.h"
#include "sales/DeliveryTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using namespace testing_support;
using State = std::pair<QString, QString>;

namespace {

class RepairTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Every order and delivery here refers to customer C001.
        addCustomer(db(), "C001", "金龍");
    }
    // The defaults give an open order billed in 10004 with nothing shipped. Tests override 送清 and
    // 已出數量 to see the repair overwrite them.
    void order(const QString& number, const QString& month = "10004", const QString& closed = "N",
        const QString& shipped = "0")
    {
        addOrder(
            db(), number, "1000413", "C001", { { "請款年月", month }, { "送清", closed }, { "已出數量", shipped } });
    }
    // Adds a delivery header and one line, 序 1, against the given order. Quantity and mark are
    // QVariant so tests can store empty strings and NULL.
    void delivery(const QString& number, const QString& order, const QVariant& quantity, const QVariant& mark)
    {
        db().exec("INSERT INTO 送貨資料 (送貨單號, 送貨日期, 客戶代號) VALUES (?, '1000413', 'C001')", { number });
        db().exec("INSERT INTO 送貨明細 (訂單單號, 數量, 送清, 送貨單號, 序) VALUES (?, ?, ?, ?, 1)",
            { order, quantity, mark, number });
    }
    // One write-off header and line. The repair counts 本次沖帳 plus 折讓金額 toward 已收金額, so 1000 paid
    // and 50 discount give 1050.
    void collection(const QString& number, const QString& customer, const QString& month, double paid, double discount)
    {
        db().exec("INSERT INTO 收款銷帳資料 (銷帳單號, 客戶代號) VALUES (?, ?)", { number, customer });
        db().exec("INSERT INTO 收款銷帳明細 (請款年月, 本次沖帳, 折讓金額, 序, 銷帳單號) VALUES (?, ?, ?, 1, ?)",
            { month, paid, discount, number });
    }
    // The purchase's 付款年月 names a 廠商帳款 month the repair must account for.
    void purchase(const QString& number, const QString& vendor, const QString& month)
    {
        db().exec("INSERT INTO 採購資料 (採購單號, 廠商代號, 付款年月) VALUES (?, ?, ?)", { number, vendor, month });
        db().exec("INSERT INTO 採購明細 (採購單號, 序) VALUES (?, 1)", { number });
    }
    QString received(const QString& customer, const QString& month)
    {
        return textAt(db(), "SELECT 已收金額 FROM 客戶帳款 WHERE 客戶代號 = ? AND 請款年月 = ?", { customer, month });
    }
    QString paid(const QString& vendor, const QString& month)
    {
        return textAt(db(), "SELECT 已付金額 FROM 廠商帳款 WHERE 廠商代號 = ? AND 付款年月 = ?", { vendor, month });
    }
    // The issue's data across orders, deliveries, collections, purchases and payments.
    void workshopData()
    {
        // The payables tables must exist before vendor rows can be written.
        ensurePayablesTables(db());
        // The order claims 3 shipped and still open. Its deliveries of 5, 2.5 and 1 (the last
        // under a # number) should leave 7.5 and closed, because one line is marked Y.
        order("100040001", "10004", "N", "3");
        order("10004#001");
        addPriceLine(db(), "100040001", 1);
        addPriceLine(db(), "10004#001", 1);
        delivery("100040001", "100040001", "5", "N");
        delivery("100040002", "100040001", "2.5", "Y");
        delivery("10004#002", "100040001", "1", "N");
        collection("A0001", "C001", "10004", 1000, 50);
        // A purchase month with no payments must end at 0 paid. The existing 10004 row, at 0, must
        // take the 300 paid by P001.
        purchase("100040001", "V001", "10005");
        purchase("10004#003", "V001", "10005");
        db().exec("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES ('V001', '10004', 0)");
        db().exec("INSERT INTO 付款銷帳資料 (付款單號, 廠商代號) VALUES ('P001', 'V001')");
        db().exec("INSERT INTO 付款銷帳明細 (付款年月, 本次沖帳, 折讓金額, 序, 付款單號) VALUES ('10004', 300, 0, 1, "
                  "'P001')");
    }
};

TEST_F(RepairTest, PutsEveryDerivedFieldBackAcrossTheSubsystemsAndASecondRunChangesNothing)
{
    workshopData();
    const maintenance::RepairOutcome first = maintenance::repairDerivedFields(db());
    // After the first run, no numbering column holds a #.
    for (const auto& [table, column] : std::vector<std::pair<QString, QString>> { { "訂單資料", "訂單單號" },
             { "訂單批價", "訂單單號" }, { "送貨資料", "送貨單號" }, { "送貨明細", "送貨單號" },
             { "採購資料", "採購單號" }, { "採購明細", "採購單號" } })
        EXPECT_EQ(textAt(db(), QString("SELECT count(*) FROM %1 WHERE instr(%2, '#') > 0").arg(table, column)), "0")
            << table.toStdString();
    // 7.5 is 5 plus 2.5. The 1 on delivery 10004#002 goes with that delivery.
    EXPECT_EQ(deliveryState(db(), "100040001"), State("7.5", "Y"));
    EXPECT_EQ(received("C001", "10004"), "1050");
    // 10005 had no 廠商帳款 row, so the repair adds one at 0.
    EXPECT_EQ(paid("V001", "10005"), "0");
    EXPECT_EQ(paid("V001", "10004"), "300");
    EXPECT_EQ(first.deletedRows, 6);
    EXPECT_TRUE(first.passedOver.isEmpty());

    // On data already repaired every counter is zero and no message is shown.
    const maintenance::RepairOutcome second = maintenance::repairDerivedFields(db());
    EXPECT_EQ(second.deletedRows + second.closedFlags + second.quantities + second.customerAccountsAdded
            + second.vendorAccountsAdded + second.receivedAmounts + second.paidAmounts,
        0);
    EXPECT_TRUE(messages.shown.empty());
}

// Where a # sits in a number, and whether the repair should remove the number's rows.
struct MarkCase {
    const char* name;
    const char* number; // of an order, a delivery and a purchase order
    // True when no row under the number should be left in any of the six tables.
    bool deleted;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class RepairMarkTest : public RepairTest, public ::testing::WithParamInterface<MarkCase> { };

TEST_P(RepairMarkTest, NumbersHoldingTheMarkAnywhereGoFromHeaderAndLines)
{
    ensurePayablesTables(db());
    const MarkCase& c = GetParam();
    order(c.number);
    addPriceLine(db(), c.number, 1);
    // The delivery line's order is KEEP0001, so only its own 送貨單號 decides whether it goes.
    delivery(c.number, "KEEP0001", "1", "N");
    purchase(c.number, "V001", "10005");
    maintenance::repairDerivedFields(db());
    // A # at the start, middle or end removes every row. The characters _ and % mean nothing
    // special here, even though LIKE treats them as wildcards.
    const int left = c.deleted ? 0 : 1;
    for (const auto& [table, column] : std::vector<std::pair<QString, QString>> { { "訂單資料", "訂單單號" },
             { "訂單批價", "訂單單號" }, { "送貨資料", "送貨單號" }, { "送貨明細", "送貨單號" },
             { "採購資料", "採購單號" }, { "採購明細", "採購單號" } })
        EXPECT_EQ(
            db().scalar(QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), { c.number })->toInt(),
            left)
            << table.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, RepairMarkTest,
    ::testing::Values(MarkCase { "atStart", "#00400001", true }, MarkCase { "inMiddle", "10004#001", true },
        MarkCase { "atEnd", "10004001#", true }, MarkCase { "none", "100040009", false },
        MarkCase { "likeWildcard", "1000_%001", false }),
    CaseName());

TEST_F(RepairTest, ALineOfAMarkedOrderStaysWhileItsOwnDeliveryNumberHasNoMark)
{
    // The order is marked but the line's own 送貨單號 is not. The line stays while the order goes.
    order("10004#001");
    delivery("100040001", "10004#001", "1", "N");
    maintenance::repairDerivedFields(db());
    EXPECT_EQ(countOf(db(), "送貨明細"), 1);
    EXPECT_EQ(countOf(db(), "訂單資料"), 0);
}

// The mark and quantity of an order's only delivery line, and the 已出數量 and 送清 the repair should
// store.
struct FlagCase {
    const char* name;
    QVariant mark; // of the order's only line
    QVariant quantity;
    State expected; // 已出數量, 送清
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class RepairFlagTest : public RepairTest, public ::testing::WithParamInterface<FlagCase> { };

TEST_P(RepairFlagTest, TheLinesDecideTheClosedFlagAndTheShippedQuantity)
{
    // The order starts closed with 5 shipped, so each case shows what the repair overwrote.
    order("100040001", "10004", "Y", "5");
    delivery("100040001", "100040001", GetParam().quantity, GetParam().mark);
    maintenance::repairDerivedFields(db());
    EXPECT_EQ(deliveryState(db(), "100040001"), GetParam().expected);
}

// Only an upper-case Y closes the order; empty, N and y leave N. An empty or NULL quantity counts
// as 0, while its Y still closes.
INSTANTIATE_TEST_SUITE_P(Lines, RepairFlagTest,
    ::testing::Values(FlagCase { "emptyMark", "", "5", { "5", "N" } }, FlagCase { "markN", "N", "5", { "5", "N" } },
        FlagCase { "lowerCaseY", "y", "5", { "5", "N" } }, FlagCase { "upperCaseY", "Y", "5", { "5", "Y" } },
        FlagCase { "emptyQuantity", "Y", "", { "0", "Y" } },
        FlagCase { "nullQuantity", "Y", QVariant(), { "0", "Y" } }),
    CaseName());

TEST_F(RepairTest, AnOrderWhoseOnlyLinesThisRunDeletesIsSetBackToNothingShipped)
{
    // The only line of order 100040001 belongs to 10004#002, which this run deletes, so the order
    // drops to 0 and N. Order 100040002 loses its marked line of 2 but keeps 6 and Y from
    // 100040003.
    order("100040001", "10004", "Y", "4");
    delivery("10004#002", "100040001", "4", "Y");
    order("100040002", "10004", "Y", "6"); // keeps a line of its own
    delivery("10004#003", "100040002", "2", "Y");
    delivery("100040003", "100040002", "6", "Y");
    maintenance::repairDerivedFields(db());
    EXPECT_EQ(deliveryState(db(), "100040001"), State("0", "N"));
    EXPECT_EQ(deliveryState(db(), "100040002"), State("6", "Y"));
}

TEST_F(RepairTest, PassesWhoseTablesAreMissingArePassedOver)
{
    // Without the payables tables the two vendor passes are listed in passedOver, and the customer
    // pass still sets 已收金額 to 100.
    dropPayablesTables(db());
    order("100040001");
    collection("A0001", "C001", "10004", 100, 0);
    const maintenance::RepairOutcome out = maintenance::repairDerivedFields(db());
    EXPECT_EQ(out.passedOver, QStringList({ "廠商帳款不符合", "已付金額不符合" }));
    EXPECT_EQ(received("C001", "10004"), "100");
}

TEST_F(RepairTest, AFailureKeepsTheStepsBeforeItSkipsTheRestAndIsShownNotPassedOn)
{
    workshopData();
    // Dropping this view makes a vendor pass fail after the earlier passes have written.
    db().exec("DROP VIEW 廠商帳款不符合");
    // The entry point returns false and shows one critical message instead of throwing.
    EXPECT_FALSE(maintenance::檢核訂單資料());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "檢核訂單資料錯誤");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(countOf(db(), "訂單批價"), 1); // the deletions stay
    EXPECT_EQ(deliveryState(db(), "100040001"), State("7.5", "Y")); // passes 1 and 2
    EXPECT_EQ(received("C001", "10004"), "0"); // pass 3 added it; pass 5 never ran
    // No 10005 row was added and 10004 stays at 0, so the vendor passes wrote nothing.
    EXPECT_EQ(paid("V001", "10005"), "<none>");
    EXPECT_EQ(paid("V001", "10004"), "0");
    // No transaction is left open after the failure.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RepairTest, KeysHoldingQuotesAndWildcardsRepairOnlyTheirOwnRows)
{
    addCustomer(db(), "C'%", "引號");
    addOrder(db(), "O1", "1000413", "C'%", { { "請款年月", "10004" } });
    db().exec("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES ('C001', '10004', 5)");
    // The key holds a quote and the wildcard %, which would also reach C001's row if keys were
    // matched by pattern.
    collection("A0001", "C'%", "10004", 70, 0);
    maintenance::repairDerivedFields(db());
    EXPECT_EQ(received("C'%", "10004"), "70");
    EXPECT_EQ(received("C001", "10004"), "5"); // no write-off lines: left alone
}

// Every figure the books and the two statements print for a few periods, as text.
QStringList bookFigures(platform::Db& db)
{
    QStringList out;
    // Three date ranges, each run through the detail ledger, the general ledger and the trial
    // balance work tables and the cash opening balance, with every row collected as text.
    for (const accounting::LedgerCriteria& c :
        { accounting::LedgerCriteria { "1121201", "9999999" }, accounting::LedgerCriteria { "1130201", "1130229" },
            accounting::LedgerCriteria { "1130115", "1130220" } }) {
        accounting::FillDetailLedgerWork(db, c);
        out << rowsOf(db, "SELECT 會計科目, 期初餘額微 FROM 科目餘額表_tmp ORDER BY 1");
        accounting::FillLedgerWork(db, c);
        out << rowsOf(db, "SELECT 會計科目, 期初餘額微, 借方金額微, 貸方金額微, 餘額微 FROM 總分類帳 ORDER BY 1");
        accounting::FillTrialBalanceWork(db, c);
        out << rowsOf(db,
            "SELECT 會計科目, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微, 期末借方微, 期末貸方微 "
            "FROM 試算表 ORDER BY 1");
        out << accounting::CashOpeningBalance(db, c.dateFrom).toString();
    }
    // Three month pairs, the last with an empty start. PeriodProfitParts runs first because
    // BalanceSheetTotals takes its result as input.
    for (const auto& [from, to] :
        std::vector<std::pair<QString, QString>> { { "11212", "11302" }, { "11302", "11302" }, { "", "11301" } }) {
        const accounting::IncomeFigures i = accounting::IncomeStatementTotals(db, from, to);
        out << QStringList { i.revenue.toString(), i.costOfSales.toString(), i.expenses.toString(),
            i.otherIncome.toString(), i.otherExpenses.toString(), i.netIncome.toString() }
                   .join('|');
        const accounting::ProfitParts profit = accounting::PeriodProfitParts(db, from, to);
        const accounting::BalanceFigures b = accounting::BalanceSheetTotals(db, from, to, profit);
        out << QStringList { profit.accumulated.toString(), profit.current.toString(), b.assets.toString(),
            b.liabilities.toString(), b.equity.toString() }
                   .join('|');
    }
    return out;
}

QStringList monthTotals(platform::Db& db)
{
    // Rows with 筆數 0 are left out, so zeroing a month's counts removes its rows from this list.
    return rowsOf(
        db, "SELECT 年月, 會計科目, 借方金額微, 貸方金額微, 筆數 FROM 科目月計 WHERE 筆數 <> 0 ORDER BY 1, 2");
}

struct TotalsDamage {
    const char* name;
    const char* sql; // what was done to the totals behind the program's back
};
void PrintTo(const TotalsDamage& c, std::ostream* os) { *os << c.name; }

class RepairTotalsTest : public RepairTest, public ::testing::WithParamInterface<TotalsDamage> { };

TEST_P(RepairTotalsTest, TheMonthlyTotalsComeBackFromTheVouchersAndEveryBookWithThem)
{
    addLedgerFixture(db());
    // A voucher changed and one deleted through the tables, so the triggers have worked on them.
    db().exec("UPDATE 現金支出明細 SET 金額 = '2500.25' WHERE 傳票單號 = '11302100001'");
    db().exec("DELETE FROM 現金收入資料 WHERE 傳票單號 = '11302200001'");
    // Totals and figures kept up by the triggers, taken before the damage, are the expected
    // result.
    const QStringList totals = monthTotals(db());
    const QStringList figures = bookFigures(db());
    ASSERT_FALSE(totals.isEmpty());

    db().exec(GetParam().sql);
    // Each damage must visibly change both the totals and the figures, or the case would prove
    // nothing.
    ASSERT_NE(monthTotals(db()), totals);
    ASSERT_NE(bookFigures(db()), figures);

    const maintenance::RepairOutcome out = maintenance::repairDerivedFields(db());
    EXPECT_TRUE(out.monthTotalsRebuilt);
    EXPECT_TRUE(out.passedOver.isEmpty());
    EXPECT_EQ(monthTotals(db()), totals);
    EXPECT_EQ(bookFigures(db()), figures);
    // And straight from the posting rows of the vouchers.
    const accounting::PostingSums all = accounting::postingSums({});
    EXPECT_EQ(rowsOf(db(),
                  QString("SELECT 會計科目, sum(借方金額微), sum(貸方金額微), sum(筆數) FROM (%1) GROUP BY 1 "
                          "HAVING sum(筆數) <> 0 ORDER BY 1")
                      .arg(all.sql),
                  all.params),
        rowsOf(db(),
            "SELECT 會計科目, sum(借方金額微), sum(貸方金額微), count(*) FROM 科目餘額表 "
            "WHERE 日期 IS NOT NULL GROUP BY 1 ORDER BY 1"));
    EXPECT_FALSE(db().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Damage, RepairTotalsTest,
    ::testing::Values(TotalsDamage { "amountRaised",
                          "UPDATE 科目月計 SET 借方金額微 = 借方金額微 + 7000000 WHERE 會計科目 = '1101'" },
        TotalsDamage { "monthRowLost", "DELETE FROM 科目月計 WHERE 年月 = '11301'" },
        TotalsDamage { "strayMonth",
            "INSERT INTO 科目月計 (年月, 會計科目, 借方金額微, 貸方金額微, 筆數) VALUES ('11302', '9999', 1000000, 0, "
            "1)" },
        TotalsDamage { "everythingGone", "DELETE FROM 科目月計" },
        TotalsDamage { "countsZeroed", "UPDATE 科目月計 SET 筆數 = 0 WHERE 年月 = '11212'" }),
    CaseName());

TEST_F(RepairTest, AFailedRebuildLeavesTheTotalsAsTheyWereAndMissingVoucherTablesPassItOver)
{
    addLedgerFixture(db());
    // Every total is damaged, so any partial rebuild would show.
    db().exec("UPDATE 科目月計 SET 借方金額微 = 1");
    const QStringList damaged = monthTotals(db());
    // A line no sum can hold, written past the triggers: the rebuild fails and is rolled back.
    for (const QString& trigger :
        rowsOf(db(), "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '現金支出明細'"))
        db().exec(QString("DROP TRIGGER [%1]").arg(trigger));
    db().exec("INSERT INTO 現金支出明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES ('6101', '', '1e30', "
              "'11302100001', 9)");
    EXPECT_FALSE(maintenance::檢核訂單資料());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "檢核訂單資料錯誤");
    // 科目月計 is exactly as damaged, and no transaction is open, so the failed rebuild was rolled
    // back in full.
    EXPECT_EQ(monthTotals(db()), damaged);
    EXPECT_FALSE(db().inTransaction());

    // Without 現金收入明細 the rebuild is listed in passedOver under 科目月計 instead of failing, and the
    // damaged totals stay.
    db().exec("DROP TABLE 現金收入明細");
    const maintenance::RepairOutcome out = maintenance::repairDerivedFields(db());
    EXPECT_FALSE(out.monthTotalsRebuilt);
    EXPECT_EQ(out.passedOver, QStringList({ "科目月計" }));
    EXPECT_EQ(monthTotals(db()), damaged);
}

} // namespace
