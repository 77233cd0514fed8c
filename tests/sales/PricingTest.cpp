/*
 * Checks order pricing at three levels: the rounding of line subtotals and totals, PricingStore
 * saving and loading against the database, and the pricing dialog frm訂單批價. The dialog is opened
 * either directly or from the order window's 批價 button. The fixture adds A01 with rate 5 and
 * closing day 25, B01 with rate 10 and closing day 20, and order 100040001 for A01. When the
 * dialog opens modally from the order window, the test's steps are queued with a zero-time single
 * shot so that they run inside the dialog's event loop.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "sales/OrderTestData.h"
#include "sales/PricingStore.h"
#include "sales/frm訂單作業系統.h"
#include "sales/frm訂單批價.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using sales::PriceLine;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPriceLine;
using testing_support::DatabaseTest;

namespace {

// Quantity and price are given as text, as typed. name is used only to label the parameterised
// case.
struct SubtotalCase {
    const char* name;
    const char* quantity;
    const char* price;
    qint64 subtotal;
};

void PrintTo(const SubtotalCase& c, std::ostream* os) { *os << c.name; }
class LineSubtotalTest : public ::testing::TestWithParam<SubtotalCase> { };

TEST_P(LineSubtotalTest, isQuantityTimesPriceRoundedHalfAwayFromZero)
{
    EXPECT_EQ(sales::lineSubtotal(GetParam().quantity, GetParam().price), GetParam().subtotal);
}

// 2.5 × 3 = 7.5, which rounds to 8. 2.675 × 100 gives exactly 267.5, and so 268, only when the
// text is taken as an exact decimal. "12kg" counts as its leading 12, and 12 × 2 = 24.
INSTANTIATE_TEST_SUITE_P(Cases, LineSubtotalTest,
    ::testing::Values(SubtotalCase { "halfGoesUp", "2.5", "3", 8 }, SubtotalCase { "justBelowHalf", "1.49", "1", 1 },
        SubtotalCase { "threeDecimalPrice", "1000", "0.125", 125 },
        SubtotalCase { "binaryFractionsStayExact", "2.675", "100", 268 }, // 2.68 × 100, not 267.49…
        SubtotalCase { "emptyCountsZero", "", "3", 0 }, SubtotalCase { "textWithLeadingNumber", "12kg", "2", 24 }),
    CaseName());

// Worked cases: 150 at 5% is 7.5, giving 8; 149 at 5% is 7.45, giving 7 (the empty subtotal counts
// as 0); 333 at 2.5% is 8.325, giving 8, so the total is 341.
TEST(PricingTotalsTest, taxIsRoundedHalfAwayAndAddedToTheTotal)
{
    struct Case {
        QStringList subtotals;
        double rate;
        sales::PricingTotals expected;
    } cases[] = {
        { { "100", "50" }, 5, { 150, 8, 158 } }, // 7.5 gives 8
        { { "100", "", "49" }, 5, { 149, 7, 156 } }, // 7.45 gives 7
        { { "1000" }, 0, { 1000, 0, 1000 } }, { {}, 5, { 0, 0, 0 } }, { { "333" }, 2.5, { 333, 8, 341 } }, // 8.325
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::pricingTotals(c.subtotals, c.rate), c.expected) << c.subtotals.join("+").toStdString();
}

class PricingStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司", 5, "25");
        addCustomer(db(), "B01", "乙公司", 10, "20");
        addOrder(db(), "100040001", "1000410", "A01");
    }
    // Counts the rows in the customer accounts table.
    int accounts() { return db().scalar("SELECT count(*) FROM 客戶帳款")->toInt(); }
};

TEST_F(PricingStoreTest, saveReplacesTheLinesAndStoresTotalsWithTheStoredCustomersRate)
{
    // These two stored lines must be replaced by the save, not added to.
    addPriceLine(db(), "100040001", 1);
    addPriceLine(db(), "100040001", 2);
    sales::PricingStore store(db());
    // Fields in column order: 項目, 內容, 模數, 車數, 數量, 單位, 單價, 小計, 備註. Figures are stored normalised,
    // so 2.50 becomes 2.5 and 20.000 becomes 20, and empty figures become 0.
    const std::vector<PriceLine> lines = {
        { "燙金", "亮金", "3", "2.50", "7.5", "", "20.000", "150", "急" },
        { "", "", "", "", "", "張", "", "", "" }, // a cleared row inside the lines stays a line
    };
    // Arguments are the order number, billing month, billing note and lines. Tax uses A01's stored
    // 5%, so 150 gives 8.
    const sales::PricingTotals totals = store.save("100040001", "10004", "月結", lines);

    EXPECT_EQ(totals, (sales::PricingTotals { 150, 8, 158 }));
    EXPECT_EQ(db().scalar("SELECT group_concat(項目 || '|' || 內容 || '|' || 模數 || '|' || 車數 || '|' || 數量 || '|' "
                          "|| 單位 || '|' || 單價 || '|' || 小計 || '|' || 備註 || '|' || 序, ';') "
                          "FROM (SELECT * FROM 訂單批價 ORDER BY 序)")
                  ->toString()
                  .toStdString(),
        "燙金|亮金|3|2.5|7.5||20|150|急|1;||0|0|0|張|0|0||2");
    EXPECT_EQ(
        db().scalar("SELECT 請款年月 || '|' || 合計 || '|' || 稅額 || '|' || 總計 || '|' || 請款備註 FROM 訂單資料")
            ->toString(),
        "10004|150|8|158|月結");

    auto loaded = store.load("100040001");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lines.size(), 2u);
    // runs is the 車數 column. An unknown order number loads nothing.
    EXPECT_EQ(loaded->lines[0].runs, "2.5");
    EXPECT_EQ(loaded->customerCode, "A01");
    EXPECT_EQ(loaded->closingDay, "25");
    EXPECT_FALSE(store.load("999999999"));
}

TEST_F(PricingStoreTest, theAccountRowIsAddedOnceForTheOrdersStoredCustomer)
{
    sales::PricingStore store(db());
    // The first save creates A01's 10004 account row with 0 received, which is why the joined text
    // reads A01100040. The second save with no lines in the same month adds no row.
    store.save("100040001", "10004", "", { { "", "", "", "", "", "", "", "100", "" } });
    store.save("100040001", "10004", "", {});
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(db().scalar("SELECT 客戶代號 || 請款年月 || 已收金額 FROM 客戶帳款")->toString(), "A01100040");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 訂單批價")->toInt(), 0) << "no lines left: the order is unpriced";
    EXPECT_EQ(db().scalar("SELECT 合計 + 稅額 + 總計 FROM 訂單資料")->toInt(), 0);

    // A different billing month adds a second account row.
    store.save("100040001", "10005", "", {});
    EXPECT_EQ(accounts(), 2);
}

// ---------------------------------------------------------------- the dialog

class PricingWindowTest : public PricingStoreTest {
protected:
    void TearDown() override
    {
        // dialog is a QPointer, so a dialog that was already deleted, as in the billing-month
        // loop, is skipped.
        if (dialog)
            delete dialog.data();
        order.reset();
        PricingStoreTest::TearDown();
    }
    void open(frm訂單批價::OrderBoxes boxes, const QString& number = "100040001")
    {
        // The parent key is set before construction, so the dialog loads that order.
        mod一般::ParentKey = number;
        dialog = new frm訂單批價(std::move(boxes));
        dialog->show();
        ASSERT_TRUE(testing_support::waitActive(dialog.data()));
    }
    QString text(const char* name)
    {
        // Each name is looked up as a label first and as a box otherwise.
        return dialog->label(name) ? dialog->label(name)->text() : dialog->box(name)->text();
    }
    platform::SheetGrid& grid() { return *dialog->grid(); }
    QPointer<frm訂單批價> dialog;
    std::unique_ptr<frm訂單作業系統> order;
};

TEST_F(PricingWindowTest, anUnpricedOrderOpensWithItsOwnValuesAsTheFirstLine)
{
    // 合計 = 0 marks the order as unpriced, so its own values become the first line. The 7.50 is
    // shown as 7.5 and the empty field as 0.
    db().exec("UPDATE 訂單資料 SET 合計 = 0");
    open({ "", "1000426", "燙金", "3", "", "7.50", "" });

    EXPECT_EQ(dialog->LineCount, 1);
    EXPECT_EQ(grid().cellText(1, 2), "燙金");
    EXPECT_EQ(grid().cellText(1, 3), "3");
    EXPECT_EQ(grid().cellText(1, 4), "0");
    EXPECT_EQ(grid().cellText(1, 5), "7.5");
    EXPECT_EQ(grid().cellText(1, 7), "");
    EXPECT_EQ(grid().cellText(1, 8), "") << "no subtotal before a unit price";
    EXPECT_EQ(text("lbl合計"), "0");
    EXPECT_EQ(text("txt請款年月"), "10005") << "ordered on the 26th, after closing day 25";
}

TEST_F(PricingWindowTest, aPricedOrderOpensOnItsStoredTotalsUntilTheGridChanges)
{
    // Each added line has a quantity of 100 and a subtotal of 150, as the Enter test notes.
    addPriceLine(db(), "100040001", 1);
    addPriceLine(db(), "100040001", 2);
    db().exec("UPDATE 訂單資料 SET 合計 = 300, 稅額 = 15, 總計 = 315, 請款年月 = '10004'");
    // Priced at 5%; the customer's rate has changed since, which only a recompute takes.
    db().exec("UPDATE 客戶資料 SET 發票稅率 = 10 WHERE 客戶代號 = 'A01'");
    order = std::make_unique<frm訂單作業系統>();
    order->show();
    ASSERT_TRUE(testing_support::waitActive(order.get()));
    ASSERT_EQ(order->CurrentCode, "100040001");

    QStringList opened, afterTyping;
    bool ran = false;
    // trigger below blocks in the modal dialog. This queued lambda runs inside that loop, and ran
    // shows that it reached its end, because an ASSERT inside it leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<frm訂單批價*>(platform::findOpenWindow("frm訂單批價"));
        ASSERT_TRUE(d);
        // Activation loads the dialog, so it is forced here when it is still pending.
        if (d->firstActivationPending())
            d->activate();
        auto totals = [d] {
            return QStringList { d->label("lbl合計")->text(), d->label("lbl稅額")->text(),
                d->label("lbl總計")->text() };
        };
        opened = totals();
        platform::SheetGrid* g = d->grid();
        // columnOf counts from 1 and model indexes from 0.
        const QModelIndex price = g->model()->index(0, d->columnOf("單價") - 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(price).center());
        testing_support::typeText(g, "2");
        testing_support::pressEnter(g);
        afterTyping = totals();
        // 取消 closes the dialog without storing anything.
        d->button("scmd取消")->click();
        ran = true;
    });
    order->toolbar2Button("批價")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(opened, QStringList({ "300", "15", "315" })) << "the stored totals, not 0 and not a recompute";
    EXPECT_EQ(afterTyping, QStringList({ "350", "35", "385" })) << "200 + 150 at today's 10%";
    EXPECT_EQ(db().scalar("SELECT 合計 || '|' || 稅額 || '|' || 總計 FROM 訂單資料")->toString(), "300|15|315")
        << "取消 stores nothing";
}

TEST_F(PricingWindowTest, theFigureColumnsStandRightAndTheTextsLeft)
{
    addPriceLine(db(), "100040001", 1);
    open({});
    const std::pair<const char*, Qt::Alignment> cases[] = {
        { "項目", Qt::AlignLeft },
        { "工作內容", Qt::AlignLeft },
        { "模數", Qt::AlignRight },
        { "車數", Qt::AlignRight },
        { "數量", Qt::AlignRight },
        { "單價", Qt::AlignRight },
        { "小計", Qt::AlignRight },
        { "備註", Qt::AlignLeft },
    };
    for (const auto& [heading, alignment] : cases) {
        const QModelIndex cell = grid().model()->index(0, dialog->columnOf(heading) - 1);
        const auto shown = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(shown, alignment) << heading;
    }
}

TEST_F(PricingWindowTest, theBillingMonthIsProposedFromTheClosingDayUnlessOneIsStored)
{
    struct Case {
        const char* closingDay;
        const char* completion;
        const char* orderDate;
        const char* stored;
        const char* expected;
    } cases[] = {
        { "25", "1000426", "1000410", "", "10005" },
        { "25", "1000425", "1000430", "", "10004" },
        { "25", "", "1001226", "", "10101" }, // month 13 becomes January
        { "0", "1000430", "", "", "10004" },
        { "", "1000430", "", "", "10004" },
        { "25", "1000426", "", "09912", "09912" },
    };
    for (const Case& c : cases) {
        db().exec("UPDATE 客戶資料 SET 結帳日 = ? WHERE 客戶代號 = 'A01'", { QString(c.closingDay) });
        db().exec("UPDATE 訂單資料 SET 請款年月 = ?", { QString(c.stored) });
        open({ c.completion, c.orderDate, "", "", "", "", "" });
        EXPECT_EQ(text("txt請款年月"), c.expected) << c.closingDay << " " << c.completion << " " << c.orderDate;
        // Deleting the dialog between cases nulls the QPointer, so TearDown does not delete it
        // again.
        delete dialog.data();
    }
}

TEST_F(PricingWindowTest, typedQuantityAndPriceGiveTheSubtotalAndTheTotals)
{
    addPriceLine(db(), "100040001", 1);
    open({});
    grid().setFocus();
    grid().setActiveCell(1, dialog->columnOf("數量"));
    testing_support::typeText(&grid(), "2.50");
    testing_support::pressEnter(&grid());
    grid().setActiveCell(1, dialog->columnOf("單價"));
    testing_support::typeText(&grid(), "3");
    testing_support::pressEnter(&grid());

    EXPECT_EQ(grid().cellText(1, dialog->columnOf("數量")), "2.5");
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("小計")), "8");
    EXPECT_EQ(text("lbl合計"), "8");
    // 8 at 5% is 0.4, which rounds to 0.
    EXPECT_EQ(text("lbl稅額"), "0"); // 0.4
    EXPECT_EQ(text("lbl總計"), "8");

    // Row 2 is still empty, so typing in row 3 is refused and no editor opens.
    grid().setActiveCell(3, 1);
    testing_support::typeText(&grid(), "x");
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_FALSE(grid().isEditing());

    grid().setActiveCell(2, dialog->columnOf("項目"));
    // Eleven characters are typed, and the eleventh is dropped.
    testing_support::typeText(&grid(), "一二三四五六七八九十A");
    testing_support::pressEnter(&grid());
    EXPECT_EQ(grid().cellText(2, 1), "一二三四五六七八九十") << "cut to 20 bytes";
    EXPECT_EQ(messages.last().text, "最多只可輸入20個字元!");
    EXPECT_EQ(dialog->LineCount, 2);
}

TEST_F(PricingWindowTest, enterMovesOnAndWhatIsTypedOverAValueIsWhatIsStored)
{
    addPriceLine(db(), "100040001", 1); // 100 at 1.5 makes 150
    open({});
    ASSERT_TRUE(grid().hasFocus());
    ASSERT_EQ(grid().activeColumn(), 1);
    for (int i = 0; i < 4; ++i) // over 項目, 工作內容, 模數 and 車數
        testing_support::pressEnter(&grid());
    ASSERT_EQ(grid().activeColumn(), dialog->columnOf("數量"));
    testing_support::typeText(&grid(), "2");
    testing_support::pressEnter(&grid());
    // 2 × 1.5 = 3.
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("小計")), "3");
    ASSERT_EQ(grid().activeColumn(), dialog->columnOf("單價")) << "past the hidden 單位";
    // Typing replaces the old price instead of appending to it, so 2 × 1234.5 = 2469.
    testing_support::typeText(&grid(), "1234.5");
    testing_support::pressEnter(&grid());
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("單價")), "1234.5") << "not 1.51234.5";
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("小計")), "2469");
    // A typed subtotal overrides the computed one. Tax is 24690 × 5% = 1234.5, which rounds to
    // 1235.
    testing_support::typeText(&grid(), "24690");
    testing_support::pressKey(&grid(), Qt::Key_Tab);
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("小計")), "24690");
    EXPECT_EQ(text("lbl合計"), "24690");
    EXPECT_EQ(text("lbl稅額"), "1235");
    EXPECT_EQ(text("lbl總計"), "25925");
    EXPECT_EQ(dialog->LineCount, 1);

    // 0 is a completed save; 1 is a refusal, as the billing-month test shows.
    EXPECT_EQ(dialog->SavePricing(), 0);
    EXPECT_EQ(db().scalar("SELECT 數量 || '|' || 單價 || '|' || 小計 FROM 訂單批價")->toString(), "2|1234.5|24690");
    EXPECT_EQ(db().scalar("SELECT 合計 || '|' || 稅額 || '|' || 總計 FROM 訂單資料")->toString(), "24690|1235|25925");
}

TEST_F(PricingWindowTest, aSubtotalBeyondTheMoneyRangeIsLeftEmptyWithAMessage)
{
    addPriceLine(db(), "100040001", 1);
    open({});
    grid().setFocus();
    for (const char* heading : { "數量", "單價" }) {
        grid().setActiveCell(1, dialog->columnOf(heading));
        // The product of the two values lies beyond the money range, so the subtotal is left
        // empty. Saving stores 0 as the subtotal and keeps the typed price.
        testing_support::typeText(&grid(), "9999999999");
        testing_support::pressEnter(&grid());
    }
    EXPECT_EQ(messages.last().text, "金額超出範圍!");
    EXPECT_EQ(grid().cellText(1, dialog->columnOf("小計")), "") << "not a wrapped or rounded product";
    EXPECT_EQ(text("lbl合計"), "0");
    EXPECT_EQ(dialog->SavePricing(), 0);
    EXPECT_EQ(db().scalar("SELECT 小計 || '|' || 單價 FROM 訂單批價")->toString(), "0|9999999999");
}

TEST_F(PricingWindowTest, aMonthThatIsNoMonthIsRefusedAndNothingIsWritten)
{
    open({});
    // An empty month and month 13 are both refused before anything is written.
    for (const char* month : { "", "10013" }) {
        dialog->box("txt請款年月")->setText(month);
        EXPECT_EQ(dialog->SavePricing(), 1) << month;
        EXPECT_EQ(messages.last().text, "「請款年月」日期輸入錯誤!");
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 訂單批價")->toInt(), 0);
    dialog->box("txt請款年月")->setText("0004");
    EXPECT_EQ(dialog->SavePricing(), 0);
    EXPECT_EQ(db().scalar("SELECT 請款年月 FROM 訂單資料")->toString(), "00004") << "four digits get their leading 0";
}

TEST_F(PricingWindowTest, okHandsTheMonthAndTotalsBackToTheOrderWindow)
{
    addOrder(db(), "100040002", "1000411", "B01");
    order = std::make_unique<frm訂單作業系統>();
    order->show();
    ASSERT_TRUE(testing_support::waitActive(order.get()));
    // No completion date, so the order date, the 22nd, decides the billing month.
    db().exec("UPDATE 訂單資料 SET 訂單日期 = '1000422', 完成日期 = '' WHERE 訂單單號 = '100040001'");
    order->EditAtCode("100040001");
    // Unsaved: the clerk typed another customer; the pricing is for the one on screen.
    order->box("客戶代號")->setText("B01");

    bool answered = false;
    QString proposedMonth;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<frm訂單批價*>(platform::findOpenWindow("frm訂單批價"));
        ASSERT_TRUE(d);
        if (d->firstActivationPending())
            d->activate();
        // The subtotal is set directly, without typing.
        d->grid()->setCellText(1, d->columnOf("小計"), "150");
        proposedMonth = d->box("txt請款年月")->text();
        d->box("txt請款年月")->setText("10004");
        d->button("scmd確定")->click();
        answered = true;
    });
    order->toolbar2Button("批價")->trigger(); // the registered dialog opens modally
    ASSERT_TRUE(answered);
    // No message of any kind may have been shown.
    ASSERT_EQ(messages.shown.size(), 0u) << messages.texts().join(",").toStdString();

    EXPECT_EQ(order->box("請款年月")->text(), "10004");
    EXPECT_EQ(order->label("lbl合計")->text(), "150");
    // 150 at B01's 10% is 15.
    EXPECT_EQ(order->label("lbl稅額")->text(), "15") << "B01's rate of 10, not A01's 5";
    EXPECT_EQ(order->label("lbl總計")->text(), "165");
    EXPECT_EQ(proposedMonth, "10005") << "ordered on the 22nd: past B01's closing day 20, not A01's 25";
    EXPECT_TRUE(order->pricedMarkerShown());
    // The account row belongs to B01, the customer on screen, not to A01, the customer stored with
    // the order.
    EXPECT_EQ(db().scalar("SELECT group_concat(客戶代號) FROM 客戶帳款")->toString(), "B01");
    EXPECT_TRUE(order->isEnabled());
}

} // namespace
