/*
 * Tests purchase-order printing. A PurchasePrintRequest names one order or a range of order
 * numbers. fillPurchaseWorkTable writes each order's lines, padded, into per-connection temp
 * tables, and PrintPurchaseOrders fills those tables and previews the result. The fixture saves
 * company data and clears the process-wide HalfSheetPaperCode and HideUnitPrice after each test,
 * so one test's settings never reach the next. The tests cover padding, work rows kept per
 * connection, an empty range, the page layout of a continued order, hidden unit prices and the
 * paper code handed back after a dot-matrix print.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "purchasing/PurchasePrint.h"
#include "purchasing/PurchaseStore.h"
#include "purchasing/PurchaseTestData.h"
#include "sales/邊界設定.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"

#include <algorithm>

using namespace platform::report;
using purchasing::PurchasePrintRequest;
using purchasing::PurchaseStore;
using testing_support::purchaseHeader;
using testing_support::purchaseLine;

namespace {

class PurchasePrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // HalfSheetPaperCode is global state; it is cleared both before and after each test.
        sales::HalfSheetPaperCode.clear();
        testing_support::addPurchaseVendor(db(), "V001", "甲廠");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        company.公司地址 = QStringLiteral("台北市民生路2號");
        company.電話 = QStringLiteral("02-1111");
        company.傳真 = QStringLiteral("02-1112");
        core::saveCompanyData(db(), company);
    }
    void TearDown() override
    {
        sales::HalfSheetPaperCode.clear();
        purchasing::HideUnitPrice = false;
        DatabaseTest::TearDown();
    }
    static PurchasePrintRequest range(const QString& from = {}, const QString& to = QStringLiteral("zzzzzzzzz"))
    {
        PurchasePrintRequest r;
        r.scope = core::PrintScope::Range;
        r.rangeFrom = from;
        r.rangeTo = to;
        return r;
    }
    PageModel preview(const PurchasePrintRequest& request)
    {
        testing_support::FakePreview shown;
        purchasing::PrintPurchaseOrders(db(), request, -1);
        // The helper returns the first previewed model, or an empty model when PrintPurchaseOrders
        // showed nothing.
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // An order of `count` lines M1, M2, ... of 1 at 100; its totals as the window stored them.
    void addOrder(const QString& number, int count)
    {
        std::vector<purchasing::PurchaseLine> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(purchaseLine(QStringLiteral("M%1").arg(i), "1", "100"));
        // The header totals are computed as the window stores them, at a tax rate of 5. Ten lines
        // give a sum of 1000, a tax of 50 and a total of 1050, which are the figures the layout
        // test looks for.
        auto h = purchaseHeader(number);
        h.sum = platform::Money(100 * count);
        h.tax = purchasing::purchaseTax(h.sum, platform::Money(5));
        h.total = h.sum + h.tax;
        PurchaseStore(db()).add(h, lines);
    }
    static QString after(const PageModel& model, size_t p, const QString& label)
    {
        const auto texts = model.pages[p].textsInReadingOrder();
        const auto at = std::find(texts.begin(), texts.end(), label);
        // The helper returns an empty string when the label is missing or is the page's last text.
        return at != texts.end() && at + 1 < texts.end() ? *(at + 1) : QString();
    }
    int workRows(platform::Db& on, const QString& number)
    {
        // Temp tables belong to the connection that made them, so the count depends on which Db is
        // passed in.
        return on.scalar("SELECT count(*) FROM temp.採購明細報表 WHERE 採購單號 = ?", { number })->toInt();
    }
};

// ---------------------------------------------------------------- the work table

struct PaddingCase {
    const char* name;
    int lines;
    int rows;
};
void PrintTo(const PaddingCase& c, std::ostream* os) { *os << c.name; }

// The parameterized form of the fixture, used so that each padding case runs as its own named
// test.
class PurchasePaddingTest : public PurchasePrintTest, public testing::WithParamInterface<PaddingCase> { };

// An order's rows are rounded up to a whole multiple of eight, with at least eight. For example, 0
// lines give 8 rows, 9 lines give 16 rows, and 16 rows print as 2 pages.
TEST_P(PurchasePaddingTest, everyOrderFillsWholePagesOfEight)
{
    const PaddingCase& c = GetParam();
    addOrder("100040001", c.lines);
    purchasing::fillPurchaseWorkTable(db(), range());
    EXPECT_EQ(workRows(db(), "100040001"), c.rows);
    // Row numbers run from 1 without gaps, so the highest row number equals the row count.
    EXPECT_EQ(db().scalar("SELECT max(序) FROM temp.採購明細報表")->toInt(), c.rows);
    // Only the filler rows have an empty material code and quantity, so their count is the padding
    // alone.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM temp.採購單 WHERE 物料代號 = '' AND 數量 = ''")->toInt(), c.rows - c.lines)
        << "filler rows come back as empty text";
    EXPECT_EQ(preview(range()).pages.size(), size_t(c.rows / 8));
}

INSTANTIATE_TEST_SUITE_P(Lines, PurchasePaddingTest,
    testing::Values(PaddingCase { "None", 0, 8 }, PaddingCase { "Three", 3, 8 }, PaddingCase { "Eight", 8, 8 },
        PaddingCase { "Nine", 9, 16 }, PaddingCase { "Ten", 10, 16 }),
    CaseName());

TEST_F(PurchasePrintTest, twoConnectionsPrintingAtOnceKeepTheirOwnRows)
{
    addOrder("100040001", 3);
    addOrder("100040002", 9);
    // This is a second connection to the same database file, with its own temp schema.
    platform::Db other(databasePath());
    PurchasePrintRequest first;
    first.single = "100040001";
    PurchasePrintRequest second;
    second.single = "100040002";
    purchasing::fillPurchaseWorkTable(db(), first);
    purchasing::fillPurchaseWorkTable(other, second);
    // Each connection sees only its own order's rows: 3 lines padded to 8 here, and 9 padded to 16
    // on `other`.
    EXPECT_EQ(workRows(db(), "100040001"), 8);
    EXPECT_EQ(workRows(db(), "100040002"), 0);
    EXPECT_EQ(workRows(other, "100040002"), 16);
    // Neither work table exists in the main schema; both live only in each connection's temp
    // schema.
    EXPECT_FALSE(db().exists("SELECT 1 FROM sqlite_master WHERE name IN ('採購明細報表', '採購單')"));
    // A delete takes the order's print rows of its own connection only.
    PurchaseStore(other).remove("100040002");
    EXPECT_EQ(workRows(other, "100040002"), 0);
    EXPECT_EQ(workRows(db(), "100040001"), 8);
}

TEST_F(PurchasePrintTest, anEmptyRangeSaysSoAndLeavesTheWorkTableEmpty)
{
    addOrder("100040001", 1);
    // The range starts after 100040001, so no order matches. The outcome is NoRows, a message
    // titled 訊息 is shown, and no work rows remain.
    EXPECT_EQ(purchasing::PrintPurchaseOrders(db(), range("100050001"), -1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "資料庫中沒有符合條件的資料!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM temp.採購明細報表")->toInt(), 0);
}

// ---------------------------------------------------------------- the layout

TEST_F(PurchasePrintTest, aContinuedOrderMarksItsFirstPageAndTheNextOrderRestarts)
{
    // 10 lines pad to 16 rows, which makes two pages, and 3 lines make one more page: three pages
    // in all.
    addOrder("100040001", 10);
    addOrder("100040002", 3);
    const PageModel model = preview(range());
    ASSERT_EQ(model.pages.size(), 3u);
    const Page& first = model.pages[0];
    EXPECT_EQ(after(model, 0, "頁　　次:"), "1");
    for (const char* mark : { "續", "下", "頁" })
        EXPECT_TRUE(first.hasText(mark)) << mark;
    // The item count is left blank on a continued page, so the next text after the label is the
    // next label.
    EXPECT_EQ(after(model, 0, "產品項次:"), "數量合計:") << "no item count on a continued page";
    // The order total, 1000 plus 50 tax, appears only on the order's last page.
    EXPECT_FALSE(first.hasText("1,050"));
    EXPECT_EQ(after(model, 1, "頁　　次:"), "2");
    EXPECT_EQ(after(model, 1, "產品項次:"), "10");
    EXPECT_EQ(after(model, 1, "數量合計:"), "10");
    EXPECT_TRUE(model.pages[1].hasText("1,050"));
    EXPECT_TRUE(model.pages[1].hasText("1,000"));
    EXPECT_EQ(after(model, 2, "頁　　次:"), "1") << "the second order restarts";
    EXPECT_EQ(after(model, 2, "產品項次:"), "3");
    EXPECT_TRUE(model.pages[2].hasText("100040002"));
    EXPECT_TRUE(first.hasText("100/04/26"));
    EXPECT_TRUE(first.hasText("甲廠股份有限公司"));
    EXPECT_TRUE(first.hasText("台北市民生路2號　TEL：02-1111　FAX：02-1112"));
    // 12240 by 7920 twips is 8.5 by 5.5 inches, at 1440 twips to the inch.
    EXPECT_EQ(first.width.value(), 12240) << "點陣 prints on half a letter sheet";
    EXPECT_EQ(first.height.value(), 7920);
    testing_support::expectGolden(QStringLiteral("rpt採購單_xp"), model);
}

TEST_F(PurchasePrintTest, withoutUnitPricesOnlyQuantitiesAndCountsPrint)
{
    PurchaseStore(db()).add(purchaseHeader("100040001"), { purchaseLine("M0001", "1234.5", "2") });
    // The stored totals are set apart from the line: 1234.5 at 2 comes to 2469. The printout takes
    // the header totals from the stored row and the line amount from the line itself.
    db().exec("UPDATE 採購資料 SET 合計 = 1010, 稅額 = 51, 總計 = 1061");
    PurchasePrintRequest r = range();
    const PageModel shown = preview(r);
    ASSERT_EQ(shown.pages.size(), 1u);
    EXPECT_TRUE(shown.pages[0].hasText("1,234.5"));
    EXPECT_TRUE(shown.pages[0].hasText("1,061"));
    EXPECT_TRUE(shown.pages[0].hasText("2,469")) << "the line's amount";
    EXPECT_TRUE(shown.pages[0].hasText("2"));
    // Hiding unit prices removes the prices, the line amounts and all three totals, while the
    // quantities, the item count and the column headings still print.
    r.hideUnitPrice = true;
    r.dotMatrix = false;
    const PageModel hidden = preview(r);
    const Page& p = hidden.pages[0];
    EXPECT_TRUE(p.hasText("1,234.5"));
    EXPECT_EQ(after(hidden, 0, "產品項次:"), "1");
    for (const char* price : { "2,469", "1,010", "51", "1,061", "2" })
        EXPECT_FALSE(p.hasText(price)) << price;
    EXPECT_TRUE(p.hasText("單    價")) << "the headings stay";
    EXPECT_NE(p.height.value(), 7920) << "噴墨、雷射 keeps the printer's paper";
    testing_support::expectGolden(QStringLiteral("rpt採購單_xp_不列印單價"), hidden);
}

TEST_F(PurchasePrintTest, aDotMatrixPrintHandsTheHalfSheetPaperBack)
{
    addOrder("100040001", 1);
    // A form of the printer's own: A4's code would be the laser print's own paper as well.
    sales::HalfSheetPaperCode = QStringLiteral("120");
    EXPECT_EQ(preview(range()).paperCodeAtEnd, 120);
    PurchasePrintRequest laser = range();
    laser.dotMatrix = false;
    const PageModel kept = preview(laser);
    ASSERT_FALSE(kept.pages.empty());
    EXPECT_EQ(kept.paperCodeAtEnd, kept.pages[0].paperCode) << "噴墨、雷射 hands nothing back";
}

} // namespace
