/*
 * Checks the invoice store and its helpers against a seeded test database. The suites cover
 * proposing the next number from a period's books, totals at five percent, date and detail-row
 * checks, and saving, renaming, voiding and removing invoices while the linked order's 發票號碼
 * follows. They also cover refusing numbers outside the books, splitting an order into invoices,
 * saving the book list and keeping amounts exact. Most suites are parameterized tables, and
 * PrintTo with CaseName gives each generated test its case's name. Each test seeds rows through
 * the testing_support helpers, calls InvoiceStore or a free function, then compares the result or
 * the stored rows.
 */
#include "invoices/InvoiceTestData.h"
#include "invoices/發票月份資料.h"
#include "invoices/發票資料.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <ostream>

using invoices::InvoiceHeader;
using invoices::InvoiceLine;
using invoices::InvoiceStore;
using platform::Money;
using testing_support::addBook;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::addPricedOrder;
using testing_support::orderInvoice;
using testing_support::StoredInvoiceRow;

namespace {

// ---------------------------------------------------------------- next number

struct NumberingCase {
    // Used by PrintTo and, through CaseName, as the generated test's name.
    const char* name;
    std::vector<const char*> books; // firsts of period 1000304
    // Stored before the proposal is asked for; rows left at their defaults fall in period 1000304
    // with equal date and time.
    std::vector<StoredInvoiceRow> invoices;
    // The expected proposal, "" when no book of the period has a free number left.
    const char* number;
    const char* date; // "" when the date stays as proposed
};
// Makes gtest print a case by its name rather than as raw bytes.
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class NumberingTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<NumberingCase> { };

TEST_P(NumberingTest, proposesTheNextFreeNumberOfThePeriodsBooks)
{
    const NumberingCase& c = GetParam();
    for (const char* first : c.books)
        addBook(db(), "1000304", first);
    // A book of another period whose numbers no case expects, so drawing from it would break every
    // case that proposes a number.
    addBook(db(), "1000506", "ZZ00000001"); // another period's book is never used
    for (const StoredInvoiceRow& r : c.invoices)
        addInvoice(db(), r);
    // proposeNext returns a number and an optional date; the cases show the date is absent when
    // the period holds no invoice yet.
    const invoices::Proposal p = InvoiceStore(db()).proposeNext("1000304");
    EXPECT_EQ(p.number, QString::fromUtf8(c.number));
    // value_or turns an absent date into an empty string so it compares with the cases' "".
    EXPECT_EQ(p.date.value_or(QString()), QString::fromUtf8(c.date));
}

// Read with noNumberLeft, a book holds 250 numbers: AB00000001 runs to AB00000250, so the next
// book starts at AB00000251, and a book from AB99999750 stops at AB99999999. In
// latestByDateThenSkipsWhatIsOnFile the later-dated AB00000012 is the latest and 13 is on file, so
// 14 is proposed. In the last case AB00000001 belongs to period 1000102, so it is skipped but
// gives no date.
const NumberingCase numberingCases[] = {
    { "noInvoiceStartsTheBook", { "AB00000001" }, {}, "AB00000001", "" },
    { "continuesTheLatest", { "AB00000001" }, { { "AB00000001" } }, "AB00000002", "100-03-05" },
    { "latestByDateThenSkipsWhatIsOnFile", { "AB00000001" },
        { { "AB00000012", "100-03-05" }, { "AB00000013", "100-03-04" } }, "AB00000014", "100-03-05" },
    { "equalDateAndTimeGoByNumber", { "AB00000001" }, { { "AB00000007" }, { "AB00000003" } }, "AB00000008",
        "100-03-05" },
    { "afterABooksLastNumberTheNextBook", { "AB00000251", "AB00000001" }, { { "AB00000250" } }, "AB00000251",
        "100-03-05" },
    { "noPeriodInvoiceStartsAtTheLowestBook", { "CD00000501", "AB00000501" }, {}, "AB00000501", "" },
    { "noNumberLeft", { "AB00000001" }, { { "AB00000250" } }, "", "100-03-05" },
    { "noBook", {}, {}, "", "" },
    { "neverPastTheTracksEnd", { "AB99999750" }, { { "AB99999999" } }, "", "100-03-05" },
    { "aFirstNumberOnFileElsewhereIsSkipped", { "AB00000001" },
        { { "AB00000001", "100-01-05", "09:00", "1000102" } }, "AB00000002", "" },
};
// CaseName() names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, NumberingTest, ::testing::ValuesIn(numberingCases), CaseName());

// ---------------------------------------------------------------- totals

struct TotalsCase {
    const char* name;
    const char* sum;
    const char* taxClass;
    bool included;
    const char* total;
    const char* tax;
    const char* grandTotal;
};
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class TotalsTest : public ::testing::TestWithParam<TotalsCase> { };

TEST_P(TotalsTest, computesTheTotalsAtFivePercent)
{
    const TotalsCase& c = GetParam();
    // The third argument says whether the class is 應稅, so zero-rated and exempt cases pass false.
    const invoices::InvoiceTotals t = invoices::invoiceTotals(
        Money::fromText(c.sum), QString::fromUtf8(c.taxClass), QString::fromUtf8(c.taxClass) == u"應稅", c.included);
    EXPECT_EQ(t.total.toString(), c.total);
    EXPECT_EQ(t.tax.toString(), c.tax);
    EXPECT_EQ(t.grandTotal.toString(), c.grandTotal);
}

// Worked: included 100 gives 100/1.05 ≈ 95.24, so total 95 and tax 5. Included 21 gives exactly 20
// and tax 1. Tax added on 10 is 0.5, which rounds up to 1, giving 11. Exempt ignores the included
// flag and is untaxed.
const TotalsCase totalsCases[] = {
    { "taxAdded", "1000", "應稅", false, "1000", "50", "1050" },
    { "taxIncluded", "1050", "應稅", true, "1000", "50", "1050" },
    { "taxIncludedHundred", "100", "應稅", true, "95", "5", "100" },
    { "taxIncludedTwentyOne", "21", "應稅", true, "20", "1", "21" },
    { "halfTaxRoundsUp", "10", "應稅", false, "10", "1", "11" },
    { "zeroRated", "730", "零稅率", false, "730", "0", "730" },
    { "exemptIgnoresIncluded", "730", "免稅", true, "730", "0", "730" },
    { "empty", "0", "應稅", false, "0", "0", "0" },
};
INSTANTIATE_TEST_SUITE_P(Cases, TotalsTest, ::testing::ValuesIn(totalsCases), CaseName());

struct DateCase {
    const char* name;
    const char* text;
    bool valid;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
class InvoiceDateTest : public ::testing::TestWithParam<DateCase> { };
TEST_P(InvoiceDateTest, acceptsOnlyDashedRealDates)
{
    // Only the dashed nine-character form of a real day passes; "short" is padded to nine
    // characters with a space and is still refused.
    EXPECT_EQ(invoices::isInvoiceDate(QString::fromUtf8(GetParam().text)), GetParam().valid);
}
const DateCase dateCases[] = {
    { "dashed", "100-04-13", true },
    { "slashes", "100/01/05", false },
    { "noSuchDay", "100-02-30", false },
    { "short", "100-4-13 ", false },
    { "sevenDigits", "1000413", false },
    { "letters", "10a-04-13", false },
};
INSTANTIATE_TEST_SUITE_P(Cases, InvoiceDateTest, ::testing::ValuesIn(dateCases), CaseName());

TEST(DetailRowsCompleteTest, looksAtNameQuantityAndPriceOfTheUsedRows)
{
    // The first row has no code and no amount; the second has an empty price.
    const std::vector<InvoiceLine> lines = { { "", "燙金", "1", "10", "" }, { "P1", "壓紋", "2", "", "20" } };
    // Only rows up to the count are checked: code and amount may be empty, but name, quantity and
    // price may not.
    EXPECT_TRUE(invoices::DetailRowsComplete(lines, 1)) << "no code, no amount";
    EXPECT_FALSE(invoices::DetailRowsComplete(lines, 2)) << "an empty price";
    EXPECT_FALSE(invoices::DetailRowsComplete(lines, 3)) << "fewer rows than the count";
}

// ---------------------------------------------------------------- save, delete and orders

class InvoiceSaveTest : public testing_support::DatabaseTest {
protected:
    // Each save test starts with customer C01, one 250-number book from AB00000001 in period
    // 1000304, and two priced orders, the first summing to 2000.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華");
        addBook(db(), "1000304", "AB00000001");
        addPricedOrder(db(), "100040001", "C01", { "1200", "800" });
        addPricedOrder(db(), "100040002", "C01", { "500" });
    }
    // A complete taxable header of C01 whose totals 2000, 100 and 2100 match lines(); only the
    // number and order vary.
    InvoiceHeader header(const char* number, const char* order = "100040001")
    {
        InvoiceHeader h;
        h.number = QString::fromUtf8(number);
        h.date = "100-04-13";
        h.time = "10:00";
        h.period = "1000304";
        h.customer = "C01";
        h.taxId = "12345678";
        h.taxClass = "應稅";
        h.total = Money(2000);
        h.tax = Money(100);
        h.grandTotal = Money(2100);
        h.order = QString::fromUtf8(order);
        return h;
    }
    std::vector<InvoiceLine> lines() { return { { "", "燙金", "2", "600", "1200" }, { "", "壓紋", "1", "800", "800" } }; }
    // Flattens every header (number, 作廢, 發票月份, order) and every detail (number:序:name), sorted, so
    // a test can compare the whole store before and after a refused save.
    QString dump()
    {
        return db().scalar("SELECT group_concat(x, ' | ') FROM (SELECT 發票號碼 || ',' || 作廢 || ',' || 發票月份 || ',' || "
                           "ifnull(訂單單號, '') AS x FROM 發票列印作業 ORDER BY 發票號碼)")
                   ->toString()
            + " / " + db().scalar("SELECT group_concat(x, ' | ') FROM (SELECT 發票號碼 || ':' || 序 || ':' || 發票品名 AS x "
                                  "FROM 發票明細 ORDER BY 發票號碼, 序)")
                          ->toString();
    }
    InvoiceStore store() { return InvoiceStore(db()); }
};

// When an order has several valid invoices of equal date and time, the greater number is linked; a
// void, a rename, a move to another order and a delete each re-link the order or clear it.
TEST_F(InvoiceSaveTest, theOrderFollowsItsValidInvoicesThroughVoidRenameMoveAndDelete)
{
    store().save({}, header("AB00000001"), lines());
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001");
    // A second valid invoice of the same order, as a split leaves them.
    addInvoice(db(), { "AB00000002", "100-04-13", "10:00", "1000304", "C01", "100040001" });
    // addInvoice writes the row directly, so syncOrder is called for the order to take it into
    // account.
    store().syncOrder("100040001");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000002");

    InvoiceHeader h = header("AB00000002");
    h.voided = "Y";
    store().save("AB00000002", h, lines());
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001") << "a void leaves the other valid invoice";
    h.voided = "N";
    store().save("AB00000002", h, lines());
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000002");

    h = header("AB00000003");
    store().save("AB00000002", h, lines());
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000003") << "renamed";
    // A rename moves both detail lines to the new number.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細 WHERE 發票號碼 = 'AB00000003'")->toInt(), 2);

    h = header("AB00000003", "100040002");
    store().save("AB00000003", h, lines());
    // Moving the invoice to 100040002 hands 100040001 back to its remaining valid invoice.
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001") << "the order named before";
    EXPECT_EQ(orderInvoice(db(), "100040002"), "AB00000003");

    store().remove("AB00000003");
    EXPECT_EQ(orderInvoice(db(), "100040002"), "");
    store().remove("AB00000001");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "");
    // Removing the invoices removes their details too.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細")->toInt(), 0);
}

TEST_F(InvoiceSaveTest, linesAreStoredRenumberedUnderTheNewNumber)
{
    store().save({}, header("AB00000001"), lines());
    // Renames to AB00000005 with only the second line: the old number disappears and the kept line
    // is stored as 序 1.
    store().save("AB00000001", header("AB00000005"), { lines()[1] });
    EXPECT_EQ(dump(), "AB00000005,N,1000304,100040001 / AB00000005:1:壓紋");
}

struct RefusalCase {
    const char* name;
    const char* oldNumber; // "" adds
    const char* number;
    const char* period;
    bool refused;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class BookCheckTest : public InvoiceSaveTest, public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(BookCheckTest, newRenamedOrMovedNumbersMustLieInThePeriodsBooks)
{
    const RefusalCase& c = GetParam();
    // Stored before the books were checked: outside every book.
    addInvoice(db(), { "XY00000009", "100-03-05", "09:00", "1000304", "C01", "100040002" });
    const QString before = dump();
    InvoiceHeader h = header(c.number);
    h.period = QString::fromUtf8(c.period);
    // An empty oldNumber makes save add; otherwise it edits the stored invoice of that number.
    auto save = [&] { store().save(QString::fromUtf8(c.oldNumber), h, lines()); };
    // A refusal throws InvoiceRefused and must leave dump() unchanged.
    if (c.refused) {
        try {
            save();
            FAIL() << "saved";
        } catch (const invoices::InvoiceRefused& e) {
            EXPECT_EQ(e.message(), "發票號碼不在此發票月份的發票本內, 請先輸入「發票月份資料」!");
        }
        EXPECT_EQ(dump(), before);
    } else {
        EXPECT_NO_THROW(save());
    }
}

// newPastTheBook confirms the book from AB00000001 ends at 250. The stored XY00000009 may be
// edited while its number and period stay, but a rename or a period change must land in a book of
// the header's period.
const RefusalCase refusalCases[] = {
    { "newInBook", "", "AB00000250", "1000304", false },
    { "newPastTheBook", "", "AB00000251", "1000304", true },
    { "newLowerCase", "", "ab00000002", "1000304", true },
    { "newShortNumber", "", "AB0000002", "1000304", true },
    { "newOtherPeriod", "", "AB00000002", "1000506", true },
    { "editKeepingNumberAndPeriod", "XY00000009", "XY00000009", "1000304", false },
    { "renamedOutside", "XY00000009", "XY00000010", "1000304", true },
    { "renamedIntoBook", "XY00000009", "AB00000003", "1000304", false },
    { "periodChanged", "XY00000009", "XY00000009", "1000102", true },
};
INSTANTIATE_TEST_SUITE_P(Cases, BookCheckTest, ::testing::ValuesIn(refusalCases), CaseName());

TEST_F(InvoiceSaveTest, aDuplicateLeavesEverythingAsItWas)
{
    store().save({}, header("AB00000001"), lines());
    store().save({}, header("AB00000002", "100040002"), { lines()[0] });
    const QString before = dump();
    // Both a duplicate on add and a rename onto a stored number throw DuplicateKeyError, leaving
    // the store and both order links as before.
    EXPECT_THROW(store().save({}, header("AB00000001", ""), lines()), platform::DuplicateKeyError);
    EXPECT_THROW(store().save("AB00000002", header("AB00000001", "100040002"), lines()), platform::DuplicateKeyError);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001");
    EXPECT_EQ(orderInvoice(db(), "100040002"), "AB00000002");
}

TEST_F(InvoiceSaveTest, aPrintedInvoiceKeepsAllButItsVoidFlagAndCannotBeDeleted)
{
    // Stored printed (the last text field 'Y') and linked to 100040001 through syncOrder.
    addInvoice(db(), { "AB00000001", "100-03-05", "09:00", "1000304", "C01", "100040001", "N", "Y" });
    store().syncOrder("100040001");
    InvoiceHeader h = header("AB00000002", "100040002");
    h.voided = "Y";

    // Edits made while the invoice was taken for unprinted: refused, nothing stored.
    const QString before = dump();
    // The header still carries printed 'N' against the stored 'Y', so the whole save is refused.
    try {
        store().save("AB00000001", h, { lines()[1] });
        FAIL() << "stored";
    } catch (const invoices::InvoiceRefused& e) {
        EXPECT_EQ(e.message(), "此筆發票已列印, 只可修改作廢!");
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000001");

    // With printed 'Y', the save stores 作廢 'Y' and keeps the stored number, period, order and
    // line: 燙金, not the 壓紋 passed in. Being void, the invoice unlinks the order.
    h.printed = "Y";
    store().save("AB00000001", h, { lines()[1] });
    EXPECT_EQ(dump(), "AB00000001,Y,1000304,100040001 / AB00000001:1:燙金");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "");
    try {
        store().remove("AB00000001");
        FAIL() << "deleted";
    } catch (const invoices::InvoiceRefused& e) {
        EXPECT_EQ(e.message(), "此筆發票已列印, 不可刪除, 請改為作廢!");
    }
    // Removing a printed invoice is refused and the row stays.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業")->toInt(), 1);
}

TEST_F(InvoiceSaveTest, aCustomerDeletedMeanwhileStopsTheSave)
{
    // With every customer gone the save fails with DbError and stores no header.
    db().exec("DELETE FROM 客戶資料");
    EXPECT_THROW(store().save({}, header("AB00000001"), lines()), platform::DbError);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業")->toInt(), 0);
}

// ---------------------------------------------------------------- the split

class SplitTest : public InvoiceSaveTest { };

TEST_F(SplitTest, nineLinesBecomeThreeInvoicesNumberedOnFromTheGreatest)
{
    // The greatest number on file is AB00000012, though AB00000005 has the later date; the split
    // numbers on from 12.
    addInvoice(db(), { "AB00000012", "100-03-01" });
    addInvoice(db(), { "AB00000005", "100-04-01" });
    // Nine lines go four to an invoice, 4, 4 and 1, numbered AB00000013 to AB00000015, and the
    // order is linked to the last.
    addPricedOrder(db(), "100040009", "C01", { "1010", "1", "1", "1", "100", "100", "100", "100", "7" });
    const invoices::SplitResult r = store().splitOrder("100040009", "1000304", "100-04-13", "10:00");
    EXPECT_EQ(r.invoices, 3);
    EXPECT_EQ(r.lastNumber, "AB00000015");
    EXPECT_EQ(orderInvoice(db(), "100040009"), "AB00000015");
    EXPECT_EQ(db().scalar("SELECT group_concat(x, ' ') FROM (SELECT 發票號碼 || ':' || 序 || ':' || 發票品名 AS x FROM 發票明細 "
                          "WHERE 發票號碼 > 'AB00000012' ORDER BY 發票號碼, 序)")
                  ->toString(),
        "AB00000013:1:第1項 AB00000013:2:第2項 AB00000013:3:第3項 AB00000013:4:第4項 AB00000014:1:第5項 "
        "AB00000014:2:第6項 AB00000014:3:第7項 AB00000014:4:第8項 AB00000015:1:第9項");
    // The first invoice sums 1010+1+1+1 = 1013, and five percent is 50.65, rounding to 51 for a
    // total of 1064. It is stored taxable, not void, tax not included, unprinted, with the passed
    // date, time and order.
    EXPECT_EQ(db().scalar("SELECT printf('%g/%g/%g', 合計, 稅額, 總計) || '/' || 課稅別 || 作廢 || 內稅 || 列印 || '/' || "
                          "建檔日期 || ' ' || 建檔時間 || '/' || 訂單單號 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000013'")
                  ->toString(),
        "1013/51/1064/應稅N0N/100-04-13 10:00/100040009")
        << "rate 5 on 1013 is 50.65";
}

TEST_F(SplitTest, taxAtTheCustomersRateRoundsHalfAway)
{
    // AB00000001 sums to 1010 at C01's default rate of 5: 50.5 rounds away from zero to 51, for
    // 1061.
    addPricedOrder(db(), "100040009", "C01", { "1000", "10", "", "0", "0" });
    store().splitOrder("100040009", "1000304", "100-04-13", "10:00");
    EXPECT_EQ(db().scalar("SELECT printf('%g/%g/%g', 合計, 稅額, 總計) FROM 發票列印作業 WHERE 發票號碼 = 'AB00000001'")
                  ->toString(),
        "1010/51/1061");
}

TEST_F(SplitTest, withoutABookOrACustomerNothingIsStored)
{
    addPricedOrder(db(), "100040009", "C01", { "1", "2", "3", "4", "5" });
    // With no book left the split is refused with the message asking for 發票月份資料. With a customer
    // code not on file it is refused too, and neither attempt stores a header, a detail or an
    // order link.
    db().exec("DELETE FROM 發票月份資料");
    try {
        store().splitOrder("100040009", "1000304", "100-04-13", "10:00");
        FAIL();
    } catch (const invoices::InvoiceRefused& e) {
        EXPECT_EQ(e.message(), "請先輸入「發票月份資料」!");
    }
    addBook(db(), "1000304", "AB00000001");
    db().exec("UPDATE 訂單資料 SET 客戶代號 = 'GONE' WHERE 訂單單號 = '100040009'");
    EXPECT_THROW(store().splitOrder("100040009", "1000304", "100-04-13", "10:00"), invoices::InvoiceRefused);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業")->toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細")->toInt(), 0);
    EXPECT_EQ(orderInvoice(db(), "100040009"), "");
}

// ---------------------------------------------------------------- books

struct BookCase {
    const char* name;
    std::vector<invoices::BookRow> rows;
    const char* message; // "" stores
};
void PrintTo(const BookCase& c, std::ostream* os) { *os << c.name; }

class BookListTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<BookCase> { };

TEST_P(BookListTest, storesWellFormedBooksOrLeavesTheTable)
{
    const BookCase& c = GetParam();
    // A prior row that must survive a refused list and vanish when a list is stored, since the
    // check below expects exactly the list's rows.
    addBook(db(), "0991112", "QQ00000001");
    QString message;
    try {
        // saveBooks reports a bad list as a DbError carrying the message of the problem found.
        invoices::saveBooks(db(), c.rows);
    } catch (const platform::DbError& e) {
        message = e.message();
    }
    EXPECT_EQ(message, QString::fromUtf8(c.message));
    // value_or yields an empty string if the scalar gives nothing.
    const QString stored = db().scalar("SELECT group_concat(發票月份 || ':' || 發票號碼, ' ') FROM 發票月份資料").value_or(QVariant()).toString();
    // A non-empty expected message means the list was refused.
    if (*c.message)
        EXPECT_EQ(stored, "0991112:QQ00000001");
    else
        EXPECT_EQ(stored, "1000304:AB00000001 1000304:AB00000251");
}

// In overlapping, the book from AB00000001 reaches AB00000250, so a book starting there overlaps
// even in another period. In pastTheLastNumber, AB99999751 plus 249 more numbers would pass
// AB99999999.
const BookCase bookCases[] = {
    { "blankRowsAreNotStored", { { "1000304", "AB00000001" }, { " ", "" }, { "1000304", "AB00000251" } }, "" },
    { "halfFilled", { { "1000304", "AB00000001" }, { "1000304", "" } }, "第2列的「發票月份」、「發票號碼」需同時輸入!" },
    { "malformed", { { "1000304", "AB0000001X" } }, "第1列的發票號碼需為兩個大寫英文字母加八位數字!" },
    { "pastTheLastNumber", { { "1000304", "AB99999751" } }, "第1列的發票本超過99999999號!" },
    { "overlapping", { { "1000304", "AB00000001" }, { "1000506", "AB00000250" } }, "第1列與第2列的發票號碼重疊!" },
    { "duplicatePair", { { "1000304", "AB00000001" }, { "1000304", "AB00000001" } }, "「發票月份」、「發票號碼」重複!" },
};
INSTANTIATE_TEST_SUITE_P(Cases, BookListTest, ::testing::ValuesIn(bookCases), CaseName());

// ---------------------------------------------------------------- exact amounts

class InvoiceExactTest : public testing_support::DatabaseTest,
                         public ::testing::WithParamInterface<testing_support::ExactAmountCase> {
protected:
    // Customer C01 at rate 5 and one book from AB00000001 in period 1000304.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華");
        addBook(db(), "1000304", "AB00000001");
    }
    // 合計, 總計 less 稅額, and the lines' 金額 of `number`, as stored.
    QString stored(const QString& number)
    {
        // Reads one money column of the invoice; value_or covers the case of no row.
        const auto v = [&](const char* column) {
            return Money::fromVariant(
                db().scalar(QStringLiteral("SELECT %1 FROM 發票列印作業 WHERE 發票號碼 = ?").arg(column), { number })
                    .value_or(QVariant()));
        };
        return (
            QStringList { v("合計").toString(), (v("總計") - v("稅額")).toString() } << testing_support::storedAmounts(
                db(), "SELECT 金額 FROM 發票明細 WHERE 發票號碼 = ? ORDER BY 序", { number }))
            .join(' ');
    }
};

TEST_P(InvoiceExactTest, issuedFromAnOrderOrSavedTheAmountsStayExact)
{
    const auto& c = GetParam();
    // Expected: the exact sum as 合計, the same sum as 總計 less 稅額, then each part as a line's 金額.
    const QString expected = c.exact + " " + c.exact + " " + c.parts.join(' ');
    addPricedOrder(db(), "100040001", "C01", c.parts);
    // The split drafts AB00000001 from the order's priced lines.
    InvoiceStore(db()).splitOrder("100040001", "1000304", "100-04-13", "10:00");
    EXPECT_EQ(stored("AB00000001"), expected) << "drafted from the order's pricing";

    InvoiceHeader h;
    h.number = "AB00000002";
    h.date = "100-04-13";
    h.time = "10:00";
    h.period = "1000304";
    h.customer = "C01";
    h.taxClass = invoices::Taxable;
    h.total = Money::fromText(c.exact);
    // 稅額 is a fixed 5 and 總計 is built from it, so 總計 less 稅額 must give back the exact sum.
    h.tax = Money(5);
    h.grandTotal = h.total + h.tax;
    std::vector<InvoiceLine> lines;
    for (const QString& part : c.parts)
        lines.push_back({ "", "燙金", "1", part, part });
    InvoiceStore(db()).save({}, h, lines);
    EXPECT_EQ(stored("AB00000002"), expected) << "saved from the window";
}

// Names each instance after its case's name.
INSTANTIATE_TEST_SUITE_P(Amounts, InvoiceExactTest, ::testing::ValuesIn(testing_support::exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
