/*
 * Tests the quotation print path. fillQuotationWorkTable builds the work table temp.報價明細報表,
 * quotations::PrintQuotation routes a request to the preview or to the default printer, and the
 * four rpt報價單 layouts draw the pages. The fixture seeds one customer and the company data. preview
 * runs PrintQuotation with destination -1 under a FakePreview and returns the first model shown,
 * or an empty model. FakeDefaultPrinter takes the place of the default printer service for its
 * lifetime. The padding cases fix that every quotation fills whole pages of fifteen rows, with
 * blank rows numbered after the stored lines.
 */
#include "core/DefaultPrinter.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "quotations/QuotationPrint.h"
#include "quotations/QuotationTestData.h"
#include "quotations/rpt報價單.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"

#include <algorithm>

using namespace platform::report;
using quotations::QuotationPrintRequest;
using quotations::QuotationStore;
using testing_support::addCustomer;
using testing_support::countOf;
using testing_support::quotationHeader;
using testing_support::quotationLines;

namespace {

// Takes what 列印 sends to the default printer.
struct FakeDefaultPrinter : core::DefaultPrinterService {
    // Keeps the service it replaces and puts it back in the destructor. Nested fakes must
    // therefore be destroyed in the reverse order of their creation.
    FakeDefaultPrinter() { previous = core::setDefaultPrinterService(this); }
    ~FakeDefaultPrinter() override { core::setDefaultPrinterService(previous); }
    bool print(const PageModel& model, const QString&) override
    {
        // Keeps a copy of each model sent to the printer and always reports success, so the
        // routine goes on as if printing worked.
        printed.push_back(model);
        return true;
    }
    std::vector<PageModel> printed;
    core::DefaultPrinterService* previous;
};

class QuotationPrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "陳記");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        company.公司地址 = QStringLiteral("台北市民生路2號");
        company.電話 = QStringLiteral("02-1111");
        company.傳真 = QStringLiteral("02-1112");
        core::saveCompanyData(db(), company);
    }
    // A request for every quotation. variant picks the layout, 0 to 3, as listed in the
    // VariantCase values below.
    static QuotationPrintRequest all(int variant = 0)
    {
        QuotationPrintRequest r;
        r.scope = core::PrintScope::All;
        r.variant = variant;
        return r;
    }
    // The FakePreview lives only for this call. Destination -1 asks for the preview, while 0 asks
    // for 列印, as AnEmptyScopeSaysSoAndPrintGoesToTheDefaultPrinter shows.
    PageModel preview(const QuotationPrintRequest& request)
    {
        testing_support::FakePreview shown;
        quotations::PrintQuotation(db(), request, -1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Twenty lines of 500: 10000 in all.
    void addTwentyLines(const QString& number, const QString& taxKind = QStringLiteral("外稅"))
    {
        // The header total of 10000 matches the lines: 20 × 500.
        QuotationStore(db()).add(
            quotationHeader(number, "A01", "1000413", "10000", taxKind), quotationLines(20, QStringLiteral("500")));
    }
    // The text after `label` on page `p`.
    static QString after(const PageModel& model, size_t p, const QString& label)
    {
        const auto texts = model.pages[p].textsInReadingOrder();
        const auto at = std::find(texts.begin(), texts.end(), label);
        return at != texts.end() && at + 1 < texts.end() ? *(at + 1) : QString();
    }
    // A row counts as blank when coalesce finds no non-NULL value in any of the six line columns.
    std::vector<int> blankSerials(const QString& number)
    {
        std::vector<int> serials;
        QSqlQuery q = db().exec("SELECT 序 FROM temp.報價明細報表 WHERE 報價單號 = ? "
                                "AND coalesce(項目, 內容, 數量, 單位, 單價, 小計) IS NULL ORDER BY 序",
            { number });
        while (q.next())
            serials.push_back(q.value(0).toInt());
        return serials;
    }
};

// ---------------------------------------------------------------- the work table

struct PaddingCase {
    const char* name;
    int lines;
    int rows; // 序 1 to rows
    // For "Sixteen": 16 lines need two pages, so rows run from 1 to 30 and 17 to 30 are blank. For
    // "None": rows 1 to 15 are all blank.
    int firstBlank; // 0: none
};
void PrintTo(const PaddingCase& c, std::ostream* os) { *os << c.name; }

class QuotationPaddingTest : public QuotationPrintTest, public ::testing::WithParamInterface<PaddingCase> { };

TEST_P(QuotationPaddingTest, EveryQuotationFillsWholePagesOfFifteen)
{
    const PaddingCase& c = GetParam();
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(c.lines));
    // The second quotation has one line and must always pad to 15 rows, whatever the first one
    // needs.
    QuotationStore(db()).add(quotationHeader("100040002", "A01"), quotationLines(1));
    quotations::fillQuotationWorkTable(db(), all());
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM temp.報價明細報表 WHERE 報價單號 = '100040001'"), c.rows);
    EXPECT_EQ(countOf(db(), "SELECT max(序) FROM temp.報價明細報表 WHERE 報價單號 = '100040001'"), c.rows);
    std::vector<int> expected;
    // Builds firstBlank through rows. It stays empty when firstBlank is 0.
    for (int s = c.firstBlank; c.firstBlank > 0 && s <= c.rows; ++s)
        expected.push_back(s);
    EXPECT_EQ(blankSerials("100040001"), expected);
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM temp.報價明細報表 WHERE 報價單號 = '100040002'"), 15);
}

INSTANTIATE_TEST_SUITE_P(Lines, QuotationPaddingTest,
    ::testing::Values(PaddingCase { "Seven", 7, 15, 8 }, PaddingCase { "Fifteen", 15, 15, 0 },
        PaddingCase { "Sixteen", 16, 30, 17 }, PaddingCase { "None", 0, 15, 1 }),
    CaseName());

TEST_F(QuotationPrintTest, StoredLinesAreRenumberedAndThePrintRowsStayWithTheConnection)
{
    QuotationStore(db()).add(quotationHeader("100040001", "A01"), quotationLines(3));
    // 3 becomes 4 before 2 becomes 3, so the stored serials end as 1, 3 and 4 without two rows
    // ever sharing 序 3.
    db().exec("UPDATE 報價明細 SET 序 = 4 WHERE 序 = 3");
    db().exec("UPDATE 報價明細 SET 序 = 3 WHERE 序 = 2");
    quotations::fillQuotationWorkTable(db(), all());
    QSqlQuery q = db().exec("SELECT 序, 項目 FROM temp.報價明細報表 WHERE 項目 IS NOT NULL ORDER BY 序");
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + ":" + q.value(1).toString();
    EXPECT_EQ(rows, QStringList({ "1:項1", "2:項2", "3:項3" }));

    // A second connection to the same file must see neither table, in main or in temp. This shows
    // the print rows belong to the first connection's temp schema.
    platform::Db other(databasePath());
    EXPECT_FALSE(other.exists("SELECT 1 FROM sqlite_master WHERE name IN ('報價明細報表', '報價單')"));
    EXPECT_FALSE(other.exists("SELECT 1 FROM sqlite_temp_master WHERE name = '報價明細報表'"));
}

// ---------------------------------------------------------------- the routine

TEST_F(QuotationPrintTest, AnEmptyScopeSaysSoAndPrintGoesToTheDefaultPrinter)
{
    QuotationPrintRequest none;
    none.single = "100049999";
    // A single number that is not stored gives NoRows and a message, and leaves the work table
    // empty.
    EXPECT_EQ(quotations::PrintQuotation(db(), none, -1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "資料庫中沒有符合條件的資料!");
    EXPECT_EQ(countOf(db(), "SELECT count(*) FROM temp.報價明細報表"), 0);

    addTwentyLines("100040001");
    testing_support::FakePrinterDialog dialog;
    FakeDefaultPrinter printer;
    EXPECT_EQ(quotations::PrintQuotation(db(), all(), 0), core::PrintOutcome::Printed);
    EXPECT_EQ(dialog.asked, 0) << "列印 opens no printer dialog";
    ASSERT_EQ(printer.printed.size(), 1u);
    // Twenty lines fill two pages of fifteen.
    EXPECT_EQ(printer.printed[0].pages.size(), 2u);
}

TEST_F(QuotationPrintTest, ARangeWithAnOpenUpperBoxPrintsFromItsFirstNumber)
{
    for (const char* number : { "100030001", "100040001", "100040002" })
        QuotationStore(db()).add(quotationHeader(number, "A01"), quotationLines(1));
    QuotationPrintRequest range;
    range.scope = core::PrintScope::Range;
    range.rangeFrom = "100040001";
    // "zzzzzzzzz" sorts above every number made of digits, so the range runs from 100040001 up.
    // 100030001 is below the range and is left out.
    range.rangeTo = "zzzzzzzzz";
    const PageModel model = preview(range);
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_TRUE(model.pages[0].hasText("100040001"));
    EXPECT_TRUE(model.pages[1].hasText("100040002"));
}

// ---------------------------------------------------------------- the layouts

struct VariantCase {
    const char* name;
    const char* suffix; // of the layout's name
    int variant;
    bool unitPrices; // the lines' 單價 column prints
    bool amounts; // the lines' 金額 and the totals print
};
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class QuotationLayoutTest : public QuotationPrintTest, public ::testing::WithParamInterface<VariantCase> { };

TEST_P(QuotationLayoutTest, TwentyLinesTakeTwoPagesWithTheTotalsOnTheSecond)
{
    const VariantCase& c = GetParam();
    addTwentyLines("100040001");
    QuotationStore(db()).add(quotationHeader("100040002", "A01", "1000414", "0"), {});
    const PageModel model = preview(all(c.variant));
    // Twenty lines take two pages. The second quotation has no lines and takes one padded page, so
    // there are three in all.
    ASSERT_EQ(model.pages.size(), 3u);
    const auto& first = model.pages[0];
    const auto& second = model.pages[1];
    EXPECT_TRUE(first.hasText("接  下  頁"));
    EXPECT_FALSE(first.hasText("10,000"));
    EXPECT_TRUE(first.hasText("項15"));
    EXPECT_FALSE(first.hasText("項16"));
    EXPECT_TRUE(first.hasText("交期另議")) << "the remark prints on every page";
    EXPECT_EQ(after(model, 0, "頁　　次："), "1");
    EXPECT_EQ(after(model, 1, "頁　　次："), "2");
    EXPECT_EQ(after(model, 2, "頁　　次："), "1") << "the next quotation restarts";
    EXPECT_TRUE(second.hasText("項16"));
    EXPECT_TRUE(second.hasText("項20"));
    EXPECT_FALSE(second.hasText("接  下  頁"));
    EXPECT_EQ(second.hasText("10,000"), c.amounts);
    EXPECT_EQ(second.hasText("500"), c.amounts || c.unitPrices);
    // 10,500 is the 10000 total plus 500 of tax at the customer's 5% rate.
    EXPECT_EQ(second.hasText("NT$ 10,500 元整"), c.amounts);
    EXPECT_TRUE(second.hasText("總金額：")) << "the labels print with empty amounts";
    // 10.5 is header slot 8, the deal unit price. It prints only with the layouts that keep unit
    // prices, variants 0 and 2.
    EXPECT_EQ(second.hasText("10.5"), c.variant == 0 || c.variant == 2) << "the deal unit price";
    testing_support::expectGolden(QString::fromUtf8("rpt報價單") + QString::fromUtf8(c.suffix), model);
}

INSTANTIATE_TEST_SUITE_P(Variants, QuotationLayoutTest,
    ::testing::Values(VariantCase { "Full", "", 0, true, true },
        VariantCase { "NoUnitPrices", "_不印單價", 1, false, true },
        VariantCase { "NoAmounts", "_不印金額", 2, true, false },
        VariantCase { "NoUnitPricesNoAmounts", "_不印單價金額", 3, false, false }),
    CaseName());

TEST_F(QuotationPrintTest, AQuotationWithoutTaxPrintsNoneAndTheRateIsTheCustomersCurrentOne)
{
    addTwentyLines("100040001", "未稅");
    addTwentyLines("100040002");
    // The rate is changed after both quotations are stored, so the printed tax uses the customer's
    // rate at print time. 10000 at 10% gives 11,000.
    db().exec("UPDATE 客戶資料 SET 發票稅率 = 10 WHERE 客戶代號 = 'A01'");
    const PageModel model = preview(all());
    // Each quotation takes two pages. Pages 0 and 1 hold 100040001 and pages 2 and 3 hold
    // 100040002.
    ASSERT_EQ(model.pages.size(), 4u);
    EXPECT_TRUE(model.pages[1].hasText("NT$ 10,000 元整"));
    EXPECT_TRUE(model.pages[1].hasText("0")) << "the tax";
    EXPECT_TRUE(model.pages[3].hasText("NT$ 11,000 元整"));
    // The stored date 1000413 prints as 100/04/13.
    EXPECT_TRUE(model.pages[0].hasText("100/04/13"));
    EXPECT_TRUE(model.pages[0].hasText("陳記公司"));
    EXPECT_TRUE(model.pages[0].hasText("陳先生　02-1234"));
    EXPECT_TRUE(model.pages[0].hasText("1,000  本"));
}

} // namespace
