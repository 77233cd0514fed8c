#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單作業系統.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/ClerkWindows.h"
#include "support/Deadlines.h"
#include "support/GoingAway.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using platform::MsgAnswer;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPriceLine;
using testing_support::DatabaseTest;

using testing_support::StandIn;

namespace {

// Registers, under the unit's name, a factory that builds a StandIn running answer. The lambda
// holds its own copy of answer, so anything answer captures by reference must still be alive
// whenever the window opens that unit.
void registerStandIn(const QString& unit, std::function<void()> answer)
{
    platform::registerWindow(unit, [answer] { return new StandIn(answer); });
}

// Each test adds its rows before open(), because the window reads the orders when it opens; an
// empty table gives the 資料庫無任何資料 message.
class OrderWindowTest : public DatabaseTest {
protected:
    // The base runs first so that db() exists. A01 gets tax rate 5 and closing day "25", which the
    // first test reads back as CurrentTaxRate and ClosingDay.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司", 5, "25");
    }
    // The window is destroyed before the base's teardown runs, so it never outlives the database
    // the base set up.
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Each call builds a fresh window and replaces any earlier one. The ASSERT returns only from
    // open(), so a caller goes on even after a failed wait.
    void open()
    {
        window = std::make_unique<frm訂單作業系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Column names are passed as UTF-8 literals and converted here, so tests can write them as
    // plain string literals.
    QLineEdit* box(const char* column) { return window->box(QString::fromUtf8(column)); }
    QString shortName() { return window->label("lbl客戶簡稱")->text(); }
    // Keys go to whatever has focus, as a clerk's keystroke would. With no focus widget they go to
    // the window itself.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, m);
    }
    // selectAll makes the typed text replace what the box held. Each character is sent as a text
    // event through the box's own key handling, which is why "a01" typed in the first test comes
    // out as "A01".
    void type(QLineEdit* into, const QString& text)
    {
        into->setFocus();
        into->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // 品名 is set directly because a save refuses an empty 品名. Return after the code runs the
    // customer lookup.
    void newOrderFor(const char* customer)
    {
        key(Qt::Key_F1);
        type(box("客戶代號"), customer);
        key(Qt::Key_Return);
        box("品名")->setText("紙盒");
    }
    // Clicking the number box asks 確定修改訂單單號?, so Yes must be queued before the click.
    // processEvents lets the question and what follows it run before the caller continues.
    void confirmNumberChange()
    {
        messages.answers = { MsgAnswer::Yes };
        QTest::mouseClick(box("訂單單號"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString stored(const QString& number, const QString& columns)
    {
        auto v = db().scalar("SELECT " + columns + " FROM 訂單資料 WHERE 訂單單號 = ?", { number });
        return v ? v->toString() : QStringLiteral("<none>");
    }
    // The result is used without a check, so sql must always return a row; count(*) does.
    int count(const QString& sql) { return db().scalar(sql)->toInt(); }
    std::unique_ptr<frm訂單作業系統> window;
};

// Pairs a numbering mode with the number the first saved order of the month gets under it.
struct NumberingCase {
    const char* name;
    const char* mode; // OrderNumberDateMode
    const char* number; // the first number of the month in that mode
};
// Lets gtest print a case by its name alone.
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class NumberingModeTest : public OrderWindowTest, public ::testing::WithParamInterface<NumberingCase> { };

// The same new-order steps run once per numbering mode; only the saved number differs.
TEST_P(NumberingModeTest, aNewOrderFromALookedUpCustomer)
{
    mod一般::OrderNumberDateMode = GetParam().mode;
    open();
    // Opening on an empty table announces it before anything else happens.
    EXPECT_EQ(messages.last().text, "資料庫無任何資料, 請先新增資料!");
    key(Qt::Key_F1);
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_EQ(box("訂單單號")->text(), "") << "no number is proposed before the save";
    EXPECT_FALSE(box("訂單單號")->isReadOnly());
    EXPECT_EQ(box("送清")->text(), "N");
    EXPECT_EQ(box("訂單日期")->text(), "1000413");
    EXPECT_EQ(QApplication::focusWidget(), box("客戶代號"));
    EXPECT_FALSE(window->toolbar2Button("複製")->isEnabled());

    // The box uppercases while typing, so the lookup runs on "A01".
    type(box("客戶代號"), "a01");
    EXPECT_EQ(box("客戶代號")->text(), "A01");
    // Return looks the customer up, fills the short name, tax rate and closing day, and moves
    // focus on to 訂單日期.
    key(Qt::Key_Return);
    EXPECT_EQ(shortName(), "甲公司");
    EXPECT_EQ(window->CurrentTaxRate, 5);
    EXPECT_EQ(window->ClosingDay, "25");
    EXPECT_EQ(QApplication::focusWidget(), box("訂單日期"));
    // 模數 3 × 車數 2.5 = 7.5, which 數量 shows as 8.
    type(box("模數"), "3");
    type(box("車數"), "2.5");
    EXPECT_EQ(box("數量")->text(), "8") << "7.5 rounds half away from zero";
    type(box("品名"), "紙盒");
    window->arrival("來紙")->click();
    EXPECT_EQ(box("來紙時間")->text(), "0413-10");

    // The number is assigned only by the save. After it the window is in 修改 on the new order.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().title, "資料儲存");
    const QString number = QString::fromUtf8(GetParam().number);
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->CurrentCode, number);
    EXPECT_EQ(box("訂單單號")->text(), number);
    // The expected row reads 送清 N, 已出數量 0, 數量 8, 模數 3, 車數 2.5, 合計 0, an empty 請款年月, then 來紙 "1"
    // and 來片 "0" joined into "10", then 來紙時間.
    EXPECT_EQ(stored(number,
                  "送清 || '/' || 已出數量 || '/' || 數量 || '/' || 模數 || '/' || 車數 || '/' || 合計 || '/' || "
                  "ifnull(請款年月, '') || '/' || 來紙 || 來片 || '/' || 來紙時間"),
        "N/0/8/3/2.5/0/" + QStringLiteral("/10/0413-10"));
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款"), 0) << "a new order has no billing month yet";
}

// CaseName() names each instance by the case's name field.
INSTANTIATE_TEST_SUITE_P(Modes, NumberingModeTest,
    ::testing::Values(NumberingCase { "roc", "1", "100040001" }, NumberingCase { "gregorian", "2", "201104001" }),
    CaseName());

TEST_F(OrderWindowTest, anUnknownCustomerFallsBackToThePicker)
{
    addCustomer(db(), "B01", "乙", 0, "");
    QString searched = "<not opened>";
    bool choose = true;
    // PickResult is cleared on every run, so a run with choose false leaves every slot empty, the
    // same as a picker closed without a choice.
    registerStandIn("frm客戶輔助視窗", [&] {
        searched = lookups::PickSearchText;
        mod一般::PickResult.fill(QString());
        if (choose) {
            mod一般::PickResult[0] = "B01";
            mod一般::PickResult[1] = "乙";
            mod一般::PickResult[5] = "0";
        }
    });
    open();
    // "甲公司" is A01's short name, so the code is found without opening the picker.
    newOrderFor("甲公司");
    EXPECT_EQ(box("客戶代號")->text(), "A01") << "a short name finds its code without the picker";
    EXPECT_EQ(searched, "<not opened>");

    // "乙X" matches no code or short name, so the picker opens with the typed text and its pick
    // fills the code and the short name.
    type(box("客戶代號"), "乙X");
    key(Qt::Key_Return);
    EXPECT_EQ(searched, "乙X");
    EXPECT_EQ(box("客戶代號")->text(), "B01");
    EXPECT_EQ(shortName(), "乙");

    // With nothing chosen, the typed "ZZ" stays and the short name stays empty.
    choose = false;
    type(box("客戶代號"), "ZZ");
    key(Qt::Key_Return);
    EXPECT_EQ(box("客戶代號")->text(), "ZZ");
    EXPECT_EQ(shortName(), "");
    // The save refuses an order whose customer is unknown with the same message as for empty
    // fields, clears the code box and writes no row.
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "「客戶」、「品名」、「訂單日期」欄位不可為空白!");
    EXPECT_EQ(box("客戶代號")->text(), "");
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料"), 0);
}

// Each case breaks one check, in the order the save makes them. The last case passes every check
// and is the only order stored.
TEST_F(OrderWindowTest, saveChecksFieldsAndDatesInTurn)
{
    struct Case {
        const char* product;
        const char* orderDate;
        const char* delivery;
        const char* finished;
        const char* message; // empty: saved
        platform::MsgIcon icon;
    };
    const Case cases[] = {
        { "", "1000413", "", "", "「客戶」、「品名」、「訂單日期」欄位不可為空白!", platform::MsgIcon::Critical },
        { "紙盒", "", "", "", "「客戶」、「品名」、「訂單日期」欄位不可為空白!", platform::MsgIcon::Critical },
        { "紙盒", "1000231", "", "", "「訂單日期」日期輸入錯誤!", platform::MsgIcon::Exclamation },
        { "紙盒", "1000413", "10013", "", "「交貨日期」日期輸入錯誤!", platform::MsgIcon::Exclamation },
        { "紙盒", "1000413", "", "1001340", "「完工日期」日期輸入錯誤!", platform::MsgIcon::Exclamation },
        { "紙盒", "991231", "1000501", "", "資料儲存完畢!", platform::MsgIcon::Information },
    };
    open();
    for (const Case& c : cases) {
        // A new order is started for every case, so a refused save leaves nothing behind.
        newOrderFor("A01");
        box("品名")->setText(c.product);
        box("訂單日期")->setText(c.orderDate);
        box("交貨日期")->setText(c.delivery);
        box("完成日期")->setText(c.finished);
        // SaveRecord is called directly rather than through F8.
        window->SaveRecord();
        EXPECT_EQ(messages.last().text, c.message) << c.orderDate;
        EXPECT_EQ(messages.last().icon, c.icon) << c.message;
    }
    // "991231" is stored as "0991231", and the number 099120001 is that date's first five digits
    // followed by 0001, as 100040001 follows the date 1000413 in the first test.
    EXPECT_EQ(stored("099120001", "訂單日期"), "0991231") << "a six-digit date is padded and numbers its month";
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料"), 1);
}

// Of three orders, two share the date 1000405, so the window picks between them by number.
TEST_F(OrderWindowTest, opensOnTheNewestOrderAndGuardsAShippedCustomer)
{
    // The shipped quantity 2.5 and one price line are on 100030001, the order the window opens on.
    addOrder(db(), "100040009", "1000301", "A01");
    addOrder(db(), "100030001", "1000405", "A01", { { "已出數量", "2.5" } });
    addOrder(db(), "100030000", "1000405", "A01");
    addPriceLine(db(), "100030001", 1);
    open();
    // 1000405 is the newest date; of its two orders, 100030001 is the greater number, so the
    // window opens on it.
    EXPECT_EQ(window->CurrentCode, "100030001") << "newest date, then greatest number";
    // An order with 已出數量 above zero locks the customer box and its picker button and starts the
    // focus in 訂單日期.
    EXPECT_TRUE(box("客戶代號")->isReadOnly());
    EXPECT_FALSE(window->findChild<QPushButton*>("scmd客戶代號")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box("訂單日期"));
    EXPECT_TRUE(window->pricedMarkerShown());
    EXPECT_EQ(window->PricedLineCount, 1);
    // 100030000 has no shipment and no price line, so the lock and the priced marker go away.
    key(Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentCode, "100030000");
    EXPECT_FALSE(box("客戶代號")->isReadOnly());
    EXPECT_FALSE(window->pricedMarkerShown());
    key(Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentCode, "100040009");
    // A step before the first order only gives the message.
    key(Qt::Key_PageUp);
    EXPECT_EQ(messages.last().text, "目前的資料錄位置在第一筆!");
}

// The clerk tells orders apart by their names of goods: a long one shows from its first
// character on every step, also where two orders carry the same name.
TEST_F(OrderWindowTest, aLongNameOfGoodsShowsFromItsFirstCharacterOnEveryStep)
{
    // The ASSERT_GT makes sure the name is wider than the box, since a name that fits would always
    // show from its start.
    const QString reprint = QStringLiteral("書籍封面燙金（精裝本）第二版再刷");
    const QString boxes = QStringLiteral("彩色禮盒燙銀加壓紋（中秋節限定款）");
    // 100040001 and 100040002 carry the same name, so the step between them loads text that is
    // already in the box.
    addOrder(db(), "100040001", "1000401", "A01", { { "品名", reprint } });
    addOrder(db(), "100040002", "1000402", "A01", { { "品名", reprint } });
    addOrder(db(), "100040003", "1000403", "A01", { { "品名", boxes } });
    open();
    QLineEdit* name = box("品名");
    // Focus is elsewhere, so these checks are about the name shown while the clerk is not in 品名.
    ASSERT_NE(QApplication::focusWidget(), name);
    ASSERT_GT(name->fontMetrics().horizontalAdvance(reprint), name->contentsRect().width());
    const auto firstShown = [name] { return testing_support::firstShown(name); };
    EXPECT_EQ(name->text(), boxes);
    EXPECT_EQ(firstShown(), 0) << "the order the window opens on";
    for (const char* number : { "100040002", "100040001" }) {
        key(Qt::Key_PageUp);
        EXPECT_EQ(window->CurrentCode, number);
        EXPECT_EQ(name->text(), reprint);
        EXPECT_EQ(firstShown(), 0) << number;
    }
    key(Qt::Key_PageDown);
    EXPECT_EQ(firstShown(), 0) << "the same name shown again";
}

// From inside 品名 the clerk steps with PgDn and PgUp, or takes the stored order back with
// 還原: the name shown reads from its first character, and so does 品名 once left.
TEST_F(OrderWindowTest, aLongNameShowsFromItsStartWhenTheClerkStepsOrReloadsFromInsideIt)
{
    const QString reprint = QStringLiteral("書籍封面燙金（精裝本）第二版再刷");
    const QString boxes = QStringLiteral("彩色禮盒燙銀加壓紋上光（大型）中秋節");
    addOrder(db(), "100040001", "1000401", "A01", { { "品名", reprint } });
    addOrder(db(), "100040002", "1000402", "A01", { { "品名", boxes } });
    open();
    QLineEdit* name = box("品名");
    // The click near the right edge puts the caret at the end, scrolling a long name to its tail
    // before the step.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);
    key(Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentCode, "100040001");
    EXPECT_EQ(name->text(), reprint);
    EXPECT_EQ(testing_support::firstShown(name), 0) << "PgUp from inside 品名";

    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    QApplication::processEvents();
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentCode, "100040002");
    EXPECT_EQ(testing_support::firstShown(name), 0) << "PgDn from inside 品名";

    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);
    // One character typed at the end makes a change for 還原 to take back.
    key(Qt::Key_End);
    QTest::sendKeyEvent(QTest::KeyAction::Click, name, Qt::Key_unknown, QStringLiteral("版"), Qt::NoModifier);
    QApplication::processEvents();
    ASSERT_EQ(name->text(), boxes + QStringLiteral("版"));
    // Yes is queued for the 確定要還原此筆資料? question that 還原 asks.
    messages.answers = { MsgAnswer::Yes };
    ASSERT_TRUE(testing_support::clickToolbar(window.get(), QStringLiteral("reload")));
    QApplication::processEvents();
    EXPECT_EQ(messages.last().text, "確定要還原此筆資料?");
    EXPECT_EQ(name->text(), boxes);
    EXPECT_EQ(testing_support::firstShown(name), 0) << "還原 from inside 品名";
    // The Tab check runs only if focus stayed in 品名 after the reload.
    QWidget* focus = QApplication::focusWidget();
    if (focus == name) {
        key(Qt::Key_Tab);
        EXPECT_EQ(testing_support::firstShown(name), 0) << "and left";
    }
}

// PgDn at the last order from the end of 品名: once its message is closed, the next key goes on
// where the caret was, and the name keeps what it held.
TEST_F(OrderWindowTest, aKeyAfterTheLastOrderMessageGoesOnWhereTheCaretWas)
{
    // A single order, so PgDn can only give the last-order message.
    const QString product = QStringLiteral("彩色禮盒燙銀加壓紋");
    addOrder(db(), "100040001", "1000401", "A01", { { "品名", product } });
    open();
    QLineEdit* name = box("品名");
    ASSERT_EQ(name->text(), product);
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    QApplication::processEvents(); // the click's own selection
    key(Qt::Key_End);
    ASSERT_EQ(QApplication::focusWidget(), name);
    {
        // Inside this block real message boxes are shown, so focus actually leaves 品名 for the box
        // and has to come back once it closes.
        testing_support::RealMessageBoxes boxes;
        key(Qt::Key_PageDown);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown.back().text, "目前的資料錄位置在最後一筆!");
    }
    ASSERT_EQ(QApplication::focusWidget(), name);
    // No selection and the caret at the end mean the next character is appended, not typed over
    // the name.
    EXPECT_FALSE(name->hasSelectedText());
    EXPECT_EQ(name->cursorPosition(), product.size());
    QTest::sendKeyEvent(QTest::KeyAction::Click, name, Qt::Key_unknown, QStringLiteral("盒"), Qt::NoModifier);
    EXPECT_EQ(name->text(), product + QStringLiteral("盒"));
}

// 新增, the customer's code half typed when the clerk switches to another program: back in the
// window, the next key goes on after it.
TEST_F(OrderWindowTest, aCodeHalfTypedBeforeASwitchToAnotherProgramIsTypedOn)
{
    // "C0" followed by "3" after the switch gives "C03" only if coming back neither selected nor
    // moved past the typed text.
    open();
    key(Qt::Key_F1);
    QApplication::processEvents(); // the box's selection on entering
    QLineEdit* customer = box("客戶代號");
    ASSERT_EQ(QApplication::focusWidget(), customer);
    QTest::keyClicks(customer, "C0");
    ASSERT_TRUE(testing_support::switchToAnotherProgramAndBack(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), customer);
    QTest::keyClicks(customer, "3");
    EXPECT_EQ(customer->text(), "C03");
}

// The customer's own picker, opened with Enter on a name the window does not know or with its
// button, and chosen with Enter (once after a visit to another program while it is up): it
// belongs to the order window, which is active again once it closes, with the focus in 訂單日期
// where the window puts it, so the clerk's next key goes there.
TEST_F(OrderWindowTest, theCustomersPickerHandsTheClerkBackToTheOrderDate)
{
    // B01's short name "乙" is the only match the picker can offer for "乙X".
    addCustomer(db(), "B01", "乙", 0, "");
    open();
    key(Qt::Key_F1);
    struct Case {
        const char* name;
        bool byButton;
        bool visitsAnotherProgram;
    };
    // Both routes into the picker must end with the same hand-back to 訂單日期.
    for (const Case c : { Case { "Enter on an unknown name", false, false },
             Case { "its button, another program visited meanwhile", true, true } }) {
        SCOPED_TRACE(c.name);
        type(box("客戶代號"), "乙X");
        bool answered = false;
        {
            // The callback gets the picker. answered proves it ran, and the ASSERTs inside it
            // return only from the callback.
            const testing_support::NextDialogAnswer enter(Qt::Key_Return, [&](QWidget* picker) {
                answered = true;
                EXPECT_EQ(picker->objectName(), "frm客戶輔助視窗");
                ASSERT_TRUE(picker->windowHandle());
                // The picker's window must be transient for the order window's own.
                EXPECT_EQ(picker->windowHandle()->transientParent(), window->windowHandle());
                if (!c.visitsAnotherProgram)
                    return;
                // Another program takes the activation while the picker is up; the picker is then
                // made active again before it is answered.
                testing_support::AnotherProgram other;
                ASSERT_TRUE(other.takeTheActivation());
                picker->activateWindow();
                ASSERT_TRUE(testing_support::waitActive(picker));
            });
            if (c.byButton)
                QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("scmd客戶代號")), Qt::LeftButton);
            else
                key(Qt::Key_Return);
        }
        ASSERT_TRUE(answered);
        ASSERT_TRUE(testing_support::waitActive(window.get()));
        EXPECT_EQ(QApplication::activeWindow(), window.get());
        EXPECT_FALSE(box("客戶代號")->text().isEmpty());
        EXPECT_FALSE(shortName().isEmpty());
        ASSERT_EQ(QApplication::focusWidget(), box("訂單日期"));
        // "1" replacing the old date shows that the window selected 訂單日期's contents when it moved
        // focus there.
        QTest::sendKeyEvent(
            QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("1"), Qt::NoModifier);
        EXPECT_EQ(box("訂單日期")->text(), "1");
    }
}

// A new order: a stamping kind chosen from its list with the mouse and a remark picked from the
// phrases each show from their first character once the clerk goes on with Tab.
TEST_F(OrderWindowTest, aChoiceByMouseAndAPickedRemarkShowFromTheirStartOnceLeft)
{
    const QString kind = QStringLiteral("燙金加局部上光（大型）中秋節禮盒");
    const QString remark = QStringLiteral("交貨前請先電話聯絡倉庫管理員確認卸貨時間");
    // Adding the long kind to the 03-燙金種類 phrases makes the list offer it.
    db().exec("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('1', '03-燙金種類', '燙銀'), ('2', '03-燙金種類', ?)",
        { kind });
    registerStandIn("frm片語輔助視窗", [remark] { mod一般::PickResult[1] = remark; });
    open();
    key(Qt::Key_F1);
    QComboBox* kinds = window->list(QStringLiteral("燙金種類"));
    ASSERT_TRUE(kinds->lineEdit());
    QTest::mouseClick(kinds->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(testing_support::chooseWithTheMouse(kinds, kinds->findText(kind)));
    ASSERT_EQ(kinds->currentText(), kind);
    window->activateWindow(); // the offscreen platform leaves no window active after a popup
    ASSERT_TRUE(testing_support::waitActive(window.get()));
    ASSERT_TRUE(kinds->hasFocus());
    key(Qt::Key_Tab);
    ASSERT_FALSE(kinds->hasFocus());
    EXPECT_EQ(testing_support::firstShown(kinds->lineEdit()), 0) << "燙金種類 chosen by mouse, then Tab";

    // The 備註 button opens the phrase picker and puts the remark into 備註 with focus in it.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("scmd備註")), Qt::LeftButton);
    QApplication::processEvents();
    QLineEdit* remarks = box("備註");
    ASSERT_EQ(remarks->text(), remark);
    ASSERT_EQ(QApplication::focusWidget(), remarks);
    EXPECT_EQ(testing_support::firstShown(remarks), 0) << "a picked phrase";
    key(Qt::Key_Tab);
    EXPECT_EQ(testing_support::firstShown(remarks), 0) << "a picked phrase, then Tab";
}

// The wheel turned over 燙金種類 or 上光種類 while the clerk types the customer's name changes
// neither and leaves the caret where it was; 燙金種類 turns once the clerk is in it.
TEST_F(OrderWindowTest, theWheelTurnsOnlyTheListTheClerkIsIn)
{
    // Two phrases for each list, so a turn of the wheel has another entry to move to.
    db().exec("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('1', '03-燙金種類', '燙金'), ('2', '03-燙金種類', '燙銀'), "
              "('3', '05-上光種類', '亮光'), ('4', '05-上光種類', '霧光')");
    open();
    key(Qt::Key_F1);
    QLineEdit* customerName = box("客戶代號"); // captioned 客戶名稱
    QTest::mouseClick(customerName, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), customerName);
    QComboBox* kinds = window->list(QStringLiteral("燙金種類"));
    QComboBox* varnish = window->list(QStringLiteral("上光種類"));
    const QString kindBefore = kinds->currentText(), varnishBefore = varnish->currentText();
    // The wheel is turned over both lists while focus is in the customer box.
    testing_support::turnWheel(kinds, -1);
    testing_support::turnWheel(kinds, -1);
    testing_support::turnWheel(varnish, -1);
    QApplication::processEvents();
    EXPECT_EQ(kinds->currentText(), kindBefore);
    EXPECT_EQ(varnish->currentText(), varnishBefore);
    EXPECT_EQ(QApplication::focusWidget(), customerName);

    QTest::mouseClick(kinds->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(kinds->hasFocus());
    const int at = kinds->currentIndex();
    // The direction is chosen so the turn has an entry to move to: -1 while an entry follows the
    // current one, otherwise 1.
    testing_support::turnWheel(kinds, at + 1 < kinds->count() ? -1 : 1);
    EXPECT_NE(kinds->currentIndex(), at) << "the list the clerk is in turns";
}

// The source order carries totals, a delivery date, 來片, an invoice number and two price lines, so
// the test can show which of these a copy keeps.
TEST_F(OrderWindowTest, aCopyTakesTheDialogsNumberAndDate)
{
    addOrder(db(), "100030001", "1000301", "A01",
        { { "合計", 300 }, { "稅額", 15 }, { "總計", 315 }, { "交貨日期", "1000310" }, { "來片", "1" },
            { "發票號碼", "AB12345678" } });
    addPriceLine(db(), "100030001", 1);
    addPriceLine(db(), "100030001", 2);
    QString proposed;
    QString date = "1000430";
    registerStandIn("frm複製資料", [&] {
        proposed = lookups::DialogNumber;
        EXPECT_EQ(lookups::CopyKind, "訂單");
        lookups::DialogDate = date;
        lookups::CopyConfirmed = true;
    });
    open();
    // 1000230 is refused before anything is written; the table still holds one order.
    date = "1000230";
    window->CopyOrder();
    EXPECT_EQ(messages.last().text, "「訂單日期」日期輸入錯誤!") << "an impossible date is refused";
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料"), 1);

    date = "1000430";
    window->CopyOrder();
    EXPECT_EQ(proposed, "100040001") << "a copy is numbered in today's month";
    EXPECT_EQ(messages.last().text, "資料複製完畢!");
    EXPECT_EQ(messages.last().title, "資料更新");
    EXPECT_EQ(window->CurrentCode, "100040001");
    // The copy keeps 合計 300 and 總計 315, blanks 交貨日期 and 發票號碼, resets 來片 to 0 and takes 請款年月 10005
    // from the dialog's date.
    EXPECT_EQ(stored("100040001",
                  "訂單日期 || '/' || 交貨日期 || '/' || 來片 || '/' || 發票號碼 || '/' || 合計 || '/' || "
                  "總計 || '/' || 請款年月"),
        "1000430//0//300/315/10005")
        << "the 30th is after the closing day 25";
    // Both price lines follow the copy, and one 客戶帳款 row is made for its billing month.
    EXPECT_EQ(count("SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = '100040001'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM 客戶帳款 WHERE 請款年月 = '10005'"), 1);
}

// A delivery line and a price line name 100040002, the order the window opens on.
TEST_F(OrderWindowTest, aConfirmedRenameCarriesTheNumberOrIsRefusedWhole)
{
    addOrder(db(), "100040001", "1000401", "A01");
    addOrder(db(), "100040002", "1000402", "A01");
    addPriceLine(db(), "100040002", 1);
    db().exec("INSERT INTO 送貨明細 (送貨單號, 訂單單號) VALUES ('D1', '100040002')");
    open();
    confirmNumberChange();
    EXPECT_EQ(messages.last().text, "確定修改訂單單號?");
    // 100040001 already exists, so the rename is refused and both related rows stay on 100040002.
    type(box("訂單單號"), "100040001");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "訂單單號重複!");
    EXPECT_EQ(messages.last().title, "更新錯誤");
    EXPECT_EQ(window->CurrentCode, "100040002");
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細 WHERE 訂單單號 = '100040002'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = '100040002'"), 1);

    // A free number is accepted. The delivery line and the price line move with it, and the number
    // box locks again.
    type(box("訂單單號"), "100040007");
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F8);
    EXPECT_EQ(messages.last().text, "資料更新完畢!");
    EXPECT_EQ(window->CurrentCode, "100040007");
    EXPECT_FALSE(window->CodeUnlocked);
    EXPECT_EQ(count("SELECT count(*) FROM 送貨明細 WHERE 訂單單號 = '100040007'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = '100040007'"), 1);
}

// In each case an end is shown, its number unlocked and retyped, and then a step that cannot leave
// that order is taken.
TEST_F(OrderWindowTest, aNumberTypedAfterAConfirmedChangeGoesBackWhenAStepStaysAtAnEnd)
{
    addOrder(db(), "100040001", "1000401", "A01");
    addOrder(db(), "100040002", "1000402", "A01");
    addPriceLine(db(), "100040001", 1);
    addPriceLine(db(), "100040002", 1);
    open();
    struct Case {
        Qt::Key end; // shows the order at that end
        Qt::Key step; // stays on it
        Qt::KeyboardModifiers stepModifiers;
        const char* shown;
        const char* message; // empty: the step shows the order again without a word
    } cases[] = {
        { Qt::Key_End, Qt::Key_PageDown, Qt::NoModifier, "100040002", "目前的資料錄位置在最後一筆!" },
        { Qt::Key_End, Qt::Key_End, Qt::ControlModifier, "100040002", "" },
        { Qt::Key_Home, Qt::Key_PageUp, Qt::NoModifier, "100040001", "目前的資料錄位置在第一筆!" },
        { Qt::Key_Home, Qt::Key_Home, Qt::ControlModifier, "100040001", "" },
    };
    for (const Case& c : cases) {
        // The trace pairs the shown number with the step's key code.
        SCOPED_TRACE(c.shown + std::string(" ") + std::to_string(c.step));
        key(c.end, Qt::ControlModifier);
        ASSERT_EQ(box("訂單單號")->text(), c.shown);
        confirmNumberChange();
        ASSERT_TRUE(window->CodeUnlocked);
        type(box("訂單單號"), "100040009");
        // Clearing the messages leaves texts() with only what the step itself said.
        messages.shown.clear();
        key(c.step, c.stepModifiers);
        EXPECT_EQ(messages.texts(), c.message[0] ? QStringList { c.message } : QStringList {});
        EXPECT_EQ(box("訂單單號")->text(), c.shown) << "the box shows the stored number again";
        EXPECT_TRUE(box("訂單單號")->isReadOnly());
        EXPECT_FALSE(window->CodeUnlocked);

        messages.answers = { MsgAnswer::Yes };
        key(Qt::Key_F8);
        EXPECT_EQ(messages.last().text, "資料更新完畢!");
        EXPECT_EQ(window->CurrentCode, c.shown);
        // After the step the typed number is gone, so F8 saves under the stored number and
        // 100040009 never appears.
        EXPECT_EQ(stored("100040009", "訂單單號"), "<none>") << "F8 renames nothing";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = '%1'").arg(c.shown)), 1);
    }
}

TEST_F(OrderWindowTest, deleteOnlyWhileNothingNamesTheOrder)
{
    addOrder(db(), "100040001", "1000401", "A01");
    addOrder(db(), "100040002", "1000402", "A01");
    // A 燙版資料 row names 100040002, which blocks its deletion.
    db().exec("INSERT INTO 燙版資料 (燙版代號, 訂單單號) VALUES ('P1', '100040002')");
    open();
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F3);
    EXPECT_EQ(messages.last().text, "因為此筆訂單資料包含相關其它資料記錄, 故無法刪除記錄!");
    EXPECT_EQ(messages.last().title, "刪除錯誤");
    EXPECT_EQ(count("SELECT count(*) FROM 訂單資料"), 2);

    // The blocked order is removed straight from the table, and Ctrl+Home then shows 100040001,
    // the only order left.
    db().exec("DELETE FROM 訂單資料 WHERE 訂單單號 = '100040002'");
    key(Qt::Key_Home, Qt::ControlModifier);
    messages.answers = { MsgAnswer::Yes };
    key(Qt::Key_F3);
    const auto texts = messages.texts();
    // Deleting the last order gives two messages in turn: the delete's own, then the empty-table
    // one.
    EXPECT_EQ(texts[texts.size() - 2], "資料刪除完畢!");
    EXPECT_EQ(texts.last(), "資料庫無任何資料, 請先新增資料!");
    EXPECT_FALSE(window->button("del")->isEnabled());
    EXPECT_FALSE(window->toolbar2Button("批價")->isEnabled());
}

// Escape and the exit button both ask the same question; No keeps the window open and the button
// usable.
TEST_F(OrderWindowTest, closingAsksByWayOfLeaving)
{
    open();
    messages.answers = { MsgAnswer::No };
    key(Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開訂單作業系統嗎？");
    EXPECT_TRUE(window->isVisible());
    messages.answers = { MsgAnswer::No };
    window->clickButton("exit");
    EXPECT_EQ(messages.last().text, "確定離開訂單作業系統嗎？");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->button("exit")->isEnabled());
}

} // namespace
