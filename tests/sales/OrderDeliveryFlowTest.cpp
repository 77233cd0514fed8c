// An order delivered from the order window's 送貨 button, through delivery entry and back.

#include "platform/forms/Windows.h"
#include "sales/DeliveryTestData.h"
#include "sales/frm訂單作業系統.h"
#include "sales/frm送貨作業系統.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QTest>
#include <QTimer>

namespace {

class OrderDeliveryFlowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testing_support::addCustomer(db(), "A01", "甲公司");
        testing_support::addOrder(
            db(), "100040001", "1000401", "A01", { { QStringLiteral("數量"), QStringLiteral("1000.00") } });
    }
};

TEST_F(OrderDeliveryFlowTest, theDeliveryButtonDeliversTheShownOrderAndShowsItClosed)
{
    frm訂單作業系統 orders;
    orders.show();
    ASSERT_TRUE(testing_support::waitActive(&orders));
    ASSERT_EQ(orders.CurrentCode, "100040001");

    bool saved = false;
    // The test expects trigger() to run the delivery window in its own event loop. This zero-delay
    // timer fires inside that loop, saves, then closes the window so trigger() can return.
    QTimer::singleShot(0, [&] {
        auto* delivery = dynamic_cast<frm送貨作業系統*>(platform::findOpenWindow("frm送貨作業系統"));
        // An ASSERT here returns only from the lambda. saved then stays false and
        // EXPECT_TRUE(saved) reports the failure.
        ASSERT_NE(delivery, nullptr);
        ASSERT_TRUE(testing_support::waitActive(delivery));
        EXPECT_EQ(delivery->LineCount, 1);
        delivery->clickButton("save");
        saved = true;
        delivery->close();
    });
    orders.findChild<QAction*>("送貨")->trigger();
    EXPECT_TRUE(saved);
    // The delivered quantity 1000 equals the order's 數量 of 1000.00, so the order is stored as
    // fully delivered with flag Y.
    EXPECT_EQ(testing_support::deliveryState(db(), "100040001"), std::make_pair(QString("1000"), QString("Y")));
    EXPECT_EQ(orders.box("送清")->text(), "Y") << "the order window reads the order again";
}

} // namespace
