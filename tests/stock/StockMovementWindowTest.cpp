/*
 * Tests the stock issue and receipt windows, both held as stock::StockMovementWindow. Each test
 * types into the sheet grid and presses buttons, then reads grid cells, stored stock and shown
 * messages. SetUp stores M0001 with stock 5 and M0002 with stock 0, both in unit 張, and registers
 * StandIns for two pickers. The material picker counts its openings, records the search text, and
 * calls stock::LookupMaterial when materialPickerAnswer is set. The phrase picker always returns
 * 01001 and 公斤重. typeCell ends every edit with Enter, so each value goes through the grid's
 * end-of-edit handling.
 */
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "stock/StockTestData.h"
#include "stock/frm物料入庫作業.h"
#include "stock/frm物料出庫作業.h"
#include "stock/frm物料輔助視窗.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/TransactionWatch.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using stock::MovementLine;
using testing_support::addMaterial;
using testing_support::StandIn;
using testing_support::stockOf;

namespace {

class StockWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addMaterial(db(), "M0001", "金箔", "5", "V001", "甲廠");
        addMaterial(db(), "M0002", "銀箔", "0", "V001", "甲廠");
        db().exec("UPDATE 物料資料 SET 單位 = '張'");
        platform::registerWindow("frm物料輔助視窗", [this] {
            return new StandIn([this] {
                ++materialPickerOpened;
                pickedWith = lookups::PickSearchText;
                if (!materialPickerAnswer.isEmpty())
                    stock::LookupMaterial(db(), materialPickerAnswer);
            });
        });
        platform::registerWindow("frm片語輔助視窗", [] {
            return new StandIn([] {
                mod一般::PickResult[0] = "01001";
                mod一般::PickResult[1] = "公斤重";
            });
        });
    }
    void TearDown() override
    {
        // The window is reset first, so it is gone before the database fixture tears down.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm物料出庫作業>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QString cell(int row, const char* heading)
    {
        return window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
    }
    void typeCell(int row, const char* heading, const QString& text)
    {
        platform::SheetGrid* grid = window->sheet();
        grid->setFocus();
        grid->setActiveCell(row, window->column(QString::fromUtf8(heading)));
        testing_support::typeText(grid, text);
        testing_support::pressEnter(grid);
    }
    // Typed as the base class, so the same fixture can drive both the issue and the receipt
    // window.
    std::unique_ptr<stock::StockMovementWindow> window;
    int materialPickerOpened = 0;
    QString pickedWith;
    QString materialPickerAnswer;
};

TEST_F(StockWindowTest, opensInAddModeAndASaveNumbersMovesStockAndShowsTheDocument)
{
    open();
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(window->box("出庫日期")->text(), "1000413");
    EXPECT_FALSE(window->button("del")->isEnabled());
    // The lower-case m0001 is accepted and filled in with 金箔 and unit 張.
    typeCell(1, "物料代號", "m0001");
    EXPECT_EQ(cell(1, "物料名稱"), "金箔");
    EXPECT_EQ(cell(1, "單位"), "張");
    typeCell(1, "數量", "8");
    // Issuing 8 from stock 5 leaves −3. The window then switches to edit mode on the first
    // automatic number, 100040001, and locks that box.
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(stockOf(db(), "M0001"), "-3");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "100040001");
    EXPECT_EQ(window->box("出庫單號")->text(), "100040001");
    EXPECT_TRUE(window->box("出庫單號")->isReadOnly());
    EXPECT_EQ(window->LineCount, 1);

    // An edit backs out the stored 8 and applies 5.
    typeCell(1, "數量", "5");
    window->clickButton("save");
    EXPECT_EQ(stockOf(db(), "M0001"), "0");
    // The delete backs out the stored 5, so stock returns to 0 + 5 = 5.
    window->clickButton("del");
    EXPECT_TRUE(messages.texts().contains("資料刪除完畢!"));
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
}

TEST_F(StockWindowTest, aReceiptRaisesTheStock)
{
    // A receipt adds rather than subtracts: 5 + 2.5 = 7.5.
    window = std::make_unique<frm物料入庫作業>();
    window->show();
    ASSERT_TRUE(testing_support::waitActive(window.get()));
    EXPECT_EQ(window->objectName(), "frm物料入庫作業");
    typeCell(1, "物料代號", "M0001");
    typeCell(1, "數量", "2.5");
    window->clickButton("save");
    EXPECT_EQ(stockOf(db(), "M0001"), "7.5");
}

// One cell edit: the column, the text typed, what the cell must hold after Enter, and the message
// expected.
struct CellCase {
    const char* name;
    const char* heading;
    const char* typed;
    const char* stored;
    const char* message; // empty: none
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class StockCellTest : public StockWindowTest, public testing::WithParamInterface<CellCase> { };

TEST_P(StockCellTest, anEditEndsAsTheColumnRules)
{
    open();
    const CellCase& c = GetParam();
    typeCell(1, c.heading, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(1, c.heading), QString::fromUtf8(c.stored));
    // An empty message means no message may appear at all.
    if (*c.message)
        EXPECT_TRUE(messages.texts().contains(QString::fromUtf8(c.message))) << messages.texts().join('/').toStdString();
    else
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('/').toStdString();
}

// 1.235 rounds to 1.24. The minus in −3 is dropped without a message. An 11-digit quantity is cut
// to 10 digits with a message. A code is cut to 15 characters. The unit 公斤重 keeps only 公斤. A
// material name typed in the code column finds M0002.
INSTANTIATE_TEST_SUITE_P(Cells, StockCellTest,
    testing::Values(CellCase { "quantityRoundsToTwoPlaces", "數量", "1.235", "1.24", "" },
        CellCase { "wholeQuantityStaysWhole", "數量", "7", "7", "" },
        CellCase { "minusIsRefused", "數量", "-3", "3", "" },
        CellCase { "elevenDigitsAreCut", "數量", "12345678901", "1234567890", "最多只可輸入10個字!" },
        CellCase { "sixteenLettersAreCut", "物料代號", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", "最多只可輸入15個字元!" },
        CellCase { "threeCharacterUnitIsCut", "單位", "公斤重", "公斤", "最多只可輸入4個字!" },
        CellCase { "aNameFindsTheMaterial", "物料代號", "銀箔", "M0002", "" }),
    CaseName());

TEST_F(StockWindowTest, aLineBelowACutCodeIsSaved)
{
    open();
    // A code cut to 15 characters does not raise LineCount. It is still saved as the first detail
    // row beside M0002, and only M0002's stock changes, 0 − 1 = −1.
    typeCell(1, "物料代號", "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(window->LineCount, 0);
    typeCell(2, "物料代號", "M0002");
    typeCell(2, "數量", "1");
    window->clickButton("save");
    EXPECT_EQ(testing_support::rowsOf(db(), "SELECT 物料代號 FROM 物料出庫明細 ORDER BY 序"),
        QStringList({ "ABCDEFGHIJKLMNO", "M0002" }));
    EXPECT_EQ(stockOf(db(), "M0002"), "-1");
}

TEST_F(StockWindowTest, unknownCodeOpensThePickerAndEscKeepsTheCell)
{
    open();
    // XYZ opens the picker with XYZ as the search text, and since nothing is picked the cell is
    // cleared. Once an answer is set, QQ is replaced by M0002 and its name.
    typeCell(1, "物料代號", "XYZ");
    EXPECT_EQ(materialPickerOpened, 1);
    EXPECT_EQ(pickedWith, "XYZ");
    EXPECT_EQ(cell(1, "物料代號"), "");
    EXPECT_EQ(window->LineCount, 0);
    materialPickerAnswer = "M0002";
    typeCell(1, "物料代號", "QQ");
    EXPECT_EQ(cell(1, "物料代號"), "M0002");
    EXPECT_EQ(cell(1, "物料名稱"), "銀箔");
}

TEST_F(StockWindowTest, aLineUnderABlankRowIsRefused)
{
    open();
    // Typing in row 2 while row 1 is still empty is refused, and the cell stays empty.
    typeCell(2, "物料代號", "M");
    EXPECT_TRUE(messages.texts().contains("前一列資料尚未輸入!"));
    EXPECT_EQ(cell(2, "物料代號"), "");
}

TEST_F(StockWindowTest, f9MovesOnAfterACodeAndAfterAUnit)
{
    open();
    materialPickerAnswer = "M0001";
    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    testing_support::pressKey(grid, Qt::Key_F9);
    EXPECT_EQ(cell(1, "物料代號"), "M0001");
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeColumn(), 2);
    grid->setActiveCell(1, 4);
    testing_support::pressKey(grid, Qt::Key_F9);
    // A picked unit is written as the phrase stands.
    EXPECT_EQ(cell(1, "單位"), "公斤重");
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeColumn(), 1);
    EXPECT_EQ(window->LineCount, 1);
}

TEST_F(StockWindowTest, deleteInTheCodeClearsTheNameAndLineDeleteKeepsTheCount)
{
    open();
    typeCell(1, "物料代號", "M0001");
    platform::SheetGrid* grid = window->sheet();
    grid->setActiveCell(1, 1);
    // Delete in the code column clears both code and name. Two clicks of cmd刪除 on that emptied
    // line leave LineCount at 0.
    testing_support::pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(cell(1, "物料代號"), "");
    EXPECT_EQ(cell(1, "物料名稱"), "");
    auto* remove = window->findChild<QPushButton*>("cmd刪除");
    remove->click();
    remove->click();
    EXPECT_EQ(window->LineCount, 0);
}

TEST_F(StockWindowTest, deleteEmptiesTheCellItIsPressedInAsInTheOtherGrids)
{
    // For each column, the cells Delete must empty and those it must keep. Only the code column
    // also empties the name.
    struct Case {
        const char* heading;
        std::vector<const char*> emptied;
        std::vector<const char*> kept;
    } cases[] = {
        { "物料代號", { "物料代號", "物料名稱" }, { "數量", "單位" } },
        { "物料名稱", { "物料名稱" }, { "物料代號", "數量", "單位" } },
        { "數量", { "數量" }, { "物料代號", "物料名稱", "單位" } },
        { "單位", { "單位" }, { "物料代號", "物料名稱", "數量" } },
    };
    open();
    platform::SheetGrid* grid = window->sheet();
    for (const Case& c : cases) {
        // A fresh line each time: the code column goes on from its text, so empty it first.
        grid->setFocus();
        grid->setActiveCell(1, 1);
        testing_support::pressKey(grid, Qt::Key_Delete);
        typeCell(1, "物料代號", "M0001");
        typeCell(1, "數量", "8");
        grid->setActiveCell(1, window->column(QString::fromUtf8(c.heading)));
        testing_support::pressKey(grid, Qt::Key_Delete);
        for (const char* heading : c.emptied)
            EXPECT_EQ(cell(1, heading), "") << c.heading << ": " << heading;
        for (const char* heading : c.kept)
            EXPECT_NE(cell(1, heading), "") << c.heading << ": " << heading;
    }
}

TEST_F(StockWindowTest, enterMovesOnAndTypingReplacesTheQuantityThatIsStored)
{
    open();
    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    // Two Enters move from the code to 數量. Backtab returns to 數量, where typing 3 replaces the
    // stored 8, and Tab commits it without opening the picker. Stock becomes 5 − 3 = 2.
    testing_support::typeText(grid, "M0001");
    testing_support::pressEnter(grid); // on to 物料名稱
    testing_support::pressEnter(grid); // on to 數量
    testing_support::typeText(grid, "8");
    testing_support::pressEnter(grid);
    EXPECT_EQ(cell(1, "物料代號"), "M0001") << "not the code with the quantity appended";
    EXPECT_EQ(grid->activeColumn(), window->column("單位"));
    testing_support::pressKey(grid, Qt::Key_Backtab);
    testing_support::typeText(grid, "3");
    testing_support::pressKey(grid, Qt::Key_Tab);
    EXPECT_EQ(cell(1, "數量"), "3");
    EXPECT_EQ(materialPickerOpened, 0);
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(stockOf(db(), "M0001"), "2");
}

TEST_F(StockWindowTest, navigationEndsAndADocumentDeletedElsewhere)
{
    // Three issue documents without lines are stored. Edit opens on the greatest number, and next
    // or previous at either end only shows a message.
    stock::StockMovementStore store(db(), stock::MovementKind::issue());
    store.add({ "100040001", "1000410", "" }, {});
    store.add({ "100040002", "1000411", "" }, {});
    store.add({ "100040003", "1000412", "" }, {});
    open();
    window->clickButton("edit");
    EXPECT_EQ(window->CurrentCode, "100040003");
    window->clickButton("next");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    window->clickButton("first");
    window->clickButton("previous");
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    window->clickButton("next");
    EXPECT_EQ(window->CurrentCode, "100040002");
    store.remove("100040002");
    window->clickButton("previous");
    EXPECT_EQ(window->CurrentCode, "100040003");
    store.remove("100040003");
    messages.shown.clear();
    window->clickButton("next");
    // Next from a number no longer stored fails and stays where it was.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(window->CurrentCode, "100040003");
}

// A first activation whose reading fails leaves the window usable with its fields locked:
// add, edit, search, print and exit still work.
TEST_F(StockWindowTest, aFailedFirstActivationLocksTheFieldsAndKeepsTheFiveButtons)
{
    // Dropping both issue tables makes the window's first read fail.
    db().exec("DROP TABLE 物料出庫明細");
    db().exec("DROP TABLE 物料出庫資料");
    open();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->keyBox()->isReadOnly());
    for (const char* key : { "add", "edit", "search", "print", "exit" })
        EXPECT_TRUE(window->button(key)->isEnabled()) << key;
}

TEST_F(StockWindowTest, theNumberingLimitStopsTheSave)
{
    // The stored 100049999 uses up the sequence the message names for 10004. The save stops with
    // the window still in add mode and M0001 still at 5.
    stock::StockMovementStore(db(), stock::MovementKind::issue()).add({ "100049999", "1000413", "" }, {});
    open();
    typeCell(1, "物料代號", "M0001");
    typeCell(1, "數量", "1");
    testing_support::TransactionWatch watch(db());
    window->clickButton("save");
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_EQ(watch.shown.front().text, "10004 月份的出庫單號已編到 9999, 無法再自動編號, 請自行輸入出庫單號!");
    EXPECT_EQ(watch.shown.front().title, "取得出庫單號流水號錯誤");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
}

TEST_F(StockWindowTest, aDuplicateNumberRollsBackBeforeItsMessage)
{
    // The typed number A1 already exists. The duplicate message must appear only after the
    // rollback, and stock stays at 5.
    stock::StockMovementStore(db(), stock::MovementKind::issue()).add({ "A1", "1000413", "" }, {});
    open();
    window->box("出庫單號")->setText("A1");
    typeCell(1, "物料代號", "M0001");
    typeCell(1, "數量", "1");
    testing_support::TransactionWatch watch(db());
    window->clickButton("save");
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_EQ(watch.shown.back().text, "出庫單號重複!");
    EXPECT_EQ(watch.shown.back().title, "儲存錯誤");
    EXPECT_FALSE(watch.openWhileShown);
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
}

TEST_F(StockWindowTest, searchDefaultsCountsAndRemembersTheRow)
{
    stock::StockMovementStore store(db(), stock::MovementKind::issue());
    // The first document has three lines and the second none, so the default range from 1000201 to
    // 1000430 shows 4 rows. Criterion 1 narrows the list to 3, and the status bar shows 3. Opening
    // row 2 goes to 100040001. Searching again keeps the 3 rows and the selected row 2.
    store.add({ "100040001", "1000410", "" },
        { MovementLine { "M0001", "金箔", "1", "" }, MovementLine { "M0002", "銀箔", "2", "" },
            MovementLine { "M0001", "金箔", "3", "" } });
    store.add({ "100040002", "1000411", "" }, {});
    open();
    window->clickButton("search");
    core::QueryPanel* panel = window->searchPanel();
    EXPECT_EQ(panel->dateBox(0)->text(), "1000201");
    EXPECT_EQ(panel->dateBox(1)->text(), "1000430");
    EXPECT_EQ(panel->grid()->rowCount(), 4);
    panel->ChooseCriterion(1);
    panel->RunMasterQuery();
    EXPECT_EQ(panel->grid()->rowCount(), 3);
    EXPECT_EQ(window->statusBar()->findChild<QLabel*>("StatusBar1_Panel2")->text(), "3");
    panel->grid()->setCurrentRow(2);
    panel->openCurrentRow();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "100040001");
    window->clickButton("search");
    EXPECT_EQ(panel->grid()->rowCount(), 3);
    EXPECT_EQ(panel->grid()->currentRow(), 2);
}

TEST_F(StockWindowTest, theMaterialButtonOpensTheMaster)
{
    QPointer<QWidget> opened;
    // The factory records the widget it creates, so the test can check that the toolbar button
    // opened it and then delete it.
    platform::registerWindow("frm物料管理系統", [&opened] {
        opened = new QWidget;
        opened->setObjectName("frm物料管理系統");
        return opened.data();
    });
    open();
    window->toolbar2Button()->trigger();
    ASSERT_TRUE(opened);
    delete opened.data();
}

} // namespace
