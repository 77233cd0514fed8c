/*
 * Tests the order list report. sales::orderListSql builds its query from the mod一般 report globals,
 * rpt訂單一覽明細 renders pages that are checked against a golden file, and frm訂單一覽明細 validates its
 * boxes and fills those globals before printing. criteria() sets every global the query reads, so
 * each call replaces the state left by earlier steps.
 */
#include "core/mod一般.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單一覽明細.h"
#include "sales/rpt訂單一覽明細.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QTest>

using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::DatabaseTest;

namespace {

class OrderListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙印刷");
        addOrder(db(), "100040001", "1000401", "B01",
            { { "品名", "卡片" }, { "請款年月", "10004" }, { "合計", 1650 }, { "完成日期", "1000405" },
                { "送清", "Y" } });
        addOrder(db(), "100040002", "1000402", "A01", { { "品名", "紙盒" } });
        addOrder(db(), "100030001", "1000331", "A01", { { "品名", "舊盒" } });
        // Columns map in order to 內容, 模數, 車數, 數量, 單價, 小計 and 備註. The empty and zero cells exercise
        // the report's blanking of zeros.
        const char* lines[][7] = {
            { "亮金", "2", "3", "1500.5", "1", "1500", "急" },
            { "壓紋", "0", "", "100", "1.5", "150", "" },
            { "上光", "", "", "", "", "0", "" },
        };
        int n = 0;
        for (const auto& l : lines)
            db().exec("INSERT INTO 訂單批價 (內容, 模數, 車數, 數量, 單價, 小計, 備註, 訂單單號, 序) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, '100040001', ?)",
                { l[0], l[1], l[2], l[3], l[4], l[5], l[6], ++n });
        mod一般::CompanyName = "金箔燙金社";
    }
    void criteria(const QString& from, const QString& to, qint16 priced = 0, qint16 sort = 1)
    {
        mod一般::ReportDateFrom = from;
        mod一般::ReportDateTo = to;
        mod一般::ReportFilter1 = "";
        mod一般::ReportFilter2 = "zzzzzzzzz";
        mod一般::ReportFrom = "";
        mod一般::ReportTo = "";
        mod一般::ReportChoice1 = priced;
        mod一般::ReportChoice4 = sort;
    }
    // Each row becomes "number/序". An order with no price lines still appears once with an empty
    // 序, as in "100030001/".
    QStringList rows()
    {
        QVariantList params;
        QSqlQuery q = db().exec(sales::orderListSql(params), params);
        QStringList out;
        while (q.next())
            out << q.value("訂單單號").toString() + "/" + q.value("序").toString();
        return out;
    }
};

TEST_F(OrderListTest, pagesShowTheOrderOnItsFirstLineAndBlankZeros)
{
    criteria("1000401", "1000430");
    rpt訂單一覽明細 list(db(), "100/4/13");
    const platform::report::PageModel model = list.run();
    testing_support::expectGolden("rpt訂單一覽明細", model);
}

TEST_F(OrderListTest, statesAndSortOrdersSelectTheRows)
{
    criteria("", "9999999");
    EXPECT_EQ(rows(), QStringList({ "100030001/", "100040001/1", "100040001/2", "100040001/3", "100040002/" }));
    // Choice 2 drops 100040001, the only order with price lines. Sort 3 orders the remaining two
    // by customer.
    criteria("", "9999999", 2, 3); // not priced, by customer
    EXPECT_EQ(rows(), QStringList({ "100030001/", "100040002/" }));
    criteria("", "9999999", 1);
    // With choice 1 only the priced order's three lines remain. ReportTo "乙" keeps them and "A0"
    // removes them.
    mod一般::ReportTo = "乙";
    EXPECT_EQ(rows().size(), 3);
    mod一般::ReportTo = "A0";
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(OrderListTest, theWindowProposesTheMonthAndRefusesAnImpossibleDate)
{
    testing_support::FakePreview preview;
    frm訂單一覽明細 window;
    window.show();
    ASSERT_TRUE(testing_support::waitActive(&window));
    EXPECT_EQ(window.box("txt日期_起")->text(), "1000401");
    EXPECT_EQ(window.box("txt日期_末")->text(), "1000430");
    EXPECT_EQ(window.box("txt單號_末")->text(), "zzzzzzzzz");

    // An impossible end date fails the print with a message and builds no query.
    window.box("txt日期_末")->setText("1000231");
    EXPECT_EQ(window.PrintOrderList(-1), core::PrintOutcome::Failed);
    EXPECT_EQ(messages.last().text, "「訂單日期」輸入錯誤!");

    // A cleared end date becomes 9999999. Sort option 2 in the window is stored as ReportChoice4
    // 3.
    window.box("txt日期_末")->clear(); // every order from the start date on
    window.choose("排序", 2);
    EXPECT_EQ(window.PrintOrderList(-1), core::PrintOutcome::Previewed);
    EXPECT_EQ(mod一般::ReportDateTo, "9999999");
    EXPECT_EQ(mod一般::ReportChoice4, 3);
    EXPECT_EQ(mod一般::ReportChoice1, 0);

    // A product-name filter that matches nothing gives NoRows and its own message.
    window.box("txt品名")->setText("沒有");
    EXPECT_EQ(window.PrintOrderList(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

} // namespace
