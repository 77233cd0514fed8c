// The pay-run window: a month end to end from the keys, shown records and hand edits, the
// pay date's Enter, and the mended faults of showing, saving and opening.

#include "core/mod一般.h"
#include "payroll/PayrollTestData.h"
#include "payroll/frm薪資發放系統.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/InputMethod.h"
#include "support/GridKeys.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using platform::MsgAnswer;
using namespace testing_support;

namespace {

class PayRunWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
        addPayMonth(db());
        // The picker closes without a choice unless a test names one.
        platform::registerWindow("frm人事輔助視窗", [this] {
            return new StandIn([this] {
                pickerOpened = true;
                mod一般::PickResult.fill(QString());
            });
        });
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm薪資發放系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* name) { return window->payBox(QString::fromUtf8(name)); }
    QString value(const char* name) { return box(name)->text(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to the focused widget, as a clerk's F8, F3 or Escape would, and to the window
        // when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // Unlike setText, each character is sent as a text key event, so the box's own key filtering
    // applies (a typed minus is dropped, see below). Return then runs the box's Enter handling.
    void enter(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->clear();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(into, Qt::Key_Return);
    }
    // Pay date 1140305 and E001, both by Enter.
    void runE001()
    {
        enter(box("txt發薪日期"), "1140305");
        enter(box("txt員工代號"), "E001");
    }
    // Reads one column of a stored 發薪資料 row by its number. The default is E001's March record.
    QString stored(const QString& column, const QString& number = "1140305E001")
    {
        return platform::textOf(*db().scalar(QStringLiteral("SELECT %1 FROM 發薪資料 WHERE 薪資單號 = ?").arg(column), { number }));
    }
    std::unique_ptr<frm薪資發放系統> window;
    bool pickerOpened = false;
};

TEST_F(PayRunWindowTest, AMonthEndToEnd)
{
    open();
    // The window opens in add mode with pay date 1140305, the fifth of the fixed month.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(value("txt發薪日期"), "1140305");
    EXPECT_EQ(value("txt實到天數"), "28");
    runE001();
    EXPECT_FALSE(pickerOpened);
    EXPECT_EQ(window->label("lbl員工姓名")->text(), "王小明");
    EXPECT_EQ(value("txt薪資單號"), "1140305E001");
    // 應到天數 matches the length of the month before the pay date: February 2025 gives 28, and in
    // other tests 1010302 gives 29 and 1140405 gives 31.
    EXPECT_EQ(value("txt應到天數"), "28");
    // Overtime 1 is A1 90 + A2 100 = 190 minutes, which is 3.17 hours × 200 = 634. Overtime 2 is
    // 45 minutes × 5 = 225. Late is 5 + 12 = 17 minutes × 10 = 170. Personal leave of 1 day 4
    // hours is 1.5 × 1000 = 1500, and sick leave of 0.5 × 500 = 250. A4, charged to 1140405, is
    // not counted. Additions are 30000+2000+3000+634+225+1500 = 37359, deductions are
    // 700+450+300+170+1500+250 = 3370, and net pay is 33989.
    const std::pair<const char*, const char*> expected[] = { { "txt本薪", "30000" }, { "txt加班費1時", "3.17" },
        { "txt加班費1元", "634" }, { "txt加班費2時", "45" }, { "txt加班費2元", "225" }, { "txt遲到1", "17" },
        { "txt遲到2", "170" }, { "txt事假1", "1.5" }, { "txt事假2", "1500" }, { "txt病假1", "0.5" }, { "txt病假2", "250" },
        { "txt特休", "1" }, { "txt實到天數", "25" }, { "txt全勤獎金", "2000" }, { "txt加項1", "1500" },
        { "txt加項合計", "37359" }, { "txt減項合計", "3370" }, { "txt實發金額", "33989" }, { "txt備註", "婚假3天, 公假0.5天" } };
    for (const auto& [name, figure] : expected)
        EXPECT_EQ(value(name), QString::fromUtf8(figure)) << name;
    // Only one item name is saved, so only the first addition box shows, labelled with that name.
    EXPECT_EQ(window->label("lbl加項1")->text(), "交通費:");
    EXPECT_TRUE(box("txt加項1")->isVisibleTo(window.get()));
    EXPECT_FALSE(box("txt加項2")->isVisibleTo(window.get()));

    // F8 in add mode saves and stays in add mode. It keeps the pay date and empties the code,
    // ready for the next employee.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(stored("實發金額"), "33989");
    EXPECT_EQ(stored("加項1"), "交通費");
    EXPECT_EQ(stored("加班費1時"), "3.17");
    EXPECT_EQ(stored("事假單位"), "天");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(value("txt發薪日期"), "1140305");
    EXPECT_EQ(value("txt員工代號"), "");
}

TEST_F(PayRunWindowTest, AShownRecordKeepsItsFiguresUntilACountIsRetyped)
{
    open();
    runE001();
    key(Qt::Key_F8);
    // The rate is raised after the save, so any recompute in edit mode would be visible.
    db().exec("UPDATE 人事資料 SET 事假 = '1200' WHERE 員工代號 = 'E001'");
    window->clickButton("edit");
    EXPECT_EQ(window->CurrentMode, "修改");
    // Edit mode shows the stored figures, not figures recomputed at the new rate.
    EXPECT_FALSE(window->ShowingRecord);
    EXPECT_EQ(value("txt事假2"), "1500");
    EXPECT_EQ(value("txt實發金額"), "33989");
    EXPECT_EQ(window->label("lbl事假單位")->text(), "天");
    box("txt事假1")->setText("1.5");
    // The text changes here, so the count is recomputed at the new rate: 1.5 × 1200 = 1800.
    // Deductions become 3370 − 1500 + 1800 = 3670 and net pay 37359 − 3670 = 33689.
    box("txt事假1")->setText("1.5 ");
    EXPECT_EQ(value("txt事假2"), "1800");
    EXPECT_EQ(value("txt減項合計"), "3670");
    EXPECT_EQ(value("txt實發金額"), "33689");
    // A typed net pay is stored as typed; the unchanged number stays the window's.
    box("txt實發金額")->setText("40000");
    // An update asks for confirmation, so a Yes is queued before F8.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stored("實發金額"), "40000");
    EXPECT_EQ(stored("事假2"), "1800");
    // The date and employee are unchanged, so the record keeps its number.
    EXPECT_EQ(window->CurrentCode, "1140305E001");
}

TEST_F(PayRunWindowTest, ANegativeNetPayKeepsItsSignOnScreenAndInTheRow)
{
    open();
    runE001();
    // Additions 37359, deductions 3370 and an advance that leaves 200 owed.
    enter(box("txt借支"), "34189");
    // Deductions are 3370 + 34189 = 37559, so net pay is 37359 − 37559 = −200.
    EXPECT_EQ(value("txt減項合計"), "37559");
    EXPECT_EQ(value("txt實發金額"), "-200");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(stored("實發金額"), "-200");

    window->clickButton("edit");
    EXPECT_EQ(window->CurrentCode, "1140305E001");
    EXPECT_EQ(value("txt實發金額"), "-200") << "the stored row shows as stored";
    // A minus sign still cannot be typed.
    enter(box("txt其他減項"), "-5");
    // The minus is dropped, leaving 5. Deductions become 37564 and net pay −205.
    EXPECT_EQ(value("txt其他減項"), "5");
    EXPECT_EQ(value("txt實發金額"), "-205");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stored("實發金額"), "-205");
    EXPECT_EQ(stored("減項合計"), "37564");
}

TEST_F(PayRunWindowTest, AKeyInsideANegativeFigureKeepsItsSign)
{
    open();
    runE001();
    enter(box("txt借支"), "34189");
    key(Qt::Key_F8);
    ASSERT_EQ(stored("實發金額"), "-200");

    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, QString>> keys; // a key with no text is pressed as itself
        QString after;
    };
    // The whole figure is selected on entry, so a digit replaces it. A letter, or a minus typed
    // after the sign, is refused and leaves −200.
    const Case cases[] = {
        { "backspaceAtTheEnd", { { Qt::Key_End, {} }, { Qt::Key_Backspace, {} } }, "-20" },
        { "aDigitAtTheEnd", { { Qt::Key_End, {} }, { Qt::Key_unknown, "5" } }, "-2005" },
        { "aDigitOverTheSelectedFigure", { { Qt::Key_unknown, "7" } }, "7" },
        { "aLetterOverTheSelectedFigure", { { Qt::Key_unknown, "x" } }, "-200" },
        { "aMinusInsideTheFigure", { { Qt::Key_Home, {} }, { Qt::Key_Right, {} }, { Qt::Key_unknown, "-" } },
            "-200" },
    };
    for (const Case& c : cases) {
        // No case saves, so each round of edit mode reloads the stored −200.
        window->clickButton("edit");
        ASSERT_EQ(value("txt實發金額"), "-200") << c.name;
        box("txt實發金額")->setFocus();
        QApplication::processEvents(); // the whole text is selected on entry
        for (const auto& [k, text] : c.keys)
            if (text.isEmpty())
                key(k);
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, box("txt實發金額"), k, text, Qt::NoModifier);
        EXPECT_EQ(value("txt實發金額"), c.after) << c.name;
    }

    // What the box shows is what is stored.
    window->clickButton("edit");
    box("txt實發金額")->setFocus();
    QApplication::processEvents();
    key(Qt::Key_End);
    key(Qt::Key_Backspace);
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stored("實發金額"), "-20");
}

TEST_F(PayRunWindowTest, AChangedPayDateMovesTheNumberAndDeleteThenFindsIt)
{
    open();
    runE001();
    key(Qt::Key_F8);
    window->clickButton("edit");
    // Enter on the new date renumbers the record before it is saved.
    enter(box("txt發薪日期"), "1140405");
    EXPECT_EQ(value("txt薪資單號"), "1140405E001");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(window->CurrentCode, "1140405E001");
    messages.answers = { MsgAnswer::Yes };
    // After the Yes, F3 deletes the record. A count of 0 shows that the earlier update moved the
    // row rather than adding one.
    key(Qt::Key_F3);
    EXPECT_TRUE(messages.texts().contains("資料刪除完畢!"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 發薪資料")->toInt(), 0);
}

TEST_F(PayRunWindowTest, ADuplicateIsRefusedInAddAndEditModeAndBothRowsStay)
{
    open();
    runE001();
    key(Qt::Key_F8);
    // The same date and employee again: the add-mode save is refused under the title 儲存錯誤.
    runE001();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "發薪日期、員工重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    enter(box("txt發薪日期"), "1140405");
    enter(box("txt員工代號"), "E001");
    key(Qt::Key_F8);
    window->clickButton("edit"); // the greatest number: 1140405E001
    // Moving this record's date to 1140305 would collide with the first row.
    enter(box("txt發薪日期"), "1140305");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "發薪日期、員工重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(db().scalar("SELECT group_concat(薪資單號, ' ') FROM (SELECT 薪資單號 FROM 發薪資料 ORDER BY 1)")->toString(),
        "1140305E001 1140405E001");
}

TEST_F(PayRunWindowTest, PayDateEnterAndTheSavesChecks)
{
    open();
    struct Case {
        const char* typed;
        const char* message;
    };
    // An empty date, month 13 and a four-digit date are refused with a message. 10005 and 1010302
    // pass silently, and the last leaves 29 expected days (February of 101).
    const Case cases[] = { { "", "「發薪日期」輸入錯誤!" }, { "1141305", "「發薪日期」輸入錯誤!" },
        { "1403", "「發薪日期」輸入錯誤!" }, { "10005", nullptr }, { "1010302", nullptr } };
    for (const Case& c : cases) {
        messages.shown.clear();
        enter(box("txt發薪日期"), QString::fromUtf8(c.typed));
        if (c.message)
            EXPECT_EQ(messages.texts().value(0), QString::fromUtf8(c.message)) << c.typed;
        else
            EXPECT_TRUE(messages.shown.empty()) << c.typed;
    }
    EXPECT_EQ(value("txt應到天數"), "29");
    // A typed code without Enter has no name: the save refuses it.
    box("txt員工代號")->setText("E001");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「發薪日期」、「員工」欄位不可為空白!");
    enter(box("txt員工代號"), "E001");
    // The date is set without Enter, so only the save checks it.
    box("txt發薪日期")->setText("1140230");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「發薪日期」日期輸入錯誤!");
    // A name nobody has goes to the picker; cancelling leaves the window as it was.
    enter(box("txt員工代號"), "NOBODY");
    EXPECT_TRUE(pickerOpened);
    EXPECT_EQ(value("txt員工代號"), "NOBODY");
}

// A wrong pay date keeps the clerk in the box with the date selected, whatever Enter otherwise
// does; the date typed next replaces it, and that one's Enter moves on.
TEST_F(PayRunWindowTest, AWrongPayDateKeepsTheClerkInTheBoxWithTheDateSelected)
{
    open();
    QLineEdit* date = box("txt發薪日期");
    // The pay date box has focus when the window opens.
    ASSERT_EQ(QApplication::focusWidget(), date);
    QApplication::processEvents();
    struct Case {
        const char* typed;
        const char* kept; // after the padding of a six-digit date
    };
    // A six-digit date is padded to seven digits (114030 becomes 0114030) and is still refused.
    const Case cases[] = { { "1141305", "1141305" }, { "1403", "1403" }, { "114030", "0114030" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Checked on every round: after each error the whole date is selected again.
        ASSERT_EQ(date->selectedText(), date->text()) << "the clerk types over the whole date";
        messages.shown.clear();
        testing_support::typeText(date, QString::fromUtf8(c.typed));
        key(Qt::Key_Return);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, "「發薪日期」輸入錯誤!");
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), date) << "not on to the employee";
        EXPECT_EQ(date->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(date->selectedText(), date->text());
    }

    messages.shown.clear();
    testing_support::typeText(date, "1140405");
    EXPECT_EQ(date->text(), "1140405") << "the typed date replaces the wrong one";
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), box("txt員工代號"));
    // 1140405 follows March, which has 31 days.
    EXPECT_EQ(value("txt應到天數"), "31");
}

TEST_F(PayRunWindowTest, AFailedShowLeavesLaterRecordsComputed)
{
    // A stored record whose 事假 figures (1 day, 1000) differ from what a fresh compute gives.
    payroll::PayRecordStore(db()).save(payValues("1140305", "E001", { "事假1", "1", "事假2", "1000" }));
    open();
    // The record vanishes before edit mode shows it.
    db().exec("DROP VIEW 員工薪資表");
    db().exec("ALTER TABLE 人事資料 RENAME TO 人事資料_");
    // The view and the personnel table are gone, so showing the record fails, and ShowingRecord is
    // false afterwards.
    window->clickButton("edit");
    EXPECT_FALSE(window->ShowingRecord);
    db().exec("ALTER TABLE 人事資料_ RENAME TO 人事資料");
    window->clickButton("add");
    runE001();
    // 1500 is the computed 1.5 days × 1000, not the stored 1000, so the failed show did not stop
    // later records from being computed.
    EXPECT_EQ(value("txt事假2"), "1500");
}

TEST_F(PayRunWindowTest, AFailedFirstReadLocksTheFieldsButTheWindowCloses)
{
    // Both are removed before opening, so the window's first read fails.
    db().exec("DROP VIEW 員工薪資表");
    db().exec("ALTER TABLE 發薪資料 RENAME TO 發薪資料_");
    open();
    EXPECT_TRUE(window->isEnabled());
    // The fields are locked, but the window stays enabled, so Escape can still ask to close it.
    EXPECT_TRUE(platform::isLocked(box("txt發薪日期")));
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開薪資發放系統嗎？");
    EXPECT_FALSE(window->isVisible());
    // Restores the table for the fixture's teardown.
    db().exec("ALTER TABLE 發薪資料_ RENAME TO 發薪資料");
}

// 全勤獎金 takes figures only: a word composed over the bonus a click selected is refused whole,
// with either engine; the bonus and the totals worked from it stay, and F8 stores it.
TEST_F(PayRunWindowTest, aWordFromTheInputMethodOverASelectedBonusLeavesIt)
{
    // Each engine gets a fresh run: rows are deleted so that F8 is an add, and the window is reset
    // at the end of the pass.
    for (const Engine kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        db().exec("DELETE FROM 發薪資料");
        ReplayedEngine engine(kind);
        open();
        runE001();
        QLineEdit* bonus = box("txt全勤獎金");
        ASSERT_EQ(bonus->text(), "2000");
        // Totals are checked while the composition is still open, before its commit.
        compose好OverTheFigureIn(bonus);
        EXPECT_EQ(value("txt加項合計"), "37359") << "the composition removes nothing";
        commitWithEnter(QStringLiteral("好"), kind);
        EXPECT_EQ(bonus->text(), "2000");
        EXPECT_EQ(bonus->selectedText(), "2000");
        EXPECT_EQ(value("txt加項合計"), "37359");
        EXPECT_EQ(value("txt實發金額"), "33989");
        key(Qt::Key_F8);
        EXPECT_EQ(messages.last().text, "資料儲存完畢!");
        EXPECT_EQ(stored("全勤獎金"), "2000");
        window.reset();
    }
}

} // namespace
