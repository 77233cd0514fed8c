/*
 * Drives the overtime, leave and late-arrival windows through keys, boxes and toolbar actions
 * against a test database. The clock is fixed at 10:00 on a chosen day, so every date is a known
 * seven-digit text. The fixture seeds two employees, registers its own personnel picker window
 * that answers with pickerChoice, opens one window type with open<W>(), and then sends keys to
 * whatever widget holds focus. Tests check box text, window modes, the messages the base fixture
 * records and the rows read back with text().
 */
#include "attendance/AttendanceTestData.h"
#include "attendance/frm加班作業系統.h"
#include "attendance/frm請假作業系統.h"
#include "attendance/frm遲到扣款作業.h"
#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;
using namespace testing_support;

namespace {

class AttendanceWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Every test starts on 2021-04-15 unless it calls setToday before open.
        setToday(QDate(2021, 4, 15)); // 1100415
        addPersonnel(db(), "E001", "王小明");
        addPersonnel(db(), "E002", "李四");
        // The personnel picker answers with `pickerChoice`, or closes without a choice.
        platform::registerWindow("frm人事輔助視窗", [this] {
            return new StandIn([this] {
                // Each opening records the search text it was given, so a test can check what was
                // looked up.
                pickerSearch << lookups::PickSearchText;
                // Cleared first, so a picker closed without a choice never returns the previous
                // opening's result.
                mod一般::PickResult.fill(QString());
                if (pickerChoice.isEmpty())
                    return;
                mod一般::PickResult[0] = pickerChoice;
                mod一般::PickResult[1] = pickerChoice == "E002" ? "李四" : "王小明";
            });
        });
    }
    void TearDown() override
    {
        // The window goes before the base fixture's teardown runs.
        window.reset();
        DatabaseTest::TearDown();
    }
    static void setToday(const QDate& date) { platform::setFixedNow(QDateTime(date, QTime(10, 0))); }
    template <class W> void open()
    {
        window = std::make_unique<W>();
        window->show();
        // ASSERT_TRUE in a void helper only leaves the helper; the calling test goes on even if
        // the window never became active.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go where a user's would: to the focused widget, or to the window when nothing has
        // focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        // Selecting all makes the typed characters replace the old text rather than add to it.
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void enter(QLineEdit* into, const QString& text)
    {
        into->clear();
        type(into, text);
        // Return is what makes the window accept and look up the code; typing alone leaves it
        // unaccepted, as overtimeDatesCodesAndTypedNumbers shows.
        QTest::keyClick(into, Qt::Key_Return);
    }
    void times(const QString& sh, const QString& sm, const QString& eh, const QString& em)
    {
        const char* names[] = { "開始時", "開始分", "結束時", "結束分" };
        const QString values[] = { sh, sm, eh, em };
        // The order is start hour, start minute, end hour, end minute; each box is cleared first,
        // so an empty value leaves it blank.
        for (int i = 0; i < 4; ++i) {
            box(names[i])->clear();
            type(box(names[i]), values[i]);
        }
    }
    QString text(const QString& sql, const QVariantList& p = {})
    {
        // A query with no row gives textOf of an invalid QVariant.
        return platform::textOf(db().scalar(sql, p).value_or(QVariant()));
    }
    QAction* button(const char* key) { return window->button(QString::fromLatin1(key)); }

    std::unique_ptr<attendance::AttendanceWindow> window;
    QStringList pickerSearch;
    QString pickerChoice;
};

// ---------------------------------------------------------------- overtime

TEST_F(AttendanceWindowTest, overtimeOpensOnANewRecordWithTheDefaults)
{
    // The pay date proposed for 1100415 is 1100505.
    open<frm加班作業系統>();
    EXPECT_EQ(window->objectName(), "frm加班作業系統");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("加班日期")->text(), "1100415");
    EXPECT_EQ(box("發薪日期")->text(), "1100505");
    EXPECT_EQ(window->categoryList()->currentText(), "加班費1");
    EXPECT_EQ(window->categoryList()->count(), 2);
    EXPECT_FALSE(box("加班單號")->isReadOnly());
    EXPECT_EQ(platform::backColor(box("加班單號")), QColor(0xFF, 0xE0, 0xC0)) << "highlighted for a number";
    EXPECT_TRUE(box("加班工時")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), box("員工代號"));
    EXPECT_TRUE(button("save")->isEnabled());
    // With no record loaded, reload, delete and the four moves are all off.
    for (const char* k : { "reload", "del", "first", "previous", "next", "last" })
        EXPECT_FALSE(button(k)->isEnabled()) << k;
}

TEST_F(AttendanceWindowTest, overtimeEntryLooksUpComputesAndNumbersPerDate)
{
    open<frm加班作業系統>();
    enter(box("員工代號"), "E001");
    EXPECT_EQ(window->nameLabel()->text(), "王小明");
    // 18:00 to 19:30 is 90 minutes, and 90 / 60 gives 1.5 hours.
    times("18", "00", "19", "30");
    EXPECT_EQ(box("加班時間")->text(), "90");
    EXPECT_EQ(box("加班工時")->text(), "1.5");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // The number is the date followed by a three-digit count per date: 1100415 then 001.
    EXPECT_EQ(text("SELECT 加班單號 || '|' || 員工姓名 || '|' || 加班工時 || '|' || 加班時間 FROM 加班資料"),
        "1100415001|王小明|1.5|90");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("員工代號")->text(), "") << "a fresh record follows";

    // The same employee, date and rate again; then the other rate.
    enter(box("員工代號"), "王小明");
    EXPECT_EQ(box("員工代號")->text(), "E001") << "a name typed becomes the code";
    times("18", "00", "19", "00");
    key(Qt::Key_F8);
    // Same employee, date and category as the first record.
    EXPECT_EQ(messages.last().text, "資料重複!! 不可儲存!");
    EXPECT_EQ(messages.last().title, "錯誤");
    // Switching to the second category makes the same record acceptable, and it takes the next
    // count, 002.
    window->categoryList()->setCurrentIndex(1);
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT max(加班單號) FROM 加班資料"), "1100415002");

    // Equal times leave no minutes.
    enter(box("員工代號"), "E002");
    times("18", "00", "18", "00");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "請填入「加班時間」!");

    // Hours alone: the minute boxes get 00 when left or saved.
    times("18", "", "20", "");
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT 開始分 || 結束分 || '|' || 加班時間 || '|' || 加班工時 FROM 加班資料 WHERE 員工代號 = 'E002'"),
        "0000|120|2");
}

TEST_F(AttendanceWindowTest, overtimeDatesCodesAndTypedNumbers)
{
    addPersonnel(db(), "ABCDEFGHIJ", "長代號");
    open<frm加班作業系統>();
    enter(box("加班日期"), "1101231");
    // Across the year end, 1101231 gives a pay date of 1110105.
    EXPECT_EQ(box("發薪日期")->text(), "1110105");
    // February has no 30th.
    enter(box("加班日期"), "1100230");
    EXPECT_EQ(messages.last().text, "「加班日期」日期輸入錯誤!");
    EXPECT_EQ(box("發薪日期")->text(), "1110105") << "a wrong date keeps the pay date";
    box("加班日期")->setText("1100415");

    type(box("員工代號"), "E001");
    // Minutes are set directly, so only the missing employee stops the save.
    box("加班時間")->setText("30");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「員工」、「加班日期」、「發薪日期」欄位不可為空白!") << "a code without Enter";
    EXPECT_EQ(box("員工代號")->text(), "");

    enter(box("員工代號"), "ABCDEFGHIJ");
    EXPECT_EQ(box("員工代號")->text(), "ABCDEFGHIJ") << "ten characters stay whole";
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT 員工代號 FROM 加班資料"), "ABCDEFGHIJ");

    // A record of another employee that already holds the number typed below.
    insertRow(db(), "加班資料", overtimeValues("1100415777", "E002", "李四", "1100414", "1100505", "加班費1", "10"));
    box("加班單號")->setText("1100415777");
    enter(box("員工代號"), "E001");
    box("加班時間")->setText("30");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "加班單號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
}

TEST_F(AttendanceWindowTest, editShowsTheNewestAndWalksByDateThenNumber)
{
    // Inserted out of order on two dates; the walk shows the window orders records by date and
    // then by number.
    for (const char* n : { "1100410002", "1100412001", "1100410001" })
        insertRow(db(), "加班資料",
            overtimeValues(n, "E001", "王小明", QString(n).left(7), "1100505", QString(n) == "1100410001" ? "加班費1" : "加班費2", "60"));
    open<frm加班作業系統>();
    // Edit mode opens on the last record in that order, 1100412001.
    button("edit")->trigger();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("加班單號")->text(), "1100412001");
    EXPECT_TRUE(box("加班單號")->isReadOnly());
    key(Qt::Key_PageUp);
    EXPECT_EQ(box("加班單號")->text(), "1100410002");
    key(Qt::Key_PageUp);
    EXPECT_EQ(box("加班單號")->text(), "1100410001");
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box("加班單號")->text(), "1100412001");
    EXPECT_EQ(window->ReturnMode, "修改") << "function keys note the mode they leave";
}

TEST_F(AttendanceWindowTest, escAsksToLeaveAndExitClosesAtOnce)
{
    open<frm加班作業系統>();
    // Answering No to the leave prompt keeps the window open.
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開加班作業系統嗎？");
    EXPECT_TRUE(window->isVisible());
    const size_t shown = messages.shown.size();
    button("exit")->trigger();
    EXPECT_FALSE(window->isVisible());
    // Exit closes without adding a message.
    EXPECT_EQ(messages.shown.size(), shown);
}

// ---------------------------------------------------------------- leave

TEST_F(AttendanceWindowTest, leaveAsksForAMissingYearAndBooksAnExistingOne)
{
    // 7 days entitled, 2 taken, 5 left.
    addBalance(db(), "E001", "110", "7", "2", "5");
    open<frm請假作業系統>();
    // Nine categories, none preselected.
    EXPECT_EQ(window->categoryList()->count(), 9);
    EXPECT_EQ(window->categoryList()->currentText(), "");
    enter(box("員工代號"), "E001");
    window->categoryList()->setEditText("特休假");
    // 1 day and 4 hours count as 1.5 days, so taken becomes 2 + 1.5 = 3.5 and left becomes 5 − 1.5
    // = 3.5.
    box("請假工時1")->setText("1");
    box("請假工時2")->setText("4");
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT 請假單號 FROM 請假資料"), "1100415001");
    EXPECT_EQ(balanceOf(db(), "E001", "110"), "3.5 / 3.5");

    // The year 99 has no row: No saves nothing, Yes saves without booking.
    enter(box("員工代號"), "E001");
    // Year 99 comes from the date's first three digits, and E001 has no 人事特休 row for it.
    box("請假日期")->setText("0991231");
    window->categoryList()->setEditText("特休");
    box("請假工時1")->setText("1");
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「王小明」在「99」年度尚未建立特休天數,是否儲存?");
    EXPECT_EQ(text("SELECT count(*) FROM 請假資料"), "1");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT count(*) FROM 請假資料 WHERE 請假類別 = '特休'"), "1");
    // Saved under year 99, the record leaves year 110's balance untouched.
    EXPECT_EQ(balanceOf(db(), "E001", "110"), "3.5 / 3.5");

    // Deleting the first record backs its days out of the stored year.
    button("edit")->trigger();
    EXPECT_EQ(box("請假單號")->text(), "1100415001");
    messages.answers = { MsgAnswer::Yes };
    // Deleting the 1.5 days restores 2 taken and 5 left.
    button("del")->trigger();
    EXPECT_EQ(balanceOf(db(), "E001", "110"), "2 / 5");
}

TEST_F(AttendanceWindowTest, leaveNeedsDaysOrHours)
{
    open<frm請假作業系統>();
    enter(box("員工代號"), "E001");
    window->categoryList()->setEditText("病假");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "請填入「請假工時」!");
    // 1.50 days is stored as 1.5, and the empty hours box as 0.
    box("請假工時1")->setText("1.50");
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT 請假工時1 || '|' || 請假工時2 FROM 請假資料"), "1.5|0");
}

// ---------------------------------------------------------------- late arrivals

TEST_F(AttendanceWindowTest, lateArrivalMinutesAndDuplicates)
{
    open<frm遲到扣款作業>();
    enter(box("員工代號"), "E001");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "請填入「遲到時間」!");
    // Leading zeros go: 015 is stored as 15.
    type(box("遲到時間"), "015");
    key(Qt::Key_F8);
    EXPECT_EQ(text("SELECT 遲到單號 || '|' || 遲到時間 FROM 遲到資料"), "1100415001|15");
    enter(box("員工代號"), "E001");
    // Same employee and date as the saved record; a different minute count is still a duplicate.
    type(box("遲到時間"), "5");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料重複!! 不可儲存!");
}

TEST_F(AttendanceWindowTest, lateArrivalOpenedOnTheLastOfJanuaryPaysOnTheFifthOfMarch)
{
    setToday(QDate(2021, 1, 31));
    open<frm遲到扣款作業>();
    // Unlike 1100415 giving 1100505, the last of January yields March's fifth rather than
    // February's.
    EXPECT_EQ(box("遲到日期")->text(), "1100131");
    EXPECT_EQ(box("發薪日期")->text(), "1100305");
}

// ---------------------------------------------------------------- panels

TEST_F(AttendanceWindowTest, queryAndPrintPanelsProposeTheirRanges)
{
    // Only the April record falls in the proposed 1100201–1100430 range; the January one lies
    // before it.
    insertRow(db(), "加班資料", overtimeValues("1100401001", "E001", "王小明", "1100401", "1100505", "加班費1", "60"));
    insertRow(db(), "加班資料", overtimeValues("1100105001", "E001", "王小明", "1100105", "1100205", "加班費1", "60"));
    open<frm加班作業系統>();
    key(Qt::Key_F2);
    core::QueryPanel& q = window->queryPanelControl();
    EXPECT_EQ(window->CurrentMode, "查詢");
    EXPECT_EQ(q.dateBox(0)->text(), "1100201");
    EXPECT_EQ(q.dateBox(1)->text(), "1100430");
    EXPECT_EQ(q.grid()->rowCount(), 1);
    // Criterion 3 proposes today's pay date, 1100505, and hides the date range boxes.
    q.ChooseCriterion(3);
    EXPECT_EQ(q.queryBox()->text(), "1100505");
    EXPECT_TRUE(q.dateBox(0)->isHidden());
    q.RunMasterQuery();
    EXPECT_EQ(q.grid()->rowCount(), 1);
    q.setQueryText("9999");
    q.RunMasterQuery();
    EXPECT_EQ(q.grid()->rowCount(), 0);
    // With an empty grid there is no record to view.
    EXPECT_FALSE(window->queryPanel()->findChild<QPushButton*>("scmd看此資料")->isEnabled());

    // Search, print, 回前畫面, 回前畫面: back to the search and on to the print panel again.
    key(Qt::Key_F4);
    EXPECT_EQ(window->CurrentMode, "列印");
    core::PrintPanel& p = window->printPanelControl();
    // The print panel proposes this month only, 1100401–1100430, unlike the query panel's earlier
    // start.
    EXPECT_EQ(p.box(0)->text(), "1100401");
    EXPECT_EQ(p.box(1)->text(), "1100430");
    EXPECT_EQ(p.box(2)->text(), "");
    p.box(2)->setText("王");
    window->printPanel()->findChild<QPushButton*>("ssc回前畫面_列印")->click();
    EXPECT_EQ(window->CurrentMode, "查詢");
    EXPECT_EQ(q.grid()->rowCount(), 0) << "the query is not run again";
    window->queryPanel()->findChild<QPushButton*>("scmd回前畫面_查詢")->click();
    EXPECT_EQ(window->CurrentMode, "列印");
    // Text typed into the print panel survives the round trip.
    EXPECT_EQ(p.box(2)->text(), "王");

    // A fresh search starts again from criterion 0's defaults.
    key(Qt::Key_F1);
    // Leaving the query and searching again resets the criterion and reruns the query.
    key(Qt::Key_F2);
    EXPECT_EQ(q.chosenCriterion(), 0);
    EXPECT_EQ(q.grid()->rowCount(), 1);
}

TEST_F(AttendanceWindowTest, leaveQueryStartsThisMonth)
{
    open<frm請假作業系統>();
    key(Qt::Key_F2);
    // Leave queries start on the first of this month, not two months back as overtime queries do.
    EXPECT_EQ(window->queryPanelControl().dateBox(0)->text(), "1100401");
    EXPECT_EQ(window->queryPanelControl().dateBox(1)->text(), "1100430");
}

} // namespace
