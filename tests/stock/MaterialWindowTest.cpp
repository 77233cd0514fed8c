/*
 * Tests the material master window and the material picker against the test database.
 * MaterialWindowTest creates the window only when open() is called and holds it in a unique_ptr.
 * TearDown destroys that window before the database fixture tears down. stored() reads one column
 * of one material row straight from 物料資料. The cases cover the code proposed on add, number
 * formatting on save, duplicate codes, a confirmed code change, vendor lookup, and the picker's
 * vendor filter and Escape.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/grids/ResultGrid.h"
#include "stock/StockMovementStore.h"
#include "platform/forms/Windows.h"
#include "stock/StockTestData.h"
#include "stock/frm物料管理系統.h"
#include "stock/frm物料輔助視窗.h"
#include "support/Fixtures.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::addMaterial;
using testing_support::StandIn;
using testing_support::stockOf;

namespace {

class MaterialWindowTest : public testing_support::DatabaseTest {
protected:
    // The window is reset first, so it is gone before the database fixture tears down.
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm物料管理系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QString stored(const QString& code, const QString& column)
    {
        // The column name is spliced into the SQL text, while the material code is bound as a
        // parameter.
        return db().scalar(QStringLiteral("SELECT %1 FROM 物料資料 WHERE 物料代號 = ?").arg(column), { code })->toString();
    }
    std::unique_ptr<frm物料管理系統> window;
};

// With M0098 and M0099 stored, the window opens in edit mode on the greater code, M0099. It shows
// the stored 12.500 as 12.5 in a read-only box and fills the unit combo with the one phrase of
// category 01-單位.
TEST_F(MaterialWindowTest, opensOnTheGreatestCodeWithTheStockReadOnly)
{
    db().exec("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('01-單位', '01001', '張')");
    addMaterial(db(), "M0098", "甲");
    addMaterial(db(), "M0099", "乙", "12.500");
    open();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->box("物料代號")->text(), "M0099");
    EXPECT_EQ(window->box("庫存")->text(), "12.5");
    EXPECT_TRUE(window->box("庫存")->isReadOnly());
    EXPECT_EQ(window->findChild<QComboBox*>("cbo單位")->count(), 1);
}

TEST_F(MaterialWindowTest, anAddSaveWritesNumberTextsAndAStockOfZero)
{
    addMaterial(db(), "M0099", "乙");
    open();
    // After M0099 the add proposes M0100. A cost of 12.34567 is stored as 12.346 and the blank
    // safety stock and stock are stored as 0. A vendor code that was typed but never looked up is
    // stored empty. The window stays in add mode after the save.
    window->clickButton("add");
    EXPECT_EQ(window->box("物料代號")->text(), "M0100");
    EXPECT_TRUE(window->box("庫存")->isReadOnly());
    window->box("物料名稱")->setText("金箔");
    window->box("成本")->setText("12.34567");
    window->box("廠商代號")->setText("V001"); // typed, never looked up
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    EXPECT_EQ(stored("M0100", "成本"), "12.346");
    EXPECT_EQ(stored("M0100", "安全存量"), "0");
    EXPECT_EQ(stored("M0100", "庫存"), "0");
    EXPECT_EQ(stored("M0100", "廠商代號"), "");
    EXPECT_EQ(window->CurrentMode, "新增");
}

TEST_F(MaterialWindowTest, aProposalThatExistsIsADuplicate)
{
    // With only ABC stored, the add proposes ABC itself, so the save is refused as a duplicate.
    addMaterial(db(), "ABC", "甲");
    open();
    window->clickButton("add");
    EXPECT_EQ(window->box("物料代號")->text(), "ABC");
    window->box("物料名稱")->setText("乙");
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "物料編號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
}

TEST_F(MaterialWindowTest, aConfirmedRenameShowsTheSmallestCodeAndKeepsTheStock)
{
    // M0001 starts at stock 5, and the window reads it. Another connection then issues 2, so the
    // renamed M0500 must end at 5 − 2 = 3, not the 5 the window read.
    addMaterial(db(), "M0001", "舊名", "5");
    addMaterial(db(), "M0002", "別的");
    db().exec("INSERT INTO 物料出庫明細 VALUES ('M0001', '舊名', '1', '', 1, 'I1')");
    open();
    window->EditAtCode("M0001");
    {
        platform::Db other(databasePath());
        stock::StockMovementStore(other, stock::MovementKind::issue())
            .add({ "I2", "1000413", "" }, { stock::MovementLine { "M0001", "舊名", "2", "" } });
    }
    // Queues the Yes answer for the confirmation that clicking the code box asks for;
    // processEvents below lets the click be handled.
    messages.answers = { platform::MsgAnswer::Yes };
    QTest::mouseClick(window->keyBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, "確定修改物料編號?");
    EXPECT_TRUE(window->CodeUnlocked);
    window->box("物料代號")->setText("M0500");
    window->box("物料名稱")->setText("新名");
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料更新完畢!"));
    EXPECT_EQ(stockOf(db(), "M0500"), "3");
    // M0001 no longer exists after the rename, so the window moves to the smallest remaining code,
    // M0002.
    EXPECT_EQ(window->box("物料代號")->text(), "M0002");
    // Both issue lines, I1 inserted directly and I2 stored by the other connection, now carry the
    // new code and name.
    EXPECT_EQ(testing_support::rowsOf(db(), "SELECT 物料代號 || 物料名稱 FROM 物料出庫明細 ORDER BY 出庫單號"),
        QStringList({ "M0500新名", "M0500新名" }));
    window->EditAtCode("M0500");
    // M0500 has issue rows, so the delete is refused with a warning.
    window->clickButton("del");
    EXPECT_EQ(messages.last().text, "此筆物料資料有出、入庫資料, 故無法刪除資料!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
}

TEST_F(MaterialWindowTest, aVendorLookedUpByNameOrPicked)
{
    db().exec("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V001', '甲廠')");
    addMaterial(db(), "M0001", "金箔");
    int picked = 0;
    platform::registerWindow("frm廠商輔助視窗", [&picked] { return new StandIn([&picked] { ++picked; }); });
    open();
    // A vendor short name resolves to V001 without opening the picker. The unknown text XX opens
    // the picker once, and because it picks nothing the box is emptied.
    window->box("廠商代號")->setText("甲廠");
    window->EnterVendor();
    EXPECT_EQ(window->box("廠商代號")->text(), "V001");
    EXPECT_EQ(window->findChild<QLabel*>("lbl廠商簡稱")->text(), "甲廠");
    EXPECT_EQ(picked, 0);
    // No match and the picker cancelled: both are emptied.
    window->box("廠商代號")->setText("XX");
    window->EnterVendor();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(window->box("廠商代號")->text(), "");
}

class MaterialPickerTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addMaterial(db(), "M0001", "金箔A", "0", "V001", "甲廠");
        addMaterial(db(), "M0002", "金箔B", "0", "V002", "乙廠");
        addMaterial(db(), "M0003", "銀箔", "0", "V001", "甲廠");
    }
    void TearDown() override
    {
        // Clears the vendor filter a test sets, so it does not carry into the next test.
        stock::MaterialPickerVendor.clear();
        DatabaseTest::TearDown();
    }
};

TEST_F(MaterialPickerTest, listsForTheVendorAndHandsBackEightColumns)
{
    // Even with PickSearchText set to XYZ, the filter on 甲廠 is expected to list both of that
    // vendor's materials, M0001 and M0003.
    stock::MaterialPickerVendor = "甲廠";
    lookups::PickSearchText = "XYZ";
    frm物料輔助視窗 picker;
    picker.show();
    ASSERT_TRUE(testing_support::waitActive(&picker));
    EXPECT_EQ(picker.grid()->rowCount(), 2);
    // Row 2 is M0003. The result holds its code at index 0 and its vendor code and name at 6 and
    // 7.
    picker.choose(2);
    EXPECT_EQ(mod一般::PickResult[0], "M0003");
    EXPECT_EQ(mod一般::PickResult[6], "V001");
    EXPECT_EQ(mod一般::PickResult[7], "甲廠");
}

TEST_F(MaterialPickerTest, escReturnsNothingAlsoAfterAVendorWasPicked)
{
    platform::registerWindow("frm廠商輔助視窗", [] {
        return new StandIn([] {
            mod一般::PickResult[0] = "V002";
            mod一般::PickResult[1] = "乙廠";
        });
    });
    lookups::PickSearchText = "";
    frm物料輔助視窗 picker;
    picker.show();
    ASSERT_TRUE(testing_support::waitActive(&picker));
    // The vendor picker fills PickResult with V002 and 乙廠, and 乙廠 shows in txt廠商. Escape
    // afterwards must still leave PickResult[0] empty rather than V002.
    picker.PickVendor();
    EXPECT_EQ(picker.findChild<QLineEdit*>("txt廠商")->text(), "乙廠");
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty());
}

} // namespace
