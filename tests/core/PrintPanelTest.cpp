/*
 * Tests the print panel widget both alone and inside the registered windows. The fixture puts a
 * page named pic列印 in a shown window and builds a PrintPanel from a spec into it. Tests then look
 * up the panel's controls by object name and check captions, colours, focus, lock state, signals
 * and the texts the panel reports. Two specs are used: the customer roster's spec and a local
 * two-box code-table spec. The last test opens every registered window whose panel has scope
 * options. It prints a range, leaves print mode and checks what the next entry restores against
 * reentryCases, which must name exactly those windows.
 */
#include "core/PrintPanel.h"
#include "core/RecordWindowBase.h"
#include "masters/PartyRosterPrint.h"
#include "masters/客戶資料.h"
#include "platform/forms/Fields.h"
#include "support/ClerkWindows.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

using namespace core;

namespace {

// Reference colours the tests compare palette entries against. Blue marks the chosen option and
// grey the others. Red and lightGrey are the single-record label's text and background states.
const QColor blue(0x00, 0x00, 0xFF);
const QColor grey(0x80, 0x80, 0x80);
const QColor red(0xFF, 0x00, 0x00);
const QColor lightGrey(0xC0, 0xC0, 0xC0);

// Reads the palette entry of the widget's own foreground or background role, so the result is
// whatever palette the panel set on that widget.
QColor textColour(const QWidget* w) { return w->palette().color(w->foregroundRole()); }
QColor backColour(const QWidget* w) { return w->palette().color(w->backgroundRole()); }

// The two-box panel of the code-table windows: scope locks the boxes, no layout choice.
PrintPanelSpec codeTableSpec()
{
    // Under this spec the Single and All scopes lock both boxes, and entering print mode puts the
    // shown key into the lower box; the tests at 124 and 185 rely on both flags.
    PrintPanelSpec spec;
    spec.scopeLocksBoxes = true;
    spec.lowerBoxTakesShownKey = true;
    // The upper box is a ReportTo criterion bounded by Key with width 6, so entering print mode
    // fills it with six z's, "zzzzzz", as the test at 185 expects.
    spec.boxes = { { QStringLiteral("代號:"), { Criterion::ReportFrom, 6, UpperBound::None, 6, false, true }, true },
        { QString(), { Criterion::ReportTo, 6, UpperBound::Key, 6, true, true } } };
    return spec;
}

// A shown window holding a `pic列印` page with the panel in it.
class PrintPanelTest : public ::testing::Test {
protected:
    // Builds a fresh window on each call. The page name matches the record window's print page
    // (see the placement test), and waiting for activation lets focus changes and mouse clicks
    // reach the widgets.
    void open(PrintPanelSpec spec)
    {
        window = std::make_unique<QWidget>();
        auto* page = new QWidget(window.get());
        page->setObjectName(QStringLiteral("pic列印"));
        (new QVBoxLayout(window.get()))->addWidget(page);
        panel = new PrintPanel(std::move(spec), page);
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // A missing control is reported with its name as a non-fatal failure, and nullptr is returned
    // to the caller.
    template <class T> T* find(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Option names are the group prefix plus the index, so option("sopt條件設定", 2) finds sopt條件設定2,
    // the third scope option.
    QRadioButton* option(const QString& group, int i) const { return find<QRadioButton>(group + QString::number(i)); }
    QLabel* single() const { return find<QLabel>(QStringLiteral("lbl列印單筆")); }
    // Box i is txt列印範圍i; for example, box(3) resolves txt列印範圍3.
    QLineEdit* box(int i) const { return find<QLineEdit>(QStringLiteral("txt列印範圍%1").arg(i)); }

    // The window owns the page and the panel through Qt parenting, so panel is a non-owning
    // pointer that dies with the window.
    std::unique_ptr<QWidget> window;
    PrintPanel* panel = nullptr;
};

// Start state of the roster panel: scope option 1 (列印全部, PrintScope::All) is checked and blue, and
// report option 0 is blue with report() 0. The roster spec has no printer choice, so sopt印表機0 is
// absent and dotMatrix() is false.
TEST_F(PrintPanelTest, rosterPanelHoldsTheNamedControlsWithTheirStartChoices)
{
    open(masters::rosterPanelSpec(masters::Party::customer()));
    const QStringList scopes { "列印單筆", "列印全部", "列印範圍" };
    const QStringList reports { "簡易報表1", "簡易報表2", "詳細報表" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(option("sopt條件設定", i)->text(), scopes[i]);
        EXPECT_EQ(option("sopt選擇報表", i)->text(), reports[i]);
        EXPECT_EQ(textColour(option("sopt條件設定", i)), i == 1 ? blue : grey) << i;
        EXPECT_EQ(textColour(option("sopt選擇報表", i)), i == 0 ? blue : grey) << i;
    }
    EXPECT_TRUE(option("sopt條件設定", 1)->isChecked());
    EXPECT_EQ(panel->scope(), PrintScope::All);
    EXPECT_EQ(panel->report(), 0);
    EXPECT_EQ(find<QLabel>("lbl條件設定")->text(), "條件設定");
    EXPECT_EQ(find<QLabel>("lbl選擇報表")->text(), "選擇報表");
    EXPECT_EQ(find<QLabel>("lbl列印範圍0")->text(), "客戶代號:");
    EXPECT_EQ(find<QLabel>("lbl列印範圍2")->text(), "客戶簡稱:");
    EXPECT_EQ(find<QLabel>("lbl列印範圍3")->text(), "通訊地址:");
    // Expected maximum lengths of boxes 0 to 3, in order.
    const int maxLengths[] = { 10, 10, 20, 100 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(i)->maxLength(), maxLengths[i]);
    EXPECT_EQ(find<QPushButton>("ssc列印")->text(), "列印");
    EXPECT_EQ(find<QPushButton>("ssc預覽列印")->text(), "預覽列印");
    EXPECT_EQ(find<QPushButton>("ssc回前畫面_列印")->text(), "回前畫面");
    EXPECT_EQ(window->findChild<QRadioButton*>("sopt印表機0"), nullptr);
    EXPECT_FALSE(panel->dotMatrix());
}

// Focus is put on box 3 first, so a move to box 0 is visible. The clicks go 0, 2, 1, so each scope
// is entered from a different one. Only choosing 2 (range) moves the focus.
TEST_F(PrintPanelTest, scopeOptionsRecolourAndRangeTakesTheFocus)
{
    open(masters::rosterPanelSpec(masters::Party::customer()));
    box(3)->setFocus();
    for (int chosen : { 0, 2, 1 }) {
        QTest::mouseClick(option("sopt條件設定", chosen), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(textColour(option("sopt條件設定", i)), i == chosen ? blue : grey) << chosen << i;
        // The single-record label is red on the application's Button colour while Single is
        // chosen, and grey on lightGrey otherwise.
        EXPECT_EQ(textColour(single()), chosen == 0 ? red : grey) << chosen;
        EXPECT_EQ(backColour(single()), chosen == 0 ? QApplication::palette().color(QPalette::Button) : lightGrey);
        EXPECT_EQ(QApplication::focusWidget() == box(0), chosen == 2) << chosen;
        // The scope value equals the option index: 0 is Single, 1 is All and 2 is Range.
        EXPECT_EQ(int(panel->scope()), chosen);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(platform::isLocked(box(i))) << "the rosters' scope only recolours";
    }
    QTest::mouseClick(option("sopt選擇報表", 2), Qt::LeftButton);
    EXPECT_EQ(panel->report(), 2);
    EXPECT_EQ(textColour(option("sopt選擇報表", 2)), blue);
    EXPECT_EQ(textColour(option("sopt選擇報表", 0)), grey);
}

// With the code-table spec, options 0 and 1 lock both boxes and take them out of the tab order,
// and option 2 frees them. The order 0, 2, 1 checks that the lock is both set and cleared.
TEST_F(PrintPanelTest, scopeLocksTheBoxesWhereTheWindowSaysSo)
{
    open(codeTableSpec());
    struct Case {
        int option;
        bool locked;
    };
    for (const Case c : { Case { 0, true }, Case { 2, false }, Case { 1, true } }) {
        QTest::mouseClick(option("sopt條件設定", c.option), Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(platform::isLocked(box(i)), c.locked) << c.option;
            EXPECT_EQ(platform::tabStop(box(i)), !c.locked) << c.option;
        }
    }
    // This spec has no report options, so report() stays at 0.
    EXPECT_EQ(window->findChild<QRadioButton*>("sopt選擇報表0"), nullptr);
    EXPECT_EQ(panel->report(), 0);
}

// The print signal carries a qint16 flag: 0 for 列印 and -1 for 預覽列印. 回前畫面 emits back once. The
// mouse clicks deliver synchronously, so the spies can be read straight after.
TEST_F(PrintPanelTest, buttonsEmitPrintWithThePreviewFlagAndBack)
{
    open(codeTableSpec());
    QSignalSpy print(panel, &PrintPanel::print);
    QSignalSpy back(panel, &PrintPanel::back);
    QTest::mouseClick(find<QPushButton>("ssc列印"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("ssc預覽列印"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("ssc回前畫面_列印"), Qt::LeftButton);
    ASSERT_EQ(print.count(), 2);
    EXPECT_EQ(print[0][0].value<qint16>(), 0);
    EXPECT_EQ(print[1][0].value<qint16>(), -1);
    EXPECT_EQ(back.count(), 1);
}

// Box 0 upper-cases typed letters and box 2 keeps them as typed. Focusing a box selects its whole
// text, and the short wait lets pending events run before the selection is read. texts() lists
// every box in index order, with an empty box as an empty string.
TEST_F(PrintPanelTest, codeBoxesUpperCaseAndEveryBoxSelectsAllOnFocus)
{
    open(masters::rosterPanelSpec(masters::Party::customer()));
    QTest::keyClicks(box(0), "ab1");
    QTest::keyClicks(box(2), "ab1");
    EXPECT_EQ(box(0)->text(), "AB1");
    EXPECT_EQ(box(2)->text(), "ab1");
    box(1)->setText("C99");
    box(1)->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(box(1)->selectedText(), "C99");
    EXPECT_EQ(panel->texts(), QStringList({ "AB1", "C99", "ab1", "" }));
}

// enterPrintMode shows the key on the single label, records it as shownKey, and fills box 1 with
// ten z's, matching that box's maximum length of 10. It clears every box's lock while the other
// boxes keep their text.
TEST_F(PrintPanelTest, enterPrintModeUnlocksShowsTheKeyAndOpensTheUpperBound)
{
    open(masters::rosterPanelSpec(masters::Party::customer()));
    for (int i = 0; i < 4; ++i)
        platform::setLocked(box(i), true);
    box(0)->setText("A01");
    box(2)->setText("金");
    panel->enterPrintMode("C0007");
    EXPECT_EQ(single()->text(), "C0007");
    EXPECT_EQ(panel->shownKey(), "C0007");
    EXPECT_EQ(panel->texts(), QStringList({ "A01", "zzzzzzzzzz", "金", "" })) << "the other boxes keep their text";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(platform::isLocked(box(i)));
}

// Single was chosen first, which locks the boxes under this spec. The shown key "01" still lands
// in box 0 and six z's fill box 1.
TEST_F(PrintPanelTest, enterPrintModeOfACodeTableWindowStartsTheRangeAtTheShownKey)
{
    open(codeTableSpec());
    QTest::mouseClick(option("sopt條件設定", 0), Qt::LeftButton);
    panel->enterPrintMode("01");
    EXPECT_EQ(panel->texts(), QStringList({ "01", "zzzzzz" }));
    EXPECT_FALSE(platform::isLocked(box(0))) << "typeable whatever scope is chosen";
}

// printerChoice adds the sopt印表機 pair. Option 0 (點陣) starts checked, so dotMatrix() is true.
// setDotMatrix(true) re-checks option 0 after a click moved the choice away.
TEST_F(PrintPanelTest, printerChoiceStartsAtDotMatrix)
{
    PrintPanelSpec spec = codeTableSpec();
    spec.printerChoice = true;
    open(spec);
    EXPECT_EQ(option("sopt印表機", 0)->text(), "點陣");
    EXPECT_EQ(option("sopt印表機", 1)->text(), "噴墨、雷射");
    EXPECT_TRUE(panel->dotMatrix());
    QTest::mouseClick(option("sopt印表機", 1), Qt::LeftButton);
    EXPECT_FALSE(panel->dotMatrix());
    panel->setDotMatrix(true);
    EXPECT_TRUE(option("sopt印表機", 0)->isChecked());
}

// A panel built on the record window's print page sits in that page's layout. The box the panel
// hands out is the same widget the window finds by name.
TEST(PrintPanelPlacementTest, fillsTheRecordWindowsPrintPage)
{
    RecordWindowPolicy policy;
    policy.caption = QStringLiteral("客戶管理系統");
    policy.keyColumn = QStringLiteral("客戶代號");
    RecordWindowBase window(policy, masters::customerPolicy());
    auto* panel = new PrintPanel(masters::rosterPanelSpec(masters::Party::customer()), window.printPanel());
    EXPECT_EQ(window.printPanel()->objectName(), "pic列印");
    EXPECT_EQ(panel->parentWidget(), window.printPanel());
    EXPECT_TRUE(window.printPanel()->layout()->indexOf(panel) >= 0);
    EXPECT_EQ(window.findChild<QLineEdit*>("txt列印範圍3"), panel->box(3));
}

// What F4 brings back after a range was printed and print mode was left: the scope each
// window's panel then stands on, and whether its range boxes take typing.
struct ReentryCase {
    // The registered window name, the scope expected on the second entry, and the lock state
    // expected of every range box then.
    const char* unit;
    PrintScope scope;
    bool boxesLocked;
};

// Must name exactly the registered windows whose print panel has scope options; the test compares
// both sorted lists.
const ReentryCase reentryCases[] = {
    // Every entry starts on the record shown, so a print goes no further than asked.
    { "frm送貨作業系統", PrintScope::Single, true },
    { "frm報價作業系統", PrintScope::Single, true },
    { "frm燙版儲位資料", PrintScope::Single, false },
    // The boxes wait for a click on 列印範圍, even when it is still chosen.
    { "frm人事管理系統", PrintScope::Range, true },
    { "frm摘要基本資料", PrintScope::Range, true },
    { "frm發票列印作業", PrintScope::Range, true },
    // The choice stays; the boxes take typing on every entry.
    { "frm客戶管理系統", PrintScope::Range, false },
    { "frm廠商管理系統", PrintScope::Range, false },
    { "frm片語基本資料", PrintScope::Range, false },
    { "frm銀行基本資料", PrintScope::Range, false },
    { "frm員工管理系統", PrintScope::Range, false },
    { "frm品名基本資料", PrintScope::Range, false },
    { "frm科目分類資料", PrintScope::Range, false },
    { "frm訂單作業系統", PrintScope::Range, false },
    { "frm收款銷帳作業", PrintScope::Range, false },
    { "frm採購作業系統", PrintScope::Range, false },
    { "frm廠商發票登錄", PrintScope::Range, false },
    { "frm客戶發票登錄", PrintScope::Range, false },
    { "frm傳票輸入作業", PrintScope::Range, false },
    { "frm現金支出傳票", PrintScope::Range, false },
    { "frm現金收入傳票", PrintScope::Range, false },
    { "frm加班作業系統", PrintScope::Range, false },
    { "frm請假作業系統", PrintScope::Range, false },
    { "frm遲到扣款作業", PrintScope::Range, false },
    { "frm備忘錄及公告", PrintScope::Range, false },
};

// Every window is registered before each test so that registeredWindows and openRegistered see
// them. window is a QPointer, so deleting it in TearDown does nothing when the loop has already
// deleted it.
class PrintReentryTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::registerAllWindows();
    }
    void TearDown() override
    {
        delete window.data();
        DatabaseTest::TearDown();
    }
    // Unlike click, this lookup does not check for a missing control.
    template <class T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    void click(const QString& name)
    {
        auto* b = find<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Print mode by F4, or by the toolbar where F4 does not print.
    void enterPrintMode(PrintPanel* panel)
    {
        // When F4 leaves the panel hidden, the window's toolbar print button is tried instead.
        testing_support::pressKey(window, Qt::Key_F4);
        if (!panel->isVisible())
            testing_support::clickToolbar(window, QStringLiteral("print"));
    }
    QPointer<QWidget> window;
    testing_support::FakePreview preview;
    testing_support::FakePrinterDialog printerDialog; // cancels
    testing_support::ModalCloser modals;
};

// Each window gets two entries. The first chooses 列印範圍, previews and goes back. The second checks
// the scope restored and every box's lock. Windows without a panel, or whose panel has no scopes,
// are closed and skipped.
TEST_F(PrintReentryTest, everyPrintPanelStartsWhereItsWindowStartsItAfterARangeWasPrinted)
{
    QStringList expected;
    for (const ReentryCase& c : reentryCases)
        expected << QString::fromUtf8(c.unit);
    QStringList seen;
    for (const QString& unit : platform::registeredWindows()) {
        window = testing_support::openRegistered(unit);
        // A window that fails to open is treated like one without a print panel.
        auto* panel = window ? window->findChild<PrintPanel*>() : nullptr;
        if (!panel || !panel->spec().scopeOptions) {
            delete window.data();
            continue;
        }
        seen << unit;
        SCOPED_TRACE(unit.toStdString());
        const auto c = std::find_if(std::begin(reentryCases), std::end(reentryCases),
            [&](const ReentryCase& r) { return unit == QString::fromUtf8(r.unit); });
        if (c == std::end(reentryCases)) {
            ADD_FAILURE() << "no expectation for the print panel of " << unit.toStdString();
            delete window.data();
            continue;
        }

        enterPrintMode(panel);
        ASSERT_TRUE(panel->isVisible());
        click(QStringLiteral("sopt條件設定2"));
        EXPECT_FALSE(platform::isLocked(panel->box(0))) << "列印範圍 opens the range";
        click(QStringLiteral("ssc預覽列印"));
        click(QStringLiteral("ssc回前畫面_列印"));
        EXPECT_FALSE(panel->isVisible());

        enterPrintMode(panel);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->scope(), c->scope);
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("sopt條件設定%1").arg(int(c->scope)))->isChecked());
        // Walks the boxes until box(i) returns null, so the number of boxes differs from window to
        // window without changing this loop.
        for (int i = 0; panel->box(i); ++i)
            EXPECT_EQ(platform::isLocked(panel->box(i)), c->boxesLocked) << "box " << i;
        delete window.data();
    }
    // Sorting both lists makes the comparison independent of registration order and of the table's
    // order.
    seen.sort();
    expected.sort();
    EXPECT_EQ(seen, expected) << "every window whose print panel has scopes, and no other";
}

} // namespace
