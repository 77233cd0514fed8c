/*
 * Checks the data side of the invoice registers without windows. It covers the tax proposal and
 * total arithmetic, InvoiceStore saving and loading over the vendor register, and walking by date
 * and then number through core::MasterStore with invoicePolicy. It also covers how vendor and
 * customer master changes reach register rows, the search and list statements, and whether key
 * statements stay on indexes. DatabaseTest gives each test its own database. RegisterStoreTest
 * adds vendor V01 with rate 5 and V02 with an empty rate. RegisterQueryTest adds seven invoices,
 * among them a null-party row and a number containing a quote. Several cases feed quotes, percent
 * signs and underscores to show they are matched only as literal text.
 */
#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "invoices/RegisterList.h"
#include "invoices/RegisterTestData.h"
#include "invoices/發票登錄資料.h"
#include "masters/客戶資料.h"
#include "masters/廠商資料.h"
#include "platform/db/RequiredRow.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace invoices::registers;
using platform::Money;
using testing_support::addInvoice;
using testing_support::addVendor;

namespace {

// ---------------------------------------------------------------- tax and total

struct TaxCase {
    // name labels the case through PrintTo and CaseName. rate and amount are the texts as typed,
    // and tax and total are the expected proposal.
    const char* name;
    QString rate;
    QString amount;
    QString tax;
    QString total;
};
void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.name; }
class RegisterTaxTest : public ::testing::TestWithParam<TaxCase> { };

TEST_P(RegisterTaxTest, proposesTheTaxRoundedAwayFromZeroAndTheTotal)
{
    const TaxCase& c = GetParam();
    // The rate comes in as Money and the amount as box text. For example, 5% of 1050 is 52.5,
    // which proposes 53 and a total of 1103; 0.5% of 1100 is 5.5, which proposes 6.
    const TaxProposal p = proposeTax(Money::fromText(c.rate), c.amount);
    EXPECT_EQ(p.tax, c.tax);
    EXPECT_EQ(p.total, c.total);
}
INSTANTIATE_TEST_SUITE_P(Cases, RegisterTaxTest,
    ::testing::Values(TaxCase { "halfRoundsUp", "5", "1050", "53", "1103" },
        TaxCase { "belowHalfRoundsDown", "5", "1030", "52", "1082" }, TaxCase { "whole", "5", "1000", "50", "1050" },
        TaxCase { "rateZero", "0", "1050", "0", "1050" }, TaxCase { "emptyRate", "", "1050", "0", "1050" },
        TaxCase { "emptyAmount", "5", "", "0", "0" }, TaxCase { "fractionalRate", "2.5", "1000", "25", "1025" },
        TaxCase { "fractionalRateHalf", "0.5", "1100", "6", "1106" }),
    CaseName());

TEST(RegisterTotalTest, followsTheTaxBoxAndRoundsToWholeUnits)
{
    // totalOf takes the tax text first and the amount text second. An empty text reads 0, and 0.5
    // + 12 = 12.5 rounds to the whole unit 13.
    EXPECT_EQ(totalOf("60", "1000"), "1060");
    EXPECT_EQ(totalOf("", ""), "0");
    EXPECT_EQ(totalOf("0.5", "12"), "13");
    // amountText drops a zero fraction (1500.0 gives "1500"), keeps a real one, and shows a null
    // value as "0".
    EXPECT_EQ(amountText(QVariant(12.5)), "12.5");
    EXPECT_EQ(amountText(QVariant(1500.0)), "1500");
    EXPECT_EQ(amountText(QVariant()), "0");
}

// ---------------------------------------------------------------- store

class RegisterStoreTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addVendor(db(), "V01", "大同", 5);
        addVendor(db(), "V02", "東元", "");
    }
    // A fresh store over the vendor register on each call, so only the database carries state
    // between saves.
    InvoiceStore store() { return InvoiceStore(db(), Register::vendor()); }
    QString text(const QString& sql, const QVariantList& p = {})
    {
        return platform::textOf(db().scalar(sql, p).value_or(QVariant()));
    }
    // partyConfirmed is set only when a short name is given, like a party the window has already
    // resolved. Otherwise save must look the typed code up itself. The amounts are fixed at 1050,
    // 53 and 1103.
    static InvoiceEntry entry(const QString& number, const QString& code = {}, const QString& shortName = {})
    {
        InvoiceEntry e;
        e.number = number;
        e.date = "1130305";
        e.partyCode = code;
        e.partyShortName = shortName;
        e.partyConfirmed = !shortName.isEmpty();
        e.amount = Money(1050);
        e.tax = Money(53);
        e.total = Money(1103);
        e.remark = "備註";
        return e;
    }
    // Stored reals read back with ".0", and a missing row yields "" through textOf of an empty
    // QVariant.
    QString row(const QString& number)
    {
        return text("SELECT 發票號碼 || '|' || 發票日期 || '|' || 廠商代號 || '|' || 廠商簡稱 || '|' || 金額 || '|' || "
                    "發票稅額 || '|' || 發票總額 || '|' || 說明 FROM 廠商發票登錄 WHERE 發票號碼 = ?",
            { number });
    }
};

TEST_F(RegisterStoreTest, storesTheInvoiceWithItsConfirmedParty)
{
    // save answers with the number it stored.
    EXPECT_EQ(store().save(entry("AB00000001", "V01", "大同")), "AB00000001");
    EXPECT_EQ(row("AB00000001"), "AB00000001|1130305|V01|大同|1050.0|53.0|1103.0|備註");
    EXPECT_THROW(store().save(entry("ab00000001")), platform::DuplicateKeyError) << "numbers compare without case";
    // After the refused duplicate, one row remains and no transaction is left open.
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "1");
    EXPECT_FALSE(db().inTransaction());
}

struct PartyCase {
    const char* name;
    QString typed;
    QString stored; // code|short name
};
void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.name; }
class UnconfirmedPartyTest : public RegisterStoreTest, public ::testing::WithParamInterface<PartyCase> { };

// A code left with Tab is looked up once at the save, without the picker.
TEST_P(UnconfirmedPartyTest, isLookedUpExactlyAtTheSave)
{
    // An unconfirmed code is matched by code without regard to case, or by an exact short name.
    // Anything else stores an empty code and an empty short name instead of failing the save.
    store().save(entry("N1", GetParam().typed));
    EXPECT_EQ(text("SELECT 廠商代號 || '|' || 廠商簡稱 FROM 廠商發票登錄"), GetParam().stored);
}
INSTANTIATE_TEST_SUITE_P(Cases, UnconfirmedPartyTest,
    ::testing::Values(PartyCase { "validCode", "V01", "V01|大同" }, PartyCase { "codeInOtherCase", "v02", "V02|東元" },
        PartyCase { "exactShortName", "東元", "V02|東元" }, PartyCase { "unknownCodeIsDropped", "V09", "|" },
        PartyCase { "partOfANameIsDropped", "大", "|" }, PartyCase { "quoteIsOnlyText", "V01' OR '1'='1", "|" },
        PartyCase { "empty", "", "|" }),
    CaseName());

TEST_F(RegisterStoreTest, aConfirmedPartyAnotherPcDeletedRefusesTheSave)
{
    // Simulates another PC deleting the confirmed vendor. The save must refuse, store nothing, and
    // leave no transaction open.
    db().exec("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V01'");
    EXPECT_THROW(store().save(entry("N1", "V01", "大同")), platform::MissingRowError);
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "0");
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RegisterStoreTest, anEditReplacesTheRowUnderItsOldNumberOrKeepsItWhenTheNewOneIsTaken)
{
    store().save(entry("A1", "V01", "大同"));
    store().save(entry("B2"));
    InvoiceEntry changed = entry("C3", "V02", "東元");
    changed.amount = Money::fromText("12.5");
    // Saving under the old number "A1" replaces that row: A1 disappears and C3 holds the new
    // values, with 12.5 stored exactly.
    store().save(changed, "A1");
    EXPECT_EQ(row("A1"), "");
    EXPECT_EQ(row("C3"), "C3|1130305|V02|東元|12.5|53.0|1103.0|備註");

    // Moving C3 onto the existing B2 throws, and the rollback leaves both rows as they were.
    EXPECT_THROW(store().save(entry("B2", "V01", "大同"), "C3"), platform::DuplicateKeyError);
    EXPECT_EQ(row("C3"), "C3|1130305|V02|東元|12.5|53.0|1103.0|備註") << "rolled back: the old row stays";
    EXPECT_EQ(row("B2"), "B2|1130305|||1050.0|53.0|1103.0|備註");
}

TEST_F(RegisterStoreTest, loadShowsThePartyAsTheMasterHoldsItNow)
{
    // The stored short name differs from the master's on purpose, so load must show the master's
    // current name.
    addInvoice(db(), Register::vendor(), "A1", "1130305", "V01", "舊名", 1050, 53, 1103);
    addInvoice(db(), Register::vendor(), "A2", "1130305", "V99", "已刪");
    addInvoice(db(), Register::vendor(), "A3", "1130305", "V02", "東元", QVariant(), QVariant(), QVariant());
    db().exec("UPDATE 廠商資料 SET 廠商簡稱 = '大同電' WHERE 廠商代號 = 'V01'");
    // load trims the key and matches it without case, so " a1 " finds A1. The party's name and
    // rate come from the vendor master as it is now.
    const auto a1 = store().load(" a1 ");
    ASSERT_TRUE(a1 && a1->party);
    EXPECT_EQ(a1->party->shortName, "大同電");
    EXPECT_EQ(a1->party->taxRate, Money(5));
    EXPECT_EQ(a1->values.value(0).toString(), "A1");
    const auto a2 = store().load("A2");
    ASSERT_TRUE(a2);
    EXPECT_FALSE(a2->party) << "a party the master no longer has is not shown";
    const auto a3 = store().load("A3");
    ASSERT_TRUE(a3 && a3->party);
    EXPECT_EQ(a3->party->taxRate, Money()) << "an empty rate reads 0";
    // A null amount shows as "0".
    EXPECT_EQ(amountText(a3->values.value(4)), "0");
    EXPECT_FALSE(store().load("A4"));
}

TEST_F(RegisterStoreTest, walksByDateThenNumberAndDeletesOnlyItsOwnRow)
{
    // The walk orders by date and then number: Z9 (0301), A_%' (0305), B2 (0310), C3 (0310). The
    // number with an underscore, a percent sign and a quote checks that remove deletes only that
    // exact key.
    core::MasterStore walk(db(), invoicePolicy(Register::vendor()));
    addInvoice(db(), Register::vendor(), "Z9", "1130301");
    addInvoice(db(), Register::vendor(), "B2", "1130310");
    addInvoice(db(), Register::vendor(), "C3", "1130310");
    addInvoice(db(), Register::vendor(), "A_%'", "1130305");
    EXPECT_EQ(walk.greatestCode(), "C3") << "the latest date, on it the higher number";
    EXPECT_EQ(walk.move(core::Move::First, "C3").code, "Z9");
    EXPECT_EQ(walk.move(core::Move::Next, "Z9").code, "A_%'");
    EXPECT_EQ(walk.move(core::Move::Next, "A_%'").code, "B2");
    EXPECT_EQ(walk.move(core::Move::Previous, "C3").code, "B2");
    EXPECT_EQ(walk.move(core::Move::Next, "C3").status, core::MoveResult::AtEnd);
    walk.remove("A_%'");
    EXPECT_EQ(text("SELECT group_concat(發票號碼) FROM (SELECT 發票號碼 FROM 廠商發票登錄 ORDER BY 1)"), "B2,C3,Z9");
}

// ---------------------------------------------------------------- the masters' cascades

TEST_F(RegisterStoreTest, aVendorsNewShortNameAndCodeReachItsRegisterRowsAndANamedVendorIsKept)
{
    addInvoice(db(), Register::vendor(), "A1", "1130305", "V01", "大同");
    addInvoice(db(), Register::vendor(), "A2", "1130305", "V02", "東元");
    core::MasterStore vendors(db(), masters::vendorPolicy());
    // Renames V01's code and short name through the vendor master. The true passed to update is
    // used as is.
    QVariantList v = *vendors.load("V01");
    v[0] = "V11";
    v[1] = "大同電";
    vendors.update("V01", true, v);
    EXPECT_EQ(text("SELECT 廠商代號 || '|' || 廠商簡稱 FROM 廠商發票登錄 WHERE 發票號碼 = 'A1'"), "V11|大同電");
    EXPECT_EQ(text("SELECT 廠商代號 || '|' || 廠商簡稱 FROM 廠商發票登錄 WHERE 發票號碼 = 'A2'"), "V02|東元");
    // V02 still has invoice A2, so removing V02 is refused until that invoice is deleted.
    EXPECT_THROW(vendors.remove("V02"), core::RecordInUseError);
    db().exec("DELETE FROM 廠商發票登錄 WHERE 發票號碼 = 'A2'");
    vendors.remove("V02");
    EXPECT_EQ(text("SELECT count(*) FROM 廠商資料"), "1");
}

TEST_F(RegisterStoreTest, theCustomerRegisterFollowsTheCustomerMaster)
{
    testing_support::addParty(db(), "客戶", "C01", "大華");
    InvoiceStore customers(db(), Register::customer());
    // Putting the short name into partyCode makes the store resolve C01 by exact short name.
    customers.save([] {
        InvoiceEntry e = entry("K1");
        e.partyCode = "大華";
        return e;
    }());
    EXPECT_EQ(text("SELECT 客戶代號 || '|' || 客戶簡稱 FROM 客戶發票登錄"), "C01|大華");
    core::MasterStore masterStore(db(), masters::customerPolicy());
    QVariantList c = *masterStore.load("C01");
    c[1] = "大華二";
    masterStore.update("C01", false, c);
    // A new customer short name reaches the customer register row, while the vendor register stays
    // empty.
    EXPECT_EQ(text("SELECT 客戶簡稱 FROM 客戶發票登錄"), "大華二");
    EXPECT_THROW(masterStore.remove("C01"), core::RecordInUseError);
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "0");
}

// ---------------------------------------------------------------- search and list statements

class RegisterQueryTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const Register v = Register::vendor();
        addInvoice(db(), v, "AA0001", "1130228", "V01", "大同");
        addInvoice(db(), v, "AA0002", "1130305", "V01", "大同", 1000, 50, 1050);
        addInvoice(db(), v, "AB0003", "1130310", "V02", "東元", 2000, 100, 2100);
        addInvoice(db(), v, "AB0004", "1130310", "", "");
        addInvoice(db(), v, "B'05", "1130320", "V02", "東元");
        addInvoice(db(), v, "BZ06", "1130415", "V03", "聲寶");
        // Inserted directly, so the party columns are NULL rather than the empty strings that
        // addInvoice stores.
        db().exec("INSERT INTO 廠商發票登錄 (發票號碼, 發票日期) VALUES ('N007', '1130312')"); // Null party
    }
    // Runs the bound statement with its parameters and joins the first column of each row with
    // commas.
    QString numbers(const BoundQuery& q)
    {
        QSqlQuery rows = db().exec(q.sql, q.params);
        QStringList out;
        while (rows.next())
            out << rows.value(0).toString();
        return out.join(',');
    }
};

struct SearchCase {
    const char* name;
    int criterion;
    QString text, from, to;
    QString expected;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
class RegisterInvoiceSearchTest : public RegisterQueryTest, public ::testing::WithParamInterface<SearchCase> { };

TEST_P(RegisterInvoiceSearchTest, findsTheInvoicesOfTheDateRangeNewestFirst)
{
    const SearchCase& c = GetParam();
    // Criterion 0 searches the number, 1 the party code and 2 the short name. Results come newest
    // first, ties broken by number descending, so AB0004 comes before AB0003 on 1130310.
    EXPECT_EQ(numbers(invoiceSearch(Register::vendor(), c.criterion, c.text, c.from, c.to)), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, RegisterInvoiceSearchTest,
    ::testing::Values(SearchCase { "emptyNumberListsTheRange", 0, "", "1130301", "1130331",
                          "B'05,N007,AB0004,AB0003,AA0002" },
        SearchCase { "numberAnywhere", 0, "B0", "1130101", "1130531", "AB0004,AB0003" },
        SearchCase { "quoteIsOnlyText", 0, "'", "1130101", "1130531", "B'05" },
        SearchCase { "percentIsOnlyText", 0, "%", "1130101", "1130531", "" },
        SearchCase { "partyCode", 1, "V02", "1130101", "1130531", "B'05,AB0003" },
        SearchCase { "emptyShortNameKeepsEmptyParties", 2, "", "1130310", "1130310", "AB0004,AB0003" },
        SearchCase { "shortName", 2, "同", "1130101", "1130531", "AA0002,AA0001" },
        SearchCase { "emptyEndDateHasNoUpperEnd", 0, "", "1130320", "", "BZ06,B'05" }),
    CaseName());

struct ListCase {
    const char* name;
    QStringList boxes;
    QString expected;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
class RegisterListQueryTest : public RegisterQueryTest, public ::testing::WithParamInterface<ListCase> { };

// The list runs oldest first over all five boxes, and the null-party N007 is still listed for the
// month.
TEST_P(RegisterListQueryTest, appliesAllFiveBoxesOldestFirst)
{
    setInvoiceListCriteria(GetParam().boxes);
    EXPECT_EQ(numbers(invoiceListQuery(Register::vendor())), GetParam().expected);
}
// An upper number "A" is padded with z, so every A number qualifies. An empty upper number with
// lower "B" keeps N007, B'05 and BZ06, listed by date.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterListQueryTest,
    ::testing::Values(ListCase { "monthWithEmptyParties", { "1130301", "1130331", "", "zzzzzzzzzz", "" },
                          "AA0002,AB0003,AB0004,N007,B'05" },
        ListCase { "emptyEndDateRunsToTheEnd", { "1130320", "", "", "zzzzzzzzzz", "" }, "B'05,BZ06" },
        ListCase { "upperNumberPaddedWithZ", { "1130101", "1131231", "", "A", "" }, "AA0001,AA0002,AB0003,AB0004" },
        ListCase { "numberRange", { "1130101", "1131231", "AB0004", "B'05", "" }, "AB0004,B'05" },
        ListCase { "emptyUpperNumberHasNoUpperEnd", { "1130101", "1131231", "B", "", "" }, "N007,B'05,BZ06" },
        ListCase { "partyByShortName", { "1130101", "1131231", "", "", "東元" }, "AB0003,B'05" },
        ListCase { "partyByCode", { "1130101", "1131231", "", "", "V0" }, "AA0001,AA0002,AB0003,B'05,BZ06" },
        ListCase { "partyQuote", { "1130101", "1131231", "", "", "'" }, "" }),
    CaseName());

TEST_F(RegisterQueryTest, listCriteriaAreThoseOfTheFiveBoxes)
{
    // Boxes are trimmed. An empty end date becomes "9999999", an empty lower number stays empty,
    // and the upper number is padded with z to ten characters ("A1" becomes "A1zzzzzzzz").
    setInvoiceListCriteria({ " 1130301", "", "", "A1", " 東 " });
    EXPECT_EQ(mod一般::ReportDateFrom, "1130301");
    EXPECT_EQ(mod一般::ReportDateTo, "9999999");
    EXPECT_EQ(mod一般::ReportFrom, "");
    EXPECT_EQ(mod一般::ReportTo, "A1zzzzzzzz");
    EXPECT_EQ(mod一般::ReportFilter1, "東");
}

// The register's walking, greatest key and the masters' party check stay on indexes: a full
// scan of a table or a sort of it fails (an index walked for its first row is no scan of it).
TEST_F(RegisterQueryTest, walkingTheGreatestKeyAndThePartyCheckUseIndexes)
{
    // The row-value comparisons (date, number) > (?, ?) and < (?, ?) find the next and previous
    // invoice in walking order.
    const std::vector<std::pair<QString, QVariantList>> statements = {
        { "SELECT [發票號碼] FROM [廠商發票登錄] ORDER BY [發票日期] DESC, [發票號碼] DESC LIMIT 1", {} },
        { "SELECT [發票號碼] FROM [廠商發票登錄] ORDER BY [發票日期] ASC, [發票號碼] ASC LIMIT 1", {} },
        { "SELECT [發票號碼] FROM [廠商發票登錄] WHERE ([發票日期], [發票號碼]) > (?, ?) "
          "ORDER BY [發票日期] ASC, [發票號碼] ASC LIMIT 1",
            { "1130305", "AA0002" } },
        { "SELECT [發票號碼] FROM [廠商發票登錄] WHERE ([發票日期], [發票號碼]) < (?, ?) "
          "ORDER BY [發票日期] DESC, [發票號碼] DESC LIMIT 1",
            { "1130305", "AA0002" } },
        { "SELECT [發票日期], [發票號碼] FROM [廠商發票登錄] WHERE [發票號碼] = ?", { "AA0002" } },
        { "SELECT 1 FROM [客戶發票登錄] WHERE [客戶代號] = ? LIMIT 1", { "C01" } },
        { "SELECT 1 FROM [廠商發票登錄] WHERE [廠商代號] = ? LIMIT 1", { "V01" } },
        { "UPDATE [廠商發票登錄] SET [廠商代號] = ?, [廠商簡稱] = ? WHERE [廠商代號] = ?", { "V1", "x", "V01" } },
        { "SELECT 廠商代號, 廠商簡稱 FROM 廠商資料 WHERE 廠商代號 = ? OR 廠商簡稱 = ? LIMIT 1", { "V01", "V01" } },
    };
    for (const auto& [sql, params] : statements) {
        // Each statement runs under SQLite's EXPLAIN QUERY PLAN, whose fourth column holds the
        // text of each plan step.
        QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + sql, params);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        const QString plan = steps.join(" | ");
        // "SCAN x" not followed by USING means a full table scan, and "TEMP B-TREE" means a sort;
        // either one fails the statement.
        EXPECT_FALSE(plan.contains(QRegularExpression("SCAN \\S+( |$)(?!USING)|SCAN \\S+$|TEMP B-TREE")))
            << sql.toStdString() << " => " << plan.toStdString();
    }
}

// ---------------------------------------------------------------- exact amounts

class RegisterExactTest : public RegisterStoreTest,
                          public ::testing::WithParamInterface<testing_support::ExactAmountCase> { };

TEST_P(RegisterExactTest, theAmountTaxAndTotalAreStoredExactly)
{
    const auto& c = GetParam();
    InvoiceEntry e = entry("AB00000001", "V01", "大同");
    // The amount and tax come from the case's exact texts and the total is their Money sum. All
    // three must read back as the same texts.
    e.amount = Money::fromText(c.exact);
    e.tax = Money::fromText(c.parts.first());
    e.total = e.amount + e.tax;
    store().save(e);
    EXPECT_EQ(testing_support::storedAmounts(db(), "SELECT 金額, 發票稅額, 發票總額 FROM 廠商發票登錄"),
        QStringList({ c.exact, c.parts.first(), e.total.toString() }).join(' '));
}

INSTANTIATE_TEST_SUITE_P(Amounts, RegisterExactTest, ::testing::ValuesIn(testing_support::exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
