/*
 * Checks the printed invoice list of a register by previewing it through a fake preview service
 * and reading back the page model. The fixture stores one company name and four vendor invoices
 * dated in February, March and April, so the March boxes select two of them. Each test then checks
 * the heading texts with shows(), and the body lines that lineTexts rebuilds from positions.
 * printInvoiceList must answer Previewed when rows match. It must answer NoRows when nothing
 * matches, and in that case it records a message and opens no preview.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "invoices/RegisterList.h"
#include "invoices/RegisterTestData.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

#include <gtest/gtest.h>
#include <map>

using namespace platform::report;
using invoices::registers::Register;
using testing_support::addInvoice;

namespace {

// Texts whose top edge is at or below this value count as body lines in lineTexts. Texts above it
// are heading texts and are only checked through shows().
constexpr int headingBottom = 400 + 2280;

class RegisterListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
        const Register v = Register::vendor();
        // An empty party with a remark: the expected body line has no party text and ends with the
        // remark after the three amounts.
        addInvoice(db(), v, "AB00000002", "1130310", "", "", 2000, 100, 2100, "無廠商");
        addInvoice(db(), v, "AB00000001", "1130305", "V01", "大同", 1000, 50, 1050);
        // February, so the March boxes leave it out; it takes addInvoice's default amounts 1000,
        // 50 and 1050.
        addInvoice(db(), v, "AB00000009", "1130228", "V01", "大同");
        // April and fractional, so it is counted only when the end date is emptied, where it tests
        // that sums are rounded once.
        addInvoice(db(), v, "AC00000003", "1130402", "V02", "東元", 12.5, 0.5, 13);
    }
    // FakePreview captures each model shown while it lives. Returning an empty PageModel when
    // nothing was shown lets the callers' ASSERT on the page count fail cleanly instead of reading
    // past an empty list.
    PageModel preview(const Register& reg, const QStringList& boxes)
    {
        testing_support::FakePreview shown;
        EXPECT_EQ(invoices::registers::printInvoiceList(db(), reg, boxes, -1), core::PrintOutcome::Previewed);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // A page's texts below the heading, line by line, each line's texts left to right.
    static QStringList lineTexts(const Page& page)
    {
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() >= headingBottom)
                rows[t.rect.top.value() / 100].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : rows) {
            // Pairs sort by left edge first, which gives the texts of a line in left-to-right
            // order.
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            out << line.join('|');
        }
        return out;
    }
    static bool shows(const Page& page, const QString& text)
    {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const PageText& t) { return t.text == text; });
    }
    // The five print boxes are date from, date to, lower number, upper number and party text; the
    // upper number "zzzzzzzzzz" sorts above any stored number.
    const QStringList march { "1130301", "1130331", "", "zzzzzzzzzz", "" };
};

TEST_F(RegisterListTest, theMonthOldestFirstWithCountAndExactSums)
{
    const PageModel model = preview(Register::vendor(), march);
    testing_support::expectGolden("rpt廠商發票明細表", model);
    ASSERT_EQ(model.pages.size(), 1u);
    const Page& page = model.pages.front();
    for (const char* text : { "燙金工作室", "廠商發票明細表", "113/03/01", "～", "113/03/31", "100/4/13", "廠　　商" })
        EXPECT_TRUE(shows(page, QString::fromUtf8(text))) << text;
    // Oldest first puts 1130305 before 1130310. The totals line counts 2 invoices with 1000 + 2000
    // = 3,000, 50 + 100 = 150 and 1050 + 2100 = 3,150.
    EXPECT_EQ(lineTexts(page),
        QStringList({ "AB00000001|113/03/05|大同|1,000|50|1,050", "AB00000002|113/03/10|2,000|100|2,100|無廠商",
            "合　　計：|2|件|3,000|150|3,150" }));
}

TEST_F(RegisterListTest, anEmptiedEndDateRunsToTheEndAndSumsStayExact)
{
    const PageModel model = preview(Register::vendor(), { "1130301", "", "", "zzzzzzzzzz", "" });
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(shows(model.pages.front(), "999/99/99"));
    // The tax sum follows the same rule: 100 + 50 + 0.5 = 150.5 shows as 151, and 2100 + 1050 + 13
    // gives 3,163.
    EXPECT_EQ(lineTexts(model.pages.front()).last(), "合　　計：|3|件|3,013|151|3,163")
        << "12.5 + 1000 + 2000 shows 3,013 (3012.5 rounded once), not a sum of rounded figures";
}

TEST_F(RegisterListTest, aPartyTextKeepsOnlyItsInvoices)
{
    // A whole-year range with the party text of V01 keeps its March 5 and February 28 invoices.
    const PageModel model = preview(Register::vendor(), { "1130101", "1131231", "", "zzzzzzzzzz", "大同" });
    EXPECT_EQ(lineTexts(model.pages.front()).size(), 3) << "two invoices and the totals";
}

TEST_F(RegisterListTest, aLongListRepeatsTheHeadingOnEveryPageWithItsNumber)
{
    // Starts from an empty table. Seventy default invoices fill three pages, and the totals are 70
    // × 1000, 70 × 50 and 70 × 1050.
    db().exec("DELETE FROM 廠商發票登錄");
    for (int i = 1; i <= 70; ++i)
        addInvoice(db(), Register::vendor(), QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')), "1130315");
    const PageModel model = preview(Register::vendor(), march);
    ASSERT_EQ(model.pages.size(), 3u);
    for (size_t p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        EXPECT_TRUE(shows(page, "廠商發票明細表")) << p;
        // The page number, counted from 1, shows on each page.
        EXPECT_TRUE(shows(page, QString::number(p + 1))) << p;
        EXPECT_EQ(shows(page, "合　　計："), p + 1 == model.pages.size()) << p;
    }
    EXPECT_EQ(lineTexts(model.pages.back()).last(), "合　　計：|70|件|70,000|3,500|73,500");
}

TEST_F(RegisterListTest, noMatchSaysSoAndShowsNothing)
{
    testing_support::FakePreview shown;
    // No invoice is dated in that year, so nothing matches.
    EXPECT_EQ(invoices::registers::printInvoiceList(db(), Register::vendor(), { "1140101", "1141231", "", "", "" }, -1),
        core::PrintOutcome::NoRows);
    EXPECT_TRUE(shown.shown.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
}

TEST_F(RegisterListTest, anEmptyCompanyTablePrintsAnEmptyHeader)
{
    // With no company row, the heading has no company name, and no message box is shown for the
    // missing row.
    db().exec("DELETE FROM 公司基本資料");
    const PageModel model = preview(Register::vendor(), march);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_FALSE(shows(model.pages.front(), "燙金工作室"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RegisterListTest, theCustomerListNamesItsOwnTableAndTitle)
{
    // The customer register has its own table, and this is its only invoice.
    testing_support::addInvoice(db(), Register::customer(), "K0000001", "1130312", "C01", "大華", 3000, 150, 3150);
    const PageModel model = preview(Register::customer(), march);
    testing_support::expectGolden("rpt客戶發票明細表", model);
    EXPECT_TRUE(shows(model.pages.front(), "客戶發票明細表"));
    EXPECT_TRUE(shows(model.pages.front(), "客　　戶"));
    EXPECT_EQ(lineTexts(model.pages.front()),
        QStringList({ "K0000001|113/03/12|大華|3,000|150|3,150", "合　　計：|1|件|3,000|150|3,150" }));
}

} // namespace
