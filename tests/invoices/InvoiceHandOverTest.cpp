/*
 * Tests the hand-over from the order window frm訂單作業系統 to invoicing. Each test starts with customer
 * C01, a book for 1000304 and invoice AB00000012, opens an order and clicks its scmd發票 button.
 * That click runs modal windows and returns only after they close, so the tests arm whenOpen first
 * to act on frm多張發票號碼 and frm發票列印作業 from inside those windows' event loops. After the click, the
 * tests check the recorded messages, globals such as lookups::DialogNumber2, mod一般::DialogOk and
 * sales::OrderForInvoice, and the database tables.
 */
#include "core/mod一般.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/發票資料.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Windows.h"
#include "sales/OrderHandOver.h"
#include "sales/frm訂單作業系統.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

using platform::MsgAnswer;
using testing_support::addBook;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::addPricedOrder;
using testing_support::orderInvoice;

namespace {

// Runs `action` once the modal window `unit` is shown and past its first activation; a watch
// that never fires ends with `owner`, so it cannot reach into a later test.
void whenOpen(QObject* owner, const QString& unit, std::function<void(QWidget*)> action)
{
    // The timer is parented to `owner`, so a watch whose window never opens is deleted along with
    // `owner`.
    auto* timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, unit, action] {
        auto* w = qobject_cast<platform::FormWindow*>(platform::findOpenWindow(unit));
        // The action waits until the window is visible and has finished its first activation, so
        // it does not act on a window that is still setting itself up.
        if (!w || !w->isVisible() || w->firstActivationPending())
            return;
        // The timer is stopped before the action runs, because the action may block in a nested
        // modal loop during which the timer would otherwise fire again.
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

class InvoiceHandOverTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華", 5);
        addBook(db(), "1000304", "AB00000001");
        // With AB00000012 already issued, the next number handed out is AB00000013, as the later
        // tests expect.
        addInvoice(db(), { "AB00000012", "100-03-01" });
    }
    void TearDown() override
    {
        orders.reset();
        DatabaseTest::TearDown();
    }
    void openOrder(const char* number)
    {
        orders = std::make_unique<frm訂單作業系統>();
        orders->show();
        ASSERT_TRUE(testing_support::waitActive(orders.get()));
        orders->EditAtCode(QString::fromUtf8(number));
    }
    void clickInvoice() { orders->findChild<QPushButton*>("scmd發票")->click(); }
    QString orderBox() { return orders->box("發票號碼")->text(); }

    std::unique_ptr<frm訂單作業系統> orders;
};

TEST_F(InvoiceHandOverTest, aLongOrderIsSplitAndItsLastInvoiceShown)
{
    addPricedOrder(db(), "100040001", "C01", { "1010", "1", "1", "1", "1", "1", "1", "1", "1" });
    openOrder("100040001");
    QString shown;
    QString shownMode;
    // Both watches are armed before the click, because clickInvoice blocks until the modal windows
    // close.
    whenOpen(orders.get(), "frm多張發票號碼", [](QWidget* w) { w->findChild<QPushButton*>("scmd確定")->click(); });
    whenOpen(orders.get(), "frm發票列印作業", [&](QWidget* w) {
        auto* invoice = static_cast<frm發票列印作業*>(w);
        shown = invoice->CurrentCode;
        shownMode = invoice->CurrentMode;
        w->close();
    });
    clickInvoice();
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢! 系統已開立 3 張發票!"));
    EXPECT_EQ(lookups::DialogNumber2, "AB00000015");
    // The three invoices are AB00000013 to AB00000015, and the last of them is the one opened in
    // 修改 mode.
    EXPECT_EQ(shown, "AB00000015");
    EXPECT_EQ(shownMode, "修改");
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000015");
    EXPECT_TRUE(sales::OrderForInvoice.isEmpty());
}

TEST_F(InvoiceHandOverTest, withoutABookTheSplitStopsAndNoInvoiceWindowOpens)
{
    // With the books, invoices and details all deleted, 確定 is refused. 取消 then closes the dialog,
    // so DialogOk stays false and no detail rows are written.
    db().exec("DELETE FROM 發票月份資料");
    db().exec("DELETE FROM 發票列印作業");
    db().exec("DELETE FROM 發票明細");
    addPricedOrder(db(), "100040001", "C01", { "1", "1", "1", "1", "1" });
    openOrder("100040001");
    bool invoiceOpened = false;
    whenOpen(orders.get(), "frm多張發票號碼", [](QWidget* w) {
        w->findChild<QPushButton*>("scmd確定")->click();
        w->findChild<QPushButton*>("scmd取消")->click();
    });
    whenOpen(orders.get(), "frm發票列印作業", [&](QWidget* w) {
        invoiceOpened = true;
        w->close();
    });
    clickInvoice();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, "請先輸入「發票月份資料」!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_FALSE(mod一般::DialogOk);
    EXPECT_FALSE(invoiceOpened);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細")->toInt(), 0);
}

TEST_F(InvoiceHandOverTest, anOrderAnotherPcSplitMeanwhileIsNotSplitAgain)
{
    addPricedOrder(db(), "100040001", "C01", { "1", "1", "1", "1", "1" });
    openOrder("100040001");
    bool invoiceOpened = false;
    whenOpen(orders.get(), "frm多張發票號碼", [this](QWidget* w) {
        // The order window found no valid invoice; another PC splits the order before 確定.
        {
            // A second connection to the same database file acts as the other PC. Its block scope
            // closes that connection before 確定 is clicked.
            platform::Db other(databasePath());
            invoices::InvoiceStore(other).splitOrder("100040001", "1000304", "100-04-13", "09:55");
        }
        w->findChild<QPushButton*>("scmd確定")->click();
        EXPECT_TRUE(w->isVisible()) << "the dialog stays open after a refusal";
        w->findChild<QPushButton*>("scmd取消")->click();
    });
    whenOpen(orders.get(), "frm發票列印作業", [&](QWidget* w) {
        invoiceOpened = true;
        w->close();
    });
    clickInvoice();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, "此訂單已開立發票!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_FALSE(mod一般::DialogOk);
    EXPECT_FALSE(invoiceOpened);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業 WHERE 訂單單號 = '100040001'")->toInt(), 2)
        << "the other PC's two invoices only";
    // The other PC's split wrote five detail rows numbered above the seeded AB00000012.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票明細 WHERE 發票號碼 > 'AB00000012'")->toInt(), 5);
}

TEST_F(InvoiceHandOverTest, aSavedInvoiceReachesTheOrderThroughTheWatch)
{
    addPricedOrder(db(), "100040001", "C01", { "1200", "800" });
    openOrder("100040001");
    whenOpen(orders.get(), "frm發票列印作業", [&](QWidget* w) {
        auto* invoice = static_cast<frm發票列印作業*>(w);
        // The queued answers, Ok then No, are consumed in order by the questions the save raises.
        messages.answers = { MsgAnswer::Ok, MsgAnswer::No };
        invoice->clickButton("save");
        w->close();
    });
    clickInvoice();
    EXPECT_TRUE(sales::OrderForInvoice.isEmpty());
    EXPECT_EQ(orderInvoice(db(), "100040001"), "AB00000013") << messages.texts().join(" | ").toStdString();
    // The order window's once-a-second watch brings the number to its box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return orderBox() == "AB00000013"; }, testing_support::hangMs))
        << orderBox().toStdString();
    // Once the number reaches the order box, the order window's watch timer is expected to be
    // stopped.
    EXPECT_FALSE(orders->Timer1->isActive());
}

// A long order is offered the split only while it has no valid invoice: an invoice whose 作廢
// a converted file left empty or Null counts as valid, as it does on the invoice side.
struct OfferCase {
    const char* name;
    const char* voided; // nullptr: Null
    // This is whether the frm多張發票號碼 window is expected to come up.
    bool offered;
};
// Googletest calls PrintTo to show a parameter by its name in failure messages.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class SplitOfferTest : public InvoiceHandOverTest, public ::testing::WithParamInterface<OfferCase> { };

TEST_P(SplitOfferTest, onlyAnOrderWithoutAValidInvoiceIsOfferedTheSplit)
{
    const OfferCase& c = GetParam();
    addPricedOrder(db(), "100040001", "C01", { "1", "1", "1", "1", "1" });
    // A Null flag cannot be passed through addInvoice, so the row is stored with "N" first and set
    // to NULL afterwards.
    addInvoice(db(), { .number = "AB00000013", .order = "100040001", .voided = c.voided ? c.voided : "N" });
    if (!c.voided)
        db().exec("UPDATE 發票列印作業 SET 作廢 = NULL WHERE 發票號碼 = 'AB00000013'");
    openOrder("100040001");
    bool offered = false;
    bool invoiceOpened = false;
    whenOpen(orders.get(), "frm多張發票號碼", [&](QWidget* w) {
        offered = true;
        w->findChild<QPushButton*>("scmd取消")->click();
    });
    whenOpen(orders.get(), "frm發票列印作業", [&](QWidget* w) {
        invoiceOpened = true;
        w->close();
    });
    clickInvoice();
    EXPECT_EQ(offered, c.offered);
    // A split that is offered and then cancelled opens no invoice window. When no split is
    // offered, the existing invoice's window opens instead.
    EXPECT_EQ(invoiceOpened, !c.offered) << "a declined split opens no invoice window";
    // The two rows are the seeded AB00000012 and the case's AB00000013.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發票列印作業")->toInt(), 2) << "nothing was issued";
}

// Only "Y" makes AB00000013 void and so brings the offer. "N", an empty flag and Null each count
// as valid.
const OfferCase offerCases[] = {
    { "N", "N", false },
    { "Y", "Y", true },
    { "empty", "", false },
    { "null", nullptr, false },
};
// The name generator gives each case its flag name as a suffix, such as
// Flags/SplitOfferTest.onlyAnOrderWithoutAValidInvoiceIsOfferedTheSplit/empty.
INSTANTIATE_TEST_SUITE_P(Flags, SplitOfferTest, ::testing::ValuesIn(offerCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceHandOverTest, anOpenInvoiceWindowIsNotOpenedTwice)
{
    addPricedOrder(db(), "100040001", "C01", { "1200" });
    openOrder("100040001");
    // The invoice window is already open before the click, so the click is refused with a message.
    // The test opened this window, so it deletes it.
    QWidget* open = platform::openWindow("frm發票列印作業");
    ASSERT_NE(open, nullptr);
    clickInvoice();
    EXPECT_EQ(messages.last().text, "發票列印作業已開啟，請先關閉再執行此功能！");
    delete open;
}

} // namespace
