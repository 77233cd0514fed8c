// What a clerk types reaches the database as whole characters: a short name of emoji cut at
// its box's length is stored as valid UTF-8, and a NUL in a search box does not cut the filter.

#include "masters/frm客戶管理系統.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

// Fixture that opens the customer master window for each test and types keys into whatever has
// focus. The window is held here so TearDown can destroy it.
class WholeCharacterTest : public testing_support::DatabaseTest {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture's own teardown runs.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm客戶管理系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    void key(Qt::Key k)
    {
        // A key goes to the focused widget, so it reaches the box the test put focus on. When
        // nothing has focus, it goes to the window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k);
    }
    std::unique_ptr<frm客戶管理系統> window;
};

// Each emoji is one character but two UTF-16 units in a QString, and maxLength counts units. Eight
// emoji need 16 units against a limit of 15. Seven whole emoji use 14 units, so an eighth would
// leave half a character in the box.
TEST_F(WholeCharacterTest, aShortNameOfEightEmojiIsStoredAsItsFirstSevenWhole)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    open();
    key(Qt::Key_F1);
    QLineEdit* shortName = window->box(QStringLiteral("客戶簡稱"));
    ASSERT_EQ(shortName->maxLength(), 15);
    shortName->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::sendKeyEvent(QTest::KeyAction::Click, shortName, Qt::Key_unknown, grin, Qt::NoModifier);
    // The code and full name are filled so that the save at F8 has its other fields.
    window->box(QStringLiteral("客戶代號"))->setText(QStringLiteral("E01"));
    window->box(QStringLiteral("客戶全銜"))->setText(QStringLiteral("笑臉股份有限公司"));
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text.toStdString(), "資料儲存完畢!");
    // hex() shows the stored bytes. Seven four-byte characters are expected, with no stray byte
    // left from a cut eighth.
    EXPECT_EQ(db().scalar("SELECT hex(客戶簡稱) FROM 客戶資料")->toString(), QString("F09F9880").repeated(7));
}

TEST_F(WholeCharacterTest, aNulPastedIntoTheSearchBoxDoesNotCutTheFilter)
{
    // Three names share 甲, and only 甲乙 contains 甲 directly followed by 乙. Each code is the name
    // plus X.
    for (const char* name : { "甲乙", "甲", "甲丙乙" })
        db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, ?, 5)",
            { QString::fromUtf8(name) + "X", QString::fromUtf8(name) });
    open();
    key(Qt::Key_F2);
    window->queryPanelControl().ChooseCriterion(1); // 客戶簡稱
    QLineEdit* query = window->queryPanelControl().queryBox();
    // Clearing first means the paste is the box's whole text, not an addition to it.
    query->clear();
    query->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"));
    query->paste();
    EXPECT_EQ(query->text(), "甲乙");
    window->queryPanelControl().RunMasterQuery();
    // Only 甲乙 is expected. A filter cut at the NUL would search for 甲 alone and list all three
    // rows.
    EXPECT_EQ(window->findChild<platform::ResultGrid*>("MSHFlexGrid1")->rowCount(), 1);
}

} // namespace
