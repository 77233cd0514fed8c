// Saves that depend on a row another PC deleted meanwhile are refused, store nothing, and
// show their message only after the rollback.

#include "core/mod一般.h"
#include "platform/db/RequiredRow.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "sales/DeliveryStore.h"
#include "sales/DeliveryTestData.h"
#include "sales/OrderHandOver.h"
#include "sales/OrderStore.h"
#include "sales/PricingStore.h"
#include "sales/frm訂單作業系統.h"
#include "sales/frm訂單批價.h"
#include "sales/frm送貨作業系統.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/StandIn.h"
#include "support/TransactionWatch.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::deliveryHeader;
using testing_support::deliveryLine;
using testing_support::orderRow;
using testing_support::TransactionWatch;

namespace {

// A/B with open orders, C a customer without documents (the only kind another PC may delete),
// and delivery D1 shipping 100 of order 100040001.
class VanishedParentTest : public testing_support::DatabaseTest {
protected:
    // Builds the starting data every case shares. Customers A01, B01 and C01 exist. Order
    // 100040001 holds 1000 for A01 and order 100040002 holds 500 for B01 with one price line.
    // Delivery D1 ships 100 of the first order. Each case later deletes either C01 or order
    // 100040002 from this data.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙公司");
        addCustomer(db(), "C01", "丙公司");
        addOrder(db(), "100040001", "1000401", "A01", { { QStringLiteral("數量"), QStringLiteral("1000") } });
        addOrder(db(), "100040002", "1000402", "B01", { { QStringLiteral("數量"), QStringLiteral("500") } });
        testing_support::addPriceLine(db(), "100040002", 1);
        sales::DeliveryStore(db()).add(deliveryHeader("D1", "A01"), { deliveryLine("100040001", "100", "N") });
    }
    // Another PC, on its own connection to the same file.
    void otherPc(const QString& sql)
    {
        // This connection is local to the method, so it goes out of scope once the SQL has run.
        // The test's own db() only meets the change when it next reads.
        platform::Db other(databasePath());
        other.exec(sql);
    }
    // Every row a refused save could have touched.
    QString stored()
    {
        // Dumps each listed table in rowid order, one "table:field|field|..." line per row, with
        // the lines joined by newlines. Two snapshots are equal only if no row in these six tables
        // was added, removed or changed in between.
        QStringList rows;
        for (const char* table : { "客戶資料", "客戶帳款", "訂單資料", "訂單批價", "送貨資料", "送貨明細" }) {
            // ORDER BY rowid keeps the row order stable between the two snapshots.
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(table)));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << QString::fromUtf8(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return rows.join(QLatin1Char('\n'));
    }
};

// Builds the order row used by add, update and copy. Date, product and billing month are fixed, so
// only the number and the customer differ between cases.
QVariantList order(const char* number, const char* customer)
{
    return orderRow({ { QStringLiteral("訂單單號"), QString::fromUtf8(number) },
        { QStringLiteral("訂單日期"), QStringLiteral("1000413") },
        { QStringLiteral("客戶代號"), QString::fromUtf8(customer) }, { QStringLiteral("品名"), QStringLiteral("紙盒") },
        { QStringLiteral("請款年月"), QStringLiteral("10004") } });
}

// One refused save: the deletion the other connection runs first, the save made on the test's
// connection, and the exact text the platform::MissingRowError must carry.
struct VanishedCase {
    const char* name;
    const char* otherPcDeletes; // SQL run on the other connection first
    std::function<void(platform::Db&)> save;
    const char* message;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const VanishedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSaveTest : public VanishedParentTest, public ::testing::WithParamInterface<VanishedCase> { };

// Each case deletes the parent row elsewhere, takes a snapshot, then runs the save. The save must
// throw MissingRowError with the case's text, leave no transaction open and leave the six tables
// as they were.
TEST_P(RefusedSaveTest, storesNothingAndNamesTheVanishedRow)
{
    const VanishedCase& c = GetParam();
    // The deletion runs before the snapshot, so the snapshot already lacks the deleted row. Only
    // the save's own writes could then make the two snapshots differ.
    otherPc(QString::fromUtf8(c.otherPcDeletes));
    const QString before = stored();
    try {
        c.save(db());
        // Getting here means the save returned normally, which fails the case. An exception of any
        // other type is not caught and fails it as well.
        FAIL() << "the save was not refused";
    } catch (const platform::MissingRowError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    // A refused save must also have ended its transaction; one left open would keep its writes
    // pending.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(stored(), before);
}

// C01 has no orders or deliveries, so deleting it leaves no existing row pointing at a missing
// customer.
const char* deleteC01 = "DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'";
// Deletes only the order row from 訂單資料.
const char* deleteOrder2 = "DELETE FROM 訂單資料 WHERE 訂單單號 = '100040002'";

// The message quotes the key exactly as the save received it. The case that moves order 100040002
// to "c01" therefore expects 「c01」 in lower case, although the customer was stored as C01.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSaveTest,
    ::testing::Values(VanishedCase { "newOrderOfADeletedCustomer", deleteC01,
                          [](platform::Db& db) { sales::OrderStore(db).add(order("100040009", "C01")); },
                          "客戶「C01」已被刪除, 無法儲存!" },
        VanishedCase { "orderMovedToADeletedCustomer", deleteC01,
            [](platform::Db& db) { sales::OrderStore(db).update("100040002", false, order("100040002", "c01")); },
            "客戶「c01」已被刪除, 無法儲存!" },
        VanishedCase { "copyForADeletedCustomer", deleteC01,
            [](platform::Db& db) { sales::OrderStore(db).copy("100040002", order("100040009", "C01")); },
            "客戶「C01」已被刪除, 無法儲存!" },
        VanishedCase { "copyOfADeletedOrder", deleteOrder2,
            [](platform::Db& db) { sales::OrderStore(db).copy("100040002", order("100040009", "B01")); },
            "訂單「100040002」已被刪除, 無法儲存!" },
        VanishedCase { "pricingOfADeletedOrder", deleteOrder2,
            [](platform::Db& db) {
                sales::PricingStore(db).save(
                    "100040002", "10005", "", { { "燙金", "", "", "", "1", "", "9", "9", "" } });
            },
            "訂單「100040002」已被刪除, 無法儲存!" },
        VanishedCase { "deliveryOfADeletedCustomer", deleteC01,
            [](platform::Db& db) { sales::DeliveryStore(db).add(deliveryHeader("D9", "C01"), {}); },
            "客戶「C01」已被刪除, 無法儲存!" },
        VanishedCase { "deliveryLineOnADeletedOrder", deleteOrder2,
            [](platform::Db& db) {
                // The header names B01, which still exists, but its only line points at the
                // deleted order. The header must not be stored either.
                sales::DeliveryStore(db).add(deliveryHeader("D9", "B01"), { deliveryLine("100040002", "5", "N") });
            },
            "訂單「100040002」已被刪除, 無法儲存!" },
        VanishedCase { "deliveryEditedOntoADeletedOrder", deleteOrder2,
            [](platform::Db& db) {
                // D1's quantity is raised from 100 to 200 and a line on the deleted order is
                // added. Because the whole update is refused, D1's stored line stays at 100 and
                // the snapshot matches.
                sales::DeliveryStore(db).update("D1", deliveryHeader("D1", "A01"),
                    { deliveryLine("100040001", "200", "N"), deliveryLine("100040002", "5", "N") });
            },
            "訂單「100040002」已被刪除, 無法儲存!" }),
    [](const auto& info) { return std::string(info.param.name); });

// The same kinds of save succeed when every referenced row is present. Order 100040009 is saved
// for "c01" while the customer is stored as C01, and one such order is expected, so the customer
// check ignores case.
TEST_F(VanishedParentTest, savesWhoseRowsAreStillThereGoThrough)
{
    sales::OrderStore(db()).add(order("100040009", "c01"));
    sales::DeliveryStore(db()).add(deliveryHeader("D9", "B01"), { deliveryLine("100040002", "5", "N") });
    // An empty price list for an existing order is accepted.
    sales::PricingStore(db()).save("100040002", "10005", "", {});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 訂單資料 WHERE 訂單單號 = '100040009'")->toInt(), 1)
        << "the code compares without regard to case";
    // The first value deliveryState reports for 100040002 must be the 5 just delivered.
    EXPECT_EQ(testing_support::deliveryState(db(), "100040002").first, "5");
}

// ---------------------------------------------------------------- the windows

TEST_F(VanishedParentTest, theOrderWindowShowsTheRefusalAfterTheRollback)
{
    frm訂單作業系統 window;
    window.show();
    ASSERT_TRUE(testing_support::waitActive(&window));
    // The test works the order window like a user. It switches to add mode, types C01 and presses
    // Return so the window looks the customer up, which must show 丙公司. The product is typed before
    // the other connection deletes C01.
    window.AddMode();
    QLineEdit* customer = window.box(QStringLiteral("客戶代號"));
    customer->setText(QStringLiteral("C01"));
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_Return);
    ASSERT_EQ(window.label(QStringLiteral("lbl客戶簡稱"))->text(), "丙公司");
    window.box(QStringLiteral("品名"))->setText(QStringLiteral("紙盒"));
    // The delete comes after a successful lookup, so only the check made at save time can catch
    // it.
    otherPc(deleteC01);

    // The watch is created right before the save, so it records only the save's messages.
    // openWhileShown reports whether a transaction was still open when a message appeared.
    TransactionWatch watch(db());
    window.SaveRecord();
    ASSERT_EQ(watch.shown.size(), 1u);
    EXPECT_EQ(watch.shown[0].text, "客戶「C01」已被刪除, 無法儲存!");
    EXPECT_EQ(watch.shown[0].title, "儲存錯誤");
    EXPECT_FALSE(watch.openWhileShown);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 訂單資料 WHERE 客戶代號 = 'C01'")->toInt(), 0);
}

TEST_F(VanishedParentTest, thePricingDialogStaysOpenWhenItsOrderIsGone)
{
    // ParentKey is set before the dialog is built; the expected refusal names this same order.
    mod一般::ParentKey = QStringLiteral("100040002");
    // QPointer turns null if the dialog is deleted. The test asserts that it still exists and
    // deletes it itself at the end.
    QPointer<frm訂單批價> dialog = new frm訂單批價({});
    dialog->show();
    ASSERT_TRUE(testing_support::waitActive(dialog.data()));
    otherPc(deleteOrder2);
    const QString before = stored();

    TransactionWatch watch(db());
    dialog->button(QStringLiteral("scmd確定"))->click();
    ASSERT_EQ(watch.shown.size(), 1u);
    EXPECT_EQ(watch.shown[0].text, "訂單「100040002」已被刪除, 無法儲存!");
    EXPECT_EQ(watch.shown[0].title, "儲存錯誤");
    EXPECT_FALSE(watch.openWhileShown);
    ASSERT_TRUE(dialog);
    // A refused save must not close the dialog as though the pricing had been stored.
    EXPECT_TRUE(dialog->isVisible()) << "not closed as saved";
    EXPECT_EQ(stored(), before);
    delete dialog.data();
}

TEST_F(VanishedParentTest, theDeliveryWindowRefusesALineOnAVanishedOrder)
{
    // Registers a factory under frm訂單輔助視窗_送貨 before the delivery window is created. It returns a
    // StandIn whose action is empty.
    platform::registerWindow("frm訂單輔助視窗_送貨", [] { return new testing_support::StandIn([] {}); });
    {
        frm送貨作業系統 window;
        window.show();
        ASSERT_TRUE(testing_support::waitActive(&window));
        window.box(QStringLiteral("客戶代號"))->setText(QStringLiteral("B01"));
        window.EnterCustomer();
        platform::SheetGrid* grid = window.sheet();
        grid->setFocus();
        grid->setActiveCell(1, window.column(QStringLiteral("訂單單號")));
        testing_support::typeText(grid, QStringLiteral("100040002"));
        testing_support::pressEnter(grid);
        // The typed order number is accepted as one line before the other connection deletes that
        // order.
        ASSERT_EQ(window.LineCount, 1);
        otherPc(deleteOrder2);

        TransactionWatch watch(db());
        window.clickButton(QStringLiteral("save"));
        // Other messages may come before the refusal, so only the last one is checked.
        ASSERT_FALSE(watch.shown.empty());
        EXPECT_EQ(watch.shown.back().text, "訂單「100040002」已被刪除, 無法儲存!");
        EXPECT_EQ(watch.shown.back().title, "儲存錯誤");
        EXPECT_FALSE(watch.openWhileShown);
        // Only D1 from SetUp remains, so the refused delivery header was not stored.
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 送貨資料")->toInt(), 1) << "only D1";
    }
    // Called after the window has been destroyed.
    sales::ResetOrderHandOver();
}

} // namespace
