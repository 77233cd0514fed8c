/*
 * Drives the personnel window through keys, clicks and typed characters against a test database,
 * then checks its boxes, markers, messages and stored rows. Each test seeds rows with the
 * fixtures, opens a fresh window through open(), acts on it with key() and type(), and reads
 * results back through box(), the window's public state and text(). Answers to the window's
 * questions are queued in messages.answers before the key that asks them, and messages.last()
 * holds what was shown. TearDown releases the window first and then calls registerAllWindows, the
 * counterpart of the registerWindow call the first test makes.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "lookups/PickerSpec.h"
#include "personnel/PersonnelFixtures.h"
#include "personnel/PersonnelPickers.h"
#include "personnel/frm人事管理系統.h"
#include "platform/db/Database.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/InputMethod.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using platform::MsgAnswer;
using namespace testing_support;

namespace {

class PersonnelWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
    }
    void TearDown() override
    {
        // The window is released before DatabaseTest::TearDown runs, so none of it remains when
        // the database fixture is torn down.
        window.reset();
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    frm人事管理系統* open()
    {
        window = std::make_unique<frm人事管理系統>();
        window->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value; a window that never becomes active fails the test, but the pointer
        // is still returned.
        EXPECT_TRUE(testing_support::waitActive(window.get()));
        return window.get();
    }
    // Looks a box up by its UTF-8 object name and returns null when the window has no QLineEdit of
    // that name.
    QLineEdit* box(const char* name) { return window->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to whatever has focus, as a real keystroke would, so both shortcuts and the
        // focused box's handlers see them; with nothing focused they go to the window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    void type(QLineEdit* into, const QString& text, bool replace = true)
    {
        into->setFocus();
        if (replace)
            into->selectAll();
        // Each character is sent as its own key click carrying the character as text, so the box
        // gets it as typed input, not as setText. With replace, the whole text is selected first
        // and the first character overwrites it. An empty text with replace only leaves the old
        // text selected.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QString text(const QString& sql)
    {
        const auto v = db().scalar(sql);
        return v ? platform::textOf(*v) : QStringLiteral("<none>");
    }
    std::unique_ptr<frm人事管理系統> window;
};

TEST_F(PersonnelWindowTest, newRecordStartsFromAnEmployeeWithoutOne)
{
    addPersonnel(db(), "E0099", "既有");
    addEmployee(db(), "E0001", "王小明");
    addEmployee(db(), "E0099", "既有");
    QStringList listed;
    // The picker's own list, answered with its first row as a choice would.
    platform::registerWindow("frm員工輔助視窗_人事", [&listed] {
        return new StandIn([&listed] {
            const auto q = lookups::listQuery(personnel::newPersonnelPicker(), lookups::PickSearchText);
            QSqlQuery rows = platform::database().exec(q.sql, q.params);
            while (rows.next())
                listed << rows.value(0).toString();
            for (int i = 0; i < 9; ++i)
                mod一般::PickResult[size_t(i)] = QString();
            QSqlQuery first = platform::database().exec(q.sql, q.params);
            if (first.next())
                for (int i = 0; i < 9; ++i)
                    mod一般::PickResult[size_t(i)] = first.value(i).toString();
        });
    });
    auto* w = open();
    // With one personnel row stored, the window opens in 修改 on E0099, and there the code box's
    // picker is disabled.
    EXPECT_EQ(w->CurrentMode, "修改");
    EXPECT_EQ(box("txt員工代號")->text(), "E0099");
    auto* pick = w->findChild<QPushButton*>("scmd員工代號");
    EXPECT_FALSE(pick->isEnabled());

    key(Qt::Key_F1);
    // F1 starts a new record with E0100 offered. E0001 has an employee row but no personnel row,
    // so it is the only code the picker lists; E0099 has both.
    EXPECT_EQ(box("txt員工代號")->text(), "E0100");
    EXPECT_TRUE(pick->isEnabled());
    pick->click();
    EXPECT_EQ(listed, QStringList { "E0001" });
    EXPECT_EQ(box("txt員工代號")->text(), "E0001");
    EXPECT_EQ(box("txt員工姓名")->text(), "王小明");
    EXPECT_EQ(box("txt身份證號")->text(), "A123456789");
    EXPECT_EQ(box("txt聯絡電話")->text(), "02-1234");
    EXPECT_EQ(box("txt戶籍地址")->text(), "新竹");
    // After the pick, focus moves to the name box.
    EXPECT_EQ(QApplication::focusWidget(), box("txt員工姓名"));
    // Typed as 0050, the figure is stored as 50.
    type(box("txt職務加給"), "0050");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // Columns the form never touched are stored with their defaults, and 加保日期1 stays NULL.
    EXPECT_EQ(text("SELECT 職務加給 || '|' || 月薪 || '|' || 日薪 || '|' || 到職日期 || '|' || 日月薪 || '|' || "
                   "加班費1_1 || '|' || 事假單位 || '|' || 遲到單位 || '|' || ifnull(加保日期1, 'null') "
                   "FROM 人事資料 WHERE 員工代號 = 'E0001'"),
        "50|0|0|1000301|月薪|時|天|分|null");
    EXPECT_EQ(text("SELECT count(*) FROM 員工資料"), "2") << "the employee master is not written";
    // After the save the window stays in 新增 and offers E0100 again.
    EXPECT_EQ(w->CurrentMode, "新增");
    EXPECT_EQ(box("txt員工代號")->text(), "E0100");
}

TEST_F(PersonnelWindowTest, monthlyPayDerivesDailyAndHourly)
{
    addPersonnel(db(), "A001", "王", { "月薪", "30000", "日薪", "1200", "時薪", "150" });
    open();
    EXPECT_EQ(box("txt日薪")->text(), "1200") << "the stored figures are shown";
    EXPECT_EQ(box("txt時薪")->text(), "150");
    box("txt月薪")->clear();
    type(box("txt月薪"), "25000");
    // The expected figures match 25000 / 30 = 833.33, shown as 833, and 833.33 / 8 = 104.17 for
    // the hourly pay.
    EXPECT_EQ(box("txt日薪")->text(), "833");
    EXPECT_EQ(box("txt時薪")->text(), "104.17");
    type(box("txt日薪"), "900");
    // The daily pay of 900 typed by hand is replaced by 24600 / 30 = 820, and the hourly pay is
    // 820 / 8 = 102.5.
    type(box("txt月薪"), "24600");
    EXPECT_EQ(box("txt日薪")->text(), "820") << "a typed daily pay gives way to the next monthly pay";
    EXPECT_EQ(box("txt時薪")->text(), "102.5");
}

TEST_F(PersonnelWindowTest, customPayItemsShowOnlyWhenNamed)
{
    // Only the first of the five names is non-blank. The others are spaces, NULL or empty, and
    // none of them shows a box.
    db().exec("INSERT INTO 自訂加項 VALUES ('交通費', '   ', NULL, '', '')");
    addPersonnel(db(), "A001", "王", { "其他加項3", "99", "特休天數", "7" });
    auto* w = open();
    auto* label = w->findChild<QLabel*>("lbl加項1");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "交通費:");
    EXPECT_TRUE(box("txt加項1")->isVisible());
    for (const char* hidden : { "txt加項2", "txt加項3", "txt減項1", "txt特休天數" })
        EXPECT_FALSE(box(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(w->findChild<QLabel*>("lbl加項2")->isVisible());
    // Saving an existing record asks a question first, answered Yes here.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(text("SELECT 其他加項3 || '|' || 特休天數 FROM 人事資料"), "99|7") << "hidden boxes keep their values";
}

TEST_F(PersonnelWindowTest, aFigureThatReadsAsAnotherNumberIsRefused)
{
    // Only the third 加項 and the fourth 減項 are named; these names are the ones quoted in the
    // refusal messages.
    db().exec("INSERT INTO 自訂加項 VALUES ('', '', '伙食費', '', '')");
    db().exec("INSERT INTO 自訂減項 VALUES ('', '', '', '福利金', '')");
    addPersonnel(db(), "A001", "王", { "其他加項3", "99", "其他減項4", "5", "月薪", "30000" });
    open();
    struct Case {
        const char* name;
        const char* box;
        QString typed;
        QString message;
        QString stored; // the column after the save, refused or not
        const char* column;
    };
    const Case cases[] = {
        { "thousandsCommaInACustomItem", "txt加項3", "1,500", "「伙食費」輸入錯誤!", "99", "其他加項3" },
        { "lettersInACustomDeduction", "txt減項4", "abc", "「福利金」輸入錯誤!", "5", "其他減項4" },
        { "twoPointsInAFixedFigure", "txt月薪", "1.2.3", "「月薪」輸入錯誤!", "30000", "月薪" },
        { "aPlainFigureIsStoredAsShown", "txt加項3", "1500", "資料更新完畢!", "1500", "其他加項3" },
        { "anEmptyItemIsStoredAsNought", "txt減項4", "", "資料更新完畢!", "0", "其他減項4" },
    };
    // The cases run in order on one window, so each save also carries what earlier cases left.
    // Refused cases put the stored text back before the next case runs.
    for (const Case& c : cases) {
        type(box(c.box), c.typed);
        // type() with empty text only selects the box's text; Delete then empties it.
        if (c.typed.isEmpty())
            key(Qt::Key_Delete);
        messages.answers = { MsgAnswer::Yes };
        key(Qt::Key_F8);
        EXPECT_EQ(messages.last().text, c.message) << c.name;
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM 人事資料").arg(QString::fromUtf8(c.column))), c.stored) << c.name;
        // Refusals quote the field's name in 「」; after one, focus is back in the refused box.
        if (c.message.startsWith(QStringLiteral("「"))) {
            EXPECT_EQ(QApplication::focusWidget(), box(c.box)) << c.name;
            EXPECT_EQ(box(c.box)->text(), c.typed) << c.name << ": the typed text stays to be corrected";
            type(box(c.box), c.stored); // back to what is stored
        }
    }
}

TEST_F(PersonnelWindowTest, datesAreCheckedInOrderWithTheirOwnWords)
{
    addPersonnel(db(), "A001", "王");
    open();
    struct Case {
        const char* name;
        const char* hired;
        const char* left;
        const char* born;
        const char* message;
        const char* focus;
    };
    // Each case fills all three dates and saves. The message names the first bad date in the order
    // 到職, 離職, 出生, and an empty date passes, as in the second case. In the third case, 990101 is
    // accepted and padded to seven digits, so the born date is the one refused.
    const Case cases[] = {
        { "hiredFirst", "12345", "", "1130230", "「到職日期」輸入錯誤!", "txt到職日期" },
        { "thenLeft", "", "1130230", "", "「離職日期」輸入錯誤!", "txt離職日期" },
        { "sixDigitsPadded", "990101", "", "1130230", "「出生日期」輸入錯誤!", "txt出生日期" },
    };
    for (const Case& c : cases) {
        box("txt到職日期")->setText(c.hired);
        box("txt離職日期")->setText(c.left);
        box("txt出生日期")->setText(c.born);
        key(Qt::Key_F8);
        EXPECT_EQ(messages.last().text, c.message) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), box(c.focus)) << c.name;
    }
    EXPECT_EQ(box("txt到職日期")->text(), "0990101");
}

TEST_F(PersonnelWindowTest, codeChangeShowsTheSmallestCodeAndDeleteRefusalKeepsTheRecord)
{
    addPersonnel(db(), "A001", "王");
    addPersonnel(db(), "C001", "陳");
    // A payroll row refers to C001, which is the record the delete below is refused for.
    db().exec("INSERT INTO 發薪資料 (薪資單號, 員工代號) VALUES ('1130305C001', 'C001')");
    auto* w = open();
    // The window opens on the last record by code.
    EXPECT_EQ(w->CurrentCode, "C001");
    // The change confirmed as the code box's question does.
    w->CodeUnlocked = true;
    // C001 is renamed B001, which keeps it the last code.
    box("txt員工代號")->setText("B001");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(w->CurrentCode, "A001") << "the smallest code after a code change";
    // The payroll row follows the code change.
    EXPECT_EQ(text("SELECT 員工代號 FROM 發薪資料"), "B001");

    // Ctrl+End goes to the last record.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w->CurrentCode, "B001");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "因為此筆人事資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    EXPECT_EQ(messages.last().title, "刪除錯誤");
    // The refused delete leaves both records in place.
    EXPECT_EQ(text("SELECT count(*) FROM 人事資料"), "2");
}

TEST_F(PersonnelWindowTest, lastDeleteLeavesTheEmptyTableAndClosePrompt)
{
    addPersonnel(db(), "A001", "王");
    auto* w = open();
    messages.answers = { MsgAnswer::Yes };
    // Deleting the only record empties the table, and the window says so.
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_FALSE(w->findChild<QToolBar*>("Toolbar2")->actions().front()->isEnabled());
    // Answering No to the close question keeps the window open.
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開人事管理系統嗎？");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PersonnelWindowTest, markersFollowTheRecordShown)
{
    addPersonnel(db(), "A001", "王");
    addPersonnel(db(), "B001", "李");
    // The education row and the second transfer date belong to A001 only, and they are what its
    // Education and Insurance markers reflect.
    db().exec("INSERT INTO 人事學歷 VALUES ('乙校', '', '', 'A001', 1)");
    db().exec("UPDATE 人事資料 SET 勞健保轉出日2 = '1130101' WHERE 員工代號 = 'A001'");
    auto* w = open();
    EXPECT_FALSE(w->markerShown(personnel::Education)) << "B001 has no details";
    // PageUp moves back from B001 to A001.
    key(Qt::Key_PageUp);
    EXPECT_EQ(w->CurrentCode, "A001");
    EXPECT_TRUE(w->markerShown(personnel::Education));
    EXPECT_TRUE(w->markerShown(personnel::Insurance));
    EXPECT_FALSE(w->markerShown(personnel::Family));
    key(Qt::Key_F1);
    EXPECT_FALSE(w->markerShown(personnel::Education)) << "a new record shows no markers";
}

// Each detail button shows whole on its bar, and its red marker lies under it, not under a
// neighbour or an empty slot.
TEST_F(PersonnelWindowTest, everyDetailButtonShowsWithItsMarkerUnderIt)
{
    addPersonnel(db(), "A001", "王");
    auto* w = open();
    for (const char* barName : { "Toolbar2", "Toolbar3" }) {
        auto* bar = w->findChild<QToolBar*>(barName);
        ASSERT_TRUE(bar) << barName;
        for (QAction* action : bar->actions()) {
            SCOPED_TRACE(action->objectName().toStdString());
            const QWidget* button = bar->widgetForAction(action);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isVisible());
            // Both rectangles are in the bar's coordinates, so this holds only when the button is
            // not pushed past the bar's edge.
            EXPECT_TRUE(bar->rect().contains(button->geometry()));
            const auto* marker = w->findChild<QWidget*>(QStringLiteral("lne") + action->objectName());
            ASSERT_TRUE(marker);
            // Button and marker are mapped into window coordinates, so the two rectangles can be
            // compared.
            const QRect under = QRect(button->mapTo(w, QPoint(0, 0)), button->size());
            const QRect line = QRect(marker->mapTo(w, QPoint(0, 0)), marker->size());
            EXPECT_GE(line.left(), under.left());
            EXPECT_LE(line.right(), under.right());
            // The marker's top lies at or below the button's bottom edge, and within 12 pixels of
            // it.
            EXPECT_GE(line.top(), under.bottom());
            EXPECT_LE(line.top() - under.bottom(), 12) << "the marker stands right under its button";
        }
    }
}

// 到職日期 takes digits only: a word composed over the date a click selected is refused whole, with
// either engine; the box keeps the date after Tab, and the update stores it.
TEST_F(PersonnelWindowTest, aWordFromTheInputMethodOverASelectedDateLeavesIt)
{
    addPersonnel(db(), "A001", "王");
    db().exec("UPDATE 人事資料 SET 到職日期 = '1100301'");
    // Each engine gets a freshly opened window over the same stored date.
    for (const Engine kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        ReplayedEngine engine(kind);
        open();
        QLineEdit* hired = box("txt到職日期");
        ASSERT_EQ(hired->text(), "1100301");
        compose好OverTheFigureIn(hired);
        commitWithEnter(QStringLiteral("好"), kind);
        EXPECT_EQ(hired->text(), "1100301");
        // The refused word also leaves the selection just as the click made it.
        EXPECT_EQ(hired->selectedText(), "1100301");
        key(Qt::Key_Tab);
        EXPECT_EQ(hired->text(), "1100301");
        messages.answers = { MsgAnswer::Yes };
        key(Qt::Key_F8);
        EXPECT_EQ(messages.last().text, "資料更新完畢!");
        EXPECT_EQ(text("SELECT 到職日期 FROM 人事資料"), "1100301");
        // Released while this engine's replay is still in place; engine is destroyed right after,
        // at the end of the loop body.
        window.reset();
    }
}

} // namespace
