/*
 * Drives the memo and announcement window through keys and clicks against a test database. The
 * fixture captures each message, and answers are queued ahead of the prompts that read them. Each
 * test opens the window with open(), presses function keys with key(), which sends to the focused
 * widget, and types with type(), which sends one character event at a time so the boxes' key
 * filters run. Memos are seeded straight into the table with eleven lines each. The tests then
 * check the edit, save, query and print paths against stored rows and captured previews.
 */
#include "core/mod一般.h"
#include "maintenance/MaintenanceTestData.h"
#include "maintenance/frm備忘錄及公告.h"
#include "platform/forms/Fields.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::MsgAnswer;
using namespace testing_support;

namespace {

class MemoWindowTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture's teardown runs.
        window.reset();
        DatabaseTest::TearDown();
    }
    frm備忘錄及公告* open()
    {
        window = std::make_unique<frm備忘錄及公告>();
        window->show();
        // The window must be active before focus checks and key events can land in it.
        EXPECT_TRUE(testing_support::waitActive(window.get()));
        return window.get();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Falls back to the window when nothing has focus, as right after opening.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        // Selecting everything first makes the typed text replace the box's content instead of
        // adding to it.
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    void memo(const QString& code, const QString& date, const QString& to)
    {
        QVariantList v { code, date, to };
        for (int i = 1; i <= 11; ++i)
            v << QStringLiteral("%1 第%2行").arg(to).arg(i);
        // Fourteen values in table column order: 代號, 日期, 對象 and eleven lines, each tagged with 對象
        // and its number.
        db().exec("INSERT INTO 備忘錄 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
    }
    std::unique_ptr<frm備忘錄及公告> window;
};

TEST_F(MemoWindowTest, ANewMemoTakesTodaysCodeAtSaveAndKeepsItsLinesAsTyped)
{
    auto* w = open();
    // Opening on an empty table shows this prompt.
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    // F1 starts a new memo. 代號 stays blank and locked until the save assigns it, 日期 takes the day,
    // and focus moves to 日期.
    key(Qt::Key_F1);
    EXPECT_EQ(box("代號")->text(), "");
    EXPECT_TRUE(platform::isLocked(box("代號")));
    EXPECT_EQ(box("日期")->text(), "1000413");
    EXPECT_EQ(QApplication::focusWidget(), box("日期"));
    type(box("對象"), " 王經理 ");
    type(w->lineBox(0), " 開會 ");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // The window stays in 新增 after saving. The stored 對象 is trimmed and the line keeps its
    // padding.
    EXPECT_EQ(w->CurrentMode, "新增");
    EXPECT_EQ(textAt(db(), "SELECT 代號 || '|' || 對象 || '|' || 摘要1 FROM 備忘錄"), "100041301|王經理| 開會 ");
    // A second F8 in the same mode saves another memo, serial 02.
    key(Qt::Key_F8);
    EXPECT_EQ(textAt(db(), "SELECT max(代號) FROM 備忘錄"), "100041302");
}

TEST_F(MemoWindowTest, EditingOpensOnTheGreatestCodeAndAConfirmedCodeChangeEndsOnTheFirst)
{
    memo("100041201", "1000412", "甲");
    memo("100041301", "1000413", "乙");
    auto* w = open();
    // With rows present, the window opens on the greatest code, 100041301, not 100041201.
    EXPECT_EQ(box("代號")->text(), "100041301");
    EXPECT_EQ(w->lineBox(10)->text(), "乙 第11行");
    box("日期")->setFocus();
    box("日期")->setText("100414");
    box("對象")->setFocus(); // leaving pads six digits to seven
    EXPECT_EQ(box("日期")->text(), "0100414");

    // The answer is queued before the click because clicking 代號 asks 確定修改代號? and takes the next
    // queued answer.
    messages.answers = { MsgAnswer::Yes };
    QTest::mouseClick(box("代號"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.last().text, "確定修改代號?");
    // A code that already belongs to another row is refused under the title 更新錯誤.
    box("代號")->setText("100041201");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "代號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    // A code holding a quote saves. The window then shows the first record, 100041201, and the
    // renamed row keeps the padded 日期.
    box("代號")->setText("Z'1");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(box("代號")->text(), "100041201");
    EXPECT_EQ(textAt(db(), "SELECT 日期 FROM 備忘錄 WHERE 代號 = ?", { "Z'1" }), "0100414");

    // Confirming the change again and saving a blank 代號 is refused with the empty-field message.
    box("代號")->clear();
    messages.answers = { MsgAnswer::Yes };
    QTest::mouseClick(box("代號"), Qt::LeftButton);
    QCoreApplication::processEvents();
    box("代號")->clear();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「代號」欄位不可為空白!");
}

TEST_F(MemoWindowTest, TheQueryStartsFromTheMonthSixtyDaysBackToThisMonthsEnd)
{
    memo("100013101", "1000131", "舊");
    memo("100020101", "1000201", "甲");
    memo("100041301", "1000413", "乙");
    auto* w = open();
    // F2 opens the query panel with its date range already set.
    key(Qt::Key_F2);
    core::QueryPanel& q = w->queryPanelControl();
    // Going by the test name, the range runs from the start of the month sixty days back to this
    // month's end. 1000131 falls before 1000201, so 100013101 is left out.
    EXPECT_EQ(q.dateBox(0)->text(), "1000201");
    EXPECT_EQ(q.dateBox(1)->text(), "1000430");
    QVariantList params;
    // statement fills params for its placeholders and returns SQL that runs as is. Rows come
    // greatest code first.
    const QString sql = q.statement(params);
    QStringList codes;
    QSqlQuery rows = db().exec(sql, params);
    while (rows.next())
        codes << rows.value(0).toString();
    EXPECT_EQ(codes, QStringList({ "100041301", "100020101" }));
}

TEST_F(MemoWindowTest, TheQueryDatesTakeDigitsAndGiveASixDigitDateItsLeadingZero)
{
    memo("099123101", "0991231", "舊");
    memo("100041301", "1000413", "乙");
    auto* w = open();
    key(Qt::Key_F2);
    core::QueryPanel& q = w->queryPanelControl();
    QLineEdit* from = q.dateBox(0);
    QLineEdit* to = q.dateBox(1);
    from->setFocus();
    QApplication::processEvents();
    // A letter is refused, so the preset date stays selected and unchanged.
    QTest::sendKeyEvent(QTest::KeyAction::Click, from, Qt::Key_unknown, "x", Qt::NoModifier);
    EXPECT_EQ(from->text(), "1000201") << "a refused key leaves the selected date";
    // Only digits pass the filter, so 99/12-01 becomes 991201.
    type(from, "99/12-01");
    EXPECT_EQ(from->text(), "991201");
    // Leaving a six-digit date pads it to 0991201.
    key(Qt::Key_Tab);
    EXPECT_EQ(from->text(), "0991201");
    type(to, "991231");
    key(Qt::Key_Tab);
    EXPECT_EQ(to->text(), "0991231");
    // Confirming applies the typed range, which now covers only 099123101.
    QTest::mouseClick(w->findChild<QPushButton*>("scmd確定"), Qt::LeftButton);

    QVariantList params;
    QSqlQuery rows = db().exec(q.statement(params), params);
    QStringList codes;
    while (rows.next())
        codes << rows.value(0).toString();
    EXPECT_EQ(codes, QStringList({ "099123101" }));
}

TEST_F(MemoWindowTest, BothPrintoutsPreviewOneMemoPerPage)
{
    // The company name is seeded so the check on the 公告 page can show it is not printed.
    db().exec("INSERT INTO 公司基本資料 (公司名稱) VALUES ('金龍燙金有限公司')");
    memo("100041301", "1000413", "王經理");
    memo("100041302", "1000413", "李小姐");
    auto* w = open();
    FakePreview preview;
    key(Qt::Key_F4);
    core::PrintPanel& p = w->printPanelControl();
    // F4 presets the range from the greatest code to zzzzzzzzz.
    EXPECT_EQ(p.box(0)->text(), "100041302");
    EXPECT_EQ(p.box(1)->text(), "zzzzzzzzz");
    p.chooseScope(core::PrintScope::All);
    EXPECT_EQ(w->PrintMemos(-1), core::PrintOutcome::Previewed);
    // Report 1 is the second printout, rpt公告.
    p.chooseReport(1);
    EXPECT_EQ(w->PrintMemos(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 2u);
    expectGolden("rpt備忘錄資料表", preview.shown[0]);
    expectGolden("rpt公告", preview.shown[1]);
    // One page per memo: two memos give two pages.
    EXPECT_EQ(preview.shown[0].pages.size(), 2u);
    // The first page carries the date both without and with zero padding.
    EXPECT_TRUE(preview.shown[0].pages.at(0).hasText("100/4/13"));
    EXPECT_TRUE(preview.shown[0].pages.at(0).hasText("100/04/13"));
    EXPECT_FALSE(preview.shown[1].pages.at(0).hasText("金龍燙金有限公司"));

    p.chooseScope(core::PrintScope::Range);
    p.box(0)->setText("100041303");
    p.box(1)->setText("100041399");
    // A range that holds no codes previews nothing and shows 查無任何資料!.
    EXPECT_EQ(w->PrintMemos(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

} // namespace
