/*
 * Tests the quotation list report rpt報價一覽明細 and its window frm報價一覽明細 against five seeded
 * quotations whose deal states cover Y, N, empty and Null. Each test sets the mod一般 report globals
 * through run, which builds the layout and returns its PageModel. numbers then pulls the quotation
 * numbers out of the pages, and after reads the text that follows a label on the last page.
 * Parameterised cases check which rows and heading each DealState gives. The other tests check the
 * footer count and sum, the matching of the text criteria, and the window's date check before it
 * previews.
 */
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "quotations/QuotationTestData.h"
#include "quotations/frm報價一覽明細.h"
#include "quotations/rpt報價一覽明細.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QTest>

using namespace platform::report;
using quotations::DealState;
using quotations::QuotationStore;
using testing_support::addCustomer;
using testing_support::quotationHeader;

namespace {

class QuotationListTest : public testing_support::DatabaseTest {
protected:
    // Four quotations fall in April and 100030001, dated 1000320, falls in March. The March one is
    // listed only when the date range is left open.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "陳記");
        addCustomer(db(), "B01", "林家");
        mod一般::CompanyName = QStringLiteral("燙金工作室");
        // States Y, N, empty and Null; one name Null; one quotation outside the dates.
        add("100040001", "A01", "1000401", "Y", "1200");
        add("100040002", "B01", "1000402", "N", "1000.4");
        add("100040003", "A01", "1000403", "", "300");
        add("100040004", "B01", "1000404", QString(), "5000");
        add("100030001", "A01", "1000320", "Y", "77");
        // The Null state and the Null name are written by direct UPDATEs after the adds, so these
        // columns hold SQL NULL whatever add writes for an empty QString.
        db().exec("UPDATE 報價資料 SET 成交狀態 = NULL WHERE 報價單號 = '100040004'");
        db().exec("UPDATE 報價資料 SET 印件名稱 = NULL WHERE 報價單號 = '100040003'");
    }
    // Slot 2 of the header is the deal state and slot 10 is the amount that the list prints and
    // sums.
    void add(const QString& number, const QString& customer, const QString& date, const QString& state,
        const QString& total)
    {
        auto header = quotationHeader(number, customer, date);
        header[2] = state;
        header[10] = total;
        QuotationStore(db()).add(header, {});
    }
    // The end date passes through core::upperDateBound, so an empty `to` still gives a usable
    // upper bound. TheFooterCountsAndSumsAndAnEmptyEndDateIsOpen expects "999/99/99" on the page
    // when both dates are empty.
    PageModel run(DealState state, const QString& from, const QString& to, const QString& job = {},
        const QString& customer = {})
    {
        mod一般::ReportDateFrom = from;
        mod一般::ReportDateTo = core::upperDateBound(to, 7);
        mod一般::ReportFilter1 = job;
        mod一般::ReportFilter2 = customer;
        rpt報價一覽明細 layout(db(), state, QStringLiteral("100/4/13"));
        return layout.run();
    }
    // Keeps texts nine characters long that start with "1000". This takes the quotation numbers
    // and skips dates, amounts and labels, in page order.
    static QStringList numbers(const PageModel& model)
    {
        QStringList list;
        for (const Page& page : model.pages)
            for (const QString& text : page.textsInReadingOrder())
                if (text.size() == 9 && text.startsWith("1000"))
                    list << text;
        return list;
    }
    // Returns an empty string when the label is missing or is the last text on the page.
    static QString after(const PageModel& model, const QString& label)
    {
        const auto texts = model.pages.back().textsInReadingOrder();
        const auto at = std::find(texts.begin(), texts.end(), label);
        return at != texts.end() && at + 1 < texts.end() ? *(at + 1) : QString();
    }
};

struct StateCase {
    const char* name;
    DealState state;
    QStringList listed;
    const char* heading;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class QuotationListStateTest : public QuotationListTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(QuotationListStateTest, TheDealStateChoosesTheQuotations)
{
    const PageModel model = run(GetParam().state, "1000401", "1000430");
    EXPECT_EQ(numbers(model), GetParam().listed);
    EXPECT_TRUE(model.pages[0].hasText(QString::fromUtf8(GetParam().heading)));
}

INSTANTIATE_TEST_SUITE_P(States, QuotationListStateTest,
    ::testing::Values(StateCase { "Won", DealState::Won, { "100040001" }, "已成交" },
        StateCase { "Open", DealState::Open, { "100040002", "100040003", "100040004" }, "未成交" },
        StateCase { "All", DealState::All, { "100040001", "100040002", "100040003", "100040004" }, "全部" }),
    CaseName());

TEST_F(QuotationListTest, TheFooterCountsAndSumsAndAnEmptyEndDateIsOpen)
{
    // With both dates empty, all five quotations are listed, the March one included.
    const PageModel model = run(DealState::All, "", "");
    EXPECT_EQ(numbers(model).size(), 5);
    EXPECT_TRUE(model.pages[0].hasText("999/99/99"));
    EXPECT_EQ(after(model, "合　　計："), "5");
    EXPECT_TRUE(model.pages.back().hasText("7,577")) << "1200 + 1000 + 300 + 5000 + 77";
    // Either form passes, so the test does not fix how the .4 fraction is shown.
    EXPECT_TRUE(model.pages[0].hasText("1,000.4") || model.pages[0].hasText("1,000"));
    testing_support::expectGolden("rpt報價一覽明細", model);
}

TEST_F(QuotationListTest, TextCriteriaMatchAnywhereAndBindAwkwardText)
{
    // The customer filter matches the short name or the code anywhere in it. "林" finds B01's two
    // quotations and "A0" finds A01's two.
    EXPECT_EQ(numbers(run(DealState::All, "1000401", "1000430", {}, "林")), QStringList({ "100040002", "100040004" }));
    EXPECT_EQ(numbers(run(DealState::All, "1000401", "1000430", {}, "A0")), QStringList({ "100040001", "100040003" }));
    // All four April quotations are named 月曆 except 100040003, whose Null name cannot match.
    EXPECT_EQ(numbers(run(DealState::All, "1000401", "1000430", "月", {})).size(), 3) << "a Null name has no 月";
    QVariantList params;
    // A filter made of a quote, % and _ must be bound as text. If it were spliced in or treated as
    // a pattern, the query would fail or match rows.
    mod一般::ReportFilter1 = "%'_";
    mod一般::ReportFilter2.clear();
    const QString sql = quotations::quotationListSql(DealState::All, params);
    EXPECT_FALSE(db().exists(sql, params));
}

TEST_F(QuotationListTest, TheWindowOpensOnThisMonthAndPreviewsWithTheChosenState)
{
    frm報價一覽明細 window;
    window.show();
    ASSERT_TRUE(testing_support::waitActive(&window));
    // The date boxes open on the first and last day of the current month, and the state option
    // opens on 2.
    EXPECT_EQ(window.text("txt日期_起"), "1000401");
    EXPECT_EQ(window.text("txt日期_末"), "1000430");
    EXPECT_EQ(window.chosen("sopt成交"), 2);
    // Option 1 previews the Open quotations: N, empty and Null.
    window.choose("sopt成交", 1);
    testing_support::FakePreview preview;
    window.printOrPreview(-1);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(numbers(preview.shown[0]), QStringList({ "100040002", "100040003", "100040004" }));
    // 1001399 is not a valid date. The window reports it and shows no second preview.
    window.box("txt日期_起")->setText("1001399");
    window.printOrPreview(-1);
    EXPECT_EQ(messages.last().text, "「報價日期」輸入錯誤!");
    EXPECT_EQ(preview.shown.size(), 1u);
}

} // namespace
