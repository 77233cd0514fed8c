/*
 * Drives the chart-of-accounts, account-class and summary-phrase windows through key and mouse
 * events against a test database. It then checks the message boxes shown, the boxes and labels on
 * screen and the rows written. The fixture opens one window at a time and owns it. Its helpers
 * find boxes by column name, send keys to whatever holds focus, and type one character at a time
 * so each window's own input filtering applies. Answers to message boxes are queued in `messages`
 * before the action that asks. `onPicker` is armed before the key or click that opens a picker, so
 * the test can act inside it.
 */
#include "accounting/ChartPickers.h"
#include "accounting/frm摘要基本資料.h"
#include "accounting/frm會計科目資料.h"
#include "accounting/frm科目分類資料.h"
#include "accounting/會計科目資料.h"
#include "lookups/LookupGlobals.h"
#include "core/QueryPanel.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using platform::MsgAnswer;
using testing_support::DatabaseTest;

namespace {

class ChartWindowTest : public DatabaseTest {
protected:
    // Destroys the window under test before the base class's teardown runs, so no window outlives
    // the test's database fixture.
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Ownership goes to `window`, which deletes any window a test opened before. A window that
    // never becomes active only fails the expectation; the pointer is still returned.
    template <class W> W* open()
    {
        auto* w = new W;
        window.reset(w);
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w));
        return w;
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    template <class T = QWidget> T* child(const char* name) { return window->findChild<T*>(QString::fromUtf8(name)); }
    // Keys go to the focused widget, or to the window itself when nothing holds focus, so
    // shortcuts such as F1 or F8 reach the window either way.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // Selecting all first makes the typed text replace what the box held. Sending each character
    // as its own key event lets the box filter it: "8a1" typed into the class box leaves "81".
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The Yes is queued before the click because clicking the code box asks for confirmation.
    // processEvents lets the events the click queued run before the test goes on.
    void unlockCode()
    {
        messages.answers = { MsgAnswer::Yes };
        QTest::mouseClick(window->keyBox(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Tests read the grid from row 1 up to rowCount().
    QString grid(int row, int column)
    {
        return window->findChild<platform::ResultGrid*>()->text(row, column);
    }
    int gridRows() { return window->findChild<platform::ResultGrid*>()->rowCount(); }
    QString scalar(const char* sql, const QVariantList& params = {})
    {
        const auto v = db().scalar(QString::fromUtf8(sql), params);
        return v ? v->toString() : QStringLiteral("<none>");
    }
    // While the next picker is open: lets it load, runs `inside` on it, then closes it with
    // `close` (Esc, or Enter on its current row).
    void onPicker(const QString& unit, std::function<void(lookups::PickerWindow&)> inside, Qt::Key close)
    {
        // Parenting the timer to the window deletes it with the window if no picker ever shows. It
        // polls every 10 ms.
        auto* poll = new QTimer(window.get());
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [=] {
            auto* picker = dynamic_cast<lookups::PickerWindow*>(platform::findOpenWindow(unit));
            // A picker still loading its list is disabled and lets Esc pass: wait for the list.
            if (!picker || !picker->isVisible() || !picker->isEnabled())
                return;
            // Stopping first makes the body run once only. deleteLater is used because the timer
            // is still inside its own timeout signal.
            poll->stop();
            poll->deleteLater();
            picker->activate();
            inside(*picker);
            QTest::keyClick(picker->grid(), close);
        });
        poll->start();
    }
    // The window under test. open() replaces it, and TearDown releases it.
    std::unique_ptr<core::RecordWindowBase> window;
};

// ---------------------------------------------------------------- accounts: class entry

TEST_F(ChartWindowTest, aKnownClassFillsItsDescriptionWithoutThePicker)
{
    // F1 enters add mode and proposes the code after the highest one, with the debit side chosen.
    auto* w = open<frm會計科目資料>();
    key(Qt::Key_F1);
    EXPECT_EQ(box("會計科目")->text(), "8102") << "the next code after the default chart";
    EXPECT_EQ(w->sideList()->currentText(), "借方");
    type(box("科目名稱"), "手續費");
    type(box("分類代號"), "8a1");
    EXPECT_EQ(box("分類代號")->text(), "81") << "the class box takes digits only";
    // Return on a class code that exists fills the class label straight from the classes, and no
    // picker window opens.
    key(Qt::Key_Return);
    EXPECT_EQ(w->classLabel()->text(), "營業外費用");
    EXPECT_EQ(platform::findOpenWindow("frm分類輔助視窗"), nullptr);
    // Index 1 is the credit side, as the saved row's final 貸方 shows.
    w->sideList()->setCurrentIndex(1);
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // The four columns are concatenated so one comparison checks the whole saved row.
    EXPECT_EQ(scalar("SELECT 科目名稱 || 分類代號 || 科目分類 || 借貸 FROM 會計科目資料 WHERE 會計科目 = '8102'"),
        "手續費81營業外費用貸方");
    EXPECT_EQ(box("會計科目")->text(), "8103") << "add mode again with the next code";
}

TEST_F(ChartWindowTest, anUnknownClassOpensThePickerAndAnUnconfirmedCodeIsDropped)
{
    // Class 99 does not exist. Return therefore opens the picker, pre-searched with 99, and it
    // falls back to listing all ten classes.
    auto* w = open<frm會計科目資料>();
    key(Qt::Key_F1);
    type(box("科目名稱"), "手續費");
    type(box("分類代號"), "99");
    int listed = 0;
    // Armed before the Return that opens the picker. The picker is closed with Esc, which leaves
    // the typed code but no description.
    onPicker(
        "frm分類輔助視窗",
        [&](lookups::PickerWindow& p) {
            listed = p.grid()->rowCount();
            EXPECT_EQ(lookups::PickSearchText, "99");
        },
        Qt::Key_Escape);
    box("分類代號")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(listed, 10) << "no class holds 99: the picker lists every class";
    EXPECT_EQ(box("分類代號")->text(), "99");
    EXPECT_TRUE(w->classLabel()->text().isEmpty());
    // Saving with no description refuses with the blank-field message, empties the class box and
    // writes no row.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "所有欄位皆不可為空白!");
    EXPECT_TRUE(box("分類代號")->text().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM 會計科目資料 WHERE 會計科目 = '8102'"), "0");

    // Enter on the third row picks class 14, whose description is 固定資產.
    onPicker("frm分類輔助視窗", [](lookups::PickerWindow& p) { p.grid()->setCurrentRow(2); }, Qt::Key_Return);
    w->findChild<QPushButton*>("scmd分類視窗")->click();
    EXPECT_EQ(box("分類代號")->text(), "14");
    EXPECT_EQ(w->classLabel()->text(), "固定資產");
    type(box("分類代號"), "1");
    EXPECT_TRUE(w->classLabel()->text().isEmpty()) << "a changed code drops the description";
}

// ---------------------------------------------------------------- accounts: fixed accounts

struct FixedCase {
    // Label used by PrintTo and CaseName to name each instantiated case.
    const char* name;
    // Account code that the window must refuse to delete.
    const char* code;
};
// gtest prints a parameter with this, so failures name the case instead of dumping the struct.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedAccountTest : public ChartWindowTest, public ::testing::WithParamInterface<FixedCase> { };

TEST_P(FixedAccountTest, isRefusedBeforeTheDeleteQuestion)
{
    auto* w = open<frm會計科目資料>();
    w->EditAtCode(QString::fromUtf8(GetParam().code));
    // Cleared so the single message counted after F3 is the refusal itself, with no delete
    // question before it.
    messages.shown.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "固定科目不可刪除!");
    EXPECT_EQ(messages.last().title, "錯誤");
    // The row count of 1 proves the account survived.
    EXPECT_EQ(scalar("SELECT count(*) FROM 會計科目資料 WHERE 會計科目 = ?", { QString::fromUtf8(GetParam().code) }),
        "1");
}

// The eight codes of accounts the window treats as fixed.
INSTANTIATE_TEST_SUITE_P(Eight, FixedAccountTest,
    ::testing::Values(FixedCase { "cash", "1101" }, FixedCase { "sales", "4101" },
        FixedCase { "retainedEarnings", "3211" }, FixedCase { "currentProfit", "3213" },
        FixedCase { "salesReturns", "4102" }, FixedCase { "purchases", "5201" },
        FixedCase { "purchaseReturns", "5202" }, FixedCase { "purchaseDiscounts", "5203" }),
    CaseName());

// A fixed account refuses saving once its code is unlocked, even unchanged. It still accepts a new
// name, class and side while locked, and an unlock does not carry over into add mode.
TEST_F(ChartWindowTest, aFixedAccountKeepsItsCodeButNotItsName)
{
    auto* w = open<frm會計科目資料>();
    w->EditAtCode("4101");
    unlockCode();
    EXPECT_EQ(messages.last().text, "確定修改會計科目?");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "固定科目不可修改!") << "even with the code left as it was";

    // Moving to another record clears CodeUnlocked, so only name, class and side are edited here.
    w->EditAtCode("1101");
    EXPECT_FALSE(w->CodeUnlocked) << "showing a record clears the unlock";
    type(box("科目名稱"), "庫存現金");
    type(box("分類代號"), "14");
    key(Qt::Key_Return);
    w->sideList()->setCurrentIndex(1);
    // The update asks for confirmation; Yes lets it through.
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(scalar("SELECT 科目名稱 || 分類代號 || 科目分類 || 借貸 FROM 會計科目資料 WHERE 會計科目 = '1101'"),
        "庫存現金14固定資產貸方");

    w->EditAtCode("5203");
    unlockCode();
    key(Qt::Key_F1);
    type(box("科目名稱"), "新科目");
    type(box("分類代號"), "81");
    key(Qt::Key_Return);
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!") << "add mode forgets an unlock of the account shown before";
}

// Add mode reports a duplicate under 儲存錯誤 and stays in 新增. Edit mode reports it under 更新錯誤 and
// changes neither row. A free code is then accepted, and the window moves to the first account.
TEST_F(ChartWindowTest, duplicateCodesAreRefusedUnderTheTitleOfTheMode)
{
    auto* w = open<frm會計科目資料>();
    key(Qt::Key_F1);
    type(box("會計科目"), "6101");
    type(box("科目名稱"), "重複");
    type(box("分類代號"), "61");
    key(Qt::Key_Return);
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "會計科目重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(w->CurrentMode, "新增");

    w->EditAtCode("6106");
    unlockCode();
    type(box("會計科目"), "6101");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "會計科目重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(scalar("SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = '6106'"), "雜項費用");
    EXPECT_EQ(scalar("SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = '6101'"), "薪資支出");

    type(box("會計科目"), "6199");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(box("會計科目")->text(), "1101") << "after a code change the first account is shown";
    EXPECT_EQ(scalar("SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = '6199'"), "雜項費用");
}

TEST_F(ChartWindowTest, aSideThatIsNeitherEntryShowsNothingChosen)
{
    // The side column holds 'X', which is neither entry of the list.
    db().exec("INSERT INTO 會計科目資料 VALUES ('9001', '怪', '81', '營業外費用', 'X')");
    auto* w = open<frm會計科目資料>();
    // The window opens on the highest code, so the inserted 9001 is shown.
    EXPECT_EQ(box("會計科目")->text(), "9001");
    EXPECT_EQ(w->sideList()->currentIndex(), -1);
    // The unknown side is not added to the list: it keeps its two entries and nothing is selected.
    EXPECT_EQ(w->sideList()->count(), 2);
    EXPECT_EQ(w->classLabel()->text(), "營業外費用");
}

TEST_F(ChartWindowTest, anEmptyChartAndTheEndsOfTheWalk)
{
    // With no accounts at all, opening warns and F1 proposes 0001.
    db().exec("DELETE FROM 會計科目資料");
    open<frm會計科目資料>();
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    key(Qt::Key_F1);
    EXPECT_EQ(box("會計科目")->text(), "0001");

    db().exec("INSERT INTO 會計科目資料 VALUES ('1101', '現金', '11', '流動資產', '借方'),"
              " ('2101', '應付票據', '21', '流動負債', '貸方')");
    // The edit button shows the last record, 2101. Paging past either end then shows a message
    // instead of moving.
    window->clickButton("edit");
    EXPECT_EQ(box("會計科目")->text(), "2101");
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    key(Qt::Key_PageUp);
    EXPECT_EQ(box("會計科目")->text(), "1101");
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    // The leave question is answered No, so the window stays open for TearDown.
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開會計科目資料嗎？");
}

// ---------------------------------------------------------------- accounts: search

TEST_F(ChartWindowTest, accountSearchListsEverythingFirstThenRepeatsTheLastCriterion)
{
    auto* w = open<frm會計科目資料>();
    // F2 with no earlier search lists every account. Column 2 joins class code and description
    // with two spaces, and column 4 repeats the account code.
    key(Qt::Key_F2);
    EXPECT_EQ(gridRows(), db().scalar("SELECT count(*) FROM 會計科目資料")->toInt());
    EXPECT_EQ(grid(1, 0), "1101");
    EXPECT_EQ(grid(1, 2), "11  流動資產");
    EXPECT_EQ(grid(1, 4), "1101");

    auto& query = w->queryPanelControl();
    // Criterion 3 searches by side through an editable combo box instead of the text box. Index 0
    // keeps only debit accounts, which are fewer than all.
    query.ChooseCriterion(3);
    auto* side = w->findChild<QComboBox*>("cbo科目借貸查詢");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->isVisible());
    EXPECT_TRUE(side->isEditable());
    side->setCurrentIndex(0);
    query.RunMasterQuery();
    for (int row = 1; row <= gridRows(); ++row)
        EXPECT_EQ(grid(row, 3), "借方") << row;
    const int debits = gridRows();
    EXPECT_LT(debits, db().scalar("SELECT count(*) FROM 會計科目資料")->toInt());

    // Criterion 2 also matches class descriptions: 負債 finds 2101 through its class 流動負債.
    query.ChooseCriterion(2);
    type(query.queryBox(), "負債");
    query.RunMasterQuery();
    EXPECT_EQ(grid(1, 0), "2101") << "class names are searched too";
    query.openCurrentRow();
    EXPECT_EQ(w->CurrentMode, "修改");
    // Returning to search from edit mode restores the last criterion and text, reruns it, and puts
    // focus on the grid.
    key(Qt::Key_F2);
    EXPECT_EQ(query.chosenCriterion(), 2);
    EXPECT_EQ(query.queryBox()->text(), "負債");
    EXPECT_EQ(grid(1, 0), "2101");
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<platform::ResultGrid*>());
}

// ---------------------------------------------------------------- classes

TEST_F(ChartWindowTest, classesRenumberAndDeleteOnTheirOwn)
{
    // The classes window opens on the highest code, 81. Its print button advertises F4, but F4
    // leaves the mode unchanged.
    auto* w = open<frm科目分類資料>();
    EXPECT_EQ(box("分類代號")->text(), "81");
    EXPECT_EQ(w->button("print")->toolTip(), "列印(F4)");
    key(Qt::Key_F4);
    EXPECT_EQ(w->CurrentMode, "修改") << "F4 does nothing here";

    w->EditAtCode("11");
    unlockCode();
    EXPECT_EQ(messages.last().text, "確定修改分類代號?");
    type(box("分類代號"), "1x2");
    EXPECT_EQ(box("分類代號")->text(), "12") << "letters cannot be typed into the code";
    messages.answers = { MsgAnswer::Yes };
    // Renumbering class 11 to 12 moves only the class. Accounts keep code 11 and the copied
    // description.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(scalar("SELECT 分類說明 FROM 科目分類資料 WHERE 分類代號 = '12'"), "流動資產");
    EXPECT_EQ(scalar("SELECT count(*) FROM 科目分類資料 WHERE 分類代號 = '11'"), "0");
    EXPECT_EQ(scalar("SELECT 分類代號 || 科目分類 FROM 會計科目資料 WHERE 會計科目 = '1101'"), "11流動資產")
        << "accounts keep their class code and copy";

    w->EditAtCode("61");
    messages.answers = { MsgAnswer::Yes };
    // Deleting class 61 succeeds although account 6101 still refers to it, and the account keeps
    // 61.
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "資料刪除完畢!") << "a class in use is deleted";
    EXPECT_EQ(scalar("SELECT 分類代號 FROM 會計科目資料 WHERE 會計科目 = '6101'"), "61");

    // Unlike the accounts window, add mode here proposes no code, and 14 is already taken.
    key(Qt::Key_F1);
    EXPECT_TRUE(box("分類代號")->text().isEmpty()) << "no code is proposed";
    type(box("分類代號"), "14");
    type(box("分類說明"), "重複");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "分類代號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");

    // The print panel offers zzzzzzzzzz as its default upper bound. Neither of its buttons shows
    // any message.
    w->clickButton("print");
    EXPECT_EQ(child<QLineEdit>("txt列印範圍1")->text(), "zzzzzzzzzz");
    const auto before = messages.shown.size();
    child<QPushButton>("ssc預覽列印")->click();
    child<QPushButton>("ssc列印")->click();
    EXPECT_EQ(messages.shown.size(), before) << "the print buttons do nothing";
}

// ---------------------------------------------------------------- summary phrases

TEST_F(ChartWindowTest, summaryPhrasesProposeFiveDigitCodesAndSearchOffTheGrid)
{
    auto* w = open<frm摘要基本資料>();
    EXPECT_EQ(w->windowTitle(), "摘要說明管理");
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_EQ(w->button("add")->toolTip(), "新增") << "tooltips without key hints";
    EXPECT_EQ(w->button("save")->toolTip(), "儲存");
    key(Qt::Key_F1);
    // With no phrases, the first proposal is five digits: 00001.
    EXPECT_EQ(box("代號")->text(), "00001");
    type(box("摘要說明"), "支付房租");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");

    // After 99999 the next proposal is 100000, shown with all six digits rather than cut to five.
    db().exec("INSERT INTO 摘要資料 VALUES ('99999', '最後', '')");
    key(Qt::Key_F1);
    EXPECT_EQ(box("代號")->text(), "100000") << "the proposal is shown whole";
    type(box("摘要說明"), "更後");
    key(Qt::Key_F8);
    EXPECT_EQ(scalar("SELECT 摘要說明 FROM 摘要資料 WHERE 代號 = '100000'"), "更後");

    box("摘要說明")->clear();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「代號」、「摘要說明」欄位不可為空白!");

    // Three phrases exist now: 00001, 99999 and 100000. Unlike account search, focus does not move
    // to the grid.
    key(Qt::Key_F2);
    EXPECT_EQ(gridRows(), 3);
    EXPECT_NE(QApplication::focusWidget(), w->findChild<platform::ResultGrid*>());
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開摘要基本資料嗎？");
}

} // namespace
