/*
 * Drives the 付款銷帳作業 window on a database seeded like the store tests plus bank B1. It covers
 * adding a payment by vendor and bank, loading open months into the sheet, batch write-off and
 * saving, the messages of refused or failing saves and moves, the print panel's date boxes and
 * each grid column's typing rule. The vendor and bank pickers are registered as StandIn windows
 * that count their openings, so a test can tell a direct lookup from a picker. Helpers read sheet
 * columns by heading, labels by name and V002's paid amounts in month order. The window is
 * destroyed before the database fixture tears down.
 */
#include "payables/PayablesTestData.h"
#include "payables/frm付款銷帳作業.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using testing_support::addPayableOrder;
using testing_support::addPurchaseVendor;
using testing_support::addVendorAccount;
using testing_support::StandIn;

namespace {

// Today is 13 April 2011 (ROC 1000413).
class PaymentWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPurchaseVendor(db(), "V002", "乙廠", "0");
        addPayableOrder(db(), "099110001", "V002", "09911", 500);
        addPayableOrder(db(), "099120001", "V002", "09912", 300);
        addPayableOrder(db(), "100010001", "V002", "10001", 200);
        for (const char* month : { "09911", "09912", "10001" })
            addVendorAccount(db(), "V002", month);
        db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('B1', '台銀', '123-45')");
        // Every opening of either picker raises pickerOpened.
        platform::registerWindow("frm廠商輔助視窗_帳款", [this] { return new StandIn([this] { ++pickerOpened; }); });
        platform::registerWindow("frm銀行輔助視窗", [this] { return new StandIn([this] { ++pickerOpened; }); });
    }
    void TearDown() override
    {
        // The window goes first so nothing of it outlives the database torn down next.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm付款銷帳作業>();
        window->show();
        // A failed ASSERT here ends only open(); the test itself runs on.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Add mode with the vendor confirmed by Enter and, when asked, its open months loaded.
    void startFor(const char* vendor, bool loadMonths = true)
    {
        window->clickButton("add");
        window->box("廠商代號")->setText(QString::fromUtf8(vendor));
        // Enter confirms the vendor text, as a short name or a code.
        window->EnterParty();
        if (loadMonths)
            window->findChild<QPushButton*>("scmd確定付款年月")->click();
    }
    QString column(const char* heading)
    {
        QStringList cells;
        // Sheet rows are 1-based, and only the first LineCount rows hold lines.
        for (int row = 1; row <= window->LineCount; ++row)
            cells << window->sheet()->cellText(row, window->column(QString::fromUtf8(heading)));
        return cells.join('/');
    }
    QString label(const char* name) { return window->labelText(QString::fromUtf8(name)); }
    QString paid()
    {
        return platform::textOf(db().scalar("SELECT group_concat(money_value(money_micros(已付金額)), '/') FROM "
                                            "(SELECT * FROM 廠商帳款 WHERE 廠商代號 = 'V002' ORDER BY 付款年月)")
                                    .value_or(QVariant()));
    }
    void payBatch(const char* cheque)
    {
        startFor("乙廠");
        window->box("支票金額")->setText(cheque);
        window->batchButton()->click();
    }

    std::unique_ptr<frm付款銷帳作業> window;
    int pickerOpened = 0;
};

TEST_F(PaymentWindowTest, aChequeIsSpreadOverTheOpenMonthsOldestFirstAndSaved)
{
    open();
    // On an empty database the window says so and leaves navigation and save disabled.
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_FALSE(window->button("first")->isEnabled());
    EXPECT_FALSE(window->button("save")->isEnabled());

    startFor("乙廠", false);
    // The proposed number is today's first serial.
    EXPECT_EQ(window->keyBox()->text(), "1000413001");
    EXPECT_EQ(window->box("日期")->text(), "1000413");
    EXPECT_EQ(window->box("廠商代號")->text(), "V002") << "the short name found the vendor";
    EXPECT_EQ(label("lbl廠商簡稱"), "乙廠");
    window->box("支票金額")->setText("600");
    window->box("銀行代號")->setText("B1");
    window->EnterBank();
    EXPECT_EQ(label("lbl付款銀行"), "台銀");
    window->box("現金")->setText("0");
    // 合計 = cheque 600 + cash 0; with no line written off yet all 600 is unapplied.
    EXPECT_EQ(label("lbl合計"), "600");
    EXPECT_EQ(label("lbl付款未銷"), "600");
    EXPECT_EQ(pickerOpened, 0) << "both were found without a picker";

    window->findChild<QPushButton*>("scmd確定付款年月")->click();
    EXPECT_EQ(column("年月"), "09911/09912/10001");
    EXPECT_EQ(column("未付金額"), "500/300/200");
    window->batchButton()->click();
    // 600 over 500/300/200 oldest first, as in the store test: 400 stays owed.
    EXPECT_EQ(column("本次沖帳"), "500/100/0");
    EXPECT_EQ(label("lbl付款未銷"), "0");
    EXPECT_EQ(label("lbl總未付款"), "400");

    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().title, "資料儲存");
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, "1000413001");
    // The reloaded payment shows only the two stored lines, not the month given 0.
    EXPECT_EQ(column("序"), "1/2");
    EXPECT_EQ(column("原資料"), "Y/Y");
    EXPECT_EQ(paid(), "500/100/0");
    EXPECT_TRUE(window->box("廠商代號")->isReadOnly());

    startFor("乙廠");
    // The next add proposes serial 002 and lists only the months still open.
    EXPECT_EQ(window->keyBox()->text(), "1000413002");
    EXPECT_EQ(column("年月"), "09912/10001");
    EXPECT_EQ(column("未付金額"), "200/200");
}

TEST_F(PaymentWindowTest, aTotalAboveWhatIsOwedLeavesTheRestUnappliedAndZeroChangesNothing)
{
    open();
    // 1200 exceeds the 1000 owed, so every month is paid and 200 stays unapplied.
    payBatch("1200");
    EXPECT_EQ(column("本次沖帳"), "500/300/200");
    EXPECT_EQ(label("lbl付款未銷"), "200");
    EXPECT_EQ(label("lbl總未付款"), "0");

    window->box("支票金額")->setText("0");
    // A batch with 合計 0 leaves the lines as they were.
    window->batchButton()->click();
    EXPECT_EQ(column("本次沖帳"), "500/300/200") << "合計 0 changes no line";
}

TEST_F(PaymentWindowTest, aVendorChangeEmptiesTheLinesAndAMonthWithNothingOpenGivesNone)
{
    open();
    startFor("V002");
    ASSERT_EQ(window->LineCount, 3);
    // The clerk clicks after the code and takes its last character back.
    QLineEdit* code = window->box("廠商代號");
    // Clicking near the box's right edge puts the cursor after the last character.
    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(code->width() - 4, code->height() / 2));
    QTest::keyClick(code, Qt::Key_Backspace);
    // Any change of the confirmed code empties the lines and the short name.
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(label("lbl廠商簡稱"), "");

    startFor("V002", false);
    // 09901 has no order, so nothing is open in it.
    window->box("付款年月")->setText("09901");
    window->findChild<QPushButton*>("scmd確定付款年月")->click();
    EXPECT_EQ(window->sheet()->lastUsedRow(), 0) << "a month with nothing open lists nothing";
}

TEST_F(PaymentWindowTest, theSaveRefusesAnUnconfirmedVendorAndATakenNumber)
{
    open();
    startFor("V002", false);
    // Typing after the confirmation makes the vendor unconfirmed, and the save treats it as empty.
    QTest::keyClicks(window->box("廠商代號"), "9"); // typed after the choice: no longer confirmed
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "「廠商」、「日期」欄位不可為空白!");

    payBatch("600");
    // The same number inserted meanwhile makes the save hit a duplicate key, and nothing of it
    // stays.
    db().exec("INSERT INTO 付款銷帳資料 (付款單號, 廠商代號) VALUES ('1000413001', 'V002')"); // another PC
    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "付款單號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(paid(), "0/0/0") << "rolled back";
}

TEST_F(PaymentWindowTest, aPaymentDeletedByAnotherPcCannotBeShownAgain)
{
    open();
    payBatch("600");
    window->clickButton("save");
    ASSERT_EQ(window->CurrentCode, "1000413001");
    db().exec("DELETE FROM 付款銷帳資料");
    // The queued Yes answers the next question box.
    messages.answers = { platform::MsgAnswer::Yes };
    window->clickButton("reload");
    EXPECT_EQ(messages.last().text, "依付款單號顯示資料發生錯誤!");
    EXPECT_EQ(messages.last().title, "錯誤");
}

// A database of another version, as another PC's program left it: PgDn names what is missing in
// the clerk's words under the step's own title, SQLite's below for whoever supports the clerk.
TEST_F(PaymentWindowTest, pageDownOnATableAnotherPcDroppedSaysInChineseWhatIsMissing)
{
    open();
    payBatch("600");
    window->clickButton("save");
    ASSERT_EQ(window->CurrentCode, "1000413001");
    sqlite3* other = nullptr;
    // A separate SQLite connection drops the table outside the window's own connection.
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &other), SQLITE_OK);
    const int dropped = sqlite3_exec(other, "DROP TABLE 付款銷帳資料", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(dropped, SQLITE_OK);
    // Cleared so shown[0] is the first message PgDn raises.
    messages.shown.clear();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].title, "移動資料錯誤");
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages.shown[0].text, "資料庫缺少資料表或欄位, 可能是其他版本的資料庫!\nno such table: 付款銷帳資料");
    EXPECT_EQ(window->keyBox()->text(), "1000413001") << "the payment on screen stays";
}

// A file SQLite may only read: the save says so in the clerk's words, stores nothing and keeps
// what was typed, so the clerk can save again once the file is writable.
TEST_F(PaymentWindowTest, aSaveOnAFileThatCannotBeWrittenSaysSoAndKeepsTheScreen)
{
    open();
    payBatch("600");
    // query_only makes SQLite refuse every write with its read-only error; it is turned off again
    // before the second save.
    db().exec("PRAGMA query_only = 1");
    window->clickButton("save");
    db().exec("PRAGMA query_only = 0");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(messages.last().text.section('\n', 0, 0), "資料庫檔案無法寫入, 檔案或所在資料夾可能是唯讀或沒有權限!");
    EXPECT_EQ(messages.last().text.section('\n', 1), "attempt to write a readonly database");
    EXPECT_EQ(paid(), "0/0/0");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 付款銷帳資料")->toInt(), 0);
    // Still in add mode with the lines as typed, so the same save can be repeated.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(column("本次沖帳"), "500/100/0");

    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(paid(), "500/100/0");
}

TEST_F(PaymentWindowTest, thePrintPanelsDateBoxesTakeDigitsAndPadADateOneDigitShort)
{
    open();
    window->clickButton("print");
    auto* from = window->findChild<QLineEdit*>("txt付款日期_起");
    auto* to = window->findChild<QLineEdit*>("txt付款日期_末");
    // The panel proposes the first and last day of today's month.
    EXPECT_EQ(from->text(), "1000401");
    EXPECT_EQ(to->text(), "1000430");
    from->setFocus();
    from->selectAll();
    // Only digits are taken: "9a9/12-01" becomes "991201".
    QTest::keyClicks(from, "9a9/12-01");
    EXPECT_EQ(from->text(), "991201");
    to->setFocus();
    // Leaving the box pads the six-digit date to seven with a leading zero.
    EXPECT_EQ(from->text(), "0991201");
}

// ---------------------------------------------------------------- the grid's rules

struct GridCase {
    const char* name;
    int row;
    const char* heading;
    const char* typed;
    const char* cell; // what the cell holds afterwards
    const char* message; // the last message, or empty for none
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class PaymentGridTest : public PaymentWindowTest, public ::testing::WithParamInterface<GridCase> { };

TEST_P(PaymentGridTest, aKeyTypedInTheLinesFollowsItsColumnsRule)
{
    const GridCase& c = GetParam();
    open();
    startFor("V002");
    // Messages counted before typing, so a case expecting none can compare counts.
    const auto before = messages.shown.size();
    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    const int col = window->column(QString::fromUtf8(c.heading));
    grid->setActiveCell(c.row, col);
    // "<Delete>" presses Delete instead of typing text.
    if (QString(c.typed) == "<Delete>")
        testing_support::pressKey(grid, Qt::Key_Delete);
    else {
        testing_support::typeText(grid, QString::fromUtf8(c.typed));
        testing_support::pressEnter(grid);
    }
    EXPECT_EQ(grid->cellText(c.row, col), QString::fromUtf8(c.cell));
    if (QString(c.message).isEmpty())
        EXPECT_EQ(messages.shown.size(), before);
    else
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
    // No key adds or removes a line.
    EXPECT_EQ(window->LineCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, PaymentGridTest,
    ::testing::Values(GridCase { "leadingZeros", 1, "本次沖帳", "0012", "12", "" },
        GridCase { "elevenDigits", 2, "本次沖帳", "12345678901", "1234567890", "最多只可輸入10個字元!" },
        GridCase { "letterInDiscount", 1, "折讓金額", "5a", "5", "" },
        GridCase { "nothingInMonth", 1, "年月", "1", "09911", "" },
        GridCase { "nothingInUnpaid", 1, "未付金額", "9", "500", "" },
        GridCase { "deleteIgnoredInUnpaid", 1, "未付金額", "<Delete>", "500", "" },
        GridCase { "nothingBelowTheLines", 4, "本次沖帳", "5", "", "" },
        GridCase { "rowAboveBlank", 5, "本次沖帳", "5", "", "前一列資料尚未輸入!" }),
    CaseName());

} // namespace
