/*
 * Drives the personnel detail-grid dialogs and the insurance dialog through their real widgets
 * against a test database, then checks what the grid shows, which messages appeared and what the
 * tables hold. SetUp seeds employee A001 and points mod一般::ParentKey at it before any dialog is
 * built. recordWindow opens the record window whose detail markers the dialogs set when OK saves.
 * The helpers find a cell by its column heading, type into it and press Enter as a user would.
 * stored() flattens a query so one EXPECT_EQ compares a whole table. TearDown destroys the dialogs
 * before the record window and the database.
 */
#include "core/mod一般.h"
#include "personnel/DetailGridDialog.h"
#include "personnel/PersonnelFixtures.h"
#include "personnel/frm人事勞健保.h"
#include "personnel/frm人事管理系統.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"
#include "support/Deadlines.h"
#include "support/NamedCases.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace testing_support;
using personnel::DetailGridDialog;

namespace {

class PersonnelDialogTest : public DatabaseTest {
protected:
    // Every test works on the one seeded record A001, and ParentKey is set before any dialog is
    // constructed.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPersonnel(db(), "A001", "王");
        mod一般::ParentKey = "A001";
    }
    void TearDown() override
    {
        // Both dialog holders are emptied before the record window is deleted and before the
        // database fixture tears down, so no dialog outlives the window whose markers it sets.
        dialog.reset();
        insurance.reset();
        // A window is only found if the test called recordWindow; the other tests leave nothing to
        // delete here.
        if (QWidget* w = platform::findOpenWindow("frm人事管理系統"))
            delete w;
        DatabaseTest::TearDown();
    }
    // The record window the dialogs set their markers on.
    frm人事管理系統* recordWindow()
    {
        // dynamic_cast yields null if the open window is not a frm人事管理系統. A failed waitActive only
        // records an EXPECT failure, so the test goes on with whatever was returned.
        auto* w = dynamic_cast<frm人事管理系統*>(platform::openWindow("frm人事管理系統"));
        EXPECT_TRUE(testing_support::waitActive(w));
        return w;
    }
    template <class D> DetailGridDialog* open() { return show(new D()); }
    // reset() takes ownership and destroys any dialog still held. Opening the same dialog type
    // again therefore gives a fresh instance that loads from the store.
    DetailGridDialog* show(DetailGridDialog* d)
    {
        dialog.reset(d);
        dialog->show();
        EXPECT_TRUE(testing_support::waitActive(dialog.get()));
        return dialog.get();
    }
    platform::SheetGrid* grid() { return dialog->sheet(); }
    // Columns are looked up by heading text through the dialog's lines(), so tests do not depend
    // on column order.
    int col(const char* heading) { return dialog->lines().column(QString::fromUtf8(heading)); }
    QString cell(int row, const char* heading) { return grid()->cellText(row, col(heading)); }
    // Enter ends the edit, so the column's checks and any message box run before the caller
    // inspects the cell.
    void typeCell(int row, const char* heading, const QString& text)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, col(heading));
        typeText(grid(), text);
        pressEnter(grid());
    }
    // Fields are joined with '|' and rows with '/'. For example, rows (父, 7) and (母, 0) read as
    // "父|7/母|0", and no rows read as an empty string.
    QString stored(const QString& sql)
    {
        QStringList lines;
        QSqlQuery q = db().exec(sql);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << platform::textOf(q.value(i));
            lines << fields.join('|');
        }
        return lines.join('/');
    }
    std::unique_ptr<DetailGridDialog> dialog;
    std::unique_ptr<frm人事勞健保> insurance;
};

// Age "007" is stored as 7. An eleven-character name is refused with a message and cut to its
// first ten characters. 扶養 ignores typing and toggles to "V" only on a click, and only in a
// counted row. A row cannot be started while the row above it is empty. Row 2 holds only 稱謂, so it
// stores an empty name, age 0 and 序 2.
TEST_F(PersonnelDialogTest, familyRowsAreTypedCheckedAndStored)
{
    auto* w = recordWindow();
    open<frm人事家庭>();
    typeCell(1, "稱謂", "父");
    typeCell(1, "年齡", "007");
    EXPECT_EQ(cell(1, "年齡"), "7");
    typeCell(1, "姓名", "一二三四五六七八九十壹");
    EXPECT_EQ(messages.last().text, "最多只可輸入20個字!");
    EXPECT_EQ(cell(1, "姓名"), "一二三四五六七八九十") << "never half a character";
    typeCell(1, "扶養", "X");
    EXPECT_EQ(cell(1, "扶養"), "") << "typing into 扶養 leaves it";
    grid()->setActiveCell(1, col("扶養"));
    emit grid()->cellClicked(1, col("扶養"));
    EXPECT_EQ(cell(1, "扶養"), "V");
    grid()->setActiveCell(4, col("扶養"));
    emit grid()->cellClicked(4, col("扶養"));
    EXPECT_EQ(cell(4, "扶養"), "") << "not below the counted rows";
    typeCell(3, "稱謂", "弟");
    EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
    typeCell(2, "稱謂", "母");
    dialog->ok();
    EXPECT_EQ(stored("SELECT 稱謂, 姓名, 年齡, 扶養, 序 FROM 人事家庭 ORDER BY 序"),
        "父|一二三四五六七八九十|7|V|1/母||0||2");
    // The family marker on the record window is shown after a save that stored rows.
    EXPECT_TRUE(w->markerShown(personnel::Family));
}

// Five stored rows are loaded as five counted rows. A delete followed by 取消 leaves all five in the
// table. Deleting the second row ("二") and pressing OK renumbers 序 to 1–4 with no gap. Deleting
// every row clears the education marker that was set beforehand.
TEST_F(PersonnelDialogTest, deletingARowRenumbersAndCancelKeepsTheStore)
{
    saveDetailRows(db(), personnel::educationRows(), "A001",
        { { "一" }, { "二" }, { "三" }, { "四" }, { "五" } });
    auto* w = recordWindow();
    w->setMarker(personnel::Education, true);
    open<frm人事學歷>();
    EXPECT_EQ(dialog->DetailRowCount, 5);
    grid()->setActiveCell(2, 1);
    dialog->findChild<QPushButton*>("scmd刪除")->click();
    dialog->findChild<QPushButton*>("scmd取消")->click();
    EXPECT_EQ(stored("SELECT count(*) FROM 人事學歷"), "5") << "取消 stores nothing";
    open<frm人事學歷>();
    grid()->setActiveCell(2, 1);
    dialog->findChild<QPushButton*>("scmd刪除")->click();
    dialog->ok();
    EXPECT_EQ(stored("SELECT 學校名稱 || 序 FROM 人事學歷 ORDER BY 序"), "一1/三2/四3/五4");
    open<frm人事學歷>();
    // Each delete lowers DetailRowCount by one, so row 1 stays a counted row until the grid is
    // empty.
    while (dialog->DetailRowCount > 0) {
        grid()->setActiveCell(1, 1);
        dialog->findChild<QPushButton*>("scmd刪除")->click();
    }
    dialog->ok();
    EXPECT_EQ(stored("SELECT count(*) FROM 人事學歷"), "0");
    EXPECT_FALSE(w->markerShown(personnel::Education));
}

TEST_F(PersonnelDialogTest, failedLoadKeepsOkDisabled)
{
    saveDetailRows(db(), personnel::familyRows(), "A001", { { "父" } });
    // Renaming the table makes the dialog's load fail. Renaming it back afterwards and counting
    // one row shows that nothing was stored while OK was disabled.
    db().exec("ALTER TABLE 人事家庭 RENAME TO 人事家庭_暫");
    open<frm人事家庭>();
    EXPECT_EQ(messages.last().title, "顯示資料錯誤");
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    db().exec("ALTER TABLE 人事家庭_暫 RENAME TO 人事家庭");
    EXPECT_EQ(stored("SELECT count(*) FROM 人事家庭"), "1");
}

// 年度 is padded to three digits, so 99 becomes "099". Years 5 and 1000 are refused and leave the
// previous value. 剩餘天數 is 特休天數 − 已休天數: 10 − 2.5 = 7.5, shown as "7.500". Days are rounded to three
// decimals, so 1.23456 becomes 1.235. A second row with year 100 blocks the save with 年度重複! and
// stores nothing until that row is deleted.
TEST_F(PersonnelDialogTest, annualLeaveYearsAndDays)
{
    open<frm人事特休>();
    typeCell(1, "年度", "99");
    EXPECT_EQ(cell(1, "年度"), "099");
    for (const char* refused : { "5", "1000" }) {
        typeCell(1, "年度", refused);
        EXPECT_EQ(messages.last().text, "年度輸入錯誤!") << refused;
        EXPECT_EQ(cell(1, "年度"), "099") << refused;
    }
    typeCell(1, "特休天數", "10");
    typeCell(1, "已休天數", "2.5");
    EXPECT_EQ(cell(1, "剩餘天數"), "7.5");
    EXPECT_EQ(grid()->displayText(1, col("剩餘天數")), "7.500");
    typeCell(1, "年度", "1");
    // Once row 1 has days entered against its year, typing "1" into 年度 leaves "099".
    EXPECT_EQ(cell(1, "年度"), "099") << "a year drawn on takes no typing";
    typeCell(2, "年度", "100");
    typeCell(2, "特休天數", "1.23456");
    EXPECT_EQ(cell(2, "特休天數"), "1.235");
    typeCell(3, "年度", "100");
    dialog->ok();
    EXPECT_EQ(messages.last().text, "年度重複!");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored("SELECT count(*) FROM 人事特休"), "0");
    grid()->setActiveCell(3, 1);
    dialog->findChild<QPushButton*>("scmd刪除")->click();
    dialog->ok();
    EXPECT_EQ(stored("SELECT 年度, 特休天數, 已休天數, 剩餘天數 FROM 人事特休 ORDER BY 年度"),
        "099|10|2.5|7.5/100|1.235|0|1.235");
}

// A second connection changes 已休天數 and 剩餘天數 after the dialog has loaded. OK must store the typed
// 說明 while keeping the other connection's 3 and 7.
TEST_F(PersonnelDialogTest, bookingFromAnotherPcSurvivesOk)
{
    saveDetailRows(db(), personnel::annualLeaveRows(), "A001", { { "113", "10", "1", "9", "" } });
    open<frm人事特休>();
    {
        // The braces close the second connection before the dialog edits and saves.
        platform::Db other(databasePath());
        other.exec("UPDATE 人事特休 SET 已休天數 = '3', 剩餘天數 = '7'");
    }
    typeCell(1, "說明", "新");
    dialog->ok();
    EXPECT_EQ(stored("SELECT 已休天數, 剩餘天數, 說明 FROM 人事特休"), "3|7|新");
}

// 調整後薪資 is 薪資 + 調整金額: 30000 + 1500 = 31500, and 30000 − 2000 = 28000. 調整金額 is rounded to a whole
// number, so 30000.6 becomes 30001. 0990230 is refused and the cell keeps 1130101. A six-digit
// date is padded, so 990101 becomes 0990101.
TEST_F(PersonnelDialogTest, salaryChangesComputeAndCheckDates)
{
    open<frm人事調薪>();
    typeCell(1, "日期", "1130101");
    typeCell(1, "薪資", "30000");
    typeCell(1, "調整金額", "1500");
    EXPECT_EQ(cell(1, "調整後薪資"), "31500");
    typeCell(1, "調整金額", "-2000");
    EXPECT_EQ(cell(1, "調整後薪資"), "28000");
    typeCell(1, "調整金額", "30000.6");
    EXPECT_EQ(cell(1, "調整金額"), "30001");
    typeCell(1, "日期", "0990230");
    EXPECT_EQ(messages.last().text, "日期輸入錯誤!");
    EXPECT_EQ(cell(1, "日期"), "1130101");
    // Eight digits are no date: refused as such, not cut to seven and stored.
    const size_t before = messages.shown.size();
    typeCell(1, "日期", "11301015");
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.last().text, "日期輸入錯誤!");
    EXPECT_EQ(cell(1, "日期"), "1130101");
    typeCell(2, "日期", "990101");
    EXPECT_EQ(cell(2, "日期"), "0990101");
    dialog->ok();
    // On reload the rows are ordered by date, so 0990101 comes first. The old row 1 is now row 2:
    // 30000 + 30001 = 60001.
    open<frm人事調薪>();
    EXPECT_EQ(cell(1, "日期"), "0990101") << "reloaded by date";
    EXPECT_EQ(cell(2, "調整後薪資"), "60001");
}

// An edit ended in the first row below the counted rows counts that row whatever it wrote: an
// entry typed and erased again, or one the column refused. The save stores the row.
struct RowOneCase {
    const char* name;
    // A factory rather than an instance, so each parameterised run constructs its own dialog,
    // which show() then owns.
    DetailGridDialog* (*make)();
    personnel::DetailMarker marker;
    const char* heading;
    const char* typed; // '\b' is Backspace
    const char* message; // empty: none
    const char* table;
    const char* stored; // every field of the table, '|' between
};

// Lets gtest print a failing case by its name instead of the struct's raw bytes.
void PrintTo(const RowOneCase& c, std::ostream* os) { *os << c.name; }

class RowOneTest : public PersonnelDialogTest, public ::testing::WithParamInterface<RowOneCase> { };

// The marker is cleared first, so seeing it shown after OK proves that this save set it. The grid
// starts with no counted rows, and 刪除 is disabled until row 1 counts.
TEST_P(RowOneTest, anEditEndedInTheFirstRowBelowTheCountedRowsCountsAndStoresIt)
{
    const RowOneCase& c = GetParam();
    auto* w = recordWindow();
    w->setMarker(c.marker, false);
    show(c.make());
    ASSERT_EQ(dialog->DetailRowCount, 0);
    EXPECT_FALSE(dialog->findChild<QPushButton*>("scmd刪除")->isEnabled());
    grid()->setFocus();
    grid()->setActiveCell(1, col(c.heading));
    // '\b' is sent as a Backspace key press with its text; every other character is typed on its
    // own.
    for (const QChar ch : QString::fromUtf8(c.typed)) {
        if (ch == u'\b')
            pressKey(grid(), Qt::Key_Backspace, QStringLiteral("\b"));
        else
            typeText(grid(), QString(ch));
    }
    // Messages from typing are dropped, so the comparison covers only what Enter produced; an
    // empty case message means no message at all.
    messages.shown.clear();
    pressEnter(grid());
    EXPECT_EQ(messages.texts().join(" / "), QString::fromUtf8(c.message));
    EXPECT_EQ(cell(1, c.heading), "") << "nothing was written";
    EXPECT_EQ(dialog->DetailRowCount, 1);
    grid()->setActiveCell(1, 1);
    EXPECT_TRUE(dialog->findChild<QPushButton*>("scmd刪除")->isEnabled()) << "row 1 is a counted row";

    dialog->ok();
    EXPECT_FALSE(dialog->isVisible());
    // SELECT * returns every column in table order. For family, "||0||||A001|1" is empty text
    // fields, age 0, code A001 and 序 1.
    EXPECT_EQ(stored(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(c.table))), QString::fromUtf8(c.stored));
    EXPECT_TRUE(w->markerShown(c.marker));
}

INSTANTIATE_TEST_SUITE_P(DetailDialogs, RowOneTest,
    ::testing::Values(RowOneCase { "familyTypedAndErased", []() -> DetailGridDialog* { return new frm人事家庭(); },
                          personnel::Family, "稱謂", "X\b", "", "人事家庭", "||0||||A001|1" },
        RowOneCase { "experienceTypedAndErased", []() -> DetailGridDialog* { return new frm人事經歷(); },
            personnel::Experience, "公司名稱", "X\b", "", "人事經歷", "||0||A001|1" },
        RowOneCase { "educationTypedAndErased", []() -> DetailGridDialog* { return new frm人事學歷(); },
            personnel::Education, "學校名稱", "X\b", "", "人事學歷", "|||A001|1" },
        RowOneCase { "annualLeaveYearRefused", []() -> DetailGridDialog* { return new frm人事特休(); },
            personnel::AnnualLeave, "年度", "5", "年度輸入錯誤!", "人事特休", "|0|0|0||A001" },
        RowOneCase { "salaryChangeDateRefused", []() -> DetailGridDialog* { return new frm人事調薪(); },
            personnel::SalaryChange, "日期", "0990230", "日期輸入錯誤!", "人事調薪", "|0|0|0|A001|1" }),
    CaseName());

// ---------------------------------------------------------------- insurance

TEST_F(PersonnelDialogTest, insuranceDatesAmountsAndMarker)
{
    // 加保金額1 is set to NULL and 加保日期1 to 1120101 before the dialog opens, so the dialog shows the
    // stored date and starts with focus in that box.
    auto* w = recordWindow();
    db().exec("UPDATE 人事資料 SET 加保金額1 = NULL, 加保日期1 = '1120101'");
    insurance = std::make_unique<frm人事勞健保>();
    insurance->show();
    ASSERT_TRUE(testing_support::waitActive(insurance.get()));
    auto box = [&](const char* name) { return insurance->findChild<QLineEdit*>(QString::fromUtf8(name)); };
    EXPECT_EQ(box("txt加保日期1")->text(), "1120101");
    EXPECT_EQ(QApplication::focusWidget(), box("txt加保日期1"));
    // The first OK pads 990101 to 0990101, refuses 12345 and moves focus to that box. Once it is
    // cleared, the next OK refuses the 30 February in 勞健保轉出日2.
    box("txt加保金額1")->setText("000");
    box("txt加保日期2")->setText("990101");
    box("txt加保日期3")->setText("12345");
    box("txt勞健保轉出日2")->setText("1130230");
    insurance->ok();
    EXPECT_EQ(messages.last().text, "「加保日期」輸入錯誤!");
    EXPECT_EQ(QApplication::focusWidget(), box("txt加保日期3"));
    EXPECT_EQ(box("txt加保日期2")->text(), "0990101");
    box("txt加保日期3")->clear();
    insurance->ok();
    EXPECT_EQ(messages.last().text, "「勞健保轉出日」輸入錯誤!");
    for (QLineEdit* b : insurance->boxes())
        b->clear();
    box("txt勞健保轉出日2")->setText("1130101");
    w->setMarker(personnel::Insurance, false);
    insurance->ok();
    EXPECT_FALSE(insurance->isVisible());
    EXPECT_TRUE(w->markerShown(personnel::Insurance));
    // In SQL, || yields NULL for a NULL operand. A full string therefore shows that the cleared
    // date was stored as empty text, while the cleared amount stayed NULL.
    EXPECT_EQ(stored("SELECT ifnull(加保金額1, 'null') || '|' || 加保日期1 || '|' || 勞健保轉出日2 FROM 人事資料"),
        "null||1130101");
}

// The record is deleted after the dialog loaded it. OK then reports 更新錯誤 and leaves the dialog
// open instead of closing it.
TEST_F(PersonnelDialogTest, insuranceOfAVanishedRecordStaysOpen)
{
    insurance = std::make_unique<frm人事勞健保>();
    insurance->show();
    ASSERT_TRUE(testing_support::waitActive(insurance.get()));
    db().exec("DELETE FROM 人事資料");
    insurance->boxes()[0]->setText("1120101");
    insurance->ok();
    EXPECT_EQ(messages.last().text, "此筆人事資料已不存在, 無法儲存!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_TRUE(insurance->isVisible());
}

// The insurance boxes take digits only: a word composed over a date a click selected, or after
// an amount, is refused whole, and the box keeps and shows its figure; 確定 stores the figures.
TEST_F(PersonnelDialogTest, aWordFromTheInputMethodLeavesTheInsuranceFiguresAsTheyWere)
{
    // Opened so the dialog has its record window, as in the other insurance tests.
    recordWindow();
    // The caret drawn always, so two pictures of a box compare.
    const int flashTime = QApplication::cursorFlashTime();
    // With a zero flash time the caret is drawn steadily, so two grab() pictures of the same box
    // compare equal. The scope guard restores the setting even when an ASSERT returns early.
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    for (const auto kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        // Each engine's pass resets the stored figures and builds a new dialog, so one pass cannot
        // affect the other.
        db().exec("UPDATE 人事資料 SET 加保金額1 = 45800, 加保日期1 = '1120101', 加保日期2 = '1120301'");
        ReplayedEngine engine(kind);
        insurance = std::make_unique<frm人事勞健保>();
        insurance->show();
        ASSERT_TRUE(testing_support::waitActive(insurance.get()));
        auto box = [&](const char* name) { return insurance->findChild<QLineEdit*>(QString::fromUtf8(name)); };
        auto click = [](QLineEdit* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };

        // A click selects the whole date. A word composed over that selection must not replace it
        // when focus moves to another box.
        click(box("txt加保日期2"));
        ASSERT_EQ(box("txt加保日期2")->selectedText(), "1120301");
        compose(composing好());
        click(box("txt加保日期1"));
        letTheEngineCatchUp();
        EXPECT_EQ(box("txt加保日期2")->text(), "1120301");
        EXPECT_EQ(box("txt加保日期1")->text(), "1120101");

        // With the caret at the end of the amount, a committed word must leave both the text and
        // the box's picture as they were.
        QLineEdit* amount = box("txt加保金額1");
        click(amount);
        QTest::keyClick(amount, Qt::Key_End);
        const QImage shown = amount->grab().toImage();
        compose(composing好());
        commitWithEnter(QStringLiteral("好"), kind);
        EXPECT_EQ(amount->text(), "45800");
        EXPECT_EQ(amount->grab().toImage(), shown) << "nothing of the word is still shown";

        insurance->ok();
        EXPECT_EQ(stored("SELECT 加保金額1 || '|' || 加保日期1 || '|' || 加保日期2 FROM 人事資料"),
            "45800|1120101|1120301");
        // The dialog is destroyed while this pass's replayed engine still exists, and before the
        // next pass resets the row.
        insurance.reset();
    }
}

} // namespace
