/*
 * Checks the collection write-off store against a real database: proposing a day's next number,
 * and spreading a received total over a customer's open months oldest first. It then checks how
 * adding, updating and removing a write-off set each month's 已收金額 in 客戶帳款 from the stored lines.
 * Other cases cover saves that fail without leaving a transaction open, the checks before a save
 * and the order of their messages, moving through numbers, loading open months with the customer's
 * tax, and exact decimal amounts. Each test starts from C01 billed for three months and builds a
 * fresh WriteOffStore for every call, so only the database carries state between steps.
 */
#include "core/WriteOffStore.h"
#include "receivables/ReceivablesTestData.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using core::WriteOffLine;
using core::WriteOffStore;
using testing_support::addAccount;
using testing_support::addBilledOrder;
using testing_support::addCustomer;
using testing_support::collectionHeader;
using testing_support::gridLine;

namespace {

class WriteOffStoreTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "C01", "大華", 0);
        // Three billed months open 4000, 5000 and 3000; the third has no account row yet.
        addBilledOrder(db(), "110010001", "C01", "11001", { "2500", "1500" });
        addBilledOrder(db(), "110020001", "C01", "11002", { "5000" });
        addBilledOrder(db(), "110030001", "C01", "11003", { "3000" });
        addAccount(db(), "C01", "11001");
        addAccount(db(), "C01", "11002");
    }
    // A new store over collectionSpec on each call; nothing but the database links one call to the
    // next.
    WriteOffStore store() { return WriteOffStore(db(), receivables::collectionSpec()); }
    // Yields an empty QVariant, and so empty text, when the query returns no row.
    QString text(const QString& sql) { return platform::textOf(db().scalar(sql).value_or(QVariant())); }
    // Each month's 已收金額 of C01, "11001:4000 11002:5000 ...".
    QString received()
    {
        // The inner select is ordered by month so that the joined text lists the months in that
        // order.
        return text("SELECT group_concat(請款年月 || ':' || 已收金額, ' ') FROM "
                    "(SELECT * FROM 客戶帳款 WHERE 客戶代號 = 'C01' ORDER BY 請款年月)");
    }
    QString storedLines(const QString& number)
    {
        // Each line reads 序:month:applied+discount:原資料 followed by the 原 applied and discount,
        // lines in 序 order.
        return text(QStringLiteral("SELECT group_concat(序 || ':' || 請款年月 || ':' || 本次沖帳 || '+' || 折讓金額 "
                                   "|| ':' || 原資料 || 原本次沖帳 || '+' || 原折讓金額, ' ') FROM "
                                   "(SELECT * FROM 收款銷帳明細 WHERE 銷帳單號 = '%1' ORDER BY 序)")
                .arg(number));
    }
    QVariantList header(const QString& number, const QString& cheque, const QString& cash,
        const QString& drawee = {})
    {
        // 合計 comes from receivedTotal of cheque and cash, so each header's total matches its
        // parts; 票面銀行 stays empty unless a drawee is given.
        return collectionHeader({ { "銷帳單號", number }, { "客戶代號", "C01" }, { "日期", "1100415" },
            { "支票金額", cheque }, { "現金", cash }, { "合計", core::receivedTotal(cheque, cash) },
            { "票面銀行", drawee } });
    }
    // The grid after the months were loaded and 整批銷帳 spread `total`.
    std::vector<WriteOffLine> spread(const QString& total)
    {
        // Loads C01's open months and spreads the total over all of them.
        std::vector<WriteOffLine> lines = store().openMonths("C01");
        core::batchWriteOff(total, lines, int(lines.size()));
        return lines;
    }
};

// ---------------------------------------------------------------- numbering

struct NumberCase {
    const char* name;
    // The day whose numbers are counted; numbers stored for other days do not raise its serial.
    QDate today;
    QStringList stored;
    const char* expected; // empty: refused
};

class NextNumberTest : public WriteOffStoreTest, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(NextNumberTest, proposesTheDaysNextSerial)
{
    const NumberCase& c = GetParam();
    // Only the number and the customer are stored; the other columns keep the table's defaults.
    for (const QString& n : c.stored)
        db().exec("INSERT INTO 收款銷帳資料 (銷帳單號, 客戶代號) VALUES (?, 'C01')", { n });
    // An empty expectation means nextNumber must throw SerialOverflowError with the overflow
    // message, and the store gives a separate error title for it.
    if (QString(c.expected).isEmpty()) {
        try {
            store().nextNumber(c.today);
            FAIL() << "a serial past 999 is refused";
        } catch (const core::SerialOverflowError& e) {
            EXPECT_EQ(e.message(), "1130513日的銷帳單號已編到 999, 無法再自動編號, 請自行輸入銷帳單號!");
        }
        EXPECT_EQ(store().nextNumberErrorTitle(), "取得銷帳單號流水號錯誤");
    } else {
        EXPECT_EQ(store().nextNumber(c.today), c.expected);
    }
}

// first: nothing is stored, so 001. after007: 007 and 002 of the day give 008, and the other day's
// 999 is ignored. newDay: the previous day's 007 does not carry over. handMadeRestarts: beside a
// stored 005, a number whose serial is not digits makes the proposal 001. past999: with 999 used,
// a new number is refused.
INSTANTIATE_TEST_SUITE_P(Numbers, NextNumberTest,
    ::testing::Values(NumberCase { "first", QDate(2024, 5, 13), {}, "1130513001" },
        NumberCase { "after007", QDate(2024, 5, 13), { "1130513007", "1130513002", "1130512999" }, "1130513008" },
        NumberCase { "newDay", QDate(2024, 5, 14), { "1130513007" }, "1130514001" },
        NumberCase { "handMadeRestarts", QDate(2024, 5, 13), { "1130513005", "1130513ABC" }, "1130513001" },
        NumberCase { "past999", QDate(2024, 5, 13), { "1130513999" }, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the worked numbers

TEST_F(WriteOffStoreTest, batchWriteOffPaysTheOldestMonthsFirstAndTheSaveRaisesThem)
{
    // receivedTotal adds cheque and cash as decimal text: 10000 + 500 = 10500.
    const QString total = core::receivedTotal("10000", "500");
    EXPECT_EQ(total, "10500");
    EXPECT_EQ(core::receivedTotal("1200", "300"), "1500");

    std::vector<WriteOffLine> lines = store().openMonths("C01");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][core::ColMonth], "11001");
    EXPECT_EQ(lines[2][core::ColOpen], "3000");
    lines[1][core::ColDiscount] = "200"; // typed before the batch: cleared by it
    // Spreading 10500 oldest first: 4000 closes 11001, 5000 closes 11002, and the remaining 1500
    // goes to 11003, whose 3000 is not reached; each discount is reset to 0.
    ASSERT_TRUE(core::batchWriteOff(total, lines, 3));
    EXPECT_EQ(lines[0][core::ColApplied], "4000");
    EXPECT_EQ(lines[1][core::ColApplied], "5000");
    EXPECT_EQ(lines[2][core::ColApplied], "1500");
    EXPECT_EQ(lines[1][core::ColDiscount], "0");
    // The expected totals are what the 10500 leaves unspread, 0, and what the months still leave
    // open, 0 + 0 + 1500.
    EXPECT_EQ(core::writeOffTotals(total, lines, 3), (core::WriteOffTotals { "0", "1500" }));

    // Adding stores the lines and raises each month by its applied amount; 11003 had no 客戶帳款 row,
    // so one is created.
    store().add(header("1100415001", "10000", "500"), lines, 3);
    EXPECT_EQ(storedLines("1100415001"), "1:11001:4000.0+0.0:Y4000.0+0.0 2:11002:5000.0+0.0:Y5000.0+0.0 "
                                         "3:11003:1500.0+0.0:Y1500.0+0.0");
    EXPECT_EQ(received(), "11001:4000 11002:5000 11003:1500") << "the month without an account row got one";

    // A new write-off finds only the third month open.
    const std::vector<WriteOffLine> open = store().openMonths("C01");
    ASSERT_EQ(open.size(), 1u);
    // 11003 now reads 1500 received against 3000 billed, which leaves 1500 open.
    EXPECT_EQ(open[0][core::ColOpen], "1500");
    EXPECT_EQ(open[0][core::ColReceived], "1500");

    // Shown again, row 3 lowered to 1000: the month falls by 500.
    auto shown = store().load("1100415001");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->partyShortName, "大華");
    EXPECT_EQ(shown->header.value(receivables::collectionTable().indexOf("合計")).toString(), "10500");
    ASSERT_EQ(shown->lines.size(), 3u);
    // Each loaded line comes back with its original applied amount and its serial.
    EXPECT_EQ(shown->lines[2][core::ColOriginalApplied], "1500");
    EXPECT_EQ(shown->lines[2][core::ColSerial], "3");
    shown->lines[2][core::ColApplied] = "1000";
    store().update("1100415001", shown->header, shown->lines, 3);
    EXPECT_EQ(received(), "11001:4000 11002:5000 11003:1000");

    // Removing takes every line's amount back off its month and deletes the lines, so each month
    // returns to 0.
    store().remove("1100415001");
    EXPECT_EQ(received(), "11001:0 11002:0 11003:0");
    EXPECT_EQ(text("SELECT count(*) FROM 收款銷帳明細"), "0");
    EXPECT_FALSE(store().load("1100415001"));
}

TEST_F(WriteOffStoreTest, spreadEdgeCases)
{
    // Three lines are given directly, open 4000, an overpaid -300 and 1000, with applied 7 and
    // discount 9 typed on the first.
    std::vector<WriteOffLine> lines = { gridLine("11001", "", "", "4000", "7", "9"), gridLine("11002", "", "", "-300"),
        gridLine("11003", "", "", "1000") };
    EXPECT_FALSE(core::batchWriteOff("0", lines, 3)) << "合計 0 changes nothing";
    // A refused spread leaves the typed discount untouched.
    EXPECT_EQ(lines[0][core::ColDiscount], "9");

    // 3000 is below the first month's 4000, so all of it goes there; the -300 month is applied as
    // -300, which raises what is left to 300 for the third month.
    ASSERT_TRUE(core::batchWriteOff("3000", lines, 3));
    EXPECT_EQ(lines[0][core::ColApplied], "3000") << "the first row takes it all";
    EXPECT_EQ(lines[1][core::ColApplied], "-300") << "an overpaid month adds to what is left";
    EXPECT_EQ(lines[2][core::ColApplied], "300");

    // 0.3 fits within the first month.
    ASSERT_TRUE(core::batchWriteOff("0.3", lines, 3));
    EXPECT_EQ(lines[0][core::ColApplied], "0.3");
    // The totals compare exactly: 0.3 less 0.1 and 0.2 leaves 0, and neither month stays open.
    EXPECT_EQ(core::writeOffTotals("0.3", { gridLine("1", "", "", "0.1", "0.1"), gridLine("2", "", "", "0.2", "0.2") }, 2),
        (core::WriteOffTotals { "0", "0" }))
        << "0.1 + 0.2 is exactly 0.3";
}

TEST_F(WriteOffStoreTest, anAllowanceRaisesTheMonthButUsesNoMoney)
{
    // The second argument limits the load to month 11001.
    std::vector<WriteOffLine> lines = store().openMonths("C01", "11001");
    ASSERT_EQ(lines.size(), 1u) << "one billing month asked for";
    lines[0][core::ColApplied] = "900";
    lines[0][core::ColDiscount] = "100";
    // 900 applied plus a 100 discount take 1000 off the month's 4000, leaving 3000 open, while the
    // 900 received is fully used.
    EXPECT_EQ(core::writeOffTotals("900", lines, 1), (core::WriteOffTotals { "0", "3000" }));
    store().add(header("1100415001", "900", "0"), lines, 1);
    // The month rises by applied plus discount: 900 + 100 = 1000.
    EXPECT_EQ(received(), "11001:1000 11002:0");
}

TEST_F(WriteOffStoreTest, linesWithoutAmountsAreNotStoredAndTheSerialsCloseUp)
{
    std::vector<WriteOffLine> lines = store().openMonths("C01");
    lines[2][core::ColApplied] = "500";
    store().add(header("1100415001", "500", "0"), lines, 3);
    // When added, the stored line keeps its grid serial 3.
    EXPECT_EQ(storedLines("1100415001"), "3:11003:500.0+0.0:Y500.0+0.0");

    auto shown = store().load("1100415001");
    // Loaded back it is the only line, and saving with a count of one gives it 序 1.
    store().update("1100415001", shown->header, shown->lines, 1);
    EXPECT_EQ(storedLines("1100415001"), "1:11003:500.0+0.0:Y500.0+0.0") << "shown again and saved: 序 1";

    // 500 to 300 lowers the month by 200.
    shown = store().load("1100415001");
    shown->lines[0][core::ColApplied] = "300";
    store().update("1100415001", shown->header, shown->lines, 1);
    EXPECT_EQ(received(), "11001:0 11002:0 11003:300");

    // Another month added by a second write-off; then the first line set to 0 and 0 leaves.
    lines = store().openMonths("C01");
    lines[0][core::ColApplied] = "4000";
    lines[0][core::ColDiscount] = "0";
    // With a count of 1, only the 11001 line is saved.
    store().add(header("1100415002", "4000", "0"), lines, 1);
    shown = store().load("1100415002");
    // A line for 11003 with 200 applied is appended and saved with a count of 2, so 11003 rises
    // from 300 to 500, the first write-off's 300 plus this 200.
    shown->lines.push_back(gridLine("11003", "3000", "300", "2700", "200"));
    store().update("1100415002", shown->header, shown->lines, 2);
    EXPECT_EQ(received(), "11001:4000 11002:0 11003:500");
    shown = store().load("1100415002");
    // Zeroing the 11001 line drops it from the store and takes its 4000 back off the month, while
    // the 11003 line keeps 序 2.
    shown->lines[0][core::ColApplied] = "0";
    store().update("1100415002", shown->header, shown->lines, 2);
    EXPECT_EQ(storedLines("1100415002"), "2:11003:200.0+0.0:Y200.0+0.0");
    EXPECT_EQ(received(), "11001:0 11002:0 11003:500");
}

// ---------------------------------------------------------------- mended paths

TEST_F(WriteOffStoreTest, accountsComeFromTheStoredLinesWhateverTheWindowLoaded)
{
    db().exec("UPDATE 客戶帳款 SET 已收金額 = 777 WHERE 請款年月 = '11002'"); // from no write-off
    // Spreading 6000 puts 4000 on 11001, 2000 on 11002 and nothing on 11003, so 11003 gets no
    // account row.
    std::vector<WriteOffLine> lines = spread("6000");
    store().add(header("1100415001", "6000", "0"), lines, 3);
    EXPECT_EQ(received(), "11001:4000 11002:2000") << "the 777 of no write-off is replaced";

    auto shown = store().load("1100415001");
    // Another PC lowers the same line to 1000 meanwhile; this window still holds 2000 as saved.
    auto other = store().load("1100415001");
    other->lines[1][core::ColApplied] = "1000";
    // openBefore, read at load time, is passed with the lines.
    store().update("1100415001", other->header, other->lines, 2, other->openBefore);
    EXPECT_EQ(received(), "11001:4000 11002:1000");
    shown->lines[1][core::ColApplied] = "2500";
    // The month ends at 2500, the value of the last save, not the stale 2000 this window loaded
    // adjusted by its change; the account follows the stored lines.
    store().update("1100415001", shown->header, shown->lines, 2, shown->openBefore);
    EXPECT_EQ(received(), "11001:4000 11002:2500") << "not 1000 - 2000 + 2500";

    // A second write-off on the same month adds up with the first.
    lines = store().openMonths("C01", "11002");
    lines[0][core::ColApplied] = "100.5";
    // 11002 becomes 2500 + 100.5 = 2600.5, the sum over both write-offs.
    store().add(header("1100415002", "100.5", "0"), lines, 1);
    EXPECT_EQ(received(), "11001:4000 11002:2600.5");
    // Removing the first write-off leaves only the second's 100.5 on 11002 and nothing on 11001.
    store().remove("1100415001");
    EXPECT_EQ(received(), "11001:0 11002:100.5");
}

TEST_F(WriteOffStoreTest, aFailedSaveLeavesNothingAndNoTransactionOpen)
{
    // A first write-off of 1000 sets the month amounts that a failed save must leave as they are.
    std::vector<WriteOffLine> lines = spread("1000");
    store().add(header("1100415001", "1000", "0"), lines, 3);
    const QString before = received();

    lines = store().openMonths("C01");
    core::batchWriteOff("9000", lines, 3);
    // Reusing 1100415001 throws DuplicateKeyError, no transaction stays open, and the months keep
    // their amounts.
    EXPECT_THROW(store().add(header("1100415001", "9000", "0"), lines, 3), platform::DuplicateKeyError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(received(), before);
    EXPECT_EQ(store().duplicateMessage(), "銷帳單號重複!");

    // A number changed to one that exists: the write-off keeps its number, lines and amounts.
    store().add(header("1100415002", "9000", "0"), lines, 3);
    const QString both = received();
    auto shown = store().load("1100415002");
    // Renumbering 1100415002 to the taken 1100415001 fails the same way, and its three lines stay
    // under the old number.
    shown->header[0] = "1100415001";
    EXPECT_THROW(store().update("1100415002", shown->header, shown->lines, 3), platform::DuplicateKeyError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(received(), both);
    EXPECT_EQ(text("SELECT count(*) FROM 收款銷帳明細 WHERE 銷帳單號 = '1100415002'"), "3");

    // A customer deleted by another PC: refused, nothing stored.
    db().exec("DELETE FROM 客戶資料");
    try {
        store().add(header("1100415003", "9000", "0"), lines, 3);
        FAIL() << "a write-off of a vanished customer is refused";
    } catch (const platform::DbError& e) {
        // The refusal is a DbError that names the missing code.
        EXPECT_EQ(e.message(), "客戶代號「C01」已不存在, 無法儲存!");
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(text("SELECT count(*) FROM 收款銷帳資料"), "2");
    EXPECT_FALSE(store().load("1100415001")) << "a write-off whose customer is gone cannot be shown";
}

TEST_F(WriteOffStoreTest, aNewNumberRenamesTheHeaderAndItsLines)
{
    std::vector<WriteOffLine> lines = spread("5000");
    store().add(header("1100415001", "5000", "0"), lines, 3);
    auto shown = store().load("1100415001");
    // Saving under 1100415009 moves the header and its lines to the new number; the spread of 5000
    // gave 4000 and 1000, and only those two lines are passed.
    shown->header[0] = "1100415009";
    store().update("1100415001", shown->header, shown->lines, 2);
    EXPECT_EQ(text("SELECT group_concat(銷帳單號) FROM 收款銷帳資料"), "1100415009");
    EXPECT_EQ(text("SELECT count(*) FROM 收款銷帳明細 WHERE 銷帳單號 = '1100415009'"), "2");
    EXPECT_EQ(received(), "11001:4000 11002:1000");
}

TEST_F(WriteOffStoreTest, aNewDraweeBankJoinsTheCustomersBanksOnce)
{
    // C01 already lists 台銀 and 合庫 with 序 1 and 2.
    db().exec("INSERT INTO 客戶銀行資料 (銀行名稱, 客戶代號, 序) VALUES ('台銀', 'C01', 1), ('合庫', 'C01', 2)");
    // 土銀 is new and is appended once as 序 3 although it is used twice; an empty drawee and the
    // known 台銀 add nothing.
    store().add(header("1100415001", "100", "0", "土銀"), spread("100"), 3);
    store().add(header("1100415002", "100", "0", "土銀"), spread("100"), 3);
    store().add(header("1100415003", "100", "0", ""), spread("100"), 3);
    store().add(header("1100415004", "100", "0", "台銀"), spread("100"), 3);
    EXPECT_EQ(text("SELECT group_concat(序 || 銀行名稱) FROM (SELECT * FROM 客戶銀行資料 ORDER BY 序)"),
        "1台銀,2合庫,3土銀");
}

// ---------------------------------------------------------------- checks

struct CheckCase {
    const char* name;
    // The entry holds the number, the customer, the date, the grid lines and the count of lines
    // considered.
    core::WriteOffEntry entry;
    const char* message; // empty: accepted
    const char* title;
    // The widget expected to take focus; empty when none is named.
    const char* focus;
};

class SaveCheckTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<CheckCase> { };

TEST_P(SaveCheckTest, refusesInTheClerksOrder)
{
    const CheckCase& c = GetParam();
    const auto refusal = core::checkWriteOff(receivables::collectionSpec(), c.entry);
    if (QString(c.message).isEmpty()) {
        EXPECT_FALSE(refusal);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, c.message);
    EXPECT_EQ(refusal->message.title, c.title);
    EXPECT_EQ(refusal->focus, c.focus);
}

// The second line's only amount is a discount of 5, which counts as an amount; the first line has
// none.
const std::vector<WriteOffLine> withAmount = { gridLine("11001", "1", "0", "1"), gridLine("11002", "1", "0", "1", "", "5") };
// Applied and discount are 0 or blank on both lines, so no line counts as an amount.
const std::vector<WriteOffLine> zeros = { gridLine("11001", "1", "0", "1", "0", "0"), gridLine("11002", "1", "0", "1") };

INSTANTIATE_TEST_SUITE_P(Save, SaveCheckTest,
    ::testing::Values(
        CheckCase { "noNumber", { " ", "", "", {}, 0 }, "「銷帳單號」欄位不可為空白!", "錯誤", "txt銷帳單號" },
        CheckCase { "unconfirmedCustomer", { "1", "", "1000413", withAmount, 2 }, "「客戶」、「日期」欄位不可為空白!",
            "錯誤", "txt客戶代號" },
        CheckCase { "noDate", { "1", "大華", "", withAmount, 2 }, "「客戶」、「日期」欄位不可為空白!", "錯誤",
            "txt客戶代號" },
        CheckCase { "february31", { "1", "大華", "1130231", withAmount, 2 }, "「日期」日期輸入錯誤!", "錯誤",
            "txt日期" },
        CheckCase { "noAmounts", { "1", "大華", "1130229", zeros, 2 }, "至少要有一筆銷帳資料才可儲存!", "警告", "" },
        CheckCase { "amountBeyondTheLineCount", { "1", "大華", "1130229", withAmount, 1 },
            "至少要有一筆銷帳資料才可儲存!", "警告", "" },
        CheckCase { "accepted", { "1", "大華", "1130229", withAmount, 2 }, "", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reading

TEST_F(WriteOffStoreTest, movesInNumberOrder)
{
    // With nothing stored, latest returns no number.
    EXPECT_FALSE(store().latest());
    // The numbers are added out of order, so moves must follow number order rather than insertion
    // order.
    for (const char* n : { "1100415002", "1100415001", "1100416001" })
        store().add(header(n, "10", "0"), spread("10"), 3);
    EXPECT_EQ(store().latest().value_or(""), "1100416001");
    // First ignores the starting number; Previous from the first number and Next from the last
    // report AtEnd.
    EXPECT_EQ(store().move(core::Move::First, "1100415002").code, "1100415001");
    EXPECT_EQ(store().move(core::Move::Next, "1100415001").code, "1100415002");
    EXPECT_EQ(store().move(core::Move::Previous, "1100415001").status, core::MoveResult::AtEnd);
    EXPECT_EQ(store().move(core::Move::Next, "1100416001").status, core::MoveResult::AtEnd);
    EXPECT_EQ(store().move(core::Move::Last, "1100415001").code, "1100416001");
}

TEST_F(WriteOffStoreTest, openMonthsBillTheTaxOfTheMonthAndSkipPaidMonths)
{
    addCustomer(db(), "T01", "稅客", 5);
    // 100.3 + 200.2 = 300.5; tax 15.025 rounds to 15: 315.5 billed.
    addBilledOrder(db(), "110010101", "T01", "11001", { "100.3" });
    addBilledOrder(db(), "110010102", "T01", "11001", { "200.2" });
    // 30 with tax 1.5 rounds half away from zero to 2: 32, all paid.
    addBilledOrder(db(), "110020101", "T01", "11002", { "30" });
    addAccount(db(), "T01", "11002", 32);
    // Overpaid month without orders.
    addAccount(db(), "T01", "11003", 5);
    const std::vector<WriteOffLine> open = store().openMonths("T01");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0][core::ColBilled], "315.5");
    EXPECT_EQ(open[0][core::ColOpen], "315.5");
    // The month without orders is still listed, with -5 open from its 5 received.
    EXPECT_EQ(open[1][core::ColMonth], "11003");
    EXPECT_EQ(open[1][core::ColOpen], "-5");
    // An empty customer code loads nothing.
    EXPECT_TRUE(store().openMonths("").empty());
    EXPECT_TRUE(store().openMonths("T01", "11002").empty()) << "a paid month loads nothing";
}

// ---------------------------------------------------------------- exact amounts

class WriteOffExactTest : public WriteOffStoreTest,
                          public ::testing::WithParamInterface<testing_support::ExactAmountCase> { };

TEST_P(WriteOffExactTest, theHeaderTheLineAndTheAccountKeepTheExactAmount)
{
    // Each case from exactAmountCases gives the price lines (parts) and their exact sum as text;
    // with tax 0 that sum is what the month bills.
    const auto& c = GetParam();
    addCustomer(db(), "C09", "永豐", 0);
    addBilledOrder(db(), "110050001", "C09", "11005", c.parts);
    std::vector<WriteOffLine> lines = store().openMonths("C09");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(core::batchWriteOff(c.exact, lines, 1));
    store().add(collectionHeader({ { "銷帳單號", "1100415009" }, { "客戶代號", "C09" }, { "日期", "1100415" },
                    { "支票金額", c.exact }, { "現金", "0" }, { "合計", core::receivedTotal(c.exact, "0") } }),
        lines, 1);
    const QString e = c.exact;
    // The header stores e as cheque and total with nothing unapplied; the line stores e billed, 0
    // received before, e open, and e both applied and originally applied; the account rises by
    // exactly e.
    EXPECT_EQ(testing_support::storedAmounts(db(), "SELECT 支票金額, 合計, 收款未銷, 總未收款 FROM 收款銷帳資料"),
        e + " " + e + " 0 0");
    EXPECT_EQ(testing_support::storedAmounts(
                  db(), "SELECT 應收金額, 已收金額, 未收金額, 本次沖帳, 原本次沖帳 FROM 收款銷帳明細"),
        e + " 0 " + e + " " + e + " " + e);
    EXPECT_EQ(testing_support::storedAmounts(db(), "SELECT 已收金額 FROM 客戶帳款 WHERE 客戶代號 = 'C09'"), e);
    // Shown again, the write-off reads what it stored.
    const auto shown = store().load("1100415009");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines.at(0)[core::ColApplied], e);
}

INSTANTIATE_TEST_SUITE_P(Amounts, WriteOffExactTest, ::testing::ValuesIn(testing_support::exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
