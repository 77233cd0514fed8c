/*
 * Checks DeliveryStore and its sales helpers against the fixture's database. It covers adding,
 * updating, renaming and removing delivery notes, and how each keeps the order's 已出數量 and 送清 in
 * step with the stored lines. Other tests cover numbering per month, quantity normalisation, the
 * customer and open-order pickers, the search query, the indexes the lookups use, and a save while
 * a second connection holds the file. Each test builds its own store on db(). The pickers read the
 * global sales::DeliveryPickerCustomer, so a test that sets it clears it again.
 */
#include "sales/DeliveryStore.h"
#include "lookups/PickerSpec.h"
#include "sales/DeliveryPickers.h"
#include "sales/DeliveryTestData.h"
#include "sales/OrderStore.h"
#include "sales/送貨資料.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <gmock/gmock.h>

using sales::DeliveryLine;
using sales::DeliveryStore;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::deliveryHeader;
using testing_support::deliveryLine;
using testing_support::deliveryState;
using State = std::pair<QString, QString>;

namespace {

class DeliveryStoreTest : public testing_support::DatabaseTest {
protected:
    // The base SetUp runs first because it prepares db(). Order 100040001, with 數量 1000, is the
    // order most tests deliver against.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙公司");
        addOrder(db(), "100040001", "1000401", "A01", { { QStringLiteral("數量"), QStringLiteral("1000") } });
    }
    // Reads the one value of a query such as count(*) as an int.
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params)->toInt(); }
};

TEST_F(DeliveryStoreTest, OrderFollowsAllItsStoredLinesThroughSavesAndDeletes)
{
    // The expected states match the sum of 數量 over every stored line of the order and the greatest
    // 送清 among them. That gives 700 N, then 700 + 300 = 1000 closed by D2's Y, then 600 + 300 =
    // 900 still closed by D2, 600 N once D2 is gone, and 0 N with no lines left.
    DeliveryStore store(db());
    store.add(deliveryHeader("D1", "A01"), { deliveryLine("100040001", "700", "N") });
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "N"));
    store.add(deliveryHeader("D2", "A01"), { deliveryLine("100040001", "300", "Y", "1000", "700") });
    EXPECT_EQ(deliveryState(db(), "100040001"), State("1000", "Y"));
    // Saving the older note again leaves the order closed by the later one.
    store.update("D1", deliveryHeader("D1", "A01"), { deliveryLine("100040001", "700", "N") });
    EXPECT_EQ(deliveryState(db(), "100040001"), State("1000", "Y"));
    store.update("D1", deliveryHeader("D1", "A01"), { deliveryLine("100040001", "600", "N") });
    EXPECT_EQ(deliveryState(db(), "100040001"), State("900", "Y"));
    store.remove("D2");
    EXPECT_EQ(deliveryState(db(), "100040001"), State("600", "N"));
    store.remove("D1");
    EXPECT_EQ(deliveryState(db(), "100040001"), State("0", "N"));
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細"), 0);
}

TEST_F(DeliveryStoreTest, LinesAreStoredAsTypedWithPlainNumbersAndTheirOrder)
{
    addOrder(db(), "100040002", "1000401", "A01");
    DeliveryStore store(db());
    // The third line is blank in every field, yet it is still stored, so the store does not skip
    // empty rows.
    std::vector<DeliveryLine> lines
        = { deliveryLine("100040001", "12.50", "N"), deliveryLine("100040002", "5", "Y"), deliveryLine("", "", "") };
    lines[0][4] = QStringLiteral("1,000");
    store.add(deliveryHeader("D1", "A01"), lines);
    // 序 numbers the lines from 1 in vector order. 12.50 comes back as 12.5, and the blank line
    // keeps the helper's default ordered value 1000 and gets 數量 0.
    QSqlQuery q = db().exec("SELECT 訂單單號, 應出數量, 數量, 序, 送貨單號 FROM 送貨明細 ORDER BY 序");
    QStringList rows;
    while (q.next())
        rows << QStringList { q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString() }
                    .join('|');
    EXPECT_EQ(rows, QStringList({ "100040001|1|12.5|1|D1", "100040002|1000|5|2|D1", "|1000|0|3|D1" }));
    EXPECT_EQ(deliveryState(db(), "100040001"), State("12.5", "N"));
    EXPECT_EQ(deliveryState(db(), "100040002"), State("5", "Y"));
}

TEST_F(DeliveryStoreTest, RenamingCarriesTheLinesAndChangesNoQuantity)
{
    DeliveryStore store(db());
    store.add(deliveryHeader("D1", "A01"), { deliveryLine("100040001", "700", "N") });
    store.add(deliveryHeader("D2", "A01"), {});
    // Renaming D1 to D9 moves its line along with it. The total stays 700 because the same
    // quantity is now stored under the new number.
    store.update("D1", deliveryHeader("D9", "A01"), { deliveryLine("100040001", "700", "N") });
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = 'D9'"), 1);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "N"));
    // Onto an existing number: refused, and nothing changes.
    EXPECT_THROW(store.update("D9", deliveryHeader("D2", "A01"), { deliveryLine("100040001", "1", "Y") }),
        platform::DuplicateKeyError);
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = 'D9'"), 1);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "N"));
    EXPECT_THROW(
        store.add(deliveryHeader("D2", "A01"), { deliveryLine("100040001", "300", "Y") }), platform::DuplicateKeyError);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "N"));
    // No transaction is left open after either refused save.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(DeliveryStoreTest, NumbersWithQuotesAndWildcardsTouchOnlyTheirOwnRows)
{
    DeliveryStore store(db());
    // A quote and SQL wildcards sit in the note number. Removing D'1% must leave D_1 and its 200,
    // so numbers are matched literally.
    store.add(deliveryHeader("D'1%", "A01"), { deliveryLine("100040001", "100", "N") });
    store.add(deliveryHeader("D_1", "A01"), { deliveryLine("100040001", "200", "N") });
    store.remove("D'1%");
    EXPECT_EQ(count("SELECT count(*) FROM 送貨資料"), 1);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("200", "N"));
    // quickFind takes a note number, an order number or both, and returns the note number. With
    // both given they must belong together, so D_1 with 100040002 finds nothing.
    EXPECT_EQ(store.quickFind("D_1", {}), QString("D_1"));
    EXPECT_EQ(store.quickFind({}, "100040001"), QString("D_1"));
    EXPECT_EQ(store.quickFind("D_1", "100040002"), std::nullopt);
}

TEST_F(DeliveryStoreTest, NextNumberPerMonthOfToday)
{
    struct Case {
        const char* name;
        QStringList stored;
        QString expected;
    };
    // In the second case 100050001 lies outside the month's prefix and is ignored, so 0007 + 1
    // gives 0008. In the third case 10004ABCD sorts above 100040007 as text and is the number
    // taken. Its non-numeric serial counts as 0, giving 0001 rather than 0008.
    const Case cases[] = {
        { "first of the month", { "100030009" }, "100040001" },
        { "after 0007", { "100040007", "100040003", "100050001" }, "100040008" },
        { "hand-typed serial counts as 0", { "100040007", "10004ABCD" }, "100040001" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty 送貨資料, so no number from an earlier case remains.
        db().exec("DELETE FROM 送貨資料");
        for (const QString& n : c.stored)
            db().exec("INSERT INTO 送貨資料 (送貨單號, 客戶代號) VALUES (?, 'A01')", { n });
        EXPECT_EQ(DeliveryStore(db()).nextNumber(QDate(2011, 4, 13)), c.expected);
    }
    // Serial 9999 is the last one, so asking for the next number throws instead of wrapping.
    db().exec("DELETE FROM 送貨資料");
    db().exec("INSERT INTO 送貨資料 (送貨單號, 客戶代號) VALUES ('100049999', 'A01')");
    EXPECT_THROW(DeliveryStore(db()).nextNumber(QDate(2011, 4, 13)), sales::SerialOverflowError);
}

TEST(DeliveryQuantity, TypedQuantitiesAreNormalised)
{
    struct Case {
        const char* typed;
        int decimals;
        const char* expected;
    };
    // Separators are dropped, text and blanks give 0, and values round to the given decimals. For
    // example, 12.345 becomes 12.35, and with 0 decimals 2.4 becomes 2 while 2.5 rounds up to 3.
    const Case cases[] = { { "7", 2, "7" }, { "7.5", 2, "7.5" }, { "1,000", 2, "1000" }, { "abc", 2, "0" },
        { "", 2, "0" }, { "12.345", 2, "12.35" }, { "-5", 2, "-5" }, { "2.4", 0, "2" }, { "2.5", 0, "3" } };
    for (const Case& c : cases)
        EXPECT_EQ(sales::normalisedQuantity(QString::fromUtf8(c.typed), c.decimals), QString::fromUtf8(c.expected))
            << c.typed;
}

TEST_F(DeliveryStoreTest, PickersOfferOpenOrdersOnly)
{
    addCustomer(db(), "C01", "丙公司");
    // 100040002 is closed by 送清 Y, 100040003 has shipped 150 of 100 and has only 尺寸2 set, C01's
    // only order is closed, and B01's order has a NULL 送清, which still counts as open.
    addOrder(db(), "100040002", "1000402", "A01",
        { { QStringLiteral("送清"), QStringLiteral("Y") }, { QStringLiteral("數量"), QStringLiteral("500") } });
    addOrder(db(), "100040003", "1000403", "A01",
        { { QStringLiteral("數量"), QStringLiteral("100") }, { QStringLiteral("已出數量"), QStringLiteral("150") },
            { QStringLiteral("尺寸1"), QStringLiteral("") }, { QStringLiteral("尺寸2"), QStringLiteral("20") } });
    addOrder(db(), "100040004", "1000403", "C01", { { QStringLiteral("送清"), QStringLiteral("Y") } });
    addOrder(db(), "100040005", "1000403", "B01", { { QStringLiteral("送清"), QVariant() } });

    // Runs a picker query with its bound parameters and collects one column as text.
    auto column = [this](const lookups::PickQuery& q, int c) {
        QStringList texts;
        QSqlQuery rows = db().exec(q.sql, q.params);
        while (rows.next())
            texts << platform::textOf(rows.value(c));
        return texts;
    };
    const auto& customers = sales::deliveryCustomerPicker();
    // Only customers with an open order are listed. C01, whose one order is closed, is left out,
    // and its name 丙 finds nothing.
    EXPECT_EQ(column(lookups::listQuery(customers, ""), 0), QStringList({ "A01", "B01" }));
    EXPECT_EQ(column(lookups::listQuery(customers, "丙"), 0), QStringList());
    EXPECT_EQ(column(*lookups::fallbackQuery(customers), 0), QStringList({ "A01", "B01" }));
    // The order picker is narrowed to the customer held in this global. The global stays set until
    // cleared, which happens below.
    sales::DeliveryPickerCustomer = "A01";
    const auto orders = lookups::listQuery(sales::openOrderPicker(), "");
    EXPECT_EQ(column(orders, 0), QStringList({ "100040003", "100040001" }));
    // Column 6 shows *20 for the order with empty 尺寸1 and 尺寸2 of 20. Column 10 is 數量 less 已出數量:
    // 100 - 150 = -50 and 1000 - 0 = 1000.
    EXPECT_EQ(column(orders, 6), QStringList({ "*20", "" }));
    EXPECT_EQ(column(orders, 10), QStringList({ "-50", "1000" }));
    EXPECT_EQ(column(lookups::listQuery(sales::openOrderPicker(), "紙"), 0).size(), 2);
    sales::DeliveryPickerCustomer.clear();
    EXPECT_EQ(column(lookups::listQuery(sales::openOrderPicker(), ""), 0), QStringList());

    DeliveryStore store(db());
    // findOpenOrder gives an empty first field for a closed order and for another customer's
    // order. openOrderWithCustomer puts the customer code at index 0 and the order number at index
    // 12.
    EXPECT_EQ(store.findOpenOrder("A01", "100040002")[0], "");
    EXPECT_EQ(store.findOpenOrder("B01", "100040001")[0], "");
    EXPECT_EQ(store.findOpenOrder("A01", "100040001")[0], "100040001");
    const auto handed = store.openOrderWithCustomer("100040001");
    EXPECT_EQ(handed[0], "A01");
    EXPECT_EQ(handed[12], "100040001");
    EXPECT_EQ(store.openOrderWithCustomer("100040002")[0], "");
}

TEST_F(DeliveryStoreTest, SearchListsOneRowPerLineAndHeadersWithoutLines)
{
    DeliveryStore store(db());
    store.add(deliveryHeader("D1", "A01", "1000301"),
        { deliveryLine("100040001", "1", "N"), deliveryLine("100040001", "2", "Y") });
    store.add(deliveryHeader("D2", "A01", "1000410"), {});
    store.add(deliveryHeader("D3", "A01", "0991231"), { deliveryLine("100040001", "3", "N") });
    // Pairs each row's note number with column 10, which holds Y for a closing line and is blank
    // otherwise, including for D2, which has no lines.
    auto keys = [this](const sales::BoundQuery& q) {
        QStringList texts;
        QSqlQuery rows = db().exec(q.sql, q.params);
        while (rows.next())
            texts << rows.value(0).toString() + ':' + rows.value(10).toString();
        return texts;
    };
    // Field 0 with no text lists every note dated within the range, in descending date. D2 stands
    // as a row of its own, and D3 falls outside the dates.
    EXPECT_EQ(keys(sales::deliverySearch(0, "", "1000201", "1000430")), QStringList({ "D2:", "D1:", "D1:Y" }));
    // Field 3 with part of the order number ignores the dates: D3, dated outside them, is listed.
    // D2, with no line on that order, is not.
    EXPECT_EQ(keys(sales::deliverySearch(3, "040001", "1000201", "1000430")), QStringList({ "D1:", "D1:Y", "D3:" }));
    EXPECT_EQ(keys(sales::deliverySearch(2, "甲", "0990101", "0991231")), QStringList({ "D3:" }));
}

} // namespace

namespace {

TEST_F(DeliveryStoreTest, LookupsAndRecomputeUseTheirIndexes)
{
    // Prefixes the query with EXPLAIN QUERY PLAN and joins the detail column of each step, which
    // names any index SQLite chooses.
    auto plan = [this](const QString& sql, const QVariantList& params) {
        QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join('|');
    };
    EXPECT_THAT(plan("SELECT sum(val(數量)), max(trim(ifnull(送清, ''))) FROM 送貨明細 WHERE 訂單單號 = ?", { "X" })
                    .toStdString(),
        ::testing::HasSubstr("送貨明細_訂單單號"));
    EXPECT_THAT(plan("SELECT 1 FROM 送貨資料 WHERE 司機代號 = ?", { "E" }).toStdString(),
        ::testing::HasSubstr("送貨資料_司機代號"));
    const auto picker = lookups::listQuery(sales::openOrderPicker(), "");
    EXPECT_THAT(plan(picker.sql, picker.params).toStdString(), ::testing::HasSubstr("USING INDEX 訂單資料_客戶代號"));
}

} // namespace

namespace {

// What another PC holds on the file while this one saves: the write lock from the start of its
// own save (this save cannot begin), or a read still open (this save cannot commit).
struct OtherPcCase {
    const char* name;
    std::vector<const char*> statements;
};

void PrintTo(const OtherPcCase& c, std::ostream* os) { *os << c.name; }

class BusyDeliveryTest : public DeliveryStoreTest, public ::testing::WithParamInterface<OtherPcCase> { };

TEST_P(BusyDeliveryTest, aSaveThatCannotGetTheFileStoresNothingAndCanBeSavedAgain)
{
    // A short busy limit makes the blocked save fail promptly instead of waiting.
    db().setBusyLimit(100);
    // A second connection to the same file stands for the other PC. It keeps its lock until it is
    // reset.
    auto other = std::make_unique<platform::Db>(databasePath());
    for (const char* sql : GetParam().statements)
        other->exec(QString::fromUtf8(sql));

    DeliveryStore store(db());
    const QVariantList header = deliveryHeader("D1", "A01");
    const std::vector<DeliveryLine> lines = { deliveryLine("100040001", "700", "N") };
    try {
        store.add(header, lines);
        FAIL() << "saved while another PC held the file";
    } catch (const platform::BusyError& e) {
        EXPECT_EQ(e.message(), "資料庫忙碌中, 請稍後再試!");
    }
    EXPECT_FALSE(db().inTransaction());
    other.reset();
    EXPECT_EQ(count("SELECT count(*) FROM 送貨資料"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細"), 0);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("0", "N"));

    // Once the file is free, the same header and lines save, so the failed attempt left nothing
    // that blocks a retry.
    store.add(header, lines);
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = 'D1'"), 1);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "N"));
}

INSTANTIATE_TEST_SUITE_P(OtherPc, BusyDeliveryTest,
    ::testing::Values(OtherPcCase { "savingAtTheStart", { "BEGIN IMMEDIATE" } },
        OtherPcCase { "readingAtTheCommit", { "BEGIN", "SELECT count(*) FROM 送貨資料" } }),
    CaseName());

} // namespace
