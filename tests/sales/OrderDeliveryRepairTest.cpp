/*
 * Tests sales::repairOrderDeliveryState, which rebuilds each order's shipped quantity and closed
 * flag from its 送貨明細 lines and returns how many flags and quantities it changed. It also tests
 * core::runFirstActivationTasks, which runs that repair and reports failures in a message box.
 * addLine inserts raw lines, so null, padded and lower-case values reach the repair as stored.
 */
#include "sales/OrderDeliveryRepair.h"
#include "core/StartupTasks.h"
#include "sales/DeliveryTestData.h"
#include "support/Fixtures.h"

using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::deliveryState;
using State = std::pair<QString, QString>;

namespace {

class OrderDeliveryRepairTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
    }
    void addLine(const QString& delivery, const QString& order, const QVariant& quantity, const QVariant& mark)
    {
        db().exec("INSERT INTO 送貨明細 (訂單單號, 數量, 送清, 送貨單號) VALUES (?, ?, ?, ?)",
            { order, quantity, mark, delivery });
    }
};

TEST_F(OrderDeliveryRepairTest, MismatchesAreRepairedOnceFromTheLines)
{
    addOrder(db(), "O1", "1000401", "A01"); // lines 300 + 200, one closing: 500 / Y
    addLine("D1", "O1", "300", "N");
    // The padded values still count: 300 + 200 gives 500, and " Y " closes O1.
    addLine("D2", "O1", " 200 ", " Y ");
    addOrder(db(), "O2", "1000401", "A01",
        { { QStringLiteral("送清"), QStringLiteral("Y") }, { QStringLiteral("已出數量"), QStringLiteral("9") } });
    addLine("D1", "O2", QVariant(), "y"); // lower case does not close; Null counts 0
    addOrder(db(), "O3", "1000401", "A01",
        { { QStringLiteral("送清"), QStringLiteral("Y") }, { QStringLiteral("已出數量"), QStringLiteral("5") } });
    addLine("D3", "O3", "5", "Y"); // in step already
    addOrder(db(), "O4", "1000401", "A01", { { QStringLiteral("已出數量"), QStringLiteral("0.00") } }); // no lines
    addLine("D4", "GONE", "5", "Y"); // its order is gone

    // Only O1 and O2 differ from their lines, so each count is 2. O4 keeps its text "0.00", so an
    // equal value is not rewritten.
    const sales::RepairCount first = sales::repairOrderDeliveryState(db());
    EXPECT_EQ(first.closedFlags, 2);
    EXPECT_EQ(first.quantities, 2);
    EXPECT_EQ(deliveryState(db(), "O1"), State("500", "Y"));
    EXPECT_EQ(deliveryState(db(), "O2"), State("0", "N"));
    EXPECT_EQ(deliveryState(db(), "O3"), State("5", "Y"));
    EXPECT_EQ(deliveryState(db(), "O4"), State("0.00", "N"));
    // A second pass finds nothing left to change.
    const sales::RepairCount second = sales::repairOrderDeliveryState(db());
    EXPECT_EQ(second.quantities, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OrderDeliveryRepairTest, RunsAtTheFirstActivationAndReportsItsOwnFailure)
{
    addOrder(db(), "O1", "1000401", "A01");
    addLine("D1", "O1", "300", "Y");
    core::runFirstActivationTasks();
    EXPECT_EQ(deliveryState(db(), "O1"), State("300", "Y"));

    // Without this view the second run fails. The flag reset to 'N' is not repaired, and no
    // transaction is left open.
    db().exec("DROP VIEW 送貨數量不符合");
    db().exec("UPDATE 訂單資料 SET 送清 = 'N'");
    core::runFirstActivationTasks();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "檢核訂單資料錯誤");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(deliveryState(db(), "O1").second, "Y"); // the first pass stays in force
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
