/*
 * Tests the search and work-order print panels of frm訂單作業系統. SetUp stores orders inside and
 * outside the default date range, gives 100040001 three price lines, then opens the window.
 * search() chooses a criterion, fills the panel boxes in order and runs the query. listed() reads
 * the order numbers from grid column 18, which the window hides with zero width.
 */
#include "core/mod一般.h"
#include "platform/grids/ResultGrid.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單作業系統.h"
#include "sales/rpt工作單.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPriceLine;
using testing_support::DatabaseTest;

namespace {

class OrderSearchTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙印刷");
        // Today is 13 April 2011 (100/04/13): the default range is 100/02/01 to 100/04/30.
        addOrder(db(), "100010001", "1000131", "A01", { { "品名", "舊盒" } });
        addOrder(db(), "100020001", "1000201", "A01", { { "品名", "紙盒" }, { "完成日期", "1000205" } });
        addOrder(db(), "100040001", "1000410", "B01",
            { { "品名", "卡片" }, { "請款年月", "10004" }, { "合計", 300 }, { "來片", "1" }, { "尺寸1", "30" },
                { "尺寸2", "40" } });
        addOrder(db(), "100040002", "1000410", "A01", { { "品名", "紙盒" }, { "客戶單號", "PO-7" } });
        for (int line : { 1, 2, 3 })
            addPriceLine(db(), "100040001", line);
        window = std::make_unique<frm訂單作業系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    core::QueryPanel& panel() { return window->queryPanelControl(); }
    QStringList listed()
    {
        QStringList numbers;
        for (int r = 1; r <= panel().grid()->rowCount(); ++r)
            numbers << panel().grid()->text(r, 18);
        return numbers;
    }
    void search(int criterion, std::initializer_list<const char*> texts)
    {
        panel().ChooseCriterion(criterion);
        int i = 0;
        for (const char* t : texts)
            panel().box(i++)->setText(t);
        panel().RunMasterQuery();
    }
    std::unique_ptr<frm訂單作業系統> window;
};

TEST_F(OrderSearchTest, theFirstSearchListsTheRecentOrdersOncePerOrderNewestFirst)
{
    window->EnterSearchMode();
    EXPECT_EQ(panel().box(2)->text(), "1000201");
    EXPECT_EQ(panel().box(3)->text(), "1000430");
    // 100010001 falls before the default range. The two orders sharing a date come highest number
    // first.
    EXPECT_EQ(listed(), QStringList({ "100040002", "100040001", "100020001" }));
    platform::ResultGrid& grid = *panel().grid();
    EXPECT_EQ(grid.text(2, 9), "1.5") << "the unit price of line 1";
    EXPECT_EQ(grid.text(1, 9), "") << "no price lines, no unit price";
    EXPECT_EQ(grid.text(2, 5), "30*40");
    EXPECT_EQ(grid.text(1, 5), "");
    EXPECT_EQ(grid.text(2, 15), "V");
    // The completion date appears as its last four digits.
    EXPECT_EQ(grid.text(3, 13), "0205");
    EXPECT_EQ(grid.columnWidthTwips(18), 0);
    // The status bar shows the number of orders listed.
    EXPECT_EQ(window->statusBar()->findChild<QLabel*>("StatusBar1_Panel2")->text(), "3");
}

TEST_F(OrderSearchTest, eachCriterionSearchesItsFieldsAndTheDatesWhereItHasThem)
{
    struct Case {
        int criterion;
        std::initializer_list<const char*> texts;
        QStringList expected;
    } cases[] = {
        { 0, { "0001", "", "1000101", "1000430" }, { "100040001", "100020001", "100010001" } },
        { 1, { "A0", "紙" }, { "100040002", "100020001" } }, { 2, { "印刷" }, { "100040001" } },
        { 3, { "盒", "", "1000101", "9999999" }, { "100040002", "100020001", "100010001" } },
        { 4, { "po-" }, { "100040002" } }, // case-blind, and no date range
        { 5, { "乙", "10004" }, { "100040001" } },
        { 5, { "", "" }, { "100040002", "100040001", "100020001", "100010001" } },
        { 6, { "%" }, {} }, // a typed wildcard is only text
    };
    for (const Case& c : cases) {
        search(c.criterion, c.texts);
        EXPECT_EQ(listed(), c.expected) << c.criterion;
    }
}

TEST_F(OrderSearchTest, statusBoxesNarrowAndTheSortOrdersChange)
{
    window->EnterSearchMode();
    panel().setChecked("chk未完成", true);
    EXPECT_EQ(listed(), QStringList({ "100040002", "100040001" }));
    panel().setChecked("chk已完成", true);
    // Checking 已完成 unchecks 未完成, so the two filters never apply together.
    EXPECT_FALSE(window->findChild<QCheckBox*>("chk未完成")->isChecked());
    EXPECT_EQ(listed(), QStringList({ "100020001" }));
    panel().setChecked("chk已完成", false);
    // chk批價 leaves only the two orders that have no price lines.
    panel().setChecked("chk批價", true);
    EXPECT_EQ(listed(), QStringList({ "100040002", "100020001" }));
    panel().setChecked("chk批價", false);
    panel().chooseSort(2); // 客戶名稱 descending
    EXPECT_EQ(listed(), QStringList({ "100040002", "100020001", "100040001" })) << "甲 sorts after 乙";
    // chk片未到 drops 100040001, the one order whose 來片 is set.
    panel().setChecked("chk片未到", true);
    EXPECT_EQ(listed(), QStringList({ "100040002", "100020001" }));
}

TEST_F(OrderSearchTest, theBillingMonthCriterionProposesTheCurrentMonth)
{
    // Criterion 5 relabels box 0, proposes a month in box 1 and hides box 2. Switching back clears
    // box 1 and shows box 2 again.
    panel().ChooseCriterion(5);
    EXPECT_EQ(panel().boxLabel(0)->text(), "客戶名稱:");
    EXPECT_EQ(panel().box(1)->text(), "10004");
    EXPECT_TRUE(panel().box(2)->isHidden());
    panel().ChooseCriterion(1);
    EXPECT_EQ(panel().box(1)->text(), "");
    // Choosing a criterion also sets the box's maximum length, here 10.
    EXPECT_EQ(panel().box(0)->maxLength(), 10);
    EXPECT_FALSE(panel().box(2)->isHidden());
}

// ---------------------------------------------------------------- work-order ticket

TEST_F(OrderSearchTest, ticketPrintsOneOrderAPageWithItsMasksAndMarks)
{
    // A blank 模數 and, below, an empty 尺寸1 exercise the ticket's masks. Both orders fall between
    // ReportFrom and ReportTo, giving one page each.
    db().exec("UPDATE 訂單資料 SET 數量 = '12345.5', 模數 = '', 車數 = '3', 小品名 = '外盒', 燙金種類 = '亮金', "
              "交貨日期 = '1000420', 客戶單號 = 'PO-1', 備註 = '急件' WHERE 訂單單號 = '100040001'");
    db().exec("UPDATE 客戶資料 SET 聯絡人 = '王先生' WHERE 客戶代號 = 'B01'");
    db().exec("UPDATE 訂單資料 SET 尺寸1 = '', 尺寸2 = '25', 數量 = '500' WHERE 訂單單號 = '100040002'");
    mod一般::CompanyName = "金箔燙金社";
    mod一般::ReportFrom = "100040001";
    mod一般::ReportTo = "100049999";
    rpt工作單 ticket(db());
    const platform::report::PageModel model = ticket.run();
    ASSERT_EQ(model.pages.size(), 2u);
    testing_support::expectGolden("rpt工作單", model);
}

TEST_F(OrderSearchTest, printingTheOrderShownWithoutAStoredOrderFindsNothing)
{
    testing_support::FakePreview preview;
    window->EnterPrintMode();
    // Print mode proposes the order shown in box 0. Range scope runs from it to the "z" padding
    // and finds only itself.
    EXPECT_EQ(window->printPanelControl().box(0)->text(), "100040002");
    window->printPanelControl().chooseScope(core::PrintScope::Range);
    EXPECT_EQ(window->PrintWorkOrders(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].pages.size(), 1u) << "the order shown to zzzzzzzzz";

    // In add mode no stored order is shown, so a single-order print finds no rows and reports it
    // with an information icon.
    window->AddMode();
    window->EnterPrintMode();
    EXPECT_EQ(window->printPanelControl().box(1)->text(), "zzzzzzzzz");
    window->printPanelControl().chooseScope(core::PrintScope::Single);
    EXPECT_EQ(window->PrintWorkOrders(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "資料庫中沒有符合條件的資料!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
}

} // namespace
