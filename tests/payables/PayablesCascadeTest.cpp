/*
 * Tests that the vendor and bank masters carry a change of code or name into the payment and
 * vendor-account tables. They also check that the masters refuse to remove a record those tables
 * still name. SetUp gives vendor V002 orders of 500 in 09911 and 300 in 09912, each month with an
 * account row, and adds banks B1 and B2. It then writes a 600 cheque on B1 across V002's open
 * months and saves it as payment 1000413001. V003 and B2 are named by nothing, so they can be
 * removed. The tests recode V002 and rename B1, then read the payment and account tables back.
 */
#include "core/MasterStore.h"
#include "core/WriteOffStore.h"
#include "masters/廠商資料.h"
#include "masters/銀行資料.h"
#include "payables/PayablesTestData.h"
#include "support/Fixtures.h"

using core::MasterStore;
using namespace testing_support;

namespace {

// The vendor and bank masters against the real payment and account tables.
class PayablesCascadeTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPurchaseVendor(db(), "V002", "乙廠", "0");
        addPurchaseVendor(db(), "V003", "丙廠", "0");
        addPayableOrder(db(), "099110001", "V002", "09911", 500);
        addPayableOrder(db(), "099120001", "V002", "09912", 300);
        addVendorAccount(db(), "V002", "09911");
        addVendorAccount(db(), "V002", "09912");
        db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('B1', '台銀'), ('B2', '合庫')");
        core::WriteOffStore payments(db(), payables::paymentSpec());
        std::vector<core::WriteOffLine> lines = payments.openMonths("V002");
        core::batchWriteOff("600", lines, int(lines.size()));
        payments.add(paymentHeader({ { "付款單號", "1000413001" }, { "廠商代號", "V002" }, { "日期", "1000413" },
                         { "支票金額", "600" }, { "合計", "600" }, { "銀行代號", "B1" }, { "付款銀行", "台銀" } }),
            lines, int(lines.size()));
    }
    // A query that yields no value becomes a null QVariant before being turned into text.
    QString text(const QString& sql) { return platform::textOf(db().scalar(sql).value_or(QVariant())); }
    // Builds a full row for table t: 5.0 for each Double column and an empty string for the rest.
    // The leading columns are then overwritten by first. For example, {"B1", "臺灣銀行"} sets only the
    // first two columns.
    QVariantList row(const platform::TableDef& t, const QStringList& first)
    {
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Double ? QVariant(5.0) : QVariant(QString()));
        for (int i = 0; i < first.size(); ++i)
            v[i] = first[i];
        return v;
    }
};

TEST_F(PayablesCascadeTest, aRecodedVendorKeepsItsPaymentsAndMonths)
{
    MasterStore vendors(db(), masters::vendorPolicy());
    QVariantList v = *vendors.load("V002");
    v[0] = "V020";
    // The whole loaded row is written back with only its code changed.
    vendors.update("V002", true, v);
    EXPECT_EQ(text("SELECT 廠商代號 FROM 付款銷帳資料"), "V020");
    EXPECT_EQ(text("SELECT group_concat(廠商代號 || ':' || 付款年月 || ':' || money_value(money_micros(已付金額)), ' ') FROM 廠商帳款"),
        "V020:09911:500 V020:09912:100");
    core::WriteOffStore payments(db(), payables::paymentSpec());
    auto shown = payments.load("1000413001");
    ASSERT_TRUE(shown) << "the payment still shows";
    EXPECT_EQ(shown->partyShortName, "乙廠");
    const auto open = payments.openMonths("V020");
    ASSERT_EQ(open.size(), 1u) << "its months still list";
    // 09911 is fully paid, so only 09912 stays open, with 300 − 100 = 200 left.
    EXPECT_EQ(open[0][core::ColOpen], "200");

    // V020 is still named by the payment, so it cannot be removed. V003 is named by nothing and
    // goes, leaving V020 as the only vendor.
    EXPECT_THROW(vendors.remove("V020"), core::RecordInUseError);
    vendors.remove("V003");
    EXPECT_EQ(text("SELECT group_concat(廠商代號) FROM 廠商資料"), "V020");
}

TEST_F(PayablesCascadeTest, aRenamedBankReachesThePaymentsAndIsKeptWhileNamed)
{
    MasterStore banks(db(), masters::bankPolicy());
    banks.update("B1", false, row(masters::bankTable(), { "B1", "臺灣銀行" }));
    // The new name reaches the bank name copied into the payment, not just the bank table.
    EXPECT_EQ(text("SELECT 銀行代號 || 付款銀行 FROM 付款銷帳資料"), "B1臺灣銀行");
    // B1 is still named by the payment, so removal throws. B2 is named by nothing and can be
    // removed.
    EXPECT_THROW(banks.remove("B1"), core::RecordInUseError);
    banks.remove("B2");
    EXPECT_EQ(text("SELECT group_concat(銀行代號) FROM 銀行資料"), "B1");
}

} // namespace
