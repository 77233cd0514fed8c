/*
 * Tests core::WriteOffStore with the payment spec, checking that each month's 已付金額 in 廠商帳款 stays
 * the sum of the payment lines stored for it in 付款銷帳明細. Covered are listing a vendor's open
 * months, spreading a total over them oldest first, and saving, updating, loading, renaming or
 * removing a payment. The cases also cover proposing the day's next number and refusing bad
 * entries. The fixture gives V002 one order in each of three months and an account row per month.
 * paid() and storedLines() read both tables back as short strings. Lines are WriteOffLine rows
 * indexed by core column constants, and every save passes how many grid rows count.
 */
#include "core/WriteOffStore.h"
#include "payables/PayablesTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

using core::WriteOffLine;
using core::WriteOffStore;
using testing_support::addPayableOrder;
using testing_support::addPurchaseVendor;
using testing_support::addVendorAccount;
using testing_support::paymentHeader;

namespace {

// V002 乙廠 with orders in 09911 (總計 500), 09912 (300) and 10001 (200), each month's account
// row opened by its order as the purchase save does.
class PaymentStoreTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPurchaseVendor(db(), "V002", "乙廠", "0");
        addPayableOrder(db(), "099110001", "V002", "09911", 500);
        addPayableOrder(db(), "099120001", "V002", "09912", 300);
        addPayableOrder(db(), "100010001", "V002", "10001", 200);
        // Each account row starts with nothing paid, so every month is open for its whole order
        // total.
        for (const char* month : { "09911", "09912", "10001" })
            addVendorAccount(db(), "V002", month);
    }
    // A fresh store over the same connection per call, so no state carries between calls except
    // what is in the database.
    WriteOffStore store() { return WriteOffStore(db(), payables::paymentSpec()); }
    QString text(const QString& sql, const QVariantList& params = {})
    {
        // scalar may yield no value; value_or hands textOf an empty QVariant instead.
        return platform::textOf(db().scalar(sql, params).value_or(QVariant()));
    }
    // Each month's 已付金額 of V002: "09911:500 09912:100 10001:0".
    QString paid()
    {
        // The ordered subquery keeps group_concat in month order, oldest first.
        return text("SELECT group_concat(付款年月 || ':' || money_value(money_micros(已付金額)), ' ') FROM "
                    "(SELECT * FROM 廠商帳款 WHERE 廠商代號 = 'V002' ORDER BY 付款年月)");
    }
    QString storedLines(const QString& number)
    {
        // Each stored line reads 序:month:applied+discount:原資料, e.g. "1:09911:500.0+0.0:Y".
        return text("SELECT group_concat(序 || ':' || 付款年月 || ':' || 本次沖帳 || '+' || 折讓金額 || ':' || 原資料, ' ') "
                    "FROM (SELECT * FROM 付款銷帳明細 WHERE 付款單號 = ? ORDER BY 序)",
            { number });
    }
    QVariantList header(const QString& number, const QString& cheque, const QString& cash = "0")
    {
        // 合計 is derived with core::receivedTotal from cheque and cash, so header(n, "600") stores
        // 合計 600 with cash 0.
        return paymentHeader({ { "付款單號", number }, { "廠商代號", "V002" }, { "日期", "1000413" },
            { "支票金額", cheque }, { "現金", cash }, { "合計", core::receivedTotal(cheque, cash) },
            { "銀行代號", "B1" }, { "付款銀行", "台銀" } });
    }
    std::vector<WriteOffLine> months() { return store().openMonths("V002"); }
    QString column(const std::vector<WriteOffLine>& lines, int c)
    {
        QStringList cells;
        for (const WriteOffLine& l : lines)
            cells << l[size_t(c)];
        return cells.join('/');
    }
};

TEST_F(PaymentStoreTest, theBatchWriteOffPaysTheOldestMonthsFirstAndTheSaveRaisesThem)
{
    std::vector<WriteOffLine> lines = months();
    EXPECT_EQ(column(lines, core::ColMonth), "09911/09912/10001");
    EXPECT_EQ(column(lines, core::ColBilled), "500/300/200") << "payable is the orders' 總計";
    EXPECT_EQ(column(lines, core::ColOpen), "500/300/200");

    const QString total = core::receivedTotal("600", "0");
    // 600 pays 09911's 500 in full, leaves 100 for 09912 and nothing for 10001.
    ASSERT_TRUE(core::batchWriteOff(total, lines, 3));
    EXPECT_EQ(column(lines, core::ColApplied), "500/100/0");
    // Nothing of the 600 stays unapplied, and 400 is still owed: 300 − 100 + 200.
    EXPECT_EQ(core::writeOffTotals(total, lines, 3), (core::WriteOffTotals { "0", "400" }));

    // Only lines with something applied are stored, numbered 1 and 2 by grid row.
    store().add(header("1000413001", "600"), lines, 3);
    EXPECT_EQ(storedLines("1000413001"), "1:09911:500.0+0.0:Y 2:09912:100.0+0.0:Y") << "the 0 line is not stored";
    EXPECT_EQ(paid(), "09911:500 09912:100 10001:0");
    EXPECT_EQ(text("SELECT 付款銀行 || '/' || 合計 FROM 付款銷帳資料"), "台銀/600.0");

    lines = months();
    // 09911 is fully paid and drops out; 09912 has 300 − 100 = 200 open.
    EXPECT_EQ(column(lines, core::ColMonth), "09912/10001");
    EXPECT_EQ(column(lines, core::ColOpen), "200/200");

    // A second argument limits the list to that one payment month.
    lines = store().openMonths("V002", "10001");
    EXPECT_EQ(column(lines, core::ColMonth), "10001") << "one payment month asked for";
    EXPECT_TRUE(store().openMonths("V002", "09911").empty()) << "a paid month has nothing open";
}

TEST_F(PaymentStoreTest, theMonthsFollowTheOrdersAndTheAccountRows)
{
    addPurchaseVendor(db(), "V004", "丁廠", "5");
    // An account row with nothing billed still makes a month: billed 0, paid 50, open −50.
    addVendorAccount(db(), "V004", "09910", 50); // paid with no order: owed −50
    addPayableOrder(db(), "099120002", "V004", "09912", 105, 100, 5);
    // Both 09912 orders add into one month: 105 + 210 = 315.
    addPayableOrder(db(), "099120003", "V004", "09912", 210, 200, 10); // two orders, one month
    addPayableOrder(db(), "099130001", "V004", "", 70); // no payment month: no month of its own
    const std::vector<WriteOffLine> lines = store().openMonths("V004");
    EXPECT_EQ(column(lines, core::ColMonth), "09910/09912");
    EXPECT_EQ(column(lines, core::ColBilled), "0/315");
    EXPECT_EQ(column(lines, core::ColReceived), "50/0");
    EXPECT_EQ(column(lines, core::ColOpen), "-50/315");

    // A negative month takes a negative write-off, and the rest grows by as much.
    std::vector<WriteOffLine> spread = lines;
    // Taking −50 first leaves 300 + 50 = 350, of which 09912 takes its whole 315.
    ASSERT_TRUE(core::batchWriteOff("300", spread, 2));
    EXPECT_EQ(column(spread, core::ColApplied), "-50/315");
}

// ---------------------------------------------------------------- save and delete

struct SaveCase {
    const char* name;
    // Applied and discount of 09911, 09912, 10001 in the first save, then in the second
    // ("-" deletes the payment instead).
    QStringList first, second;
    // The four strings are paid() and storedLines() after each save.
    const char* paidAfterFirst;
    const char* linesAfterFirst;
    const char* paidAfterSecond;
    const char* linesAfterSecond;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class PaymentSaveTest : public PaymentStoreTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(PaymentSaveTest, eachMonthIsTheSumOfItsStoredLines)
{
    const SaveCase& c = GetParam();
    // Row r takes entry r as "applied+discount"; QStringList::value gives empty strings past the
    // list, so a shorter second list blanks the rows after it.
    auto fill = [](std::vector<WriteOffLine>& lines, const QStringList& amounts) {
        for (size_t r = 0; r < lines.size(); ++r) {
            const QStringList pair = amounts.value(int(r)).split('+');
            lines[r][core::ColApplied] = pair.value(0);
            lines[r][core::ColDiscount] = pair.value(1);
        }
    };
    std::vector<WriteOffLine> lines = months();
    fill(lines, c.first);
    // The cheque of 1000 covers every case's applied amounts, whose largest total is 1000.
    store().add(header("1000413001", "1000"), lines, 3);
    EXPECT_EQ(paid(), c.paidAfterFirst);
    EXPECT_EQ(storedLines("1000413001"), c.linesAfterFirst) << "序 is the grid row, gaps allowed";

    if (c.second.value(0) == "-") {
        store().remove("1000413001");
    } else {
        // load returns only the stored lines, so the second list is indexed by those, not by all
        // three months: in onlyTheSecondMonth the single loaded 09912 line is row 1 and is stored
        // again as 序 1.
        auto shown = store().load("1000413001");
        ASSERT_TRUE(shown);
        // The window shows the stored lines; the second save edits them in place.
        std::vector<WriteOffLine> edited = shown->lines;
        fill(edited, c.second);
        // No openBefore is passed here, unlike the update made from a second connection below.
        store().update("1000413001", shown->header, edited, int(edited.size()));
    }
    EXPECT_EQ(paid(), c.paidAfterSecond);
    EXPECT_EQ(storedLines("1000413001"), c.linesAfterSecond);
}

// All three months fully paid, one line per grid row.
constexpr const char* full = "1:09911:500.0+0.0:Y 2:09912:300.0+0.0:Y 3:10001:200.0+0.0:Y";

INSTANTIATE_TEST_SUITE_P(Payments, PaymentSaveTest,
    ::testing::Values(
        SaveCase { "onlyTheSecondMonth", { "0+0", "300+0", "0+0" }, { "300+0" }, "09911:0 09912:300 10001:0",
            "2:09912:300.0+0.0:Y", "09911:0 09912:300 10001:0", "1:09912:300.0+0.0:Y" },
        SaveCase { "loweredBy400", { "500+0", "300+0", "200+0" }, { "100+0", "300+0", "200+0" },
            "09911:500 09912:300 10001:200", full, "09911:100 09912:300 10001:200",
            "1:09911:100.0+0.0:Y 2:09912:300.0+0.0:Y 3:10001:200.0+0.0:Y" },
        SaveCase { "loweredToZeroRemovesTheLine", { "500+0", "300+0", "200+0" }, { "0+0", "300+0", "200+0" },
            "09911:500 09912:300 10001:200", full, "09911:0 09912:300 10001:200",
            "2:09912:300.0+0.0:Y 3:10001:200.0+0.0:Y" },
        SaveCase { "discountCountsAsPaid", { "400+100", "0+0", "0+0" }, { "400+100" }, "09911:500 09912:0 10001:0",
            "1:09911:400.0+100.0:Y", "09911:500 09912:0 10001:0", "1:09911:400.0+100.0:Y" },
        SaveCase { "deleteLowersEachMonth", { "500+0", "300+0", "0+0" }, { "-" }, "09911:500 09912:300 10001:0",
            "1:09911:500.0+0.0:Y 2:09912:300.0+0.0:Y", "09911:0 09912:0 10001:0", "" }),
    CaseName());

TEST_F(PaymentStoreTest, aPaymentChangedElsewhereStillLeavesEachMonthAtItsStoredLines)
{
    std::vector<WriteOffLine> lines = months();
    lines[0][core::ColApplied] = "500";
    store().add(header("1000413001", "500"), lines, 3);
    auto shown = store().load("1000413001");
    ASSERT_TRUE(shown);

    // Another PC lowers the line to 200 meanwhile, on its own connection.
    platform::Db other(databasePath());
    WriteOffStore there(other, payables::paymentSpec());
    auto theirs = there.load("1000413001");
    ASSERT_TRUE(theirs);
    theirs->lines[0][core::ColApplied] = "200";
    // Their update lowers 09911 from 500 to 200 and stores it.
    there.update("1000413001", theirs->header, theirs->lines, 1, theirs->openBefore);
    EXPECT_EQ(paid(), "09911:200 09912:0 10001:0");

    // This window still holds 500 and saves 450: the month is its stored line, not 200 − 500 + 450.
    shown->lines[0][core::ColApplied] = "450";
    // The month becomes 450, the value of its stored line, even though this window loaded 500
    // before the other change.
    store().update("1000413001", shown->header, shown->lines, 1, shown->openBefore);
    EXPECT_EQ(paid(), "09911:450 09912:0 10001:0");
}

TEST_F(PaymentStoreTest, aMonthWithoutAnAccountRowGetsOne)
{
    // Only the order of 10001 is left; its account row is gone.
    db().exec("DELETE FROM 廠商帳款 WHERE 付款年月 = '10001'");
    std::vector<WriteOffLine> lines = store().openMonths("V002", "10001");
    ASSERT_EQ(lines.size(), 1u) << "the month of an order without an account row is listed";
    lines[0][core::ColApplied] = "200";
    // The add creates the missing account row with the 200 paid.
    store().add(header("1000413001", "200"), lines, 1);
    EXPECT_EQ(paid(), "09911:0 09912:0 10001:200");
    EXPECT_TRUE(store().openMonths("V002", "10001").empty()) << "so it cannot be paid twice";
}

TEST_F(PaymentStoreTest, aRenamedPaymentTakesItsLinesAlong)
{
    std::vector<WriteOffLine> lines = months();
    lines[1][core::ColApplied] = "300";
    store().add(header("1000413001", "300"), lines, 3);
    auto shown = store().load("1000413001");
    ASSERT_TRUE(shown);
    // Column 0 of the header is the payment number; updating under the old number moves the header
    // and its lines to the new one.
    shown->header[0] = "1000413009";
    store().update("1000413001", shown->header, shown->lines, 1);
    EXPECT_EQ(storedLines("1000413009"), "1:09912:300.0+0.0:Y");
    EXPECT_EQ(storedLines("1000413001"), "");
    EXPECT_EQ(paid(), "09911:0 09912:300 10001:0");

    // A second header inserted directly takes 1000413002, so renaming onto it must fail.
    db().exec(payables::paymentTable().insertSql(), header("1000413002", "0"));
    EXPECT_THROW(store().update("1000413009", header("1000413002", "300"), shown->lines, 1), platform::DuplicateKeyError);
    // The store keeps the message to show for that failure.
    EXPECT_EQ(store().duplicateMessage(), "付款單號重複!");
}

// ---------------------------------------------------------------- numbering and checks

struct NumberCase {
    const char* name;
    QDate today;
    // Numbers stored before asking; a number is the ROC date followed by a three-digit serial.
    QStringList stored;
    const char* expected; // empty: refused
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class PaymentNumberTest : public PaymentStoreTest, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(PaymentNumberTest, proposesTheDaysNextSerial)
{
    const NumberCase& c = GetParam();
    // Only number and vendor are filled in; nextNumber depends only on the numbers already stored.
    for (const QString& n : c.stored)
        db().exec("INSERT INTO 付款銷帳資料 (付款單號, 廠商代號) VALUES (?, 'V002')", { n });
    if (QString(c.expected).isEmpty()) {
        try {
            store().nextNumber(c.today);
            // Reaching this line means no exception was thrown, which fails the case.
            FAIL() << "a serial past 999 is refused";
        } catch (const core::SerialOverflowError& e) {
            EXPECT_EQ(e.message(), "1000413日的付款單號已編到 999, 無法再自動編號, 請自行輸入付款單號!");
        }
        EXPECT_EQ(store().nextNumberErrorTitle(), "取得付款單號流水號錯誤");
    } else {
        EXPECT_EQ(store().nextNumber(c.today), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, PaymentNumberTest,
    ::testing::Values(NumberCase { "first", QDate(2011, 4, 13), {}, "1000413001" },
        NumberCase { "after017", QDate(2011, 4, 13), { "1000413017", "1000413002", "1000412999" }, "1000413018" },
        NumberCase { "nextDay", QDate(2011, 4, 14), { "1000413017" }, "1000414001" },
        NumberCase { "serial999Used", QDate(2011, 4, 13), { "1000413999" }, "" }),
    CaseName());

struct CheckCase {
    const char* name;
    const char* number;
    const char* shortName;
    const char* date;
    const char* applied;
    const char* text; // empty: accepted
    const char* title;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// No database fixture: checkWriteOff is judged on the entry alone.
class PaymentCheckTest : public ::testing::TestWithParam<CheckCase> { };

TEST_P(PaymentCheckTest, refusesInTheOrderTheClerksKnow)
{
    const CheckCase& c = GetParam();
    core::WriteOffEntry entry;
    entry.number = c.number;
    entry.partyShortName = QString::fromUtf8(c.shortName);
    entry.date = c.date;
    WriteOffLine line;
    line[core::ColMonth] = "09911";
    line[core::ColApplied] = c.applied;
    entry.lines = { line };
    // A single line whose applied amount decides the last check.
    entry.lineCount = 1;
    const auto refusal = core::checkWriteOff(payables::paymentSpec(), entry);
    if (QString(c.text).isEmpty()) {
        EXPECT_FALSE(refusal);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, QString::fromUtf8(c.text));
    EXPECT_EQ(refusal->message.title, QString::fromUtf8(c.title));
}

INSTANTIATE_TEST_SUITE_P(Checks, PaymentCheckTest,
    ::testing::Values(CheckCase { "accepted", "1000413001", "乙廠", "1000413", "100", "", "" },
        CheckCase { "noNumber", " ", "乙廠", "1000413", "100", "「付款單號」欄位不可為空白!", "錯誤" },
        CheckCase { "noVendor", "1000413001", "", "1000413", "100", "「廠商」、「日期」欄位不可為空白!", "錯誤" },
        CheckCase { "badDate", "1000413001", "乙廠", "1000230", "100", "「日期」日期輸入錯誤!", "錯誤" },
        CheckCase { "noWriteOff", "1000413001", "乙廠", "1000413", "0", "至少要有一筆銷帳資料才可儲存!", "警告" }),
    CaseName());

} // namespace
