/*
 * Drives the receivables write-off window through its toolbar, sheet and boxes against a seeded
 * database, and checks both what it shows and what reaches the tables. SetUp gives customer C01
 * three billed orders of 4000, 5000 and 3000 in the months 09911, 09912 and 10001, with an account
 * row for each month. open() must run first, because every helper reads the window it creates.
 * startFor() puts that window in add mode for a customer and, by default, loads the open months
 * into the sheet. received() reads the stored 已收金額 straight from 客戶帳款, so each test can compare
 * the window's figures with the table.
 */
#include "core/QueryPanel.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/frm收款銷帳作業.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

using testing_support::addAccount;
using testing_support::addBilledOrder;
using testing_support::addCustomer;
using testing_support::StandIn;

namespace {

// Fixture whose helpers address sheet columns by heading text and label or box widgets by name, so
// the tests never depend on column positions.
class WriteOffWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "C01", "大華", 0);
        addBilledOrder(db(), "099110001", "C01", "09911", { "4000" });
        addBilledOrder(db(), "099120001", "C01", "09912", { "5000" });
        addBilledOrder(db(), "100010001", "C01", "10001", { "3000" });
        for (const char* month : { "09911", "09912", "10001" })
            addAccount(db(), "C01", month);
        // The window asks for the customer picker by this name; the registered window only
        // increments pickerOpened, so no real picker opens during a test.
        platform::registerWindow("frm客戶輔助視窗_帳款", [this] { return new StandIn([this] { ++pickerOpened; }); });
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown runs, so it is gone before the
        // fixture's database is taken down.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm收款銷帳作業>();
        window->show();
        // An ASSERT inside a void helper returns only from open(), not from the test, so a test
        // keeps running after a failed activation.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Add mode with the customer confirmed and, when asked, its open months loaded.
    void startFor(const char* customer, bool loadMonths = true)
    {
        window->clickButton("add");
        window->box("客戶代號")->setText(QString::fromUtf8(customer));
        // EnterParty confirms the typed customer as leaving the box would; it fills the customer's
        // short name, as lbl客戶簡稱 shows.
        window->EnterParty();
        if (loadMonths)
            window->findChild<QPushButton*>("scmd確定請款年月")->click();
    }
    QString cell(int row, const char* heading)
    {
        // Rows are numbered from 1 in these tests; the column index is looked up by heading each
        // time.
        return window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
    }
    void typeCell(int row, const char* heading, const QString& text)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, window->column(QString::fromUtf8(heading)));
        // Typing and then pressing Enter commits the cell, which triggers the window's
        // recalculation of the labels.
        testing_support::typeText(grid, text);
        testing_support::pressEnter(grid);
    }
    QString label(const char* name) { return window->labelText(QString::fromUtf8(name)); }
    QString received(const char* month)
    {
        // value_or(QVariant()) turns a missing account row into an empty string instead of
        // failing.
        return db().scalar("SELECT 已收金額 FROM 客戶帳款 WHERE 客戶代號 = 'C01' AND 請款年月 = ?",
                       { QString::fromUtf8(month) })
            .value_or(QVariant())
            .toString();
    }

    std::unique_ptr<frm收款銷帳作業> window;
    int pickerOpened = 0;
};

TEST_F(WriteOffWindowTest, ABatchWriteOffSpreadsTheTotalOldestMonthFirstAndSaves)
{
    open();
    // Opening on an empty collection table shows this message before anything else happens.
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    startFor("C01");
    // The new number is the 日期 box followed by a three-digit sequence starting at 001; the second
    // add below gets 002.
    EXPECT_EQ(window->keyBox()->text(), "1000413001");
    EXPECT_EQ(window->box("日期")->text(), "1000413");
    EXPECT_EQ(label("lbl客戶簡稱"), "大華");
    ASSERT_EQ(window->LineCount, 3);
    EXPECT_EQ(QStringList({ cell(1, "年月"), cell(2, "年月"), cell(3, "年月") }),
        QStringList({ "09911", "09912", "10001" }));

    window->box("支票金額")->setText("10000");
    window->box("現金")->setText("500");
    EXPECT_EQ(label("lbl合計"), "10500");
    // The batch button spreads the 10500 total oldest month first: 4000 and 5000 clear the first
    // two months, and the last 1500 goes to 10001.
    window->batchButton()->click();
    EXPECT_EQ(QStringList({ cell(1, "本次沖帳"), cell(2, "本次沖帳"), cell(3, "本次沖帳") }),
        QStringList({ "4000", "5000", "1500" }));
    EXPECT_EQ(QStringList({ cell(1, "折讓金額"), cell(2, "折讓金額"), cell(3, "折讓金額") }),
        QStringList({ "0", "0", "0" }));
    // All 10500 is applied, so nothing is left unapplied; 12000 owed minus 10500 leaves 1500
    // outstanding.
    EXPECT_EQ(label("lbl收款未銷"), "0");
    EXPECT_EQ(label("lbl總未收款"), "1500");

    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // After a save the window moves to 修改 mode on the saved number, with the customer box locked.
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "1000413001");
    EXPECT_TRUE(window->box("客戶代號")->isReadOnly());
    EXPECT_FALSE(window->batchButton()->isHidden());
    EXPECT_EQ(cell(2, "原資料"), "Y");
    EXPECT_EQ(QStringList({ received("09911"), received("09912"), received("10001") }),
        QStringList({ "4000", "5000", "1500" }));

    // The next write-off of the customer sees only what is still open.
    startFor("C01");
    EXPECT_EQ(window->keyBox()->text(), "1000413002");
    ASSERT_EQ(window->LineCount, 1);
    EXPECT_EQ(cell(1, "年月"), "10001");
    EXPECT_EQ(cell(1, "未收金額"), "1500");
}

TEST_F(WriteOffWindowTest, EditAndDeleteThroughTheToolbarTakeTheStoredAmountsBackOut)
{
    open();
    startFor("C01");
    window->box("支票金額")->setText("10500");
    window->batchButton()->click();
    window->clickButton("save");
    ASSERT_EQ(messages.last().text, "資料儲存完畢!");

    window->clickButton("edit");
    // Lowering row 3 from 1500 to 1000 applies 10000 of the 10500. That leaves 500 unapplied and
    // 12000 − 10000 = 2000 outstanding.
    typeCell(3, "本次沖帳", "1000");
    EXPECT_EQ(label("lbl收款未銷"), "500");
    EXPECT_EQ(label("lbl總未收款"), "2000");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    // The update replaces the stored 1500 with 1000 rather than adding to it.
    EXPECT_EQ(QStringList({ received("09911"), received("09912"), received("10001") }),
        QStringList({ "4000", "5000", "1000" }));

    // The queued Yes answers the confirmation that delete asks for.
    messages.answers = { platform::MsgAnswer::Yes };
    window->clickButton("del");
    // Delete takes each stored amount back out and removes the detail rows.
    EXPECT_EQ(QStringList({ received("09911"), received("09912"), received("10001") }),
        QStringList({ "0", "0", "0" }));
    EXPECT_FALSE(db().scalar("SELECT 1 FROM 收款銷帳明細").has_value());
}

TEST_F(WriteOffWindowTest, AMonthAnotherPcWroteOffMeanwhileIsRefusedAndTheWindowKeepsItsData)
{
    // Another PC, on its own connection, writes `amount` of a month off.
    const auto otherPcWritesOff = [this](const char* number, const char* month, const char* amount) {
        // A separate connection on the same database file, so these writes go past the window's
        // own view of the data.
        platform::Db other(databasePath());
        core::WriteOffStore there(other, receivables::collectionSpec());
        std::vector<core::WriteOffLine> lines = there.openMonths("C01", month);
        // Only the first loaded line of the month gets the amount.
        lines[0][core::ColApplied] = amount;
        there.add(testing_support::collectionHeader({ { "銷帳單號", number }, { "客戶代號", "C01" },
                      { "日期", "1000413" }, { "現金", amount }, { "合計", amount } }),
            lines, 1);
    };
    open();
    startFor("C01");
    window->box("現金")->setText("4000");
    window->batchButton()->click();
    // The other connection writes 1000 of 09911 off between the batch and the save, so the
    // window's 4000 no longer fits the month.
    otherPcWritesOff("1000413009", "09911", "1000");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "09911月份帳款已被其他電腦異動, 請重新載入!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    // The refused save leaves the window in 新增 mode with its typed grid, and nothing of its own is
    // stored.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(cell(1, "本次沖帳"), "4000") << "the grid stays as typed";
    EXPECT_EQ(received("09911"), "1000") << "written off once";

    // 確定 loads what is open now, and the save goes through.
    window->findChild<QPushButton*>("scmd確定請款年月")->click();
    // Reloading shows 4000 − 1000 = 3000 open. The batch then puts 3000 on 09911 and the remaining
    // 1000 on 09912.
    EXPECT_EQ(cell(1, "未收金額"), "3000");
    window->batchButton()->click();
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(QStringList({ received("09911"), received("09912") }), QStringList({ "4000", "1000" }));

    // Shown in edit mode; another PC writes 09912 off before the change is saved.
    ASSERT_EQ(cell(2, "年月"), "09912");
    // 500 more on 09912 from the other connection brings its stored amount to 1000 + 500 = 1500
    // while the window still shows its own 1000.
    otherPcWritesOff("1000413010", "09912", "500");
    typeCell(2, "本次沖帳", "2000");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "09912月份帳款已被其他電腦異動, 請重新載入!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(cell(2, "本次沖帳"), "2000");
    EXPECT_EQ(received("09912"), "1500");

    // Shown again, the same change saves.
    messages.answers = { platform::MsgAnswer::Yes };
    // After reload the row shows the window's own saved 1000 again. Saving 2000 takes that 1000
    // out and puts 2000 in: 1500 − 1000 + 2000 = 2500.
    window->clickButton("reload");
    EXPECT_EQ(cell(2, "本次沖帳"), "1000");
    typeCell(2, "本次沖帳", "2000");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(received("09912"), "2500");
}

TEST_F(WriteOffWindowTest, AnAllowanceIsLeftOutOfTheUnappliedMoneyWhateverBoxChangesNext)
{
    open();
    // The totals show 0 even before any add, on an empty table.
    EXPECT_EQ(label("lbl總未收款"), "0") << "an empty table still shows its totals";
    startFor("C01");
    EXPECT_EQ(label("lbl總未收款"), "12000");
    window->box("現金")->setText("900");
    typeCell(1, "本次沖帳", "700");
    typeCell(1, "折讓金額", "200");
    // The unapplied money is 900 − 700 = 200; the 200 allowance is not taken off it.
    EXPECT_EQ(label("lbl收款未銷"), "200");
    window->box("現金")->setText("1000");
    EXPECT_EQ(label("lbl合計"), "1000");
    // Changing the cash to 1000 recomputes 1000 − 700 = 300, still leaving the allowance out.
    // Outstanding is 12000 − 700 − 200 = 11100.
    EXPECT_EQ(label("lbl收款未銷"), "300");
    EXPECT_EQ(label("lbl總未收款"), "11100");
}

TEST_F(WriteOffWindowTest, ThePrintPanelsDatesGoByTheirNamesTakeDigitsAndPadASixDigitDate)
{
    open();
    window->clickButton("print");
    auto* from = window->findChild<QLineEdit*>("txt收款日期_起");
    auto* to = window->findChild<QLineEdit*>("txt收款日期_末");
    ASSERT_TRUE(from && to);
    ASSERT_TRUE(window->findChild<QLineEdit*>("txt客戶"));
    // The print panel starts on the first and last day of the current month.
    EXPECT_EQ(from->text(), "1000401");
    EXPECT_EQ(to->text(), "1000430");
    from->setFocus();
    QApplication::processEvents();
    // Key_unknown with the text "a" delivers a bare letter, which the digits-only box must refuse.
    QTest::sendKeyEvent(QTest::KeyAction::Click, from, Qt::Key_unknown, "a", Qt::NoModifier);
    EXPECT_EQ(from->text(), "1000401") << "a refused key leaves the selected date";
    from->selectAll();
    QTest::keyClicks(from, "9a9/12-01");
    // Only digits are kept from the typed text.
    EXPECT_EQ(from->text(), "991201");
    to->setFocus();
    // Leaving the box pads a six-digit value to seven digits with a leading zero.
    EXPECT_EQ(from->text(), "0991201");
}

TEST_F(WriteOffWindowTest, EnterOrARightClickOnAnEmptyResultListDoesNothing)
{
    open();
    window->clickButton("search");
    core::QueryPanel* search = window->searchPanel();
    search->setQueryText("無此客戶");
    search->RunMasterQuery();
    ASSERT_EQ(search->grid()->rowCount(), 0);
    const auto before = messages.shown.size();
    // The signals are emitted directly with row 0 of an empty list, the case the window must
    // ignore.
    emit search->grid()->enterPressed(0);
    emit search->grid()->rightClicked(0);
    // Neither signal shows a message, and the window stays in 查詢 mode.
    EXPECT_EQ(messages.shown.size(), before);
    EXPECT_EQ(window->CurrentMode, "查詢");
}

// A month of collections fills more rows than the list holds: with the vertical scroll bar
// showing, each amount still reads whole, none of it under the bar.
TEST_F(WriteOffWindowTest, AMonthOfCollectionsShowsEveryAmountWholeBesideTheScrollBar)
{
    for (int i = 1; i <= 30; ++i)
        db().exec(receivables::collectionTable().insertSql(),
            testing_support::collectionHeader({ { "銷帳單號", QStringLiteral("1000415%1").arg(i, 3, 10, QLatin1Char('0')) },
                { "客戶代號", "C01" }, { "日期", "1000415" }, { "支票金額", "100000" }, { "支票號碼", "AB1234567" },
                { "現金", "46912" }, { "合計", "146912" } }));
    open();
    // F2 opens the search and scmd確定 runs it with the default criterion.
    QTest::keyClick(window.get(), Qt::Key_F2);
    QTest::mouseClick(window->findChild<QPushButton*>("scmd確定"), Qt::LeftButton);
    platform::ResultGrid* list = window->searchPanel()->grid();
    ASSERT_EQ(list->rowCount(), 30);
    QApplication::processEvents();
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    const QFontMetrics metrics(list->font());
    for (const auto& [heading, value] : { std::pair { "支票金額", "100000" }, std::pair { "現金", "46912" },
             std::pair { "合計", "146912" } }) {
        SCOPED_TRACE(heading);
        int column = 0;
        // Columns are found by heading, so a change in column order does not break the check.
        while (column < list->columnCount() && list->heading(column) != QString::fromUtf8(heading))
            ++column;
        ASSERT_LT(column, list->columnCount());
        EXPECT_EQ(list->text(1, column), QString::fromUtf8(value));
        const QRect cell = list->visualRect(list->model()->index(0, column));
        // The viewport excludes the scroll bar, so a cell ending within its width is not covered
        // by the bar.
        EXPECT_LE(cell.right(), list->viewport()->width() - 1) << "under the scroll bar";
        // The text's width plus five pixels must fit the cell, so the amount is not shortened with
        // an ellipsis.
        EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(value)) + 5, cell.width()) << "cut with \"…\"";
    }
}

TEST_F(WriteOffWindowTest, AmountsShowTheirTotalAtOnce)
{
    open();
    // No months are loaded, so nothing is applied and the whole total stays unapplied.
    startFor("C01", false);
    window->box("支票金額")->setText("1200");
    window->box("現金")->setText("300");
    EXPECT_EQ(label("lbl合計"), "1500");
    EXPECT_EQ(label("lbl收款未銷"), "1500");
}

TEST_F(WriteOffWindowTest, GridKeysFollowTheColumnRules)
{
    open();
    startFor("C01");
    ASSERT_EQ(window->LineCount, 3);
    typeCell(1, "本次沖帳", "1a-2");
    // The applied column keeps digits only, so "1a-2" is stored as "12".
    EXPECT_EQ(cell(1, "本次沖帳"), "12") << "a letter and a minus are refused";

    typeCell(2, "本次沖帳", "12345678901");
    EXPECT_EQ(messages.last().text, "最多只可輸入10個字元!");
    EXPECT_EQ(messages.last().title, "訊息");
    // Eleven characters raise the limit message, and only the first ten are kept.
    EXPECT_EQ(cell(2, "本次沖帳"), "1234567890");

    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    grid->setActiveCell(1, window->column("未收金額"));
    testing_support::pressKey(grid, Qt::Key_Delete);
    // 未收金額 is read-only: neither Delete nor typing changes it.
    EXPECT_EQ(cell(1, "未收金額"), "4000");
    testing_support::typeText(grid, "9");
    EXPECT_EQ(cell(1, "未收金額"), "4000");

    const auto before = messages.shown.size();
    // Row 5 lies past the three loaded lines with row 4 empty, so typing there warns once and adds
    // no line.
    grid->setActiveCell(5, window->column("本次沖帳"));
    testing_support::typeText(grid, "5");
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(window->LineCount, 3);
}

TEST_F(WriteOffWindowTest, SearchStartsOnTheDefaultRangeAndForgetsItsCriteriaAfterAdd)
{
    open();
    window->clickButton("search");
    core::QueryPanel* search = window->searchPanel();
    EXPECT_EQ(search->chosenCriterion(), 0);
    // Criterion 0 searches a date range over the shown span.
    EXPECT_EQ(search->dateBox(0)->text(), "1000201");
    EXPECT_EQ(search->dateBox(1)->text(), "1000430");

    search->ChooseCriterion(3);
    // Criterion 3 switches the first date box to a year-month and hides the second.
    EXPECT_EQ(search->dateBox(0)->text(), "10004") << "criterion 3 asks for a billing month";
    EXPECT_TRUE(search->dateBox(1)->isHidden());
    search->setQueryText("大華");
    search->RunMasterQuery();
    window->clickButton("print");
    window->clickButton("search");
    // The chosen criterion and query text survive a trip through the print panel.
    EXPECT_EQ(search->chosenCriterion(), 3);
    EXPECT_EQ(search->queryBox()->text(), "大華");

    window->clickButton("add");
    window->clickButton("search");
    // Add resets the search to criterion 0, an empty query and the default range.
    EXPECT_EQ(search->chosenCriterion(), 0);
    EXPECT_EQ(search->queryBox()->text(), "");
    EXPECT_EQ(search->dateBox(0)->text(), "1000201");
}

} // namespace
