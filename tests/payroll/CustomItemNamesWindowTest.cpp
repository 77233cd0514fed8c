// The custom item name windows: one row of the last names, the twins' differences, and a
// renamed item that a stored record keeps while the pay run shows the new name.

#include "payroll/CustomItemNamesWindow.h"
#include "payroll/PayrollTestData.h"
#include "payroll/frm薪資發放系統.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using platform::MsgAnswer;
using namespace testing_support;

namespace {

// Fixture over the test database: opens a window and waits for it, and reads back the first two
// name columns of a custom item table.
class CustomItemNamesWindowTest : public DatabaseTest {
protected:
    // Shows the window and expects it to become active before the test types into it; the returned
    // unique_ptr owns the window, so it is destroyed when the test's variable goes out of scope.
    template <class W> std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        return w;
    }
    // "rows:first,second|..." of the name table.
    QString names(const QString& table)
    {
        // The column prefix is the table name's last two characters: "自訂加項" gives "加項", so the
        // columns read are 加項1 and 加項2.
        const QString w = table.right(2);
        // ifnull turns the empty table's null group_concat into "", so an empty table reads "0:"
        // and one row of 車馬費 and 伙食 reads "1:車馬費,伙食".
        return platform::textOf(*db().scalar(
            QStringLiteral("SELECT count(*) || ':' || ifnull(group_concat(%1 || ',' || %2, '|'), '') FROM %3")
                .arg(w + "1", w + "2", table)));
    }
};

TEST_F(CustomItemNamesWindowTest, TwoSavesLeaveOneRowOfTheSecondNames)
{
    auto w = open<frm加項自訂項目>();
    EXPECT_EQ(w->windowTitle(), "加項自訂項目");
    w->nameBox(0)->setText(" 交通費 ");
    QTest::keyClick(w.get(), Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    w->nameBox(0)->setText("車馬費");
    w->nameBox(1)->setText("伙食");
    w->findChild<QAction*>("save")->trigger();
    EXPECT_EQ(names("自訂加項"), "1:車馬費,伙食");
    // Saving additions leaves the deduction table empty.
    EXPECT_EQ(names("自訂減項"), "0:");
    // Esc asks; No keeps the window with what was typed.
    messages.answers = { MsgAnswer::No };
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開加項自訂項目嗎？");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CustomItemNamesWindowTest, TheDeductionWindowShowsNamesAsStored)
{
    // Both tables get names with blanks around them.
    db().exec("INSERT INTO 自訂加項 VALUES (' 甲 ', '', '', '', '')");
    db().exec("INSERT INTO 自訂減項 VALUES (' 乙 ', '', '', '', '')");
    EXPECT_EQ(open<frm加項自訂項目>()->nameBox(0)->text(), "甲");
    auto sub = open<frm減項自訂項目>();
    EXPECT_EQ(sub->nameBox(0)->text(), " 乙 ");
    EXPECT_EQ(sub->nameBox(0)->objectName(), "txt減項0");
}

TEST_F(CustomItemNamesWindowTest, ARenamedItemKeepsTheStoredNameAndAnUnnamedOneStillCounts)
{
    addPayMonth(db());
    // Pins the clock so the new record's proposed pay date is the same on every run.
    platform::setFixedNow(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    {
        auto pay = open<frm薪資發放系統>();
        pay->payBox("txt員工代號")->setText("E001");
        pay->payBox("txt員工代號")->setFocus();
        // Return in the code box brings in E001's pay parameters.
        QTest::keyClick(pay->payBox("txt員工代號"), Qt::Key_Return);
        // 其他減項1 of an unnamed deduction still counts.
        pay->payBox("txt減項3")->setText("100");
        EXPECT_EQ(pay->payBox("txt減項合計")->text(), "3470");
        // F8 goes to whichever widget has focus after the Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    }
    // The first pay window is destroyed at the end of the block before the rename, so the window
    // opened next reads the new name.
    payroll::saveItemNames(db(), true, { "車資" });
    auto pay = open<frm薪資發放系統>();
    EXPECT_EQ(pay->label("lbl加項1")->text(), "車資:");
    EXPECT_EQ(payroll::AdditionName1, "車資");
    // The stored record keeps 交通費 as its 加項1 while the label shows 車資, and the unnamed 減項3 keeps
    // its 100.
    EXPECT_EQ(platform::textOf(*db().scalar("SELECT 加項1 || '|' || 減項3 || '|' || 減項3元 FROM 發薪資料")), "交通費||100");
}

} // namespace
