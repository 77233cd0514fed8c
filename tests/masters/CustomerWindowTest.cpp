/*
 * Drives the customer master window with keys, clicks and direct calls against a test database,
 * then checks the mode it reports, the text, read-only state and selection of its boxes, where
 * focus sits, and the dialogs kept in the messages log. Each test seeds 客戶資料, and sometimes order
 * or bank rows, before open() creates the window, because the window reads the table as it opens.
 * Answers for question dialogs are queued in messages.answers before the action that asks, and
 * messages.shown is read afterwards. The last test opens the vendor master on its own tables to
 * check that it behaves as the same window.
 */
#include "core/mod一般.h"
#include "masters/PartyWindow.h"
#include "masters/frm客戶管理系統.h"
#include "masters/frm廠商管理系統.h"
#include "platform/grids/ResultGrid.h"
#include "support/ClerkWindows.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using platform::MsgAnswer;
using testing_support::DatabaseTest;

namespace {

// Holds at most one customer window per test; helpers reach its boxes by column name.
class CustomerWindowTest : public DatabaseTest {
protected:
    // Destroys the window before the base TearDown runs, which is the reverse of the order in
    // which they were set up.
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // The full name is always the short name plus 股份有限公司 and the tax rate is always 5, so later
    // tests can predict both.
    void addCustomer(const QString& code, const QString& name, const QString& phone = {})
    {
        db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 電話1, 發票稅率) VALUES (?, ?, ?, ?, 5)",
            { code, name, name + "股份有限公司", phone });
    }
    // An ASSERT inside a void helper only returns from the helper, so a window that never becomes
    // active still lets the calling test run on.
    void open()
    {
        window = std::make_unique<frm客戶管理系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    // Sends the key to the focused widget, as a clerk's keystroke would be; the window itself is
    // the fallback when nothing has focus.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // Selecting all first makes the typed text replace what the box held. Each character is sent
    // as its own key event carrying only text, so any per-keystroke filtering in the box applies
    // just as it does for a clerk.
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Reads a status bar panel by its object name StatusBar1_Panel<n>.
    QString statusPanel(int n)
    {
        return window->statusBar()->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(n))->text();
    }
    int count(const QString& sql) { return db().scalar(sql)->toInt(); }
    std::unique_ptr<frm客戶管理系統> window;
};

// B002 is the greatest code, so the window opens on it in 修改 mode with the code locked and the
// short name selected, ready to be overtyped.
TEST_F(CustomerWindowTest, opensOnTheGreatestCodeWithTheShortNameSelected)
{
    addCustomer("A001", "甲");
    addCustomer("B002", "乙");
    open();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("客戶代號")->text(), "B002");
    EXPECT_TRUE(box("客戶代號")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), box("客戶簡稱"));
    EXPECT_EQ(box("客戶簡稱")->selectedText(), "乙");
}

// With no rows, save (F8), delete (F3) and next (PageDown) show no new dialog, which the unchanged
// shown count proves. Only add (F1) works, and it fills the defaults. 1000413 is the same date
// that the roster tests print as 100/4/13.
TEST_F(CustomerWindowTest, emptyTableSaysSoAndOnlyAddWorks)
{
    open();
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    EXPECT_TRUE(box("客戶簡稱")->isReadOnly());
    const size_t shown = messages.shown.size();
    key(Qt::Key_F8);
    key(Qt::Key_F3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages.shown.size(), shown);
    key(Qt::Key_F1);
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("客戶代號")->text(), "");
    EXPECT_EQ(box("發票稅率")->text(), "5");
    EXPECT_EQ(box("結帳日")->text(), "31");
    EXPECT_EQ(box("建檔日期")->text(), "1000413");
}

// The greatest code is C0012, so add proposes C0013. A save that succeeds stays in 新增 mode and
// proposes C0014 at once.
TEST_F(CustomerWindowTest, addingACustomerTheWayAClerkTypesIt)
{
    addCustomer("C0012", "舊");
    open();
    key(Qt::Key_F1);
    EXPECT_EQ(box("客戶代號")->text(), "C0013");
    type(box("客戶簡稱"), "振發");
    key(Qt::Key_Return);
    EXPECT_EQ(box("客戶全銜")->text(), "振發股份有限公司");
    // Enter on the short name fills an empty full name with the short name plus 股份有限公司 before it
    // moves on.
    EXPECT_EQ(QApplication::focusWidget(), box("建檔日期")) << "Enter moves on in tab order";
    // A letter into the date selected on entry is swallowed: the date stays, still selected.
    QApplication::processEvents();
    QTest::sendKeyEvent(QTest::KeyAction::Click, box("建檔日期"), Qt::Key_unknown, "a", Qt::NoModifier);
    EXPECT_EQ(box("建檔日期")->text(), "1000413");
    EXPECT_EQ(box("建檔日期")->selectedText(), "1000413");
    // The letter in "99a0101" is dropped, which leaves 990101. Tab then pads it to seven digits,
    // 0990101.
    type(box("建檔日期"), "99a0101");
    EXPECT_EQ(box("建檔日期")->text(), "990101");
    key(Qt::Key_Tab);
    EXPECT_EQ(box("建檔日期")->text(), "0990101");
    type(box("通訊地址"), "台北市中山路1號");
    key(Qt::Key_Return);
    // Enter on an empty 送貨地址1 copies 通訊地址 into it.
    EXPECT_EQ(box("送貨地址1")->text(), "台北市中山路1號");

    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().title, "資料儲存");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("客戶代號")->text(), "C0014");
    // The tax rate is read back as 5.0, so the stored value is a floating-point number.
    EXPECT_EQ(
        db().scalar("SELECT 客戶全銜 || '/' || 建檔日期 || '/' || 發票稅率 FROM 客戶資料 WHERE 客戶代號 = 'C0013'")
            ->toString(),
        "振發股份有限公司/0990101/5.0");
}

// An address typed into 通訊地址 and copied by Enter into the empty 送貨地址1 reads from its first
// character there once the clerk goes on; the typed box keeps the caret where it was typed.
TEST_F(CustomerWindowTest, anAddressCopiedByEnterShowsFromItsStartOnceLeft)
{
    // A delivery address with the driver's note, as the office keeps them.
    const QString address
        = QStringLiteral("桃園市龜山區文化一路二段三百八十八巷十二弄二十七號五樓之三（華亞科技園區三期B棟後門卸貨，請先來電）");
    open();
    key(Qt::Key_F1);
    QLineEdit* mailing = box("通訊地址");
    QLineEdit* delivery = box("送貨地址1");
    // The check that follows means something only if the address is wider than the box, which
    // forces the box to scroll.
    ASSERT_GT(delivery->fontMetrics().horizontalAdvance(address), delivery->contentsRect().width());
    QTest::mouseClick(mailing, Qt::LeftButton);
    for (QChar c : address)
        QTest::sendKeyEvent(QTest::KeyAction::Click, mailing, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Enter copies the address, and events are flushed so the copy and the focus move have both
    // finished before the asserts.
    key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(delivery->text(), address);
    ASSERT_EQ(QApplication::focusWidget(), delivery) << "Enter moves on in tab order";
    key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(testing_support::firstShown(delivery), 0) << "the copy, entered by Enter and left with Tab";
    EXPECT_EQ(mailing->cursorPosition(), address.size()) << "the typed address keeps its caret";
}

// Save checks the three required fields first, with a Critical icon. Only after they are filled
// does it check the date, with an Exclamation icon, and it puts focus on the date box. 1001340
// holds month 13 and day 40 in the year-month-day layout that dateText reads.
TEST_F(CustomerWindowTest, saveChecksRequiredFieldsThenTheDate)
{
    open();
    key(Qt::Key_F1);
    box("建檔日期")->setText("1001340");
    window->SaveRecord();
    EXPECT_EQ(messages.last().text, "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    box("客戶代號")->setText("A1");
    box("客戶簡稱")->setText("甲");
    box("客戶全銜")->setText("甲公司");
    window->SaveRecord();
    EXPECT_EQ(messages.last().text, "「建檔日期」日期輸入錯誤!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), box("建檔日期"));
    EXPECT_EQ(count("SELECT count(*) FROM 客戶資料"), 0);
}

// "a1" clashes with the stored "A1", so the duplicate check ignores case. The window stays in 新增
// mode with the typed values in place.
TEST_F(CustomerWindowTest, aDuplicateCodeIsRefusedAndTheTypedValuesStay)
{
    addCustomer("A1", "甲");
    open();
    key(Qt::Key_F1);
    box("客戶代號")->setText("a1");
    box("客戶簡稱")->setText("乙");
    box("客戶全銜")->setText("乙公司");
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "代號重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("客戶簡稱")->text(), "乙");
    EXPECT_EQ(count("SELECT count(*) FROM 客戶資料"), 1);
}

// A click on the locked code box asks first: No keeps it read-only, and Yes unlocks it and sets
// CodeUnlocked.
TEST_F(CustomerWindowTest, aConfirmedCodeChangeReachesTheOrders)
{
    addCustomer("A1", "甲");
    addCustomer("B1", "乙");
    db().exec("INSERT INTO 訂單資料 (訂單單號, 客戶代號) VALUES ('1000001', 'B1')");
    open();
    messages.answers = { MsgAnswer::No };
    QTest::mouseClick(box("客戶代號"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.last().text, "確定修改客戶代號?");
    EXPECT_TRUE(box("客戶代號")->isReadOnly());

    messages.answers = { MsgAnswer::Yes };
    QTest::mouseClick(box("客戶代號"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(box("客戶代號")->isReadOnly());
    EXPECT_TRUE(window->CodeUnlocked);
    box("客戶代號")->setText("C1");
    messages.answers = { MsgAnswer::Yes };
    // Save asks "確定更新此筆資料?" and then reports the update, so the confirmation is the second-to-last
    // dialog. The order that named B1 now names C1.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.shown[messages.shown.size() - 2].text, "確定更新此筆資料?");
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料 WHERE 客戶代號 = 'C1'"), 1);
    // After the rename the window moves to the first code, A1, and locks the code again.
    EXPECT_EQ(box("客戶代號")->text(), "A1") << "the window moves to the first code";
    EXPECT_FALSE(window->CodeUnlocked);
}

// The order that names B1 blocks its delete even though the clerk answered Yes. A1 has no order,
// so it is deleted and the window shows the next code left, B1.
TEST_F(CustomerWindowTest, deleteIsRefusedWhileAnOrderNamesTheCustomer)
{
    addCustomer("A1", "甲");
    addCustomer("B1", "乙");
    db().exec("INSERT INTO 訂單資料 (訂單單號, 客戶代號) VALUES ('1000001', 'B1')");
    open();
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "因為此筆客戶資料包含相關其它資料記錄, 故無法刪除記錄!");
    EXPECT_EQ(messages.last().title, "刪除錯誤");
    EXPECT_EQ(box("客戶代號")->text(), "B1");

    key(Qt::Key_PageUp);
    EXPECT_EQ(box("客戶代號")->text(), "A1");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "資料刪除完畢!");
    EXPECT_EQ(box("客戶代號")->text(), "B1");
}

// Moving past either end shows a message and keeps the record. Ctrl+Home and Ctrl+End jump to the
// ends, but adding Shift makes the key no move at all.
TEST_F(CustomerWindowTest, movingReportsBothEnds)
{
    addCustomer("A1", "甲");
    addCustomer("B1", "乙");
    open();
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在最後一筆!");
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box("客戶代號")->text(), "A1");
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
    key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box("客戶代號")->text(), "A1") << "Ctrl+Shift+End is not a move";
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box("客戶代號")->text(), "B1");
}

// Five A codes plus XA1 give six rows in the search list, and the status bar shows the count. The
// query "A1" matches by containment, so XA1 is listed beside A1.
TEST_F(CustomerWindowTest, searchListsAndComesBackToTheSameRow)
{
    for (int i = 1; i <= 5; ++i)
        addCustomer(QStringLiteral("A%1").arg(i), QStringLiteral("客%1").arg(i));
    addCustomer("XA1", "外");
    open();
    key(Qt::Key_F2);
    auto* grid = window->findChild<platform::ResultGrid*>("MSHFlexGrid1");
    EXPECT_EQ(window->CurrentMode, "查詢");
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(statusPanel(1), "查詢筆數");
    EXPECT_EQ(statusPanel(2), "6");
    EXPECT_EQ(grid->heading(3), "聯絡電話");
    EXPECT_EQ(window->findChild<QLabel*>("lbl查詢名稱0")->text(), "客戶簡稱:");

    window->queryPanelControl().ChooseCriterion(0);
    window->queryPanelControl().setQueryText("A1");
    window->queryPanelControl().RunMasterQuery();
    EXPECT_EQ(grid->rowCount(), 2) << "A1 and XA1 contain A1";
    // Row 2 is the second of the two matches, XA1, and opening it returns to 修改 mode on that code.
    grid->setCurrentRow(2);
    window->queryPanelControl().openCurrentRow();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(box("客戶代號")->text(), "XA1");

    // Searching again brings back the last query text and the row that was current.
    key(Qt::Key_F2);
    EXPECT_EQ(window->queryPanelControl().queryBox()->text(), "A1");
    EXPECT_EQ(grid->currentRow(), 2);
    window->findChild<QPushButton*>("scmd回前畫面_查詢")->click();
    // The back button returns to the mode that was left. This holds whether search was entered by
    // the F2 key or by the toolbar button.
    EXPECT_EQ(window->CurrentMode, "修改") << "a key notes the mode it leaves, as a toolbar click does";

    window->clickButton("edit");
    window->clickButton("search");
    window->findChild<QPushButton*>("scmd回前畫面_查詢")->click();
    EXPECT_EQ(window->CurrentMode, "修改");
}

// The quote and % are taken as plain text. "0%" matches only 100%純 and not 1000.
TEST_F(CustomerWindowTest, aQuoteOrWildcardInTheSearchIsOnlyText)
{
    addCustomer("A1", "O'Neil");
    addCustomer("A2", "100%純");
    addCustomer("A3", "1000");
    open();
    key(Qt::Key_F2);
    auto* grid = window->findChild<platform::ResultGrid*>("MSHFlexGrid1");
    window->queryPanelControl().setQueryText("O'N");
    window->queryPanelControl().RunMasterQuery();
    EXPECT_EQ(grid->rowCount(), 1);
    window->queryPanelControl().setQueryText("0%");
    window->queryPanelControl().RunMasterQuery();
    EXPECT_EQ(grid->rowCount(), 1);
}

// With both boxes empty, quick search asks for input. An exact phone match opens that record
// directly. A fragment of the short name lists every name that contains it, here two rows, in 查詢
// mode.
TEST_F(CustomerWindowTest, quickSearchOpensAnExactMatchOrListsWhatContainsIt)
{
    addCustomer("A1", "振發", "02-1111");
    addCustomer("A2", "振發二", "02-2222");
    open();
    auto* name = window->findChild<QLineEdit*>("txt簡稱");
    auto* phone = window->findChild<QLineEdit*>("txt電話");
    window->quickSearchClicked();
    EXPECT_EQ(messages.last().text, "請輸入欲查詢資料!");

    phone->setText("02-1111");
    window->quickSearchClicked();
    EXPECT_EQ(box("客戶代號")->text(), "A1");

    name->setText("振");
    window->quickSearchClicked();
    EXPECT_EQ(window->CurrentMode, "查詢");
    EXPECT_EQ(window->findChild<platform::ResultGrid*>("MSHFlexGrid1")->rowCount(), 2);
    EXPECT_EQ(window->findChild<QLabel*>("lbl查詢名稱0")->text(), "客戶簡稱:");
}

// When print mode was entered from the search screen, Return switches between search and print.
// After edit is followed by search, Return goes back to 修改 mode with delete enabled again.
TEST_F(CustomerWindowTest, returnGoesBackAndForthBetweenQueryAndPrint)
{
    addCustomer("A1", "甲");
    open();
    box("客戶全銜")->setFocus();
    window->clickButton("search");
    window->clickButton("print");
    EXPECT_EQ(window->CurrentMode, "列印");
    window->ReturnToPreviousScreen();
    EXPECT_EQ(window->CurrentMode, "查詢");
    window->ReturnToPreviousScreen();
    EXPECT_EQ(window->CurrentMode, "列印");
    window->clickButton("edit");
    window->clickButton("search");
    window->ReturnToPreviousScreen();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_TRUE(window->button("del")->isEnabled());
}

// Reload asks first. No keeps the unsaved edit, and Yes shows the stored value again.
TEST_F(CustomerWindowTest, reloadAsksAndShowsTheStoredValues)
{
    addCustomer("A1", "甲");
    open();
    box("客戶簡稱")->setText("改了");
    messages.answers = { MsgAnswer::No };
    window->clickButton("reload");
    EXPECT_EQ(box("客戶簡稱")->text(), "改了");
    messages.answers = { MsgAnswer::Yes };
    window->clickButton("reload");
    EXPECT_EQ(messages.last().title, "還原詢問");
    EXPECT_EQ(box("客戶簡稱")->text(), "甲");
}

// The handed code is tied to the name of the customer master. The vendor window opens and leaves
// it set. The customer window then opens on A1 instead of its greatest code, B1, and clears the
// key.
TEST_F(CustomerWindowTest, aHandedCodeOpensOnlyTheMasterItWasHandedTo)
{
    addCustomer("A1", "甲");
    addCustomer("B1", "乙");
    masters::handMasterOpenKey("frm客戶管理系統", "A1");
    frm廠商管理系統 vendors;
    vendors.show();
    ASSERT_TRUE(testing_support::waitActive(&vendors));
    EXPECT_EQ(masters::MasterOpenKey, "A1") << "the vendor master leaves a customer's code alone";
    vendors.close();
    open();
    EXPECT_EQ(box("客戶代號")->text(), "A1");
    EXPECT_TRUE(masters::MasterOpenKey.isEmpty());
}

// A saved customer with a bank row shows the bank marker and enables the bank action. Starting an
// add disables the action and hides the marker.
TEST_F(CustomerWindowTest, theBankButtonWaitsForASavedCustomer)
{
    addCustomer("A1", "甲");
    db().exec("INSERT INTO 客戶銀行資料 VALUES ('台銀', 'A1', 1)");
    open();
    auto* marker = window->findChild<QFrame*>("lne銀行");
    EXPECT_TRUE(window->bankMarkerShown());
    EXPECT_TRUE(window->findChild<QAction*>("銀行")->isEnabled());
    key(Qt::Key_F1);
    EXPECT_FALSE(window->findChild<QAction*>("銀行")->isEnabled());
    EXPECT_TRUE(marker->isHidden());
}

// Print mode disables save. It fills the upper range bound with zzzzzzzzzz so that the whole table
// is covered, and it shows the current code as the single record. The preview is caught once and
// shows no error dialog.
TEST_F(CustomerWindowTest, printModeOffersTheWholeRangeAndPreviewsTheRoster)
{
    addCustomer("A1", "甲");
    addCustomer("B1", "乙");
    open();
    key(Qt::Key_F4);
    EXPECT_EQ(window->CurrentMode, "列印");
    EXPECT_TRUE(window->printPanel()->isVisible());
    EXPECT_FALSE(window->button("save")->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit*>("txt列印範圍1")->text(), "zzzzzzzzzz");
    EXPECT_EQ(window->findChild<QLabel*>("lbl列印單筆")->text(), "B1");
    testing_support::FakePreview preview;
    window->findChild<QPushButton*>("ssc預覽列印")->click();
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.empty()) << "no print error";
}

// Escape closes the window at once, and the unsaved short name never reaches the table.
TEST_F(CustomerWindowTest, escClosesWithoutAsking)
{
    addCustomer("A1", "甲");
    open();
    box("客戶簡稱")->setText("未存");
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(db().scalar("SELECT 客戶簡稱 FROM 客戶資料")->toString(), "甲");
}

} // namespace

namespace {

// The vendor master has its own title, no bank action, and a 付款方式 box. Its delete refusal uses
// vendor wording and is checked against purchase rows.
TEST_F(CustomerWindowTest, theVendorMasterIsTheTwinWithoutBanks)
{
    db().exec("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜) VALUES ('V1', '甲', '甲公司')");
    db().exec("INSERT INTO 採購資料 (採購單號, 廠商代號) VALUES ('P1', 'V1')");
    frm廠商管理系統 vendors;
    vendors.show();
    ASSERT_TRUE(testing_support::waitActive(&vendors));
    EXPECT_EQ(vendors.windowTitle(), "廠商管理系統");
    EXPECT_EQ(vendors.findChild<QAction*>("銀行"), nullptr);
    EXPECT_NE(vendors.box("付款方式"), nullptr);
    // Yes answers the delete confirmation, so the refusal that follows comes from the purchase row
    // that names V1.
    messages.answers = { MsgAnswer::Yes };
    vendors.DeleteRecord("V1");
    EXPECT_EQ(messages.last().text, "因為此筆廠商資料包含相關其它資料記錄, 故無法刪除記錄!");
    // An unknown code shows an error and leaves the boxes read-only.
    vendors.EditAtCode("NONE");
    EXPECT_EQ(messages.last().text, "依廠商代號顯示資料發生錯誤!");
    EXPECT_TRUE(vendors.box("廠商簡稱")->isReadOnly());
}

} // namespace
