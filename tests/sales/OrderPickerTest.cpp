/*
 * Tests frm訂單輔助視窗, the order pick window. open() puts the search text in lookups::PickSearchText
 * before constructing the window, the window lists matching orders in its grid, and Return or Esc
 * hands the chosen row back through mod一般::PickResult. The QPointer becomes null if the window is
 * destroyed elsewhere, so TearDown deletes it at most once.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/grids/ResultGrid.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單輔助視窗.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::DatabaseTest;

namespace {

class OrderPickerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addOrder(db(), "100010001", "1000120", "A01", { { "品名", "舊卡" } });
        addOrder(db(), "100020001", "1000201", "A01", { { "品名", "紙盒" } });
        addOrder(db(), "100040001", "1000410", "A01",
            { { "品名", "卡片" }, { "尺寸1", "30" }, { "尺寸2", "40" }, { "燙版儲位", "A-1" } });
        // X99 has no customer row, so this order never appears in a listing.
        addOrder(db(), "100040002", "1000410", "X99", { { "品名", "卡片" } }); // customer missing
    }
    void TearDown() override
    {
        if (picker)
            delete picker.data();
        DatabaseTest::TearDown();
    }
    void open(const QString& text)
    {
        lookups::PickSearchText = text;
        picker = new frm訂單輔助視窗;
        picker->show();
        ASSERT_TRUE(testing_support::waitActive(picker.data()));
    }
    QStringList listed()
    {
        QStringList out;
        // Grid rows are read from 1 to rowCount, and column 0 holds the order number.
        for (int r = 1; r <= picker->grid()->rowCount(); ++r)
            out << picker->grid()->text(r, 0);
        return out;
    }
    QPointer<frm訂單輔助視窗> picker;
};

TEST_F(OrderPickerTest, listsTheMatchingOrdersOfTheRangeOrTheWholeRange)
{
    open("卡");
    EXPECT_EQ(picker->box("txt日期_起")->text(), "1000201");
    EXPECT_EQ(picker->box("txt日期_末")->text(), "1000430");
    EXPECT_EQ(listed(), QStringList({ "100040001" })) << "the old card is outside the range, X99 has no customer";

    // When nothing in the date range matches, every order in the range is listed, newest first.
    picker->LoadPickList("舊卡"); // matches only outside the range
    EXPECT_EQ(listed(), QStringList({ "100040001", "100020001" }));

    // Moving the start date back brings the old order into range, so its match alone is listed.
    picker->box("txt日期_起")->setText("1000101");
    picker->LoadPickList("舊卡");
    EXPECT_EQ(listed(), QStringList({ "100010001" }));
}

TEST_F(OrderPickerTest, choosingHandsBackEveryColumnAndEscHandsBackNothing)
{
    open("100040001");
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    EXPECT_EQ(mod一般::PickResult[0], "100040001");
    // PickResult holds every column of the row, including those the grid hides.
    EXPECT_EQ(mod一般::PickResult[2], "A01") << "hidden columns are returned too";
    EXPECT_EQ(mod一般::PickResult[3], "甲公司");
    EXPECT_EQ(mod一般::PickResult[5], "30*40");
    EXPECT_EQ(mod一般::PickResult[7], "40");
    EXPECT_EQ(mod一般::PickResult[8], "A-1");

    open("");
    QTest::keyClick(picker->grid(), Qt::Key_Escape);
    // Esc clears the first result, and callers read that as no choice.
    EXPECT_EQ(mod一般::PickResult[0], "");
}

} // namespace
