/*
 * Tests the customer bank dialog, which edits the bank lines of the customer named by the global
 * ParentKey in a sheet grid and writes them back on ok. SetUp creates customer A1 and points
 * ParentKey at it before any dialog opens, and stored reads the saved lines back in sequence order
 * as seq:name pairs. The tests type, press Enter and compose through an input method, then check
 * line counts, refusal messages and what ok or reject leaves in the table.
 */
#include "core/mod一般.h"
#include "masters/frm客戶管理系統.h"
#include "masters/frm客戶銀行資料.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"
#include "support/Deadlines.h"

#include <QPushButton>
#include <QTest>

using testing_support::DatabaseTest;
using namespace testing_support;

namespace {

class CustomerBanksTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜) VALUES ('A1', '甲', '甲公司')");
        mod一般::ParentKey = "A1";
    }
    void TearDown() override
    {
        dialog.reset();
        DatabaseTest::TearDown();
    }
    void bank(const QString& name, int seq)
    {
        // Stores a bank line of A1 with its name and sequence number.
        db().exec("INSERT INTO 客戶銀行資料 VALUES (?, 'A1', ?)", { name, seq });
    }
    void open()
    {
        dialog = std::make_unique<frm客戶銀行資料>();
        dialog->show();
        ASSERT_TRUE(testing_support::waitActive(dialog.get()));
        sheet = dialog->sheet();
        sheet->setFocus();
    }
    // Enter commits the typed name into column 1 of the row.
    void typeInto(int row, const QString& text)
    {
        sheet->setActiveCell(row, 1);
        typeText(sheet, text);
        pressEnter(sheet);
    }
    QString stored()
    {
        // ifnull turns the NULL that group_concat gives for no rows into an empty string.
        return db()
            .scalar("SELECT ifnull(group_concat(序 || ':' || 銀行名稱, ','), '') FROM "
                    "(SELECT * FROM 客戶銀行資料 WHERE 客戶代號 = 'A1' ORDER BY 序)")
            ->toString();
    }
    std::unique_ptr<frm客戶銀行資料> dialog;
    platform::SheetGrid* sheet = nullptr;
};

TEST_F(CustomerBanksTest, loadsInOrderAndRenumbersOnSave)
{
    bank("乙銀", 5);
    bank("甲銀", 2);
    bank("丙銀", 9);
    open();
    EXPECT_EQ(dialog->DetailRowCount, 3);
    EXPECT_EQ(sheet->cellText(1, 1), "甲銀");
    sheet->setActiveCell(2, 1);
    dialog->deleteLine();
    EXPECT_EQ(dialog->DetailRowCount, 2);
    dialog->ok();
    EXPECT_EQ(stored(), "1:甲銀,2:丙銀");
}

TEST_F(CustomerBanksTest, aLineAfterAnEmptyOneIsRefused)
{
    open();
    EXPECT_FALSE(dialog->findChild<QPushButton*>("cmd刪除")->isEnabled());
    sheet->setActiveCell(2, 1);
    typeText(sheet, "X");
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_EQ(messages.last().title, "警告");
    typeInto(1, "台銀");
    EXPECT_EQ(dialog->DetailRowCount, 1);
    typeInto(2, "土銀");
    EXPECT_EQ(dialog->DetailRowCount, 2);
    dialog->ok();
    EXPECT_EQ(stored(), "1:台銀,2:土銀");
}

TEST_F(CustomerBanksTest, banksAreTypedOneAfterAnotherWithEnterAndANameGoesOnFromItsText)
{
    bank("甲銀", 1);
    open();
    sheet->setActiveCell(1, 1);
    pressEnter(sheet);
    ASSERT_EQ(sheet->activeRow(), 2) << "Enter moves on to the next bank";
    typeText(sheet, "乙銀");
    pressEnter(sheet);
    typeText(sheet, "丙銀");
    pressEnter(sheet);
    pressKey(sheet, Qt::Key_Up);
    pressKey(sheet, Qt::Key_Up);
    typeText(sheet, "行");
    pressEnter(sheet);
    EXPECT_EQ(dialog->DetailRowCount, 3);
    dialog->ok();
    EXPECT_EQ(stored(), "1:甲銀,2:乙銀行,3:丙銀");
}

TEST_F(CustomerBanksTest, aNameIsCutToTwentyBig5Bytes)
{
    open();
    // Each character takes two Big5 bytes, so ten of them fill the limit exactly; the added A
    // makes 21 and is cut off.
    typeInto(1, QStringLiteral("一二三四五六七八九十"));
    EXPECT_TRUE(messages.shown.empty()) << "exactly 20 bytes stay whole";
    typeInto(2, QStringLiteral("一二三四五六七八九十A"));
    EXPECT_EQ(messages.last().text, "最多只可輸入20個字!");
    EXPECT_EQ(sheet->cellText(2, 1), QStringLiteral("一二三四五六七八九十"));
}

TEST_F(CustomerBanksTest, okWithNoLinesRemovesTheBanksAndTheMarker)
{
    bank("台銀", 1);
    // The customer window shows the bank marker, and an ok with no lines clears the marker along
    // with the rows.
    auto* master = dynamic_cast<frm客戶管理系統*>(platform::openWindow("frm客戶管理系統"));
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(testing_support::waitActive(master));
    EXPECT_TRUE(master->bankMarkerShown());
    open();
    sheet->setActiveCell(1, 1);
    dialog->deleteLine();
    dialog->ok();
    EXPECT_EQ(stored(), "");
    EXPECT_FALSE(master->bankMarkerShown());
}

TEST_F(CustomerBanksTest, cancelStoresNothing)
{
    bank("台銀", 1);
    open();
    typeInto(2, "土銀");
    // reject drops the typed 土銀 line.
    dialog->reject();
    EXPECT_EQ(stored(), "1:台銀");
}


// A bank name composed through the input method: after the name in the cell, as typed keys go
// on from it there, or into an empty line; below an empty line refused once, like a key.
TEST_F(CustomerBanksTest, aNameComposedThroughTheInputMethodGoesWhereTypedKeysGo)
{
    bank("甲銀", 1);
    open();
    struct Case {
        int row;
        QStringList composing;
        const char* word;
        const char* shown; // while composed, and once committed
    };
    // Row 1 goes on from 甲銀 and row 2 is empty. While composing, the cell is not in edit mode, yet
    // it shows the combined text.
    const Case cases[] = {
        { 1, { "ㄏ", "ㄏㄤ", "行" }, "行", "甲銀行" },
        { 2, composing燙金(), "燙金", "燙金" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        clickCell(sheet, c.row, 1);
        compose(c.composing);
        EXPECT_FALSE(sheet->isEditing());
        EXPECT_EQ(sheet->displayText(c.row, 1), QString::fromUtf8(c.shown));
        commitWithEnter(QString::fromUtf8(c.word));
        pressEnter(sheet);
        EXPECT_EQ(sheet->cellText(c.row, 1), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(messages.shown.empty());

    // Row 4 lies below the empty row 3, so the commit is refused once and the cell stays empty.
    clickCell(sheet, 4, 1);
    compose(composing燙金());
    commitWithEnter(QStringLiteral("燙金"));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    EXPECT_FALSE(sheet->isEditing());
    EXPECT_EQ(sheet->cellText(4, 1), "");

    dialog->ok();
    EXPECT_EQ(stored(), "1:甲銀行,2:燙金");
}

// A name composed in row 2 and left by a click on row 4 goes into row 2 once, with either engine;
// back there, the next word goes on from it alone.
TEST_F(CustomerBanksTest, aNameComposedAndLeftByAClickOnAnotherRowStaysInItsRow)
{
    for (const Engine kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        // Each engine starts from one stored bank and a new dialog, which is released at the end
        // of the loop.
        db().exec("DELETE FROM 客戶銀行資料");
        bank("甲銀", 1);
        ReplayedEngine engine(kind);
        open();
        clickCell(sheet, 2, 1);
        compose(composing燙金());
        clickCell(sheet, 4, 1);
        // Once the engine catches up, the word left in composition lands in row 2 only.
        letTheEngineCatchUp();
        EXPECT_EQ(sheet->cellText(2, 1), "燙金");
        EXPECT_EQ(sheet->cellText(4, 1), "");

        clickCell(sheet, 2, 1);
        compose(composing好());
        commitWithEnter(QStringLiteral("好"), kind);
        pressEnter(sheet);
        EXPECT_EQ(sheet->cellText(2, 1), "燙金好");
        EXPECT_TRUE(messages.shown.empty());
        dialog->ok();
        EXPECT_EQ(stored(), "1:甲銀,2:燙金好");
        dialog.reset();
    }
}

} // namespace
