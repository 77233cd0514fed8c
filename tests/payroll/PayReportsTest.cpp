// The payroll report windows and their printouts: the salary status reports (monthly, annual,
// personal), the bank-transfer list and the insurance and tax lists, as golden page models.

#include "core/mod一般.h"
#include "payroll/PayrollTestData.h"
#include "payroll/frm勞健保稅金明細表.h"
#include "payroll/frm薪資狀況表.h"
#include "payroll/frm薪資轉帳明細.h"
#include "platform/forms/Windows.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

using namespace platform::report;
using namespace testing_support;

namespace {

class PayReportsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp(); // 13 April 2011 (ROC 100)
        addPayMonth(db());
        addPersonnel(db(), "E002", "李大華");
        payroll::PayRecordStore store(db());
        store.save(marchOfE001());
        store.save(payValues("1140405", "E001",
            { "本薪", "30000", "加項1元", "1500", "減項1元", "80", "加項2元", "99", "勞保費", "700", "加項合計", "31599",
                "減項合計", "780", "實發金額", "30819" }));
        store.save(payValues("1140305", "E002", { "本薪", "25000", "加項合計", "25000", "實發金額", "25000" }));
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    template <class W> W& open()
    {
        window = std::make_unique<W>();
        window->show();
        EXPECT_TRUE(testing_support::waitActive(window.get()));
        return static_cast<W&>(*window);
    }
    void set(const char* box, const QString& text) { window->box(QString::fromUtf8(box))->setText(text); }
    PageModel preview()
    {
        FakePreview shown;
        window->printOrPreview(-1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    std::unique_ptr<core::CriteriaWindow> window;
    FakePreview backstop; // a preview a test did not expect never blocks
};

TEST_F(PayReportsTest, salaryStatusOpensOnThisMonthAndTitlesTheSalaryMonth)
{
    open<frm薪資狀況表>();
    EXPECT_EQ(window->text("txt發薪日期_起"), "1000405");
    EXPECT_EQ(window->text("txt發薪日期_末"), "1000405");
    EXPECT_EQ(window->text("txt薪資月份"), "10003");
    set("txt發薪日期_起", "");
    set("txt發薪日期_末", "");
    const PageModel model = preview();
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].landscape);
    EXPECT_TRUE(model.pages[0].hasText("甲公司 100年3月 薪資狀況表"));
    // The pay-date range is not printed in the monthly report.
    EXPECT_FALSE(model.pages[0].hasText("999/99/99"));

    set("txt薪資月份", "");
    window->printOrPreview(-1);
    EXPECT_EQ(messages.last().text, "「薪資月份」日期輸入錯誤!");
    set("txt發薪日期_起", "1141305");
    window->printOrPreview(-1);
    EXPECT_EQ(messages.last().text, "「發薪日期」日期輸入錯誤!");
    // The other kinds hide the month and never check it.
    set("txt發薪日期_起", "");
    window->choose("sopt報表種類", 1);
    EXPECT_TRUE(window->box("txt薪資月份")->isHidden());
    messages.shown.clear();
    FakePreview shown;
    EXPECT_EQ(window->printOrPreview(-1).value_or(core::PrintOutcome::Failed), core::PrintOutcome::Previewed);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PayReportsTest, monthlyReportBlanksUnnamedItemsAndTotalsEveryRecord)
{
    open<frm薪資狀況表>();
    set("txt發薪日期_起", "1140301");
    set("txt發薪日期_末", "1140430");
    set("txt薪資月份", "11403");
    const PageModel model = preview();
    ASSERT_EQ(model.pages.size(), 1u);
    const Page& page = model.pages[0];
    EXPECT_TRUE(page.hasText("甲公司 114年3月 薪資狀況表"));
    EXPECT_TRUE(page.hasText("交通費"));
    // 加項2 has no name: its 99 prints nowhere, though 加項合計 holds it.
    EXPECT_FALSE(page.hasText("99"));
    EXPECT_TRUE(page.hasText("31,599"));
    EXPECT_TRUE(page.hasText("89,808")); // 33,989 + 30,819 + 25,000
    expectGolden("rpt薪資狀況表", model);
}

TEST_F(PayReportsTest, annualReportSumsPerEmployeeAndPrintsTheRange)
{
    // Renamed since the records were stored: the current name prints.
    payroll::saveItemNames(db(), true, { "伙食津貼", "", "", "", "" });
    open<frm薪資狀況表>();
    window->choose("sopt報表種類", 1);
    set("txt發薪日期_起", "1140101");
    set("txt發薪日期_末", "");
    const PageModel model = preview();
    ASSERT_EQ(model.pages.size(), 1u);
    const Page& page = model.pages[0];
    EXPECT_TRUE(page.hasText("甲公司　薪資狀況表(年報)"));
    EXPECT_TRUE(page.hasText("114/01/01"));
    EXPECT_TRUE(page.hasText("999/99/99"));
    // A long name is cut to three characters in the heading.
    EXPECT_TRUE(page.hasText("伙食津"));
    EXPECT_FALSE(page.hasText("交通費"));
    EXPECT_TRUE(page.hasText("64,808")); // E001's year: 33,989 + 30,819
    EXPECT_TRUE(page.hasText("89,808")); // the same total as the monthly report
    expectGolden("rpt薪資狀況表_年報", model);
}

TEST_F(PayReportsTest, personalReportGivesEachEmployeeItsOwnPages)
{
    open<frm薪資狀況表>();
    window->choose("sopt報表種類", 2);
    set("txt發薪日期_起", "");
    set("txt發薪日期_末", "");
    const PageModel model = preview();
    ASSERT_EQ(model.pages.size(), 2u);
    for (const Page& page : model.pages) {
        EXPECT_TRUE(page.hasText("甲公司 － 個人薪資年報"));
        EXPECT_TRUE(page.hasText("1")); // page 1 of each employee
    }
    EXPECT_TRUE(model.pages[0].hasText("E001　王小明"));
    EXPECT_TRUE(model.pages[1].hasText("E002　李大華"));
    // A remark adds its line; zeros print blank except base pay, the totals and the net pay.
    EXPECT_TRUE(model.pages[0].hasText("婚假3天, 公假0.5天"));
    const auto zeros = std::count_if(model.pages[1].texts.begin(), model.pages[1].texts.end(),
        [](const PageText& t) { return t.text == "0"; });
    EXPECT_GE(zeros, 1); // 減項合計 prints its zero
    expectGolden("rpt薪資狀況表_個人年報", model);
}

TEST_F(PayReportsTest, transferListOfAPayDate)
{
    open<frm薪資轉帳明細>();
    EXPECT_EQ(window->text("txt發薪日期"), "1000405");
    set("txt發薪日期", "1140305");
    const PageModel model = preview();
    ASSERT_EQ(model.pages.size(), 1u);
    const Page& page = model.pages[0];
    EXPECT_TRUE(page.hasText("114 年 3 月 5 日"));
    EXPECT_TRUE(page.hasText("0123456789"));
    EXPECT_TRUE(page.hasText("33,989"));
    EXPECT_FALSE(page.hasText("李大華"));
    EXPECT_TRUE(page.hasText("1"));
    expectGolden("rpt薪資轉帳明細", model);

    window->choose("sopt轉帳帳號", 1);
    EXPECT_TRUE(preview().pages.at(0).hasText("李大華"));
    set("txt發薪日期", "");
    window->printOrPreview(-1);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(PayReportsTest, insuranceListsCountRecordsAndEmployees)
{
    open<frm勞健保稅金明細表>();
    set("txt發薪日期_起", "1140301");
    set("txt發薪日期_末", "1140331");
    const PageModel detail = preview();
    ASSERT_EQ(detail.pages.size(), 1u);
    for (const char* figure : { "700", "450", "300", "1,450", "件" })
        EXPECT_TRUE(detail.pages[0].hasText(QString::fromUtf8(figure))) << figure;
    // E002 withholds nothing and is left out.
    EXPECT_FALSE(detail.pages[0].hasText("李大華"));
    expectGolden("rpt勞健保稅金明細表", detail);

    window->choose("sopt選擇報表", 1);
    set("txt發薪日期_末", "");
    const PageModel totals = preview();
    ASSERT_EQ(totals.pages.size(), 1u);
    for (const char* figure : { "1,400", "2,150", "人", "999/99/99" })
        EXPECT_TRUE(totals.pages[0].hasText(QString::fromUtf8(figure))) << figure;
    expectGolden("rpt勞健保稅金總表", totals);
}

} // namespace
