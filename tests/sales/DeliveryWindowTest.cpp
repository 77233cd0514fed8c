/*
 * Drives the delivery window frm送貨作業系統 against the fixture's database. It covers an order handed
 * over through the sales::OrderForDelivery globals, cell entry rules, the closed mark, changing
 * customer, failed and busy saves, and the search and print modes. It also covers input-method and
 * focus-switch behaviour. Hand-over globals must be set before open(), since the window reads them
 * as it opens. messages records every box shown and supplies scripted answers, and
 * TransactionWatch also records whether a transaction was open while a box was up.
 */
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "sales/DeliveryTestData.h"
#include "sales/OrderHandOver.h"
#include "sales/frm送貨作業系統.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/GoingAway.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"
#include "support/StandIn.h"
#include "support/TransactionWatch.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::MsgAnswer;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::deliveryHeader;
using testing_support::deliveryLine;
using testing_support::deliveryState;
using State = std::pair<QString, QString>;

using testing_support::StandIn;
using testing_support::TransactionWatch;

namespace {

class DeliveryWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙公司");
        addOrder(db(), "100040001", "1000401", "A01",
            { { QStringLiteral("數量"), QStringLiteral("1000.00") },
                { QStringLiteral("已出數量"), QStringLiteral("300.00") },
                { QStringLiteral("備註"), QStringLiteral("急件") } });
        platform::registerWindow(
            "frm訂單輔助視窗_送貨", [this] { return new StandIn([this] { ++orderPickerOpened; }); });
    }
    // The window is destroyed before the hand-over globals are reset and the database is torn
    // down, so it cannot act on either afterwards.
    void TearDown() override
    {
        window.reset();
        sales::ResetOrderHandOver();
        DatabaseTest::TearDown();
    }
    // The ASSERT only leaves this helper, so a caller goes on after a window that never became
    // active.
    void open()
    {
        window = std::make_unique<frm送貨作業系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QString cell(int row, const char* heading)
    {
        return window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
    }
    // Types into a cell and ends the edit with Enter.
    void typeCell(int row, const char* heading, const QString& text)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, window->column(QString::fromUtf8(heading)));
        testing_support::typeText(grid, text);
        testing_support::pressEnter(grid);
    }
    // Setting the text and calling EnterCustomer acts as confirming the customer box.
    void customer(const char* code)
    {
        QLineEdit* box = window->box("客戶代號");
        box->setText(QString::fromUtf8(code));
        window->EnterCustomer();
    }
    std::unique_ptr<frm送貨作業系統> window;
    int orderPickerOpened = 0;
};

TEST_F(DeliveryWindowTest, AnOpenOrderHandedOverBecomesLineOneAndSavesWithTheMonthsNumber)
{
    // Done N asks for a new note on an open order. Opening consumes the global, as the check below
    // shows.
    sales::OrderForDelivery = "100040001";
    sales::OrderForDeliveryDone = "N";
    open();
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_FALSE(window->toolbar2Button("客戶")->isEnabled());
    EXPECT_TRUE(sales::OrderForDelivery.isEmpty());
    EXPECT_EQ(window->labelText("lbl客戶簡稱"), "甲公司");
    EXPECT_EQ(window->LineCount, 1);
    // 數量 is the remainder, 1000 - 300 = 700, and it covers the remainder, so 送清 starts as Y. The
    // stored 1000.00 and 300.00 show as plain numbers.
    EXPECT_EQ(
        QStringList({ cell(1, "應出數量"), cell(1, "已出數量"), cell(1, "數量"), cell(1, "送清"), cell(1, "備註") }),
        QStringList({ "1000", "300", "700", "Y", "" }));
    EXPECT_EQ(window->labelText("lbl應出數量"), "1000");

    // The save gives the note the month's first number and turns the window to 修改 with the
    // customer fixed.
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "100040001");
    EXPECT_TRUE(window->box("客戶代號")->isReadOnly());
    // From the stored lines alone: the 300 the fixture wrote came from no delivery.
    EXPECT_EQ(deliveryState(db(), "100040001"), State("700", "Y"));
}

TEST_F(DeliveryWindowTest, AClosedOrderShowsItsLatestDeliveryAndAGoneOrderSaysSo)
{
    sales::DeliveryStore store(db());
    // D2 carries the greatest date, though D3 was added last. The window must open by date, not by
    // insertion.
    store.add(deliveryHeader("D1", "A01", "1000410"), { deliveryLine("100040001", "1", "Y") });
    store.add(deliveryHeader("D2", "A01", "1000412"), { deliveryLine("100040001", "1", "Y") });
    store.add(deliveryHeader("D3", "A01", "1000411"), { deliveryLine("100040001", "1", "Y") });
    sales::OrderForDelivery = "100040001";
    sales::OrderForDeliveryDone = "Y";
    open();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->box("送貨單號")->text(), "D2");
    window.reset();

    sales::OrderForDelivery = "100040001"; // closed since the order window handed it over
    sales::OrderForDeliveryDone = "N";
    open();
    // The order is closed although the hand-over said N, so the window reports it by number and
    // opens empty in 新增.
    EXPECT_EQ(messages.last().title, "依訂單單號取得新增相關資料錯誤");
    EXPECT_TRUE(messages.last().text.contains("100040001"));
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(window->box("客戶代號")->text(), "");
    EXPECT_EQ(window->LineCount, 0);
}

TEST_F(DeliveryWindowTest, CellsAreCutToTheirBytesAndALineNeedsTheOneAbove)
{
    open();
    customer("A01");
    // 訂單單號 holds 9 characters. The tenth is cut with a message, and the cut number is not looked
    // up.
    typeCell(1, "訂單單號", "1000400012");
    EXPECT_EQ(messages.last().text, "最多只可輸入9個字元!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(cell(1, "訂單單號"), "100040001");
    EXPECT_EQ(orderPickerOpened, 0) << "no lookup after a cut";
    typeCell(1, "訂單單號", "100040001");
    EXPECT_EQ(cell(1, "品名"), "紙盒");
    EXPECT_EQ(cell(1, "數量"), "700");
    EXPECT_EQ(window->LineCount, 1);
    // 尺寸 holds 20 bytes and each 大 counts two. The 11 typed, 22 bytes, are cut to 10.
    typeCell(1, "尺寸", QString(11, QChar(u'大')));
    EXPECT_EQ(messages.last().text, "最多只可輸入20個字元!");
    EXPECT_EQ(cell(1, "尺寸"), QString(10, QChar(u'大')));

    const auto before = messages.shown.size();
    window->sheet()->setFocus();
    // Typing in row 3 while row 2 is blank gives exactly one warning and writes nothing.
    window->sheet()->setActiveCell(3, 2);
    testing_support::typeText(window->sheet(), "x");
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(cell(3, "品名"), "");

    typeCell(2, "訂單單號", "999");
    EXPECT_EQ(orderPickerOpened, 1) << "a number the customer has not open goes to the picker";
    EXPECT_EQ(cell(2, "訂單單號"), "999");
}

TEST_F(DeliveryWindowTest, TheQuantityDecidesTheClosedMarkUnlessClicked)
{
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    struct Case {
        const char* typed;
        const char* stored;
        const char* mark;
    };
    // The remainder is 700, so 699 leaves N while 700 and 800 give Y. 1,000 is stored as 1000, and
    // abc as 0 with N. The last case leaves Y for the click below.
    for (const Case& c : { Case { "699", "699", "N" }, Case { "800", "800", "Y" }, Case { "1,000", "1000", "Y" },
             Case { "abc", "0", "N" }, Case { "700", "700", "Y" } }) {
        typeCell(1, "數量", QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(1, "數量"), c.stored) << c.typed;
        EXPECT_EQ(cell(1, "送清"), c.mark) << c.typed;
    }
    // A click flips Y to N. Recalculating does not override a clicked mark until the next edit of
    // the line.
    emit window->sheet()->cellClicked(1, window->column("送清"));
    EXPECT_EQ(cell(1, "送清"), "N");
    window->RecalculateClosedMark();
    EXPECT_EQ(cell(1, "送清"), "N") << "a clicked mark stands until the next edit";
    emit window->sheet()->cellClicked(2, window->column("送清"));
    EXPECT_EQ(cell(2, "送清"), "") << "no line there";
}

TEST_F(DeliveryWindowTest, ChangingTheCustomerAsksBeforeDroppingTheOtherCustomersLines)
{
    addOrder(db(), "100040002", "1000401", "B01");
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    ASSERT_EQ(window->LineCount, 1) << messages.texts().join("|").toStdString();
    // The scripted No refuses the change, so the old customer, name and line stay.
    messages.answers = { MsgAnswer::No };
    customer("B01");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(window->box("客戶代號")->text(), "A01");
    EXPECT_EQ(window->labelText("lbl客戶簡稱"), "甲公司");
    EXPECT_EQ(window->LineCount, 1);
    messages.answers = { MsgAnswer::Yes };
    customer("B01");
    EXPECT_EQ(window->labelText("lbl客戶簡稱"), "乙公司");
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(cell(1, "訂單單號"), "");
}

TEST_F(DeliveryWindowTest, AFailedSaveRollsBackBeforeItsMessage)
{
    // An empty note for B01 already holds number D1, so saving under D1 must fail as a duplicate.
    sales::DeliveryStore(db()).add(deliveryHeader("D1", "B01"), {});
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    window->box("送貨單號")->setText("D1");
    TransactionWatch watch(db());
    window->clickButton("save");
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_EQ(watch.shown.back().text, "送貨單號重複!");
    EXPECT_EQ(watch.shown.back().title, "儲存錯誤");
    EXPECT_FALSE(watch.openWhileShown);
    // The order keeps the fixture's text 300.00 and N, so nothing of the failed save remains.
    EXPECT_EQ(deliveryState(db(), "100040001"), State("300.00", "N"));
    EXPECT_EQ(window->CurrentMode, "新增");
}

TEST_F(DeliveryWindowTest, ABusyDatabaseKeepsTheNoteForTheNextSave)
{
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    typeCell(1, "數量", "200");
    db().setBusyLimit(100);
    auto otherPc = std::make_unique<platform::Db>(databasePath());
    // BEGIN IMMEDIATE holds the write lock, so the window's save cannot start.
    otherPc->exec("BEGIN IMMEDIATE");
    {
        TransactionWatch watch(db());
        window->clickButton("save");
        ASSERT_FALSE(watch.shown.empty());
        EXPECT_EQ(watch.shown.back().text, "資料庫忙碌中, 請稍後再試!");
        EXPECT_EQ(watch.shown.back().title, "儲存錯誤");
        EXPECT_FALSE(watch.openWhileShown);
    }
    EXPECT_EQ(window->CurrentMode, "新增");
    const QString number = window->box("送貨單號")->text(); // the month's next, proposed by the save
    EXPECT_EQ(number, "100040001");
    EXPECT_EQ(window->box("客戶代號")->text(), "A01");
    EXPECT_EQ(cell(1, "訂單單號"), "100040001");
    EXPECT_EQ(cell(1, "數量"), "200");
    // Releasing the lock lets the retry below go through.
    otherPc.reset();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 送貨資料")->toInt(), 0);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("300.00", "N"));

    // The retry uses the number proposed by the failed save. The state 200 N comes from the stored
    // line alone: 200 is below the remainder, and the fixture's 300 plays no part.
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = ?", { number })->toInt(), 1);
    EXPECT_EQ(deliveryState(db(), "100040001"), State("200", "N"));
}

TEST_F(DeliveryWindowTest, SearchStartsOnDefaultsAndAnEmptyListOpensNothing)
{
    sales::DeliveryStore store(db());
    store.add(deliveryHeader("D1", "A01", "1000215"), { deliveryLine("100040001", "5", "N") });
    store.add(deliveryHeader("D0", "A01", "0991231"), {});
    open();
    window->clickButton("search");
    core::QueryPanel* panel = window->searchPanel();
    // Opening search fills the date boxes and runs at once. D1 is within the default dates and D0
    // is not, and column 11 holds the note number.
    EXPECT_EQ(panel->dateBox(0)->text(), "1000201");
    EXPECT_EQ(panel->dateBox(1)->text(), "1000430");
    EXPECT_EQ(panel->grid()->rowCount(), 1);
    EXPECT_EQ(panel->grid()->text(1, 11), "D1");

    panel->setQueryText("ZZZ");
    panel->RunMasterQuery();
    EXPECT_EQ(panel->grid()->rowCount(), 0);
    const auto before = messages.shown.size();
    // Opening a row of an empty list shows nothing and leaves the window in 查詢.
    panel->openCurrentRow();
    EXPECT_EQ(messages.shown.size(), before);
    EXPECT_EQ(window->CurrentMode, "查詢");
}

} // namespace

namespace {

TEST_F(DeliveryWindowTest, printModeOffersTheShownNoteAndPreviewsIt)
{
    sales::OrderForDelivery = "100040001";
    sales::OrderForDeliveryDone = "N";
    open();
    // Saving first gives the window a current note to print.
    window->clickButton("save");
    window->clickButton("print");
    EXPECT_EQ(window->CurrentMode, "列印");
    EXPECT_TRUE(window->printPanel()->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>("lbl列印單筆")->text(), window->CurrentCode);
    // FakePreview catches the preview so the pages can be checked.
    testing_support::FakePreview preview;
    const size_t before = messages.shown.size();
    window->findChild<QPushButton*>("ssc預覽列印")->click();
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(messages.shown.size(), before) << "no print error";
    EXPECT_FALSE(preview.shown[0].pages.empty());
    window->findChild<QPushButton*>("ssc回前畫面_列印")->click();
    EXPECT_EQ(window->CurrentMode, "修改");
}

// A switch to another program and back in the middle of a box or a cell: a half-typed date is
// not padded, nor a remark selected, and the clerk types on where the caret was.
TEST_F(DeliveryWindowTest, aSwitchToAnotherProgramAndBackLeavesTheClerkTypingOnWhereTheCaretWas)
{
    sales::OrderForDelivery = "100040001";
    sales::OrderForDeliveryDone = "N";
    open();
    ASSERT_EQ(window->CurrentMode, "新增");
    // Sends each character as a key event that carries text but no key code, then handles pending
    // events.
    auto typeHere = [](const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(
                QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QApplication::processEvents();
    };

    QLineEdit* date = window->box("送貨日期");
    QTest::mouseClick(date, Qt::LeftButton, {}, date->rect().center());
    QApplication::processEvents(); // the click's own selection
    // Ctrl+A selects the whole box, so the digits replace its content.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    typeHere(QStringLiteral("115121"));
    testing_support::AnotherProgram other;
    // AnotherProgram takes the activation away in the middle of the date.
    ASSERT_TRUE(other.takeTheActivation());
    EXPECT_EQ(date->text(), "115121") << "not padded while the clerk is away";
    window->activateWindow();
    ASSERT_TRUE(testing_support::waitActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), date);
    // On return nothing is selected, so the next digit is appended rather than replacing the
    // half-typed date.
    EXPECT_FALSE(date->hasSelectedText());
    typeHere(QStringLiteral("5"));
    EXPECT_EQ(date->text(), "1151215");

    QLineEdit* remark = window->box("備註");
    remark->setText(QStringLiteral("急件"));
    QTest::mouseClick(remark, Qt::LeftButton, {}, remark->rect().center());
    QApplication::processEvents();
    // End puts the caret after 急件, so ABC and then D are appended to it.
    QTest::keyClick(remark, Qt::Key_End);
    typeHere(QStringLiteral("ABC"));
    ASSERT_TRUE(testing_support::switchToAnotherProgramAndBack(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), remark);
    typeHere(QStringLiteral("D"));
    EXPECT_EQ(remark->text(), "急件ABCD");

    platform::SheetGrid* grid = window->sheet();
    testing_support::clickCell(grid, 1, window->column(QStringLiteral("備註")));
    testing_support::typeText(grid, QStringLiteral("先送"));
    // The editor is open before the switch, so the switch falls in the middle of the cell's edit.
    ASSERT_TRUE(testing_support::openEditor(grid));
    ASSERT_TRUE(testing_support::switchToAnotherProgramAndBack(window.get()));
    testing_support::typeText(grid, QStringLiteral("一半"));
    testing_support::pressEnter(grid);
    EXPECT_EQ(cell(1, "備註"), "先送一半");
}


// Order numbers typed on the keypad with the Zhuyin engine on come as the engine's text, not as
// keys; each digit counts, the first one included.
TEST_F(DeliveryWindowTest, anOrderNumberTypedOnTheKeypadThroughTheInputMethodFillsTheLine)
{
    open();
    customer("A01");
    platform::SheetGrid* grid = window->sheet();
    testing_support::clickCell(grid, 1, window->column(QStringLiteral("訂單單號")));
    // The digits arrive as text committed by the engine rather than as keys.
    testing_support::typeThroughTheEngine(QStringLiteral("100040001"));
    testing_support::pressEnter(grid);
    EXPECT_EQ(cell(1, "訂單單號"), "100040001");
    EXPECT_EQ(cell(1, "品名"), "紙盒");
    EXPECT_EQ(orderPickerOpened, 0) << "the number is found, not sent to the picker";
    EXPECT_EQ(window->LineCount, 1);
}

// Text from the input method starts a cell's edit as a typed key does: over the content in the
// columns a key replaces, after it in 品名, 客戶單號, 尺寸 and 備註, and through the same key rules
// (送清 takes no character; 數量 takes any and makes a number of it at the end of the edit).
TEST_F(DeliveryWindowTest, textFromTheInputMethodEditsACellAsTypedKeysDo)
{
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    ASSERT_EQ(cell(1, "品名"), "紙盒");
    platform::SheetGrid* grid = window->sheet();
    const QString word = QStringLiteral("燙金");
    struct Case {
        const char* heading;
        std::function<void()> input;
        const char* shownWhileComposing; // nullptr: nothing was composed
        const char* after; // nullptr: the cell is left as it was
        bool edits; // the input opened an edit, which Enter ends
    };
    const auto composeAndCommit = [] { testing_support::compose(testing_support::composing燙金()); };
    // 數量 and 模數 take the text over their content. 備註 and 品名 take it after 急件 and 紙盒, which come
    // from the order. 數量 turns a non-number into 0, and 送清 opens no edit.
    const Case cases[] = {
        { "數量", [] { testing_support::typeThroughTheEngine("5"); }, nullptr, "5", true },
        { "模數", [] { testing_support::typeThroughTheEngine("12"); }, nullptr, "12", true },
        { "備註", [] { testing_support::typeThroughTheEngine("ab"); }, nullptr, "急件ab", true },
        { "品名", composeAndCommit, "紙盒燙金", "紙盒燙金", true },
        { "尺寸", composeAndCommit, "燙金", "燙金", true },
        { "數量", [] { testing_support::typeThroughTheEngine("a"); }, nullptr, "0", true },
        { "數量", composeAndCommit, "燙金", "0", true },
        { "送清", composeAndCommit, "燙金", nullptr, false },
    };
    for (const Case& c : cases) {
        const QString heading = QString::fromUtf8(c.heading);
        SCOPED_TRACE(c.heading);
        testing_support::clickCell(grid, 1, window->column(heading));
        const QString before = cell(1, c.heading);
        c.input();
        // While a word is composed the cell only shows it, without an edit or a stored change,
        // until Enter commits it.
        if (c.shownWhileComposing) {
            EXPECT_FALSE(grid->isEditing()) << "no edit before the word is committed";
            EXPECT_EQ(grid->displayText(1, window->column(heading)), QString::fromUtf8(c.shownWhileComposing));
            EXPECT_EQ(cell(1, c.heading), before);
            testing_support::commitWithEnter(word);
        }
        EXPECT_EQ(grid->isEditing(), c.edits);
        if (c.edits)
            testing_support::pressEnter(grid);
        EXPECT_EQ(cell(1, c.heading), c.after ? QString::fromUtf8(c.after) : before);
    }
    EXPECT_TRUE(messages.shown.empty());

    // Below a blank row the word is refused whole, with one warning.
    testing_support::clickCell(grid, 3, window->column(QStringLiteral("品名")));
    testing_support::compose(testing_support::composing燙金());
    testing_support::commitWithEnter(word);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(cell(3, "品名"), "");
    // The refused word starts no new line.
    EXPECT_EQ(window->LineCount, 1);
}


// A word composed in a cell and left by a click into a box: Qt commits it into the cell, the
// edit ends and the window gives the grid the focus back; the copy ibus then sends the grid is
// not typed a second time.
TEST_F(DeliveryWindowTest, aWordComposedInACellAndLeftByAClickIsTypedOnce)
{
    open();
    customer("A01");
    typeCell(1, "訂單單號", "100040001");
    platform::SheetGrid* grid = window->sheet();
    const int remark = window->column(QStringLiteral("備註"));
    testing_support::clickCell(grid, 1, remark);
    testing_support::compose(testing_support::composing好());
    // The composed word shows after the remark but is not yet stored.
    EXPECT_EQ(grid->displayText(1, remark), "急件好");

    // Prepares the commit of 好 that arrives when the focus leaves the grid.
    testing_support::commitAtTheFocusChange(QStringLiteral("好"));
    QLineEdit* driver = window->box("司機代號");
    QTest::mouseClick(driver, Qt::LeftButton, {}, driver->rect().center());
    QCoreApplication::processEvents();
    // The second commit of the same word reaches the grid after its edit ended. It must neither be
    // added to the cell nor reach the driver box.
    testing_support::ibusCommitsAgain(QStringLiteral("好"));

    EXPECT_EQ(cell(1, "備註"), "急件好");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(driver->text(), "");
}

} // namespace

namespace {

// A word composed in 備註 and left by a click on the line's 品名 goes into 備註 once, with either
// engine; 品名 is untouched, and the next word composed there comes without it.
TEST_F(DeliveryWindowTest, aWordComposedInACellStaysThereWhenTheClerkClicksAnotherCell)
{
    for (const auto kind : { testing_support::Engine::Ibus, testing_support::Engine::Fcitx5 }) {
        SCOPED_TRACE(testing_support::engineName(kind));
        // Each pass replays one engine's events.
        testing_support::ReplayedEngine engine(kind);
        open();
        customer("A01");
        typeCell(1, "訂單單號", "100040001");
        platform::SheetGrid* grid = window->sheet();
        testing_support::clickCell(grid, 1, window->column(QStringLiteral("備註")));
        testing_support::compose(testing_support::composing好());
        testing_support::clickCell(grid, 1, window->column(QStringLiteral("品名")));
        // Handles the engine's pending events before the cells are checked.
        testing_support::letTheEngineCatchUp();

        EXPECT_EQ(cell(1, "備註"), "急件好");
        EXPECT_EQ(cell(1, "品名"), "紙盒");
        EXPECT_FALSE(grid->isEditing());
        // The next word composed in 品名 must come after 紙盒 alone, with no leftover 好.
        testing_support::compose(testing_support::composing燙金());
        testing_support::commitWithEnter(QStringLiteral("燙金"), kind);
        testing_support::pressEnter(grid);
        EXPECT_EQ(cell(1, "品名"), "紙盒燙金");
        EXPECT_EQ(cell(1, "備註"), "急件好");
        EXPECT_TRUE(messages.shown.empty());
        // Each pass destroys its window so the next engine starts on a freshly opened one.
        window.reset();
    }
}

} // namespace
