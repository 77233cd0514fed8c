/*
 * Tests sales::OrderStore against the database directly: numbering new orders, navigation,
 * loading, updates with renaming, copies, guarded deletes, customer lookup and index use. store()
 * builds a new store on each call. stored() loads an order as a QVariantList, and field() and
 * set() address that row's columns by name through sales::orderTable().indexOf. count() takes the
 * scalar as an int, so it reads amounts as well as row counts.
 */
#include "sales/OrderStore.h"
#include "platform/forms/Clock.h"
#include "sales/OrderTestData.h"
#include "sales/訂單資料.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using core::Move;
using core::MoveResult;
using sales::OrderStore;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPriceLine;
using testing_support::DatabaseTest;

namespace {

class OrderStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
    }
    OrderStore store() { return OrderStore(db()); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
    QVariantList stored(const QString& number) { return *store().orders().load(number); }
    QString field(const QVariantList& row, const char* name)
    {
        return platform::textOf(row.value(sales::orderTable().indexOf(QString::fromUtf8(name))));
    }
    void set(QVariantList& row, const char* name, const QVariant& v)
    {
        row[sales::orderTable().indexOf(QString::fromUtf8(name))] = v;
    }
};

struct NumberCase {
    const char* name;
    const char* mode;
    bool copy;
    const char* orderDate;
    // Seeded numbers are all stored with the same order date, so only their month prefix and
    // serial decide the result.
    std::vector<const char*> existing;
    const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class OrderNumberTest : public OrderStoreTest, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(OrderNumberTest, proposesTheNextSerialOfTheMonth)
{
    const NumberCase& c = GetParam();
    for (const char* n : c.existing)
        addOrder(db(), n, "1000101", "A01");
    // platform::today() supplies the month whenever the case's date is empty or the order is a
    // copy.
    const auto numbering = sales::orderNumbering(c.mode, c.copy, c.orderDate, platform::today());
    EXPECT_EQ(store().nextOrderNumber(numbering), c.expected);
}

// In "rocAfterTheGreatest", 100030001 and 100030007 share the month and 100040009 does not, so
// 0007 + 1 gives 100030008. In "gregorianFromTheDate" the prefix is 201103 with a three-digit
// serial, so 201103004 gives 201103005. A serial that is not all digits counts as zero.
INSTANTIATE_TEST_SUITE_P(Cases, OrderNumberTest,
    ::testing::Values(NumberCase { "rocFirstOfMonth", "1", false, "1000301", {}, "100030001" },
        NumberCase {
            "rocAfterTheGreatest", "1", false, "1000301", { "100030001", "100030007", "100040009" }, "100030008" },
        NumberCase { "neighbourMonthsDoNotCount", "1", false, "1000301", { "100029999", "100049999" }, "100030001" },
        NumberCase { "emptyDateTakesToday", "1", false, "", { "100040002" }, "100040003" },
        NumberCase { "copyTakesTodayOverTheDate", "1", true, "0991231", {}, "100040001" },
        NumberCase { "otherModeTextIsRoc", "", false, "1000301", {}, "100030001" },
        NumberCase { "gregorianFromTheDate", "2", false, "1000301", { "201103004", "100030009" }, "201103005" },
        NumberCase { "gregorianCopy", "2", true, "1000301", {}, "201104001" },
        NumberCase { "nonDigitSerialCountsZero", "1", false, "1000301", { "10003ABCD" }, "100030001" },
        NumberCase { "wildcardsInStoredNumbersAreText", "1", false, "1000301", { "10003%_'9" }, "100030001" }),
    CaseName());

// 9999 is the largest four-digit serial and 999 the largest three-digit one. The next number would
// need another digit, so the store throws SerialOverflowError, whose message names the month
// prefix.
TEST_F(OrderStoreTest, aFullMonthIsRefusedInsteadOfAWiderNumber)
{
    addOrder(db(), "100039999", "1000301", "A01");
    addOrder(db(), "201103999", "1000301", "A01");
    for (const char* mode : { "1", "2" }) {
        try {
            store().nextOrderNumber(sales::orderNumbering(mode, false, "1000315", platform::today()));
            ADD_FAILURE() << "mode " << mode << " proposed a number";
        } catch (const sales::SerialOverflowError& e) {
            EXPECT_TRUE(e.message().contains(mode == QString("1") ? "10003" : "201103")) << e.message().toStdString();
        }
    }
}

// Order is by date, then number: D, A, then B and C on the same date. greatestCode() returns C,
// the last in that order, though "D" is the greatest text.
TEST_F(OrderStoreTest, navigationFollowsTheOrderDateThenTheNumber)
{
    addOrder(db(), "A", "1000105", "A01");
    addOrder(db(), "C", "1000110", "A01");
    addOrder(db(), "B", "1000110", "A01");
    addOrder(db(), "D", "1000101", "A01");
    OrderStore s = store();
    EXPECT_EQ(*s.orders().greatestCode(), "C");
    struct Step {
        Move move;
        const char* from;
        MoveResult::Status status;
        const char* to;
    };
    for (const Step& step : { Step { Move::First, "A", MoveResult::Moved, "D" },
             Step { Move::Last, "A", MoveResult::Moved, "C" }, Step { Move::Next, "A", MoveResult::Moved, "B" },
             Step { Move::Next, "B", MoveResult::Moved, "C" }, Step { Move::Previous, "A", MoveResult::Moved, "D" },
             Step { Move::Previous, "D", MoveResult::AtEnd, "D" }, Step { Move::Next, "C", MoveResult::AtEnd, "C" },
             Step { Move::Previous, "gone", MoveResult::Moved, "C" } }) {
        const MoveResult r = s.orders().move(step.move, step.from);
        EXPECT_EQ(r.status, step.status) << step.from;
        EXPECT_EQ(r.code, step.to) << step.from;
    }
    EXPECT_THROW(s.orders().move(Move::Next, "gone"), platform::DbError);
}

TEST_F(OrderStoreTest, loadingNeedsTheCustomerAndCountsThePriceLines)
{
    addCustomer(db(), "B01", "乙", 0, "");
    addOrder(db(), "100040001", "1000401", "B01", { { "數量", "12.5" } });
    addOrder(db(), "100040002", "1000401", "NOBODY");
    addPriceLine(db(), "100040001", 1);
    addPriceLine(db(), "100040001", 2);
    // load() joins the customer, so the short name and tax rate come with it, along with a count
    // of the price lines.
    const auto shown = store().load("100040001");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->customerShortName, "乙");
    EXPECT_EQ(shown->priceLines, 2);
    EXPECT_EQ(shown->taxRate, 0);
    EXPECT_EQ(field(shown->values, "數量"), "12.5");
    EXPECT_FALSE(store().load("100040002")) << "an order whose customer is gone cannot be shown";
    EXPECT_FALSE(store().load("100049999"));
}

TEST_F(OrderStoreTest, onlyAConfirmedNewNumberReachesEveryTableThatNamesTheOrder)
{
    addOrder(db(), "100040001", "1000401", "A01", { { "已出數量", "5" }, { "送清", "Y" } });
    addOrder(db(), "100040002", "1000401", "A01");
    addPriceLine(db(), "100040001", 1);
    db().exec("INSERT INTO 送貨明細 (送貨單號, 訂單單號) VALUES ('D1', '100040001')");
    db().exec("INSERT INTO 發票列印作業 (發票號碼, 訂單單號, 作廢) VALUES ('AB12345678', '100040001', 'N')");
    db().exec("INSERT INTO 燙版資料 (燙版代號, 訂單單號) VALUES ('P1', '100040001')");
    // Concatenates the four counts as text, so "1111" means one row in each of 訂單批價, 送貨明細, 發票列印作業
    // and 燙版資料.
    const QString refs = "SELECT (SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = ?) || (SELECT count(*) FROM 送貨明細 "
                         "WHERE 訂單單號 = ?) || (SELECT count(*) FROM 發票列印作業 WHERE 訂單單號 = ?) || "
                         "(SELECT count(*) FROM 燙版資料 WHERE 訂單單號 = ?)";
    auto references = [&](const QString& n) { return db().scalar(refs, { n, n, n, n })->toString(); };

    QVariantList row = stored("100040001");
    set(row, "訂單單號", "100040002");
    // Renaming onto an existing number throws DuplicateKeyError and leaves every reference in
    // place.
    EXPECT_THROW(store().update("100040001", true, row), platform::DuplicateKeyError);
    EXPECT_EQ(references("100040001"), "1111") << "a refused rename changes nothing";

    row = stored("100040001");
    set(row, "訂單單號", "100040009");
    set(row, "已出數量", "0");
    // A confirmed rename moves all four references. The edited 已出數量 of "0" is not stored, since
    // the shipped quantity stays 5.
    EXPECT_EQ(store().update("100040001", true, row), "100040009");
    EXPECT_EQ(references("100040009"), "1111");
    EXPECT_EQ(references("100040001"), "0000");
    EXPECT_EQ(field(stored("100040009"), "已出數量"), "5") << "deliveries keep their shipped quantity";
    EXPECT_EQ(field(stored("100040009"), "送清"), "Y");

    // Unconfirmed, a different number renames nothing: the order and its rows stay where they are.
    row = stored("100040009");
    set(row, "訂單單號", "100040010");
    set(row, "品名", "卡片");
    EXPECT_EQ(store().update("100040009", false, row), "100040009");
    EXPECT_EQ(references("100040009"), "1111");
    EXPECT_EQ(field(stored("100040009"), "品名"), "卡片") << "the rest of the edit is stored";
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料 WHERE 訂單單號 = '100040010'"), 0);
}

TEST_F(OrderStoreTest, anEditAddsTheAccountRowOfItsCustomerAndMonth)
{
    addCustomer(db(), "B01", "乙");
    addOrder(db(), "100040001", "1000401", "A01", { { "請款年月", "10004" } });
    db().exec("INSERT INTO 客戶帳款 VALUES ('A01', '10004', 300)");
    QVariantList row = stored("100040001");
    // The first update finds the A01/10004 account row already present. Changing the customer adds
    // a B01 row with 已收金額 0, and the repeated update adds nothing, leaving 2 rows.
    store().update("100040001", false, row);
    set(row, "客戶代號", "B01");
    store().update("100040001", false, row);
    store().update("100040001", false, row);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款"), 2);
    EXPECT_EQ(count("SELECT 已收金額 FROM 客戶帳款 WHERE 客戶代號 = 'A01'"), 300);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款 WHERE 客戶代號 = 'B01' AND 請款年月 = '10004' AND 已收金額 = 0"), 1);
}

TEST_F(OrderStoreTest, aCopyTakesTheSourceLinesWithTheirNumbers)
{
    addOrder(db(), "100040001", "1000401", "A01", { { "合計", 450 } });
    for (int line : { 1, 2, 3 })
        addPriceLine(db(), "100040001", line, QString("項%1 ").arg(line));
    QVariantList row = stored("100040001");
    set(row, "訂單單號", "100040002");
    set(row, "請款年月", "10005");
    // The copy takes the source's lines with their 序 values and adds an account row for the new
    // month.
    store().copy("100040001", row);
    EXPECT_EQ(db().scalar("SELECT group_concat(序 || 項目 || 小計, ',') FROM (SELECT * FROM 訂單批價 WHERE 訂單單號 = "
                          "'100040002' ORDER BY 序)")
                  ->toString(),
        "1項1150,2項2150,3項3150");
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款 WHERE 客戶代號 = 'A01' AND 請款年月 = '10005'"), 1);
    EXPECT_THROW(store().copy("100040001", row), platform::DuplicateKeyError);
    // 6 is the three source lines plus the three from the first copy.
    EXPECT_EQ(count("SELECT count(*) FROM 訂單批價"), 6) << "a refused copy adds no lines";
}

TEST_F(OrderStoreTest, deleteIsRefusedWhileADeliveryOrAPlateNamesTheOrder)
{
    for (const char* n : { "100040001", "100040002", "1000%'", "100040003" })
        addOrder(db(), n, "1000401", "A01");
    for (const char* n : { "100040001", "100040002", "1000%'", "100040003" })
        addPriceLine(db(), n, 1);
    db().exec("INSERT INTO 送貨明細 (送貨單號, 訂單單號) VALUES ('D1', '100040001')");
    db().exec("INSERT INTO 燙版資料 (燙版代號, 訂單單號) VALUES ('P1', '100040002')");
    db().exec("INSERT INTO 發票列印作業 (發票號碼, 訂單單號, 作廢) VALUES ('AB1', '100040003', 'N'), ('AB2', '100040001', 'N')");
    db().exec("INSERT INTO 客戶帳款 VALUES ('A01', '10004', 0)");
    // A delivery line or a plate naming the order blocks its delete with RecordInUseError. An
    // invoice does not.
    for (const char* n : { "100040001", "100040002" })
        EXPECT_THROW(store().orders().remove(n), core::RecordInUseError) << n;
    store().orders().remove("1000%'");
    store().orders().remove("100040003");
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料"), 2) << "a number with wildcards deletes only itself";
    EXPECT_EQ(count("SELECT count(*) FROM 訂單批價"), 2);
    // group_concat skips nulls, so the leading empty item shows the deleted order's invoice now
    // holds an empty number. The other invoice is untouched.
    EXPECT_EQ(db().scalar("SELECT group_concat(訂單單號, ',') FROM 發票列印作業")->toString(), ",100040001");
    // Deleting orders removes their price lines but keeps the customer's account row.
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款"), 1);
}

TEST_F(OrderStoreTest, customerLookupMatchesCodeOrShortNameExactly)
{
    addCustomer(db(), "B01", "乙%", 0, "");
    for (const char* text : { "a01", "甲公司" })
        EXPECT_EQ(store().findCustomer(text)[0], "A01") << text;
    const auto row = store().findCustomer("乙%");
    EXPECT_EQ(row[0], "B01");
    EXPECT_EQ(row[1], "乙%");
    EXPECT_EQ(row[7], "");
    EXPECT_EQ(store().findCustomer("A01")[5], "5");
    EXPECT_EQ(store().findCustomer("A01")[7], "25");
    // Wildcards are matched as literal text, and partial or empty text finds nothing, which
    // returns a row whose first field is empty.
    for (const char* text : { "%", "乙_", "A0", "" })
        EXPECT_EQ(store().findCustomer(text)[0], "") << text;
}

TEST_F(OrderStoreTest, lookupsJoinsAndCascadesUseIndexes)
{
    auto plan = [&](const QString& sql, const QVariantList& p) {
        // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the detail text, and "SCAN" in it
        // marks a full table scan.
        QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + sql, p);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(" | ");
    };
    const std::vector<std::pair<QString, QVariantList>> statements = {
        { "SELECT 訂單單號 FROM 訂單資料 WHERE 訂單單號 >= ? AND 訂單單號 < ? ORDER BY 訂單單號 DESC LIMIT 1",
            { "10004", "10005" } },
        { "SELECT 訂單單號 FROM 訂單資料 WHERE (訂單日期, 訂單單號) > (?, ?) ORDER BY 訂單日期, 訂單單號 LIMIT 1",
            { "1000401", "1" } },
        { "SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = ?", { "1" } },
        { "UPDATE 燙版資料 SET 訂單單號 = ? WHERE 訂單單號 = ?", { "1", "2" } },
        { "SELECT 1 FROM 訂單資料 WHERE 客戶代號 = ? LIMIT 1", { "A" } },
        { "SELECT 1 FROM 燙版資料 WHERE 客戶代號 = ? LIMIT 1", { "A" } },
        { "SELECT 1 FROM 客戶帳款 WHERE 客戶代號 = ? AND 請款年月 = ?", { "A", "1" } },
    };
    for (const auto& [sql, params] : statements) {
        const QString steps = plan(sql, params);
        EXPECT_FALSE(steps.contains("SCAN")) << sql.toStdString() << " => " << steps.toStdString();
    }
    // The newest order by date and number must come from a covering index alone, without reading
    // the table.
    EXPECT_TRUE(plan("SELECT 訂單單號 FROM 訂單資料 ORDER BY 訂單日期 DESC, 訂單單號 DESC LIMIT 1", {})
                    .contains("USING COVERING INDEX"));
}

} // namespace
