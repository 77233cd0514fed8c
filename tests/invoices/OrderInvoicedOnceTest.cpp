// One order, one set of invoices: a valid invoice new to an order is refused inside the save's
// transaction when the order has a valid invoice already, also when another PC issued it after
// this one looked; and the one rule of which invoices count.

#include "core/mod一般.h"
#include "invoices/InvoiceLists.h"
#include "invoices/InvoicePrint.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/UsageList.h"
#include "invoices/ValidInvoice.h"
#include "invoices/發票資料.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlQuery>
#include <ostream>

using invoices::InvoiceHeader;
using invoices::InvoiceLine;
using invoices::InvoiceRefused;
using invoices::InvoiceStore;
using testing_support::addBook;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::addPricedOrder;
using testing_support::orderInvoice;

namespace {

const QString Order1 = QStringLiteral("100040001");
const QString Order2 = QStringLiteral("100040002");
const QString Period = QStringLiteral("1000304");
const QString AlreadyInvoiced = QStringLiteral("此訂單已開立發票!");

// An invoice row as older data may hold it: `voided` nullptr stores a Null 作廢.
void addFlaggedInvoice(platform::Db& db, const char* number, const QString& order, const char* voided)
{
    const QByteArray o = order.toUtf8();
    addInvoice(db, { number, "100-04-01", "09:00", "1000304", "C01", o.constData(), voided ? voided : "N" });
    if (!voided)
        db.exec("UPDATE 發票列印作業 SET 作廢 = NULL WHERE 發票號碼 = ?", { QString::fromUtf8(number) });
}

class OrderInvoicedOnceTest : public testing_support::DatabaseTest {
public:
    static InvoiceHeader header(const QString& number, const QString& order, const QString& voided = "N")
    {
        InvoiceHeader h;
        h.number = number;
        h.date = "100-04-13";
        h.time = "10:00";
        h.period = Period;
        h.customer = "C01";
        h.taxId = "12345678";
        h.taxClass = invoices::Taxable;
        h.voided = voided;
        h.total = platform::Money(2000);
        h.tax = platform::Money(100);
        h.grandTotal = platform::Money(2100);
        h.order = order;
        return h;
    }
    static std::vector<InvoiceLine> lines()
    {
        return { { "", "燙金", "2", "600", "1200" }, { "", "壓紋", "1", "800", "800" } };
    }

protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華");
        addBook(db(), Period, "AB00000001");
        addPricedOrder(db(), Order1, "C01", { "1200", "800", "1", "1", "1" });
        addPricedOrder(db(), Order2, "C01", { "500" });
    }
    // Every invoice with its order and flag, the line count and both orders' 發票號碼.
    QString stored()
    {
        QStringList rows;
        QSqlQuery q = db().exec(
            "SELECT 發票號碼, ifnull(訂單單號, ''), ifnull(作廢, '<null>') FROM 發票列印作業 ORDER BY 發票號碼");
        while (q.next())
            rows << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        return rows.join(' ') + " / lines " + db().scalar("SELECT count(*) FROM 發票明細")->toString() + " / "
            + orderInvoice(db(), Order1) + "," + orderInvoice(db(), Order2);
    }
};

// ---------------------------------------------------------------- which invoices count

struct FlagCase {
    const char* name;
    const char* voided; // nullptr: Null
    bool valid;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class ValidInvoiceRuleTest : public OrderInvoicedOnceTest, public ::testing::WithParamInterface<FlagCase> { };

TEST_P(ValidInvoiceRuleTest, onlyAYFlagMakesAnInvoiceVoid)
{
    const FlagCase& c = GetParam();
    addFlaggedInvoice(db(), "AB00000001", Order1, c.voided);
    const int expected = c.valid ? 1 : 0;
    EXPECT_EQ(
        db().scalar("SELECT count(*) FROM 發票列印作業 WHERE " + invoices::validInvoiceCondition())->toInt(), expected);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業 f WHERE " + invoices::validInvoiceCondition("f"))->toInt(),
        expected)
        << "under an alias";
    EXPECT_EQ(invoices::orderHasValidInvoice(db(), Order1), c.valid);
    EXPECT_FALSE(invoices::orderHasValidInvoice(db(), Order1, "AB00000001")) << "the excepted invoice";
    EXPECT_FALSE(invoices::orderHasValidInvoice(db(), Order2));
    EXPECT_EQ(invoices::isValidInvoiceFlag(QString::fromUtf8(c.voided ? c.voided : "")), c.valid);
}

const FlagCase flagCases[] = {
    { "N", "N", true },
    { "Y", "Y", false },
    { "lowerCaseY", "y", false },
    { "null", nullptr, true },
    { "empty", "", true },
    { "paddedY", " Y", true },
};
INSTANTIATE_TEST_SUITE_P(Flags, ValidInvoiceRuleTest, ::testing::ValuesIn(flagCases), CaseName());

// Every place that finds, prints, lists or counts an order's invoices follows the same rule, so
// an invoice a converted file left without its flag is never valid in one and void in another.
class EveryPlaceCountsTest : public OrderInvoicedOnceTest, public ::testing::WithParamInterface<FlagCase> {
protected:
    // The invoice's number in each place that lists or finds it ("" where it is left out), and
    // the usage list's counts of valid taxable and of void invoices.
    QString whereItCounts()
    {
        InvoiceStore store(db());
        QStringList seen;
        seen << store.validInvoiceOf(Order1).value_or(QString());
        // A void invoice saved for the order brings the order's invoice number up to date.
        store.save({}, header("AB00000002", Order1, "Y"), lines());
        seen << orderInvoice(db(), Order1);
        invoices::InvoicePrintRequest all;
        all.scope = invoices::InvoiceScope::All;
        seen << invoices::invoicesInScope(db(), all).join(',');
        mod一般::ReportDateFrom = "100-01-01";
        mod一般::ReportDateTo = "100-12-31";
        mod一般::ReportFrom = "C01";
        mod一般::ReportTo = "C01";
        const sales::ListStatement list
            = invoices::invoiceListStatement(invoices::InvoiceListOrder::ByCustomer, /*withVoid*/ false);
        QSqlQuery q = db().exec(list.sql, list.params);
        QStringList listed;
        while (q.next())
            listed << q.value(0).toString();
        seen << listed.join(',');
        seen << QString::number(invoices::MarkInvoicesPrinted(db(), { "AB00000001" }));
        EXPECT_EQ(invoices::FillUsageList(db(), Period, ""), 0);
        const auto first = [](const std::vector<double>& sums) { return QString::number(sums.empty() ? -1 : sums[0]); };
        seen << first(invoices::InvoiceListSums1) + "/" + first(invoices::InvoiceListSums4);
        return seen.join(' ');
    }
};

TEST_P(EveryPlaceCountsTest, theOrdersInvoiceIsFoundPrintedListedAndCountedByOneRule)
{
    const FlagCase& c = GetParam();
    addFlaggedInvoice(db(), "AB00000001", Order1, c.voided);
    // Found for the order, kept in its 發票號碼, printed with "all", listed without the voided,
    // marked printed, and counted as a valid taxable invoice; or nowhere and counted void.
    EXPECT_EQ(whereItCounts(), c.valid ? "AB00000001 AB00000001 AB00000001 AB00000001 1 1/1" : "    0 0/2");
}

const FlagCase placeCases[] = {
    { "N", "N", true },
    { "Y", "Y", false },
    { "null", nullptr, true },
    { "empty", "", true },
};
INSTANTIATE_TEST_SUITE_P(Flags, EveryPlaceCountsTest, ::testing::ValuesIn(placeCases), CaseName());

// ---------------------------------------------------------------- two PCs on one order

enum class Issue { Single, Split };

struct TwoPcCase {
    const char* name;
    Issue first; // on the other PC
    Issue second; // on this one
};
void PrintTo(const TwoPcCase& c, std::ostream* os) { *os << c.name; }

class TwoPcIssueTest : public OrderInvoicedOnceTest, public ::testing::WithParamInterface<TwoPcCase> { };

void issue(platform::Db& db, Issue how)
{
    InvoiceStore store(db);
    if (how == Issue::Split)
        store.splitOrder(Order1, Period, "100-04-13", "10:00");
    else
        store.save({}, OrderInvoicedOnceTest::header(store.proposeNext(Period).number, Order1),
            OrderInvoicedOnceTest::lines());
}

TEST_P(TwoPcIssueTest, theSecondIssueForTheOrderIsRefusedAndStoresNothing)
{
    const TwoPcCase& c = GetParam();
    // This PC looks first, as its window does, and finds no valid invoice yet.
    ASSERT_FALSE(InvoiceStore(db()).validInvoiceOf(Order1));
    {
        platform::Db other(databasePath());
        issue(other, c.first);
    }
    const QString before = stored();
    const QString next = InvoiceStore(db()).proposeNext(Period).number;
    try {
        issue(db(), c.second);
        FAIL() << "issued twice: " << stored().toStdString();
    } catch (const InvoiceRefused& e) {
        EXPECT_EQ(e.message(), AlreadyInvoiced);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(InvoiceStore(db()).proposeNext(Period).number, next) << "no number used up";
}

const TwoPcCase twoPcCases[] = {
    { "singleThenSingle", Issue::Single, Issue::Single },
    { "singleThenSplit", Issue::Single, Issue::Split },
    { "splitThenSplit", Issue::Split, Issue::Split },
    { "splitThenSingle", Issue::Split, Issue::Single },
};
INSTANTIATE_TEST_SUITE_P(Paths, TwoPcIssueTest, ::testing::ValuesIn(twoPcCases), CaseName());

// ---------------------------------------------------------------- what makes a second set

struct StoredRow {
    const char* number;
    const char* order;
    const char* voided; // nullptr: Null
};

struct SaveCase {
    const char* name;
    std::vector<StoredRow> stored;
    bool split; // the split of Order1 instead of the save below
    const char* oldNumber; // "" adds
    const char* number;
    const char* order;
    const char* voided;
    bool refused;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SecondSetTest : public OrderInvoicedOnceTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(SecondSetTest, onlyAValidInvoiceNewToAnInvoicedOrderIsRefused)
{
    const SaveCase& c = GetParam();
    for (const StoredRow& r : c.stored)
        addFlaggedInvoice(db(), r.number, QString::fromUtf8(r.order), r.voided);
    const QString before = stored();
    InvoiceStore store(db());
    auto save = [&] {
        if (c.split)
            store.splitOrder(Order1, Period, "100-04-13", "10:00");
        else
            store.save(QString::fromUtf8(c.oldNumber),
                header(QString::fromUtf8(c.number), QString::fromUtf8(c.order), QString::fromUtf8(c.voided)), lines());
    };
    if (!c.refused) {
        EXPECT_NO_THROW(save());
        return;
    }
    try {
        save();
        FAIL() << "stored: " << stored().toStdString();
    } catch (const InvoiceRefused& e) {
        EXPECT_EQ(e.message(), AlreadyInvoiced);
    }
    EXPECT_EQ(stored(), before);
}

const SaveCase secondSetCases[] = {
    { "aVoidInvoiceLetsANewOneIn", { { "AB00000001", "100040001", "Y" } }, false, "", "AB00000002", "100040001", "N",
        false },
    { "aNullFlaggedInvoiceCounts", { { "AB00000001", "100040001", nullptr } }, false, "", "AB00000002", "100040001",
        "N", true },
    { "anEmptyFlaggedInvoiceCounts", { { "AB00000001", "100040001", "" } }, false, "", "AB00000002", "100040001", "N",
        true },
    { "anotherOrdersInvoiceDoesNotCount", { { "AB00000001", "100040002", "N" } }, false, "", "AB00000002", "100040001",
        "N", false },
    { "aNewVoidInvoiceIsNoSecondSet", { { "AB00000001", "100040001", "N" } }, false, "", "AB00000002", "100040001", "Y",
        false },
    { "anInvoiceWithoutOrder", { { "AB00000001", "100040001", "N" } }, false, "", "AB00000002", "", "N", false },
    { "anEditOfTheOrdersOwnInvoice", { { "AB00000001", "100040001", "N" } }, false, "AB00000001", "AB00000003",
        "100040001", "N", false },
    { "anEditOfOneOfASplitsInvoices", { { "AB00000001", "100040001", "N" }, { "AB00000002", "100040001", "N" } }, false,
        "AB00000002", "AB00000002", "100040001", "N", false },
    { "movedToAnInvoicedOrder", { { "AB00000001", "100040001", "N" }, { "AB00000002", "100040002", "N" } }, false,
        "AB00000002", "AB00000002", "100040001", "N", true },
    { "movedToAnOrderWhoseInvoiceIsVoid", { { "AB00000001", "100040001", "Y" }, { "AB00000002", "100040002", "N" } },
        false, "AB00000002", "AB00000002", "100040001", "N", false },
    { "splitAfterAVoidInvoice", { { "AB00000001", "100040001", "Y" } }, true, "", "", "", "", false },
    { "splitOfAnOrderWithANullFlaggedInvoice", { { "AB00000001", "100040001", nullptr } }, true, "", "", "", "", true },
};
INSTANTIATE_TEST_SUITE_P(Cases, SecondSetTest, ::testing::ValuesIn(secondSetCases), CaseName());

} // namespace
