/*
 * Checks that changing a customer or a bank through MasterStore carries the new values into the
 * collections and customer accounts that name it. It also checks that removing a record still
 * named there throws RecordInUseError, while a record named nowhere is removed. The fixture gives
 * C01 one collection header at bank 0001 and one account row of 300; C02 and bank 0002 are named
 * nowhere.
 */
#include "core/MasterStore.h"
#include "masters/客戶資料.h"
#include "masters/銀行資料.h"
#include "receivables/ReceivablesTestData.h"
#include "support/Fixtures.h"

using core::MasterStore;
using testing_support::addAccount;
using testing_support::addCustomer;

namespace {

// The customer and bank masters against the real write-off and account tables.
class MasterCascadeTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "C01", "大華");
        addCustomer(db(), "C02", "東亞");
        db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '台銀'), ('0002', '合庫')");
        db().exec(receivables::collectionTable().insertSql(),
            testing_support::collectionHeader({ { "銷帳單號", "1000413001" }, { "客戶代號", "C01" },
                { "銀行代號", "0001" }, { "入帳銀行", "台銀" } }));
        addAccount(db(), "C01", "10004", 300);
    }
    // Returns empty text when the query yields no row.
    QString text(const QString& sql) { return platform::textOf(db().scalar(sql).value_or(QVariant())); }
    // Builds a full row for the table in column order, with 5.0 for each double and empty text
    // otherwise, then overwrites the leading columns with `first`.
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

TEST_F(MasterCascadeTest, aRenamedCustomerReachesItsWriteOffsAndAccounts)
{
    MasterStore customers(db(), masters::customerPolicy());
    // The loaded row's code changes from C01 to C09; the update, passed true here where the code
    // changes, renames the code in 收款銷帳資料 and 客戶帳款 and keeps the 300.
    QVariantList c = *customers.load("C01");
    c[0] = "C09";
    customers.update("C01", true, c);
    EXPECT_EQ(text("SELECT 客戶代號 FROM 收款銷帳資料"), "C09");
    EXPECT_EQ(text("SELECT 客戶代號 || ':' || 已收金額 FROM 客戶帳款"), "C09:300");
}

TEST_F(MasterCascadeTest, aCustomerNamedByAWriteOffIsKept)
{
    MasterStore customers(db(), masters::customerPolicy());
    // Removal is refused even with the code given as lowercase c01, and the account row stays.
    EXPECT_THROW(customers.remove("c01"), core::RecordInUseError);
    EXPECT_EQ(text("SELECT count(*) FROM 客戶帳款"), "1") << "nothing went";
    customers.remove("C02");
    EXPECT_EQ(text("SELECT group_concat(客戶代號) FROM 客戶資料"), "C01");
}

TEST_F(MasterCascadeTest, aBankRenamedOrRecodedReachesTheWriteOffsAndIsKeptWhileNamed)
{
    MasterStore banks(db(), masters::bankPolicy());
    // A name change that keeps the code, passed false, reaches 入帳銀行.
    banks.update("0001", false, row(masters::bankTable(), { "0001", "臺灣銀行" }));
    EXPECT_EQ(text("SELECT 銀行代號 || 入帳銀行 FROM 收款銷帳資料"), "0001臺灣銀行");
    // The new code 0003 reaches 銀行代號 and, being named there, cannot be removed; the unnamed 0002
    // can.
    banks.update("0001", true, row(masters::bankTable(), { "0003", "臺灣銀行" }));
    EXPECT_EQ(text("SELECT 銀行代號 FROM 收款銷帳資料"), "0003");
    EXPECT_THROW(banks.remove("0003"), core::RecordInUseError);
    banks.remove("0002");
    EXPECT_EQ(text("SELECT count(*) FROM 銀行資料"), "1");
}

} // namespace
