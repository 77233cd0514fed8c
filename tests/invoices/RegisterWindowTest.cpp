/*
 * Drives the vendor invoice register window end to end with key and mouse clicks, and also checks
 * the customer variant and the main screen's launchers. SetUp fixes the clock, adds vendors V01
 * (rate 5), V02 (empty rate) and V03 (rate 0), and replaces the vendor picker with a StandIn. That
 * StandIn records each search text and answers with pickerChoice. The fixture's messages recorder
 * captures every message box and hands out queued answers. The window opens in 新增 mode. The edit
 * button switches to 修改, F2 opens 查詢 and F4 opens 列印, while F8 saves, F3 deletes and Escape
 * closes.
 */
#include "core/PrintPanel.h"
#include "core/frm主畫面.h"
#include "core/mod一般.h"
#include "invoices/RegisterTestData.h"
#include "invoices/frm客戶發票登錄.h"
#include "invoices/frm廠商發票登錄.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "sales/frm訂單作業系統.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;
using platform::Money;
using testing_support::addInvoice;
using testing_support::addVendor;
using testing_support::StandIn;

namespace {

const invoices::registers::Register vendors = invoices::registers::Register::vendor();

class RegisterWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        setToday(QDate(2024, 3, 20)); // 1130320
        addVendor(db(), "V01", "大同", 5);
        addVendor(db(), "V02", "東元", "");
        addVendor(db(), "V03", "大同電", 0);
        // The vendor picker answers with the row of `pickerChoice`, or closes without a choice.
        platform::registerWindow("frm廠商輔助視窗", [this] {
            return new StandIn([this] {
                pickerSearch << lookups::PickSearchText;
                if (pickerChoice.isEmpty())
                    return;
                mod一般::PickResult.fill(QString());
                mod一般::PickResult[0] = pickerChoice;
                mod一般::PickResult[1] = pickerChoice == "V02" ? "東元" : "大同";
                mod一般::PickResult[5] = pickerChoice == "V02" ? "" : "5";
            });
        });
    }
    void TearDown() override
    {
        // The window is destroyed before the database fixture is torn down.
        window.reset();
        DatabaseTest::TearDown();
    }
    static void setToday(const QDate& date) { platform::setFixedNow(QDateTime(date, QTime(10, 0))); }
    void open()
    {
        window = std::make_unique<frm廠商發票登錄>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    QString label() { return window->shortNameLabel()->text(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to whichever widget has focus, falling back to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // selectAll makes the typed characters replace the old text. Each character is its own key
    // event, so the box's filtering and upper-casing apply as if typed, for example "1a2" becomes
    // "12".
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Return, not Tab, is what triggers party lookups and tax proposals, so enter ends with it.
    void enter(QLineEdit* into, const QString& text)
    {
        into->clear();
        type(into, text);
        key(Qt::Key_Return);
    }
    QString text(const QString& sql, const QVariantList& p = {})
    {
        return platform::textOf(db().scalar(sql, p).value_or(QVariant()));
    }
    QString stored(const QString& number)
    {
        return text("SELECT 發票日期 || '|' || 廠商代號 || '|' || 廠商簡稱 || '|' || 金額 || '|' || 發票稅額 || '|' || "
                    "發票總額 || '|' || 說明 FROM 廠商發票登錄 WHERE 發票號碼 = ?",
            { number });
    }
    void clickPrintButton(const char* name)
    {
        window->printPanel()->findChild<QPushButton*>(QString::fromUtf8(name))->click();
    }

    std::unique_ptr<frm廠商發票登錄> window;
    QStringList pickerSearch;
    QString pickerChoice;
};

// ---------------------------------------------------------------- opening, walking

TEST_F(RegisterWindowTest, opensOnABlankInvoiceDatedTodayEvenWhenInvoicesExist)
{
    // An existing invoice must not make the window open on a record.
    addInvoice(db(), vendors, "A1", "1130301");
    open();
    EXPECT_EQ(window->objectName(), "frm廠商發票登錄");
    EXPECT_EQ(window->windowTitle(), "廠商發票登錄");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("發票號碼")->text(), "");
    EXPECT_EQ(box("發票日期")->text(), "1130320");
    EXPECT_EQ(box("發票總額")->text(), "") << "clearing the tax leaves no total on a blank invoice";
    EXPECT_EQ(QApplication::focusWidget(), box("發票號碼"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RegisterWindowTest, editShowsTheLatestDateOnItTheHigherNumberAndWalksByDate)
{
    addInvoice(db(), vendors, "Z9", "1130301", "V01", "大同");
    addInvoice(db(), vendors, "B2", "1130310", "V02", "東元", 2000, 100, 2100, "備註");
    addInvoice(db(), vendors, "C3", "1130310");
    open();
    // Edit shows the greatest key: latest date 1130310, and on that date C3 over B2. PageUp steps
    // back, and Ctrl+Home goes to the earliest invoice, Z9.
    window->clickButton("edit");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("發票號碼")->text(), "C3");
    EXPECT_TRUE(box("發票號碼")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), box("發票日期"));
    key(Qt::Key_PageUp);
    EXPECT_EQ(box("發票號碼")->text(), "B2");
    EXPECT_EQ(box("廠商代號")->text(), "V02");
    EXPECT_EQ(label(), "東元");
    EXPECT_EQ(box("金額")->text(), "2000");
    EXPECT_EQ(box("發票稅額")->text(), "100");
    EXPECT_EQ(box("發票總額")->text(), "2100");
    EXPECT_EQ(box("說明")->text(), "備註");
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box("發票號碼")->text(), "Z9");
    EXPECT_EQ(label(), "大同");
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
}

// ---------------------------------------------------------------- party and tax

TEST_F(RegisterWindowTest, aPartysRateProposesTheTaxAndTheTotal)
{
    open();
    // A lowercase code is normalised to V01, and its rate of 5 is loaded.
    enter(box("廠商代號"), "v01");
    EXPECT_EQ(box("廠商代號")->text(), "V01");
    EXPECT_EQ(label(), "大同");
    EXPECT_EQ(window->CurrentTaxRate, Money(5));
    EXPECT_EQ(QApplication::focusWidget(), box("金額")) << "Enter moves on";
    // 5% of 1050 is 52.5, proposed as 53 with a total of 1103; 1000 then proposes 50 and 1050.
    enter(box("金額"), "1050");
    EXPECT_EQ(box("發票稅額")->text(), "53");
    EXPECT_EQ(box("發票總額")->text(), "1103");
    enter(box("金額"), "1000");
    EXPECT_EQ(box("發票稅額")->text(), "50");
    EXPECT_EQ(box("發票總額")->text(), "1050");
    type(box("發票稅額"), "60");
    EXPECT_EQ(box("發票總額")->text(), "1060") << "a typed tax changes the total at once";
    type(box("發票總額"), "999");
    EXPECT_EQ(box("發票稅額")->text(), "60") << "a typed total changes nothing else";
    EXPECT_EQ(box("金額")->text(), "1000");
    type(box("金額"), "2000");
    key(Qt::Key_Tab);
    EXPECT_EQ(box("發票稅額")->text(), "60") << "leaving the amount without Enter proposes nothing";
    enter(box("金額"), "");
    EXPECT_EQ(box("發票稅額")->text(), "0");
    EXPECT_EQ(box("發票總額")->text(), "0");
    type(box("金額"), "1a2");
    EXPECT_EQ(box("金額")->text(), "12") << "amounts take digits only";
}

TEST_F(RegisterWindowTest, aVendorWithoutARateGivesNoTax)
{
    open();
    // V02's empty rate reads as 0, so 1050 proposes no tax and a total of 1050.
    enter(box("廠商代號"), "東元");
    EXPECT_EQ(box("廠商代號")->text(), "V02") << "an exact short name fills the code";
    EXPECT_EQ(label(), "東元");
    enter(box("金額"), "1050");
    EXPECT_EQ(box("發票稅額")->text(), "0");
    EXPECT_EQ(box("發票總額")->text(), "1050");
}

TEST_F(RegisterWindowTest, theRateIsTheRegistersOwn)
{
    // Another window's rate of 5 must not reach this one, whose rate starts at 0.
    frm訂單作業系統 orders;
    orders.CurrentTaxRate = 5;
    open();
    EXPECT_EQ(window->CurrentTaxRate, Money());
    enter(box("金額"), "1000");
    EXPECT_EQ(box("發票稅額")->text(), "0");
    EXPECT_EQ(box("發票總額")->text(), "1000");
}

TEST_F(RegisterWindowTest, aPartOfANameOpensThePickerAndEscThereEmptiesTheParty)
{
    open();
    // V01 is set first, so the emptied code, label and rate show what the unchosen picker clears.
    enter(box("廠商代號"), "V01");
    enter(box("廠商代號"), "大");
    EXPECT_EQ(pickerSearch, QStringList { "大" });
    EXPECT_EQ(box("廠商代號")->text(), "");
    EXPECT_EQ(label(), "");
    EXPECT_EQ(window->CurrentTaxRate, Money()) << "a picker closed without a choice sets the rate 0";
    pickerChoice = "V01";
    // With a choice queued, the picker fills V01 and its rate of 5.
    enter(box("廠商代號"), "同");
    EXPECT_EQ(box("廠商代號")->text(), "V01");
    EXPECT_EQ(window->CurrentTaxRate, Money(5));
}

TEST_F(RegisterWindowTest, thePickerButtonListsEveryVendorAndMovesToTheAmount)
{
    open();
    // The picker button searches with empty text whatever the box holds, and a choice moves the
    // focus to the amount.
    box("廠商代號")->setText("V02");
    pickerChoice = "V01";
    window->recordPanel()->findChild<QPushButton*>("scmd廠商代號")->click();
    EXPECT_EQ(pickerSearch, QStringList { "" });
    EXPECT_EQ(box("廠商代號")->text(), "V01");
    EXPECT_EQ(label(), "大同");
    EXPECT_EQ(QApplication::focusWidget(), box("金額"));
    pickerChoice.clear();
    window->recordPanel()->findChild<QPushButton*>("scmd廠商代號")->click();
    EXPECT_EQ(box("廠商代號")->text(), "V01") << "no choice changes nothing";
}

TEST_F(RegisterWindowTest, aLookupFailureIsShownAndThePickerOpensWithTheTypedText)
{
    open();
    // Renaming the master table makes the lookup fail. The error is shown, and the picker still
    // opens with the typed text; the table is renamed back afterwards.
    db().exec("ALTER TABLE 廠商資料 RENAME TO 廠商資料_舊");
    enter(box("廠商代號"), "V01");
    db().exec("ALTER TABLE 廠商資料_舊 RENAME TO 廠商資料");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, "依廠商代號取得廠商資料錯誤");
    EXPECT_EQ(pickerSearch, QStringList { "V01" });
}

// ---------------------------------------------------------------- saving

TEST_F(RegisterWindowTest, savingANewInvoiceTheWayAClerkTypesIt)
{
    open();
    // The number is upper-cased as it is typed, and Enter on the party and the amount proposes 53
    // and 1103.
    type(box("發票號碼"), "ab12345678");
    EXPECT_EQ(box("發票號碼")->text(), "AB12345678");
    enter(box("廠商代號"), "V01");
    enter(box("金額"), "1050");
    type(box("說明"), "三月份");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().title, "資料儲存");
    EXPECT_EQ(stored("AB12345678"), "1130320|V01|大同|1050.0|53.0|1103.0|三月份");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("發票號碼")->text(), "");
    EXPECT_EQ(box("廠商代號")->text(), "");
    EXPECT_EQ(box("發票日期")->text(), "1130320");
    EXPECT_EQ(QApplication::focusWidget(), box("發票號碼"));

    // Saving the same number again is refused. The typed invoice stays so the clerk can correct
    // it.
    type(box("發票號碼"), "AB12345678");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "發票號碼重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "1");
    EXPECT_EQ(box("發票號碼")->text(), "AB12345678") << "the typed invoice stays";
}

TEST_F(RegisterWindowTest, aCodeLeftWithTabIsStoredWithItsShortNameAnUnknownOneIsDropped)
{
    open();
    type(box("發票號碼"), "T1");
    type(box("廠商代號"), "V02");
    // Tab skips the lookup, so the label stays empty, yet save resolves V02 and stores its short
    // name. Empty amounts are stored as 0.
    key(Qt::Key_Tab);
    EXPECT_EQ(label(), "");
    key(Qt::Key_F8);
    EXPECT_EQ(stored("T1"), "1130320|V02|東元|0.0|0.0|0.0|");
    type(box("發票號碼"), "T2");
    // An unknown code is dropped silently and the save still succeeds.
    type(box("廠商代號"), "V09");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(stored("T2"), "1130320|||0.0|0.0|0.0|");
}

struct DateCase {
    const char* name;
    QString typed;
    QString message; // empty: saved
    QString storedDate;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
class RegisterDateTest : public RegisterWindowTest, public ::testing::WithParamInterface<DateCase> { };

TEST_P(RegisterDateTest, theDateIsCheckedBeforeTheRequiredFields)
{
    const DateCase& c = GetParam();
    open();
    type(box("發票號碼"), "D1");
    box("發票日期")->clear();
    // Six digits gain a leading zero ("990101" becomes "0990101"). 1130230 has no such day, and
    // five digits are rejected.
    type(box("發票日期"), c.typed);
    key(Qt::Key_F8);
    if (c.message.isEmpty()) {
        EXPECT_EQ(messages.last().text, "資料儲存完畢!");
        EXPECT_EQ(text("SELECT 發票日期 FROM 廠商發票登錄"), c.storedDate);
        return;
    }
    EXPECT_EQ(messages.last().text, c.message);
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "0");
    // An invalid date is named even when the number is missing too.
    box("發票號碼")->clear();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, c.message);
}
// In the empty case the message names both required fields, so the date check itself cannot be
// told apart there.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterDateTest,
    ::testing::Values(DateCase { "sevenDigits", "1130305", {}, "1130305" },
        DateCase { "sixDigitsArePadded", "990101", {}, "0990101" },
        DateCase { "noSuchDay", "1130230", "「發票日期」日期輸入錯誤!", {} },
        DateCase { "fiveDigits", "11302", "「發票日期」日期輸入錯誤!", {} },
        DateCase { "empty", "", "「發票號碼」、「發票日期」欄位不可為空白!", {} }),
    CaseName());

TEST_F(RegisterWindowTest, aNumberChangedOntoAnotherStaysUnderItsOldOne)
{
    addInvoice(db(), vendors, "A1", "1130301", "V01", "大同");
    addInvoice(db(), vendors, "B2", "1130305", "V01", "大同");
    open();
    window->clickButton("edit");
    // Edit opens on the latest invoice, B2.
    ASSERT_EQ(box("發票號碼")->text(), "B2");
    messages.answers = { MsgAnswer::Yes };
    // Clicking the read-only number asks for confirmation. The queued Yes unlocks the box, and
    // qWait(0) lets the queued handling run first.
    QTest::mouseClick(box("發票號碼"), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_EQ(messages.last().text, "確定修改發票號碼?");
    EXPECT_FALSE(box("發票號碼")->isReadOnly());
    // A1 already exists, so the update is refused with its own title, and B2 is left as it was.
    type(box("發票號碼"), "A1");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "發票號碼重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(stored("B2"), "1130305|V01|大同|1000.0|50.0|1050.0|");

    type(box("發票號碼"), "c9");
    // The typed tax of 60 recomputes the total as 1060, and the row moves from B2 to C9.
    type(box("發票稅額"), "60");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stored("B2"), "");
    EXPECT_EQ(stored("C9"), "1130305|V01|大同|1000.0|60.0|1060.0|");
    EXPECT_EQ(box("發票號碼")->text(), "A1") << "a changed number shows the oldest invoice";
}

TEST_F(RegisterWindowTest, anUpdateKeepsTheInvoiceOnDisplay)
{
    // The stored total of 3 deliberately disagrees with 12.5 + 0, and the tax is NULL.
    addInvoice(db(), vendors, "A1", "1130301", "V01", "大同", 12.5, QVariant(), 3);
    open();
    window->clickButton("edit");
    EXPECT_EQ(box("金額")->text(), "12.5");
    EXPECT_EQ(box("發票稅額")->text(), "0");
    EXPECT_EQ(box("發票總額")->text(), "3") << "the stored total shows, not the recomputed one";
    // Answering No leaves the row untouched, with the tax still NULL. The next F8 stores the tax
    // as 0.0 from the box.
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "確定更新此筆資料?");
    EXPECT_EQ(text("SELECT 發票稅額 IS NULL FROM 廠商發票登錄"), "1");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(stored("A1"), "1130301|V01|大同|12.5|0.0|3.0|");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("發票號碼")->text(), "A1");
}

TEST_F(RegisterWindowTest, aDeleteShowsTheLatestInvoiceOrSaysTheTableIsEmpty)
{
    addInvoice(db(), vendors, "A1", "1130301");
    addInvoice(db(), vendors, "B2", "1130305");
    open();
    window->clickButton("edit");
    // F3 asks for confirmation before deleting B2, then shows the latest remaining invoice, A1.
    // Deleting the last one leaves the date box read-only.
    key(Qt::Key_F3);
    EXPECT_EQ(messages.shown[messages.shown.size() - 2].text, "確定要刪除此筆資料?");
    EXPECT_EQ(messages.last().text, "資料刪除完畢!");
    EXPECT_EQ(box("發票號碼")->text(), "A1");
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_EQ(text("SELECT count(*) FROM 廠商發票登錄"), "0");
    EXPECT_TRUE(box("發票日期")->isReadOnly());
}

TEST_F(RegisterWindowTest, escClosesAtOnce)
{
    open();
    type(box("發票號碼"), "X1");
    // Escape closes at once even with a typed number, and asks nothing.
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

// ---------------------------------------------------------------- search

struct RangeCase {
    const char* name;
    QDate today;
    QString from, to;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
class RegisterSearchRangeTest : public RegisterWindowTest, public ::testing::WithParamInterface<RangeCase> { };

TEST_P(RegisterSearchRangeTest, startsFromTheMonthSixtyDaysBackToTheEndOfThisMonth)
{
    // 60 days before 2024-03-20 is 2024-01-20, so the range starts 1130101. 60 days before
    // 2024-05-15 is 2024-03-16, which gives 1130301. Both ranges run to the end of the current
    // month.
    setToday(GetParam().today);
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(window->CurrentMode, "查詢");
    EXPECT_EQ(window->queryPanelControl().dateBox(0)->text(), GetParam().from);
    EXPECT_EQ(window->queryPanelControl().dateBox(1)->text(), GetParam().to);
}
INSTANTIATE_TEST_SUITE_P(Cases, RegisterSearchRangeTest,
    ::testing::Values(RangeCase { "march20", QDate(2024, 3, 20), "1130101", "1130331" },
        RangeCase { "may15", QDate(2024, 5, 15), "1130301", "1130531" }),
    CaseName());

TEST_F(RegisterWindowTest, searchListsTheRangeNewestFirstAndOpensTheChosenInvoice)
{
    // Dated 1121231, this invoice falls before the default range 1130101 to 1130331, so the grid
    // lists two rows.
    addInvoice(db(), vendors, "A1", "1121231");
    addInvoice(db(), vendors, "B2", "1130305", "V01", "大同", 1000, 50, 1050, "不顯示");
    addInvoice(db(), vendors, "C'3", "1130305", "V02", "東元", 2000, 100, 2100);
    open();
    key(Qt::Key_F2);
    platform::ResultGrid* grid = window->queryPanelControl().grid();
    EXPECT_NE(QApplication::focusWidget(), window->queryPanelControl().queryBox())
        << "entering search mode leaves the focus where the panel change left it";
    ASSERT_EQ(grid->rowCount(), 2);
    // Grid data rows start at 1. On the shared date, C'3 sorts before B2 by number descending.
    EXPECT_EQ(grid->text(1, 0), "C'3");
    EXPECT_EQ(grid->text(1, 2), "東元");
    EXPECT_EQ(grid->text(2, 0), "B2");
    EXPECT_EQ(grid->text(2, 1), "1130305");
    EXPECT_EQ(grid->heading(2), "廠商");
    EXPECT_EQ(grid->columnWidthTwips(6), 0) << "the remark is fetched but not shown";

    core::QueryPanel& q = window->queryPanelControl();
    q.ChooseCriterion(0);
    q.setQueryText("'");
    q.RunMasterQuery();
    ASSERT_EQ(grid->rowCount(), 1) << "a quote is only text";
    grid->setFocus();
    // Return on a grid row opens that invoice in 修改 mode.
    key(Qt::Key_Return);
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("發票號碼")->text(), "C'3");

    key(Qt::Key_F2);
    q.ChooseCriterion(1);
    q.setQueryText("V09");
    // No invoice has party V09, so the view button is disabled and Return does nothing.
    q.RunMasterQuery();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(window->queryPanel()->findChild<QPushButton*>("scmd看此資料")->isEnabled());
    grid->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(window->CurrentMode, "查詢") << "Enter on an empty list does nothing";
}

// ---------------------------------------------------------------- print panel

TEST_F(RegisterWindowTest, thePrintPanelIsRefilledOnEveryEntryAndItsPickerPutsTheShortName)
{
    addInvoice(db(), vendors, "A1", "1130305", "V01", "大同");
    addInvoice(db(), vendors, "B2", "1130310", "V02", "東元");
    open();
    window->clickButton("edit");
    key(Qt::Key_F4);
    EXPECT_EQ(window->CurrentMode, "列印");
    core::PrintPanel& p = window->printPanelControl();
    // Print mode fills the date range like search, with an empty lower number and a "zzzzzzzzzz"
    // upper number, and the shown key is the displayed invoice.
    EXPECT_EQ(p.texts(), QStringList({ "1130101", "1130331", "", "zzzzzzzzzz", "" }));
    EXPECT_EQ(p.shownKey(), "B2");
    pickerChoice = "V02";
    p.box(4)->setText("東");
    // The print panel's picker searches with the party box text and puts back the short name, not
    // the code.
    window->printPanel()->findChild<QPushButton*>("scmd廠商")->click();
    EXPECT_EQ(pickerSearch, QStringList { "東" });
    EXPECT_EQ(p.box(4)->text(), "東元");
    type(p.box(0), "1130301");
    type(p.box(2), "b");
    EXPECT_EQ(p.box(2)->text(), "B");
    // A six-digit date gains its leading zero when the box is left with Tab.
    type(p.box(1), "130331");
    key(Qt::Key_Tab);
    EXPECT_EQ(p.box(1)->text(), "0130331");

    // Even the 列印單筆 scope hands the range boxes over as the report criteria.
    p.chooseScope(core::PrintScope::Single);
    p.box(1)->setText("1130331");
    testing_support::FakePreview preview;
    clickPrintButton("ssc預覽列印");
    ASSERT_EQ(preview.shown.size(), 1u) << "列印單筆 still lists the ranges";
    EXPECT_EQ(mod一般::ReportFrom, "B");
    EXPECT_EQ(mod一般::ReportFilter1, "東元");

    // Going back and pressing F4 again refills the boxes with their defaults.
    window->printPanel()->findChild<QPushButton*>("ssc回前畫面_列印")->click();
    key(Qt::Key_F4);
    EXPECT_EQ(p.texts(), QStringList({ "1130101", "1130331", "", "zzzzzzzzzz", "" }));
}

TEST_F(RegisterWindowTest, printingWithoutAMatchSaysSoAndShowsNoPreview)
{
    // Dated in 112, outside the default range, so printing finds nothing.
    addInvoice(db(), vendors, "A1", "1120305");
    open();
    key(Qt::Key_F4);
    testing_support::FakePreview preview;
    testing_support::FakePrinterDialog printer;
    clickPrintButton("ssc列印");
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(printer.asked, 0);
}

// ---------------------------------------------------------------- the customer register

TEST_F(RegisterWindowTest, theCustomerRegisterIsTheSameWindowOverCustomers)
{
    // The customer window uses 客戶 in its table, box, label and button names. A rate of 5 on 1050
    // again stores a tax of 53.
    testing_support::addParty(db(), "客戶", "C01", "大華", 5);
    frm客戶發票登錄 customers;
    customers.show();
    ASSERT_TRUE(testing_support::waitActive(&customers));
    EXPECT_EQ(customers.windowTitle(), "客戶發票登錄");
    QLineEdit* party = customers.box("客戶代號");
    ASSERT_NE(party, nullptr);
    EXPECT_NE(customers.recordPanel()->findChild<QPushButton*>("scmd客戶代號"), nullptr);
    type(customers.box("發票號碼"), "K1");
    type(party, "C01");
    QTest::keyClick(party, Qt::Key_Return);
    EXPECT_EQ(customers.findChild<QLabel*>("lbl客戶簡稱")->text(), "大華");
    type(customers.box("金額"), "1050");
    QTest::keyClick(customers.box("金額"), Qt::Key_Return);
    QTest::keyClick(&customers, Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(text("SELECT 客戶代號 || '|' || 客戶簡稱 || '|' || 發票稅額 FROM 客戶發票登錄"), "C01|大華|53.0");
    QTest::keyClick(&customers, Qt::Key_F2);
    EXPECT_EQ(customers.queryPanelControl().grid()->heading(2), "客戶");
    EXPECT_NE(customers.printPanel()->findChild<QPushButton*>("scmd客戶"), nullptr);
}

TEST_F(RegisterWindowTest, theMainScreenOpensBothRegisters)
{
    frm主畫面 screen;
    for (const char* unit : { "廠商發票登錄", "客戶發票登錄" }) {
        const QString name = QString::fromUtf8(unit);
        // Each launcher image is named "img" + the window's base name + "1". Clicking it must open
        // a window named "frm" + the base name that is a RegisterWindow; deleting it closes it
        // before the next one opens.
        emit screen.findChild<platform::ImageLabel*>("img" + name + "1")->clicked();
        QWidget* opened = platform::findOpenWindow("frm" + name);
        ASSERT_NE(opened, nullptr) << unit;
        EXPECT_NE(dynamic_cast<invoices::registers::RegisterWindow*>(opened), nullptr);
        delete opened;
    }
}

} // namespace
