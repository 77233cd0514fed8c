/*
 * Tests QuotationStore: numbering, saving, renaming, deleting, closing a deal and the default
 * remark. It also tests quotationSearch, the query plans behind lookups, and exact money amounts.
 * Each call builds a new store on the fixture's connection. numbers and lineKeys read 報價資料 and
 * 報價明細 back in key order, as lists that compare directly. Several tests check that a failed save
 * leaves no rows and no open transaction. Others check that a number holding quotes and wildcards
 * touches only its own rows.
 */
#include "quotations/QuotationStore.h"
#include "core/MasterStore.h"
#include "platform/db/RequiredRow.h"
#include "quotations/QuotationPrint.h"
#include "quotations/QuotationTestData.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <gmock/gmock.h>

using quotations::QuotationStore;
using testing_support::addCustomer;
using testing_support::countOf;
using testing_support::quotationHeader;
using testing_support::quotationLines;

namespace {

class QuotationStoreTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "陳記");
        addCustomer(db(), "B01", "林家");
    }
    QuotationStore store() { return QuotationStore(db()); }
    QStringList numbers()
    {
        QStringList list;
        QSqlQuery q = db().exec("SELECT 報價單號 FROM 報價資料 ORDER BY 報價單號");
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
    // Each line reads as "序:項目". An empty item leaves just "序:".
    QStringList lineKeys(const QString& number)
    {
        QStringList list;
        QSqlQuery q = db().exec("SELECT 序, 項目 FROM 報價明細 WHERE 報價單號 = ? ORDER BY 序", { number });
        while (q.next())
            list << q.value(0).toString() + ":" + q.value(1).toString();
        return list;
    }
};

// ---------------------------------------------------------------- numbering

struct NumberCase {
    const char* name;
    std::vector<const char*> stored;
    const char* next; // nullptr: refused
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class QuotationNumberTest : public QuotationStoreTest, public ::testing::WithParamInterface<NumberCase> { };

// On 2011-04-13 the numbers start with 10004. For AfterTwelve the greatest serial of that prefix
// is 0012, so the next number is 100040013.
TEST_P(QuotationNumberTest, TheMonthsGreatestSerialPlusOne)
{
    for (const char* number : GetParam().stored)
        store().add(quotationHeader(QString::fromUtf8(number), "A01"), {});
    const QDate april(2011, 4, 13);
    if (GetParam().next) {
        EXPECT_EQ(store().nextNumber(april), GetParam().next);
        return;
    }
    try {
        store().nextNumber(april);
        FAIL() << "serial 10000 drawn";
    } catch (const core::SerialOverflowError& e) {
        // Once serial 9999 is taken, nextNumber throws instead of giving a tenth digit.
        EXPECT_EQ(e.message(), "10004 月份的報價單號已編到 9999, 無法再自動編號, 請自行輸入報價單號!");
    }
}

INSTANTIATE_TEST_SUITE_P(Months, QuotationNumberTest,
    ::testing::Values(NumberCase { "EmptyMonth", {}, "100040001" },
        NumberCase { "AfterTheFirst", { "100040001" }, "100040002" },
        NumberCase { "AfterTwelve", { "100040003", "100040012", "100040007" }, "100040013" },
        NumberCase { "OtherPrefixesIgnored", { "100030099", "100050001", "A00040005" }, "100040001" },
        NumberCase { "LetterTailCountsAsZero", { "10004AB12" }, "100040001" },
        NumberCase { "Serial9999Refused", { "100049999" }, nullptr }),
    CaseName());

// ---------------------------------------------------------------- save, rename, delete

TEST_F(QuotationStoreTest, ASaveStoresTheHeaderAndNumbersTheLinesFromOne)
{
    auto header = quotationHeader("100040001", "A01", "1000413", "1500");
    std::vector<quotations::QuotationLine> lines = quotationLines(3);
    // The line slots are item, content, quantity, unit, unit price and subtotal. The empty line is
    // stored as row 2 with quantity 0 and subtotal 0.
    lines[1] = { "", "", "", "", "", "" }; // an empty row inside the lines is stored as one
    // The quantity becomes 2.5 while the subtotal stays 500. The store keeps the given subtotal
    // and does not compute 2.5 × 500.
    lines[2][2] = "2.5";
    store().add(header, lines);
    EXPECT_EQ(lineKeys("100040001"), QStringList({ "1:項1", "2:", "3:項3" }));
    QSqlQuery q = db().exec("SELECT 數量, 小計 FROM 報價明細 WHERE 報價單號 = '100040001' ORDER BY 序");
    QStringList amounts;
    while (q.next())
        amounts << q.value(0).toString() + "/" + q.value(1).toString();
    EXPECT_EQ(amounts, QStringList({ "1/500", "0/0", "2.5/500" }));

    const auto shown = store().load("100040001");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->customerShortName, "陳記");
    // 5 is A01's rate. Slot 14 of the header comes back as 合計 and slot 17 as the remark.
    EXPECT_EQ(shown->taxRatePercent, platform::Money(5));
    EXPECT_EQ(shown->header.value(14).toString(), "1500") << "合計 as a plain number";
    EXPECT_EQ(shown->header.value(17).toString(), "交期另議");
    EXPECT_EQ(shown->lines.size(), 3u);
}

TEST_F(QuotationStoreTest, ARenameMovesTheLinesAndATakenNumberChangesNothing)
{
    store().add(quotationHeader("100040001", "A01"), quotationLines(2));
    store().add(quotationHeader("100040002", "B01"), quotationLines(1));

    auto header = quotationHeader("100040009", "A01");
    // The rename replaces the two lines with the three given under the new number. No lines are
    // left under the old number.
    store().update("100040001", header, quotationLines(3));
    EXPECT_EQ(numbers(), QStringList({ "100040002", "100040009" }));
    EXPECT_EQ(lineKeys("100040009"), QStringList({ "1:項1", "2:項2", "3:項3" }));
    EXPECT_TRUE(lineKeys("100040001").isEmpty());

    header[0] = "100040002";
    // Renaming onto the taken 100040002 throws DuplicateKeyError. The transaction is rolled back,
    // so every row and line stays as it was.
    EXPECT_THROW(store().update("100040009", header, quotationLines(1)), platform::DuplicateKeyError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(numbers(), QStringList({ "100040002", "100040009" }));
    EXPECT_EQ(lineKeys("100040009").size(), 3) << "the failed update left the lines";
    EXPECT_EQ(lineKeys("100040002").size(), 1);
}

TEST_F(QuotationStoreTest, SavesRefuseAVanishedCustomerAnEmptyNumberAndAGoneQuotation)
{
    // An unknown customer, an empty number and an update of a number that is not stored each
    // throw. None of them leaves a header or a line.
    EXPECT_THROW(store().add(quotationHeader("100040001", "ZZZ"), quotationLines(1)), platform::MissingRowError);
    EXPECT_THROW(store().add(quotationHeader("", "A01"), quotationLines(1)), platform::DbError);
    EXPECT_THROW(store().update("100040005", quotationHeader("100040005", "A01"), {}), platform::DbError);
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價資料"), 0);
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細"), 0);
}

TEST_F(QuotationStoreTest, ADeleteTakesTheQuotationsOwnRowsAndItsPrintRows)
{
    store().add(quotationHeader("100040001", "A01"), quotationLines(2));
    store().add(quotationHeader("100040002", "A01"), quotationLines(2));
    // The work table is filled only after this point, so remove must also work when the connection
    // has no such table yet.
    store().remove("100040001"); // no work table on this connection yet
    quotations::QuotationPrintRequest all;
    all.scope = core::PrintScope::All;
    quotations::fillQuotationWorkTable(db(), all);
    // 100040001 is added again with one line and the table is filled again. Removing 100040002
    // must then clear only that quotation's print rows, leaving 15 for 100040001.
    store().add(quotationHeader("100040001", "A01"), quotationLines(1));
    quotations::fillQuotationWorkTable(db(), all);
    store().remove("100040002");
    EXPECT_EQ(numbers(), QStringList({ "100040001" }));
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 報價明細 WHERE 報價單號 = '100040002'"), 0);
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM temp.報價明細報表 WHERE 報價單號 = '100040002'"), 0);
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM temp.報價明細報表 WHERE 報價單號 = '100040001'"), 15);
}

TEST_F(QuotationStoreTest, ADealClosingWritesOnlyItsMark)
{
    store().add(quotationHeader("100040001", "A01"), quotationLines(2));
    EXPECT_TRUE(store().closeDeal("100040001"));
    // closeDeal returns false for a number that is not stored and changes nothing.
    EXPECT_FALSE(store().closeDeal("100049999"));
    EXPECT_EQ(db().scalar("SELECT 成交狀態 FROM 報價資料")->toString(), "Y");
    EXPECT_EQ(lineKeys("100040001").size(), 2);
}

TEST_F(QuotationStoreTest, TheDefaultRemarkIsOneTrimmedRow)
{
    EXPECT_EQ(store().defaultRemark(), "");
    store().saveDefaultRemark("  交期另議  ");
    // The second save replaces the first. Only the outer spaces are cut, so the inner newline is
    // kept.
    store().saveDefaultRemark("  交期另議\n含稅  ");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM 備註預設值"), 1);
    EXPECT_EQ(store().defaultRemark(), "交期另議\n含稅");
}

// ---------------------------------------------------------------- search and indexes

TEST_F(QuotationStoreTest, TheSearchFindsTextAnywhereWithinTheDatesNewestFirst)
{
    addCustomer(db(), "C01", "老陳行");
    store().add(quotationHeader("100040001", "A01", "1000401"), {});
    store().add(quotationHeader("100040002", "B01", "1000402"), {});
    store().add(quotationHeader("100040003", "C01", "1000403"), {});
    store().add(quotationHeader("100010001", "C01", "1000105"), {});
    auto keys = [this](const quotations::BoundQuery& q) {
        QStringList list;
        QSqlQuery rows = db().exec(q.sql, q.params);
        while (rows.next())
            list << rows.value(8).toString();
        return list;
    };
    // Criterion 2 matches "陳" anywhere in the short name, finding 陳記 and 老陳行. 100010001 is dated
    // 1000105, before the range, and newer quotations come first. Column 8 holds the number.
    EXPECT_EQ(keys(quotations::quotationSearch(2, "陳", "1000201", "1000430")), QStringList({ "100040003", "100040001" }));
    EXPECT_EQ(keys(quotations::quotationSearch(0, "", "1000201", "1000430")),
        QStringList({ "100040003", "100040002", "100040001" }));
    EXPECT_EQ(keys(quotations::quotationSearch(1, "C0", "0991101", "1000430")), QStringList({ "100040003", "100010001" }));
    // An unknown criterion with empty text and empty dates lists all four quotations.
    EXPECT_EQ(keys(quotations::quotationSearch(5, "", "", "")).size(), 4) << "another window's criterion lists all";
}

TEST_F(QuotationStoreTest, LookupsUseTheirIndexes)
{
    auto plan = [this](const QString& sql, const QVariantList& params) {
        // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the step text. The steps are joined with
        // '|' so that HasSubstr can search them.
        QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join('|').toStdString();
    };
    using ::testing::HasSubstr;
    EXPECT_THAT(plan("SELECT 1 FROM 報價資料 WHERE 客戶代號 = ? LIMIT 1", { "A01" }), HasSubstr("報價資料_客戶代號"));
    EXPECT_THAT(plan("SELECT * FROM 報價資料 WHERE 報價日期 BETWEEN ? AND ?", { "1000101", "1000131" }),
        HasSubstr("報價資料_報價日期"));
    EXPECT_THAT(plan("SELECT 項目 FROM 報價明細 WHERE 報價單號 = ? ORDER BY 序", { "1" }), HasSubstr("報價明細_報價單號"));
    // The range over one month's prefix, newest first, must be served through an index rather than
    // a full scan.
    EXPECT_THAT(plan("SELECT 報價單號 FROM 報價資料 WHERE 報價單號 >= ? AND 報價單號 < ? ORDER BY 報價單號 DESC LIMIT 1",
                    { "10004", "10005" }),
        HasSubstr("USING"));
}

// ---------------------------------------------------------------- awkward numbers

TEST_F(QuotationStoreTest, ANumberHoldingQuotesAndWildcardsTouchesOnlyItself)
{
    const QString odd = "10004%'_";
    store().add(quotationHeader("100040001", "A01"), quotationLines(2));
    store().add(quotationHeader(odd, "A01"), quotationLines(1));
    EXPECT_EQ(store().load(odd)->lines.size(), 1u);
    // The search for the odd number returns only that number.
    const auto search = quotations::quotationSearch(0, odd, "", "9999999");
    QSqlQuery found = db().exec(search.sql, search.params);
    QStringList keys;
    while (found.next())
        keys << found.value(8).toString();
    EXPECT_EQ(keys, QStringList({ odd }));

    quotations::QuotationPrintRequest one;
    one.single = odd;
    quotations::fillQuotationWorkTable(db(), one);
    const auto print = quotations::quotationPrintQuery(one);
    // One line pads to 15 print rows, and only the odd number enters the work table.
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM (" + print.sql + ")", print.params), 15);
    EXPECT_EQ(countOf(db(), "SELECT count(DISTINCT 報價單號) FROM temp.報價明細報表"), 1);

    // Removing the odd number leaves 100040001 and both of its lines.
    store().remove(odd);
    EXPECT_EQ(numbers(), QStringList({ "100040001" }));
    EXPECT_EQ(lineKeys("100040001").size(), 2);
}

// ---------------------------------------------------------------- exact amounts

class QuotationExactTest : public QuotationStoreTest,
                           public ::testing::WithParamInterface<testing_support::ExactAmountCase> { };

TEST_P(QuotationExactTest, theTotalsStayTheExactSumOfTheLines)
{
    const auto& c = GetParam();
    std::vector<quotations::QuotationLine> lines;
    for (const QString& part : c.parts)
        lines.push_back(testing_support::quotationLine("項", part));
    // The header total is the exact sum of the parts. Header slot 15, the tax, is "0", so the
    // stored 合計, 稅額 and 總計 read as the sum, 0 and the sum.
    store().add(quotationHeader("100040001", "A01", "1000413", testing_support::exactSum(c.parts)), lines);
    EXPECT_EQ(testing_support::storedAmounts(db(), "SELECT 合計, 稅額, 總計 FROM 報價資料"), c.exact + " 0 " + c.exact);
    // Adding the stored subtotals as micros gives the same exact value, so no line was rounded on
    // its way in.
    EXPECT_EQ(
        testing_support::storedAmounts(db(), "SELECT money_value(sum(money_micros(小計))) FROM 報價明細"), c.exact);
    EXPECT_EQ(store().load("100040001")->header.value(14).toString(), c.exact) << "shown again";
}

INSTANTIATE_TEST_SUITE_P(Amounts, QuotationExactTest, ::testing::ValuesIn(testing_support::exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
