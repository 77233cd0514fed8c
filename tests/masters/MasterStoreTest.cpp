/*
 * Tests MasterStore, which sits under the customer and vendor masters, and the code-proposal
 * function proposeNextCode. A store is built from a database and a policy: customerPolicy or
 * vendorPolicy decides which master table it uses and which document, account and bank tables
 * follow its codes. Tests add rows built by customer(), then move, load, update and remove by
 * code. They check both the master table and the related tables through count(). proposeNextCode
 * is checked on its own against a table of named cases.
 */
#include "masters/客戶資料.h"
#include "masters/廠商資料.h"
#include "platform/db/Schema.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using namespace masters;
using namespace core;
using testing_support::DatabaseTest;

namespace {

// One proposal case: the greatest code in the table and the code expected next.
struct NextCodeCase {
    const char* name;
    QString greatest;
    QString expected;
};
// Lets gtest print a case by its name.
void PrintTo(const NextCodeCase& c, std::ostream* os) { *os << c.name; }
class NextCodeTest : public ::testing::TestWithParam<NextCodeCase> { };
TEST_P(NextCodeTest, growsTheNumberAfterThePrefix)
{
    EXPECT_EQ(proposeNextCode(GetParam().greatest), GetParam().expected);
}
// Each case keeps the width of the part after the prefix. "C12B" keeps three places after C, so 12
// becomes 013. Codes without digits come back unchanged. The long case carries past the range of a
// 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, NextCodeTest,
    ::testing::Values(NextCodeCase { "plain", "C0012", "C0013" }, NextCodeCase { "carry", "A0999", "A1000" },
        NextCodeCase { "widens", "C999", "C1000" }, NextCodeCase { "allDigits", "00123", "00124" },
        NextCodeCase { "trailingLetterDropped", "C12B", "C013" }, NextCodeCase { "noDigits", "ABC", "ABC" },
        NextCodeCase { "empty", "", "" },
        NextCodeCase { "longNumber", "X99999999999999999999", "X100000000000000000000" }),
    CaseName());

// A customer row in column order with the given code and short name.
QVariantList customer(const QString& code, const QString& shortName = QStringLiteral("簡稱"))
{
    // Fills each column in the table's order, using 5.0 for Double columns and an empty string for
    // the rest. The first three positions are then overwritten, so the code, short name and full
    // name must be the first three columns.
    QVariantList v;
    for (const auto& c : customerTable().columns())
        v << (c.type == platform::ColumnType::Double ? QVariant(5.0) : QVariant(QString()));
    v[0] = code;
    v[1] = shortName;
    v[2] = shortName + QStringLiteral("股份有限公司");
    return v;
}

class CustomerStoreTest : public DatabaseTest {
protected:
    // Each call builds a new store over the same database.
    MasterStore store() { return MasterStore(db(), customerPolicy()); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
};

// An empty table has no greatest code and no proposal. A move from "X" reports Moved and returns
// "X" unchanged.
TEST_F(CustomerStoreTest, emptyTableHasNoGreatestCodeAndNoProposal)
{
    auto s = store();
    EXPECT_FALSE(s.greatestCode());
    EXPECT_EQ(s.nextCode(), "");
    const auto r = s.move(Move::Next, "X");
    EXPECT_EQ(r.status, MoveResult::Moved);
    EXPECT_EQ(r.code, "X");
}

// Codes compare as text, so "C9" sorts after "C10".
TEST_F(CustomerStoreTest, codeOrderIsTextOrder)
{
    auto s = store();
    s.add(customer("C9"));
    s.add(customer("C10"));
    EXPECT_EQ(s.greatestCode(), "C9");
    EXPECT_EQ(s.nextCode(), "C10") << "the proposal repeats a code that exists; its save is refused";
    EXPECT_THROW(s.add(customer("C10")), platform::DuplicateKeyError);
}

// At either end the move reports AtEnd and returns the code it started from.
TEST_F(CustomerStoreTest, movesInCodeOrderAndReportsTheEnds)
{
    auto s = store();
    for (const char* c : { "B", "A", "C" })
        s.add(customer(c));
    EXPECT_EQ(s.move(Move::First, "B").code, "A");
    EXPECT_EQ(s.move(Move::Last, "B").code, "C");
    EXPECT_EQ(s.move(Move::Next, "A").code, "B");
    EXPECT_EQ(s.move(Move::Previous, "B").code, "A");
    const auto atFirst = s.move(Move::Previous, "A");
    EXPECT_EQ(atFirst.status, MoveResult::AtEnd);
    EXPECT_EQ(atFirst.code, "A");
    EXPECT_EQ(s.move(Move::Next, "C").status, MoveResult::AtEnd);
}

// These are the results a move gives when it starts from a code that no longer exists.
TEST_F(CustomerStoreTest, movingFromARecordAnotherPcDeleted)
{
    auto s = store();
    for (const char* c : { "A", "B", "C" })
        s.add(customer(c));
    s.remove("B");
    EXPECT_EQ(s.move(Move::Previous, "B").code, "C");
    EXPECT_THROW(s.move(Move::Next, "B"), platform::DbError);
}

// The lookup trims the code and ignores case, so " AB1 " finds ab1.
TEST_F(CustomerStoreTest, loadFindsTheCodeWhateverItsCase)
{
    auto s = store();
    s.add(customer("ab1", "甲"));
    const auto row = s.load(" AB1 ");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[1].toString(), "甲");
    EXPECT_FALSE(s.load("AB2"));
}

// A confirmed rename reaches orders, deliveries, quotations, bank rows and the invoice register.
// The delivery stored as lowercase 'a' follows as well. The register also takes the new short
// name.
TEST_F(CustomerStoreTest, confirmedCodeChangeReachesEveryDocument)
{
    auto s = store();
    s.add(customer("A", "舊"));
    db().exec("INSERT INTO 訂單資料 (客戶代號, 訂單單號) VALUES ('A', '1')");
    db().exec("INSERT INTO 送貨資料 (客戶代號, 送貨單號) VALUES ('a', '2')");
    db().exec("INSERT INTO 報價資料 (客戶代號, 報價單號) VALUES ('A', '3')");
    db().exec("INSERT INTO 客戶銀行資料 VALUES ('台銀', 'A', 1)");
    db().exec("INSERT INTO 客戶發票登錄 (發票號碼, 客戶代號, 客戶簡稱) VALUES ('AB001', 'A', '舊')");
    s.update("A", true, customer("B", "新"));
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料 WHERE 客戶代號 = 'B'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 送貨資料 WHERE 客戶代號 = 'B'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 報價資料 WHERE 客戶代號 = 'B'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶銀行資料 WHERE 客戶代號 = 'B'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶發票登錄 WHERE 客戶代號 = 'B' AND 客戶簡稱 = '新'"), 1);
    EXPECT_FALSE(s.load("A"));
}

// When the code is not unlocked, only the invoice register's short name changes, and the order
// keeps its code.
TEST_F(CustomerStoreTest, anEditWithoutUnlockingTouchesOnlyTheRegisters)
{
    auto s = store();
    s.add(customer("A", "舊"));
    db().exec("INSERT INTO 訂單資料 (客戶代號, 訂單單號) VALUES ('A', '1')");
    db().exec("INSERT INTO 客戶發票登錄 (發票號碼, 客戶代號, 客戶簡稱) VALUES ('AB001', 'A', '舊')");
    s.update("A", false, customer("A", "新"));
    EXPECT_EQ(db().scalar("SELECT 客戶簡稱 FROM 客戶發票登錄")->toString(), "新");
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料 WHERE 客戶代號 = 'A'"), 1);
}

// A rename onto an existing code throws and leaves the order, the old row and the transaction
// state as they were before.
TEST_F(CustomerStoreTest, renamingOntoAnotherCustomerRollsEverythingBack)
{
    auto s = store();
    s.add(customer("A"));
    s.add(customer("B"));
    db().exec("INSERT INTO 訂單資料 (客戶代號, 訂單單號) VALUES ('A', '1')");
    EXPECT_THROW(s.update("A", true, customer("B")), platform::DuplicateKeyError);
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料 WHERE 客戶代號 = 'A'"), 1);
    EXPECT_TRUE(s.load("A"));
    EXPECT_FALSE(db().inTransaction());
}

// A delivery or a quotation that names a customer blocks its delete, and the error carries the
// text shown to the clerk. Account and bank rows do not block the delete; they are deleted along
// with the customer.
TEST_F(CustomerStoreTest, aDocumentBlocksTheDeleteAccountsAndBanksGoAlong)
{
    auto s = store();
    s.add(customer("A"));
    s.add(customer("B"));
    db().exec("INSERT INTO 送貨資料 (客戶代號, 送貨單號) VALUES ('A', '1')");
    db().exec("INSERT INTO 客戶帳款 (客戶代號, 請款年月) VALUES ('B', '1')");
    db().exec("INSERT INTO 客戶銀行資料 VALUES ('台銀', 'B', 1)");
    try {
        s.remove("A");
        FAIL() << "a delivery names A";
    } catch (const RecordInUseError& e) {
        EXPECT_EQ(e.message(), "因為此筆客戶資料包含相關其它資料記錄, 故無法刪除記錄!");
    }
    EXPECT_TRUE(s.load("A"));
    db().exec("INSERT INTO 報價資料 (客戶代號, 報價單號) VALUES ('B', '2')");
    EXPECT_THROW(s.remove("B"), RecordInUseError) << "a quotation names B";
    db().exec("DELETE FROM 報價資料");
    s.remove("B");
    EXPECT_FALSE(s.load("B"));
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶銀行資料"), 0);
}

// Removing "A%" leaves A_ and AB, and the quote in O'K survives a rename. Three rows are left.
TEST_F(CustomerStoreTest, codesWithQuotesAndWildcardsAreOnlyThemselves)
{
    auto s = store();
    for (const char* c : { "O'K", "A%", "A_", "AB" })
        s.add(customer(c));
    db().exec("INSERT INTO 訂單資料 (客戶代號, 訂單單號) VALUES ('AB', '1')");
    s.remove("A%");
    s.update("O'K", true, customer("O'K2"));
    EXPECT_EQ(count("SELECT count(*) FROM 客戶資料"), 3);
    EXPECT_TRUE(s.load("O'K2"));
    EXPECT_TRUE(s.load("A_"));
}

// The vendor policy names purchase rows as blocking. Vendor accounts follow the rename and are
// deleted along with the vendor.
TEST_F(CustomerStoreTest, vendorsNameTheirOwnDocuments)
{
    MasterStore vendors(db(), vendorPolicy());
    QVariantList v = customer("V1");
    vendors.add(v);
    db().exec("INSERT INTO 採購資料 (採購單號, 廠商代號) VALUES ('P1', 'V1')");
    db().exec("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES ('V1', '10004', 0)");
    EXPECT_THROW(vendors.remove("V1"), RecordInUseError);
    v[0] = "V2";
    vendors.update("V1", true, v);
    EXPECT_EQ(count("SELECT count(*) FROM 採購資料 WHERE 廠商代號 = 'V2'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 廠商帳款 WHERE 廠商代號 = 'V2'"), 1);
    db().exec("DELETE FROM 採購資料");
    vendors.remove("V2");
    EXPECT_EQ(count("SELECT count(*) FROM 廠商帳款"), 0);
}

// Updating a code that is not in the table throws DbError.
TEST_F(CustomerStoreTest, updatingARecordAnotherPcDeletedFails)
{
    auto s = store();
    EXPECT_THROW(s.update("GONE", false, customer("GONE")), platform::DbError);
}

} // namespace
