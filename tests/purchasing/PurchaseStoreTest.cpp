/*
 * Tests PurchaseStore against a real database. The fixture seeds vendors V001 and V002, and
 * materials M0001 starting at stock 0 and M0002 starting at stock 3. Every stock figure below is
 * that starting stock plus the stored quantities. The tests cover order numbering per month,
 * saving, renumbering and deleting with stock and vendor-account rows kept in step, header totals
 * recomputed from the stored lines, the search queries, index use, cascades from the vendor and
 * employee masters, and exact decimal sums.
 */
#include "purchasing/PurchaseStore.h"
#include "core/MasterStore.h"
#include "masters/員工資料.h"
#include "masters/廠商資料.h"
#include "platform/db/DbError.h"
#include "platform/db/RequiredRow.h"
#include "purchasing/PurchaseTestData.h"
#include "purchasing/採購資料.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using purchasing::PurchaseLine;
using purchasing::PurchaseStore;
using testing_support::purchaseHeader;
using testing_support::purchaseLine;
using testing_support::purchaseRows;
using testing_support::stockOfMaterial;

namespace {

class PurchaseStoreTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testing_support::addPurchaseVendor(db(), "V001", "甲廠");
        testing_support::addPurchaseVendor(db(), "V002", "乙廠");
        testing_support::addPurchaseMaterial(db(), "M0001", "金箔", "100", "0");
        // M0002 starts at stock 3, so adding 2.5 gives 5.5 and adding 1 gives 4.
        testing_support::addPurchaseMaterial(db(), "M0002", "銀箔", "5", "3");
    }
    PurchaseStore store() { return PurchaseStore(db()); }
    QString scalar(const QString& sql, const QVariantList& params = {})
    {
        // A missing row comes back as an empty string rather than an error.
        return db().scalar(sql, params).value_or(QVariant()).toString();
    }
};

// ---------------------------------------------------------------- numbering

struct NumberCase {
    const char* name;
    std::vector<const char*> stored;
    // An empty next number means nextNumber must refuse and throw SerialOverflowError.
    const char* next; // empty: refused
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class PurchaseNumberTest : public PurchaseStoreTest, public testing::WithParamInterface<NumberCase> { };

TEST_P(PurchaseNumberTest, theMonthsGreatestSerialGivesTheNext)
{
    const NumberCase& c = GetParam();
    for (const char* number : c.stored)
        store().add(purchaseHeader(QString::fromUtf8(number)), {});
    // 2011-04-26 falls in month 10004 (year 100, April). Its numbers are 10004 followed by a
    // four-digit serial.
    const QDate april26(2011, 4, 26);
    if (QString::fromUtf8(c.next).isEmpty()) {
        try {
            store().nextNumber(april26);
            FAIL() << "serial 9999 is used: no number can be made";
        } catch (const core::SerialOverflowError& e) {
            EXPECT_EQ(e.message(), "10004 月份的採購單號已編到 9999, 無法再自動編號, 請自行輸入採購單號!");
        }
        return;
    }
    EXPECT_EQ(store().nextNumber(april26), QString::fromUtf8(c.next));
}

INSTANTIATE_TEST_SUITE_P(Months, PurchaseNumberTest,
    testing::Values(NumberCase { "EmptyMonth", { "100030099", "100050001" }, "100040001" },
        NumberCase { "NineGivesTen", { "100040009", "100040002" }, "100040010" },
        NumberCase { "NonDigitSerialSortingLast", { "100040005", "10004ABCD" }, "100040001" },
        NumberCase { "SerialsUsedUp", { "100049999" }, "" }),
    CaseName());

// ---------------------------------------------------------------- save and delete

TEST_F(PurchaseStoreTest, aNewOrderStoresPlainNumbersRaisesStockAndOpensTheMonthOnce)
{
    auto h = purchaseHeader("100040001");
    h.sum = platform::Money(1010);
    // Each line lists code, name, quantity, unit, price and subtotal. 2.50 at 5 stores a subtotal
    // of 13, the 12.5 rounded. The blank line with quantity "x" stores 0. The lower-case code
    // m0002 still raises M0002's stock from 3 to 5.5.
    store().add(h, { purchaseLine("M0001", "10", "100"), purchaseLine("m0002", "2.50", "5"), { "", "", "x", "", "", "" } });
    EXPECT_EQ(purchaseRows(db(), "SELECT 序, 物料代號, 數量, 單價, 小計, 採購單號 FROM 採購明細 ORDER BY 序"),
        QStringList({ "1|M0001|10|100|1000|100040001", "2|m0002|2.5|5|13|100040001", "3||0|0|0|100040001" }));
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "10");
    EXPECT_EQ(stockOfMaterial(db(), "M0002"), "5.5");
    store().add(purchaseHeader("100040002"), {});
    // Both orders share vendor V001 and one payment month, so only one account row is created.
    EXPECT_EQ(purchaseRows(db(), "SELECT 廠商代號, 付款年月, 已付金額 FROM 廠商帳款"), QStringList({ "V001|10005|0" }));
    // The fourth argument leaves the payment month empty, and no account row is created for it.
    store().add(purchaseHeader("100040003", "V001", "1000426", ""), {});
    EXPECT_EQ(scalar("SELECT count(*) FROM 廠商帳款"), "1") << "no account row without a payment month";
    // 1000 + 13 + 0 = 1013; the caller's 1010 is ignored.
    EXPECT_EQ(scalar("SELECT 合計 FROM 採購資料 WHERE 採購單號 = '100040001'"), "1013") << "the lines' sum, not 1010";
}

// ---------------------------------------------------------------- totals

struct TotalsCase {
    const char* name;
    const char* rate; // the vendor's 發票稅率
    std::vector<PurchaseLine> lines;
    const char* totals; // 合計|稅額|總計 stored
};
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class PurchaseTotalsTest : public PurchaseStoreTest, public testing::WithParamInterface<TotalsCase> {
protected:
    QString storedTotals(const QString& number)
    {
        // %g prints whole amounts without decimals, so a stored 1010.0 reads "1010".
        return scalar("SELECT printf('%g|%g|%g', 合計, 稅額, 總計) FROM 採購資料 WHERE 採購單號 = ?", { number });
    }
};

TEST_P(PurchaseTotalsTest, theHeaderTotalsFollowTheStoredLinesWhateverTheCallerSays)
{
    const TotalsCase& c = GetParam();
    testing_support::addPurchaseVendor(db(), "V009", "丙廠", QString::fromUtf8(c.rate));
    auto h = purchaseHeader("100040001", "V009");
    // These caller totals are deliberately wrong; every case below expects them to be replaced.
    h.sum = platform::Money(1);
    h.tax = platform::Money(2);
    h.total = platform::Money(3);
    store().add(h, c.lines);
    EXPECT_EQ(storedTotals("100040001"), c.totals) << "added";

    // An edit, and a copy, of an order whose totals no longer match its lines.
    store().add(purchaseHeader("100040002", "V009"), { purchaseLine("M0001", "999", "9") });
    h.number = "100040002";
    store().update("100040002", h, c.lines);
    EXPECT_EQ(storedTotals("100040002"), c.totals) << "updated";
    h.number = "100040003";
    // This copy also carries an absurd sum, and the result must still follow its lines.
    h.sum = platform::Money(999999);
    store().add(h, c.lines);
    EXPECT_EQ(storedTotals("100040003"), c.totals) << "copied";
}

const TotalsCase totalsCases[] = {
    { "taxAtTheVendorsRateRoundsHalfAway", "5", { purchaseLine("M0001", "10", "100"), purchaseLine("M0002", "2", "5") },
        "1010|51|1061" },
    { "aTypedSubtotalCounts", "5", { { "M0001", "金箔", "2", "張", "5", "12" } }, "12|1|13" },
    { "aSubtotalThatIsNoNumberCountsZero", "5",
        { { "M0001", "金箔", "2", "張", "5", "x" }, purchaseLine("M0002", "1", "20") }, "20|1|21" },
    { "rateZero", "0", { purchaseLine("M0001", "3", "100") }, "300|0|300" },
    { "fractionalRate", "5.5", { purchaseLine("M0001", "1", "1000") }, "1000|55|1055" },
    { "noLines", "5", {}, "0|0|0" },
};
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTotalsTest, testing::ValuesIn(totalsCases), CaseName());

TEST_F(PurchaseStoreTest, anUpdateBacksOutTheLinesAsStoredNotAsShown)
{
    store().add(purchaseHeader("100040001"), { purchaseLine("M0001", "10") });
    const auto shown = store().load("100040001");
    ASSERT_TRUE(shown);
    // The stored 10 is taken back and the new 4 added, so stock goes 0 + 10 − 10 + 4 = 4.
    store().update("100040001", shown->header, { purchaseLine("M0001", "4") });
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "4") << "10 taken back, 4 added";

    // Another PC stores 7 after this window showed 4: this save takes back the 7.
    {
        // A second connection saves 7 while `shown` still holds the earlier state.
        platform::Db other(databasePath());
        PurchaseStore(other).update("100040001", shown->header, { purchaseLine("M0001", "7") });
    }
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "7");
    // The update takes back the 7 as stored, not the 4 as shown, then adds the new lines: M0001
    // goes 7 − 7 + 2 = 2 and M0002 goes 3 + 1 = 4.
    store().update("100040001", shown->header, { purchaseLine("M0001", "2"), purchaseLine("M0002", "1") });
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "2");
    EXPECT_EQ(stockOfMaterial(db(), "M0002"), "4");
}

TEST_F(PurchaseStoreTest, aRenumberedOrderKeepsItsLinesAndStockAndADuplicateChangesNothing)
{
    store().add(purchaseHeader("100040001"), { purchaseLine("M0001", "10") });
    store().add(purchaseHeader("100040002"), { purchaseLine("M0001", "1") });
    auto h = store().load("100040001")->header;
    h.number = "100040009";
    // Renumbering moves the line to 100040009. Stock stays 11: 10 taken back and 10 added, plus
    // the other order's 1.
    store().update("100040001", h, { purchaseLine("M0001", "10") });
    EXPECT_FALSE(store().exists("100040001"));
    EXPECT_EQ(purchaseRows(db(), "SELECT 採購單號, 序 FROM 採購明細 WHERE 數量 = '10'"), QStringList({ "100040009|1" }));
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "11");

    h.number = "100040002";
    // Renumbering onto an existing order throws, and both the stock and the line count stay
    // unchanged.
    EXPECT_THROW(store().update("100040009", h, { purchaseLine("M0001", "3") }), platform::DuplicateKeyError);
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "11");
    EXPECT_EQ(scalar("SELECT count(*) FROM 採購明細"), "2");
    EXPECT_THROW(store().add(purchaseHeader("100040002"), { purchaseLine("M0001", "5") }), platform::DuplicateKeyError);
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "11") << "a refused new order moves no stock";

    // Deleting the order backs out its 10, leaving the other order's 1.
    store().remove("100040009");
    EXPECT_EQ(purchaseRows(db(), "SELECT 採購單號 FROM 採購資料"), QStringList({ "100040002" }));
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "1");
}

TEST_F(PurchaseStoreTest, keysHoldingQuotesAndWildcardsReachOnlyTheirOwnOrder)
{
    // This key is made of quotes, and the next-but-one holds a percent sign. Both must match only
    // themselves.
    store().add(purchaseHeader("' OR ''='"), { purchaseLine("M0001", "2") });
    store().add(purchaseHeader("100040001"), { purchaseLine("M0001", "3") });
    store().add(purchaseHeader("10004%"), {});
    // Searching by criterion 0 for "%" returns only the 10004% order, so the percent sign is
    // matched literally. That order has no lines, so its line fields in the row are empty.
    EXPECT_EQ(purchaseRows(db(), purchasing::purchaseSearch(0, "%", "", "9999999").sql,
                  purchasing::purchaseSearch(0, "%", "", "9999999").params),
        QStringList({ "10004%|1000426|甲廠|||||||10004%" }));
    // Deleting this order removes only its own line and backs out its 2, leaving stock at 3 from
    // 100040001.
    store().remove("' OR ''='");
    EXPECT_EQ(scalar("SELECT count(*) FROM 採購資料"), "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM 採購明細"), "1");
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "3");
}

TEST_F(PurchaseStoreTest, aChangedVendorOpensItsMonthAndLeavesTheOldRowAsItWas)
{
    store().add(purchaseHeader("100040001"), {});
    db().exec("UPDATE 廠商帳款 SET 已付金額 = 500");
    auto h = store().load("100040001")->header;
    h.vendor = "V002";
    store().update("100040001", h, {});
    // Changing the vendor opens a row for V002 at 0 and leaves V001's row with its paid 500.
    EXPECT_EQ(purchaseRows(db(), "SELECT 廠商代號, 付款年月, 已付金額 FROM 廠商帳款 ORDER BY 廠商代號"),
        QStringList({ "V001|10005|500", "V002|10005|0" }));
    store().remove("100040001");
    EXPECT_EQ(scalar("SELECT count(*) FROM 廠商帳款"), "2") << "a delete leaves the account rows";
}

TEST_F(PurchaseStoreTest, aVendorDeletedMeanwhileRefusesTheSaveAndAGoneOrderCannotBeUpdated)
{
    db().exec("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V002'");
    // The save is refused with MissingRowError and M0002's stock does not move.
    EXPECT_THROW(store().add(purchaseHeader("100040001", "V002"), { purchaseLine("M0001", "5") }),
        platform::MissingRowError);
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "0");
    // Updating an order that does not exist throws, and it adds no lines and moves no stock.
    EXPECT_THROW(store().update("100040099", purchaseHeader("100040099"), { purchaseLine("M0001", "5") }),
        platform::DbError);
    EXPECT_EQ(stockOfMaterial(db(), "M0001"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM 採購明細"), "0");
}

TEST_F(PurchaseStoreTest, anOrderWhoseVendorRowIsMissingCannotBeShown)
{
    store().add(purchaseHeader("100040001", "V002"), { purchaseLine("M0001", "1") });
    ASSERT_TRUE(store().load("100040001"));
    // The closing day comes from the vendor's data. With the vendor row gone, load returns
    // nothing.
    EXPECT_EQ(store().load("100040001")->closingDay, "25");
    db().exec("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V002'");
    EXPECT_FALSE(store().load("100040001"));
}

// ---------------------------------------------------------------- search

struct SearchCase {
    const char* name;
    int criterion;
    const char* text;
    const char* from;
    const char* to;
    std::vector<const char*> numbers; // H採購單號 of each row, in order
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PurchaseSearchTest : public PurchaseStoreTest, public testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override
    {
        PurchaseStoreTest::SetUp();
        auto h = purchaseHeader("100020001", "V001", "1000210");
        h.invoice = "AB12345678";
        store().add(h, { purchaseLine("M0001", "1"), purchaseLine("M0002", "2") });
        store().add(purchaseHeader("100040001", "V002", "1000420"), {});
        store().add(purchaseHeader("100040002", "V002", "1000420"), { purchaseLine("M0002", "1") });
        store().add(purchaseHeader("099120001", "V001", "0991231"), { purchaseLine("M0001", "1") });
    }
};

TEST_P(PurchaseSearchTest, listsTheMatchingLinesNewestFirst)
{
    const SearchCase& c = GetParam();
    const auto q = purchasing::purchaseSearch(c.criterion, c.text, c.from, c.to);
    QStringList numbers;
    for (const QString& row : purchaseRows(db(), q.sql, q.params))
        numbers << row.section('|', 9);
    QStringList expected;
    for (const char* n : c.numbers)
        expected << n;
    EXPECT_EQ(numbers, expected);
}

INSTANTIATE_TEST_SUITE_P(Criteria, PurchaseSearchTest,
    testing::Values(SearchCase { "OrderWithoutLinesOnceByNumber", 0, "", "1000201", "1000430",
                        { "100040002", "100040001", "100020001", "100020001" } },
        SearchCase { "NotByMaterialCode", 2, "", "1000201", "1000430", { "100040002", "100020001", "100020001" } },
        SearchCase { "MaterialNameOnlyTheMatchingLine", 3, "M0002", "1000201", "1000430", { "100040002", "100020001" } },
        SearchCase { "VendorByShortName", 1, "乙", "1000201", "1000430", { "100040002", "100040001" } },
        SearchCase { "InvoiceIgnoresTheDates", 4, "AB", "1000420", "1000420", { "100020001", "100020001" } },
        SearchCase { "PurchaserByName", 5, "小明", "0991201", "0991231", { "099120001" } }),
    CaseName());

// ---------------------------------------------------------------- indexes and cascades

TEST_F(PurchaseStoreTest, lookupsCascadesAndChecksUseTheirIndexes)
{
    // Each query's plan must name its index. The sqlite_autoindex names are the ones SQLite gives
    // to UNIQUE or PRIMARY KEY constraints.
    const std::pair<const char*, const char*> plans[] = {
        { "SELECT 1 FROM 採購資料 WHERE 廠商代號 = 'V1'", "採購資料_廠商代號" },
        { "SELECT 1 FROM 採購資料 WHERE 業務員代號 = 'E1'", "採購資料_業務員代號" },
        { "SELECT 1 FROM 採購明細 WHERE 物料代號 = 'M1'", "採購明細_物料代號" },
        { "SELECT 物料代號 FROM 採購明細 WHERE 採購單號 = 'P1' ORDER BY 序", "sqlite_autoindex_採購明細_1" },
        { "SELECT 採購單號 FROM 採購資料 WHERE 採購單號 >= '10004' AND 採購單號 < '10005' ORDER BY 採購單號 DESC LIMIT 1",
            "sqlite_autoindex_採購資料_1" },
        { "SELECT 1 FROM 廠商帳款 WHERE 廠商代號 = 'V1' AND 付款年月 = '10004'", "sqlite_autoindex_廠商帳款_1" },
    };
    for (const auto& [sql, index] : plans) {
        // EXPLAIN QUERY PLAN rows are joined so the index name can be found anywhere in the plan.
        const QString plan = purchaseRows(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join('\n');
        EXPECT_TRUE(plan.contains(index)) << sql << "\n" << plan.toStdString();
    }
}

TEST_F(PurchaseStoreTest, theVendorAndEmployeeMastersReachTheRealTables)
{
    testing_support::addPurchaseEmployee(db(), "E01", "王小明");
    store().add(purchaseHeader("100040001", "V002"), {});
    core::MasterStore vendors(db(), masters::vendorPolicy());
    QVariantList v = *vendors.load("V002");
    // A vendor with an order on file cannot be removed.
    EXPECT_THROW(vendors.remove("V002"), core::RecordInUseError);
    v[0] = "V020";
    // Renaming the vendor code carries V020 into both the orders and the account rows.
    vendors.update("V002", true, v);
    EXPECT_EQ(purchaseRows(db(), "SELECT 廠商代號 FROM 採購資料"), QStringList({ "V020" }));
    EXPECT_EQ(purchaseRows(db(), "SELECT 廠商代號 FROM 廠商帳款"), QStringList({ "V020" }));

    core::MasterStore employees(db(), masters::employeePolicy());
    QVariantList e = *employees.load("E01");
    e[1] = "王大明";
    // Renaming the employee updates the name stored on the order, and the code keeps it from being
    // removed.
    employees.update("E01", false, e);
    EXPECT_EQ(purchaseRows(db(), "SELECT 業務員代號, 業務員名稱 FROM 採購資料"), QStringList({ "E01|王大明" }));
    EXPECT_THROW(employees.remove("E01"), core::RecordInUseError);

    store().remove("100040001");
    // Once its order is gone, removing the vendor also deletes its account rows.
    vendors.remove("V020");
    EXPECT_EQ(scalar("SELECT count(*) FROM 廠商帳款"), "0") << "the account rows go with the vendor";
}

// ---------------------------------------------------------------- exact amounts

class PurchaseExactTest : public PurchaseStoreTest,
                          public ::testing::WithParamInterface<testing_support::ExactAmountCase> { };

TEST_P(PurchaseExactTest, theTotalsStayTheExactSumOfTheLines)
{
    const auto& c = GetParam();
    std::vector<PurchaseLine> lines;
    for (const QString& part : c.parts)
        lines.push_back({ "M0001", "金箔", "1", "張", part, part });
    store().add(testing_support::purchaseHeader("100040001"), lines);
    const auto shown = store().load("100040001");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->header.sum.toString(), c.exact);
    // The loaded total less the tax must equal the same exact sum, with no rounding drift.
    EXPECT_EQ((shown->header.total - shown->header.tax).toString(), c.exact);
    EXPECT_EQ(testing_support::storedAmounts(db(), "SELECT 合計 FROM 採購資料"), c.exact);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PurchaseExactTest, ::testing::ValuesIn(testing_support::exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
