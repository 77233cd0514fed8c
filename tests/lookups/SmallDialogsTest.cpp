/*
 * Drives three lookup dialogs, each opened by unit name, through their widgets. The dialogs
 * exchange values only through the globals in lookups. The copy dialog reads CopyKind and
 * DialogNumber, and on success writes DialogNumber, DialogDate and CopyConfirmed. The two
 * quick-find dialogs write DialogNumber, and the delivery one also writes DialogNumber2. Each test
 * presets the globals, opens the dialog with the fixture's open(), types or clicks by object name,
 * and then checks the globals and whether the dialog is still shown.
 */
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing_support;
using namespace lookups;

namespace {

// Keeps the dialog last opened in window. Every helper below looks its child up in that dialog by
// object name, so the helpers act on whichever dialog open() produced most recently.
class SmallDialogsTest : public DatabaseTest {
protected:
    // Opens a form by its unit name and waits for it to become the active window, so that key
    // clicks reach it. A failed open is reported, but the pointer is still stored and returned.
    QWidget* open(const QString& unit)
    {
        // A dialog closed by the test before is deleted first, as after a modal show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = platform::openWindow(unit);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(testing_support::waitActive(window));
        return window;
    }
    QLineEdit* box(const QString& name) { return window->findChild<QLineEdit*>(name); }
    QString label(const QString& name) { return window->findChild<QLabel*>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton); }
    // Clears the box and then types key by key instead of calling setText. This way the box's
    // length limit and input filtering act as they would on a user's typing, and the date test
    // relies on the filter dropping a letter.
    void retype(const QString& name, const QString& text)
    {
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }
    // Tests that loop delete this dialog themselves before opening the next one.
    QWidget* window = nullptr;
};

class CopyDialogTest : public SmallDialogsTest {
protected:
    // The caller's side: proposed number in, CopyConfirmed false.
    void openFor(const QString& kind, const QString& proposed)
    {
        // DialogDate gets a sentinel that no valid date equals, so a test can tell whether the
        // dialog wrote the date at all.
        CopyKind = kind;
        DialogNumber = proposed;
        CopyConfirmed = false;
        DialogDate = "old";
        open("frm複製資料");
    }
};

// The proposed number comes through unchanged, and the date box starts at today's date, which is
// 1000413 in these tests. Copy hands both back, sets CopyConfirmed and hides the dialog.
TEST_F(CopyDialogTest, proposesTheNumberAndTodayAndCopyReturnsThem)
{
    openFor("訂單", "100040002");
    EXPECT_EQ(label("lbl代號"), "新訂單單號:");
    EXPECT_EQ(label("lbl日期"), "新訂單日期:");
    EXPECT_EQ(box("txt代號")->text(), "100040002");
    EXPECT_EQ(box("txt日期")->text(), "1000413");
    click("scmd複製");
    EXPECT_TRUE(CopyConfirmed);
    EXPECT_EQ(DialogNumber, "100040002");
    EXPECT_EQ(DialogDate, "1000413");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CopyDialogTest, eachKindNamesItsBoxesAndLimitsItsNumber)
{
    const struct {
        const char* kind;
        const char* numberLabel;
        const char* dateLabel;
        int longest;
    } kinds[] = {
        { "訂單", "新訂單單號:", "新訂單日期:", 9 },
        { "報價", "新報價單號:", "新報價日期:", 9 },
        { "採購", "新採購單號:", "新採購日期:", 9 },
        { "傳票", "新傳票單號:", "新傳票日期:", 11 },
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Each kind opens with an empty proposed number, and then twelve digits are typed. The
        // number box keeps 9 of them for the first three kinds and 11 for the last. The date box
        // is capped at 7 for every kind.
        openFor(QString::fromUtf8(k.kind), "");
        EXPECT_EQ(label("lbl代號"), QString::fromUtf8(k.numberLabel));
        EXPECT_EQ(label("lbl日期"), QString::fromUtf8(k.dateLabel));
        retype("txt代號", "123456789012");
        EXPECT_EQ(box("txt代號")->text().size(), k.longest);
        EXPECT_EQ(box("txt日期")->maxLength(), 7);
        // Deleting here keeps one dialog alive at a time; the next openFor replaces window.
        delete window;
    }
}

TEST_F(CopyDialogTest, typedValuesComeBackTrimmedUpperCasedAndPadded)
{
    openFor("訂單", "100040002");
    // Worked case: '  ab12 ' comes back trimmed and upper-cased as AB12. '9912x31' loses its
    // letter to give the six-digit 991231, which Copy pads with a leading zero to 0991231.
    retype("txt代號", "  ab12 ");
    retype("txt日期", "9912x31");
    EXPECT_EQ(box("txt日期")->text(), "991231") << "only digits reach the date";
    click("scmd複製");
    EXPECT_TRUE(CopyConfirmed);
    EXPECT_EQ(DialogNumber, "AB12");
    EXPECT_EQ(DialogDate, "0991231");
}

TEST_F(CopyDialogTest, leavingTheDateBoxPadsASixDigitDate)
{
    openFor("訂單", "1");
    // Focus goes into the date box first, so that moving it to the number box is a real focus-out.
    // That focus-out is when the six digits get their leading zero.
    box("txt日期")->setFocus();
    retype("txt日期", "991231");
    box("txt代號")->setFocus();
    EXPECT_EQ(box("txt日期")->text(), "0991231");
}

TEST_F(CopyDialogTest, anEmptyNumberOrAnImpossibleDateIsRefusedAndTheDialogStays)
{
    // There are two kinds of refusal. A blank field gets a Critical message, and a number of only
    // blanks counts as blank. A date that cannot exist or has five digits gets an Exclamation
    // message. Either way, focus returns to the offending box.
    const struct {
        const char* name;
        const char* number;
        const char* date;
        const char* message;
        platform::MsgIcon icon;
        const char* focus;
    } cases[] = {
        { "empty number", "   ", "1000413", "「新訂單單號」欄位不可為空白!", platform::MsgIcon::Critical, "txt代號" },
        { "empty date", "A1", "", "「新訂單日期」欄位不可為空白!", platform::MsgIcon::Critical, "txt日期" },
        { "30 February", "A1", "1000230", "「新訂單日期」日期輸入錯誤!", platform::MsgIcon::Exclamation, "txt日期" },
        { "five digits", "A1", "10004", "「新訂單日期」日期輸入錯誤!", platform::MsgIcon::Exclamation, "txt日期" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFor("訂單", "100040002");
        // Cleared after opening, so the count of exactly one message covers only the Copy click.
        messages.shown.clear();
        retype("txt代號", QString::fromUtf8(c.number));
        retype("txt日期", QString::fromUtf8(c.date));
        click("scmd複製");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), box(QString::fromUtf8(c.focus)));
        EXPECT_FALSE(CopyConfirmed);
        // The globals keep their preset values, which shows a refused Copy writes nothing back.
        EXPECT_EQ(DialogNumber, "100040002");
        EXPECT_EQ(DialogDate, "old");
        delete window;
    }
}

TEST_F(CopyDialogTest, cancelAndTheCloseBoxSetNothing)
{
    openFor("訂單", "100040002");
    // Something is typed first, so a cancel that still wrote back would be caught.
    retype("txt代號", "X");
    click("scmd取消");
    EXPECT_FALSE(CopyConfirmed);
    EXPECT_EQ(DialogNumber, "100040002");
    EXPECT_EQ(DialogDate, "old");

    // Reopening resets the globals through openFor, so the close box is checked on its own.
    openFor("訂單", "100040002");
    window->close();
    EXPECT_FALSE(CopyConfirmed);
    EXPECT_EQ(DialogDate, "old");
}

TEST_F(CopyDialogTest, enterMovesThroughTheBoxesToTheButtons)
{
    // Return in each box moves focus on instead of confirming: from the number box to the date
    // box, and from the date box to the Copy button.
    openFor("訂單", "1");
    box("txt代號")->setFocus();
    QTest::keyClick(box("txt代號"), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), box("txt日期"));
    QTest::keyClick(box("txt日期"), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->findChild<QPushButton*>("scmd複製"));
}

TEST_F(SmallDialogsTest, quickFindHandsBackTheTrimmedUpperCasedNumber)
{
    const struct {
        const char* kind;
        const char* label;
    } kinds[] = { { "訂單", "訂單單號:" }, { "採購", "採購單號:" } };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Preset to a stale value, so the emptiness check right after opening shows the dialog
        // clears it on load.
        DialogNumber = "stale";
        QuickFindKind = QString::fromUtf8(k.kind);
        open("frm速查");
        EXPECT_EQ(label("lbl代號"), QString::fromUtf8(k.label));
        EXPECT_TRUE(DialogNumber.isEmpty()) << "emptied at load";
        // Worked case: ' a1000400012' is upper-cased as it is typed and stops at nine characters,
        // with the leading blank counting as one, which leaves ' A1000400'. Return then hands back
        // the trimmed A1000400 and hides the dialog.
        QTest::keyClicks(box("txt代號"), " a1000400012");
        EXPECT_EQ(box("txt代號")->text(), " A1000400") << "nine characters at most";
        QTest::keyClick(box("txt代號"), Qt::Key_Return);
        EXPECT_EQ(DialogNumber, "A1000400");
        EXPECT_FALSE(window->isVisible());
        delete window;
    }
}

TEST_F(SmallDialogsTest, quickFindCancelAndCloseReturnNothing)
{
    // The OK case types nothing. So an empty box confirmed with OK also hands back an empty
    // number, just like cancel and the close box.
    for (const char* way : { "scmd取消", "close box", "scmd確定" }) {
        SCOPED_TRACE(way);
        QuickFindKind = "訂單";
        open("frm速查");
        if (QString(way) != "scmd確定")
            QTest::keyClicks(box("txt代號"), "A1");
        if (QString(way) == "close box")
            window->close();
        else
            click(QString::fromUtf8(way));
        EXPECT_TRUE(DialogNumber.isEmpty());
        delete window;
    }
}

TEST_F(SmallDialogsTest, deliveryQuickFindHandsBackEachBoxOnItsOwn)
{
    const struct {
        const char* delivery;
        const char* order;
    } cases[] = { { " d100 ", "" }, { "", " o200 " }, { "D1", "o2" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivery);
        DialogNumber = DialogNumber2 = "stale";
        open("frm速查_送貨");
        EXPECT_TRUE(DialogNumber.isEmpty() && DialogNumber2.isEmpty());
        EXPECT_EQ(window->focusWidget(), box("txt送貨單號"));
        QTest::keyClicks(box("txt送貨單號"), QString::fromUtf8(c.delivery));
        QTest::keyClick(box("txt送貨單號"), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()) << "Enter in the delivery number moves on";
        ASSERT_EQ(window->focusWidget(), box("txt工單單號"));
        QTest::keyClicks(box("txt工單單號"), QString::fromUtf8(c.order));
        QTest::keyClick(box("txt工單單號"), Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(DialogNumber2, QString::fromUtf8(c.delivery).trimmed());
        EXPECT_EQ(DialogNumber, QString::fromUtf8(c.order).trimmed().toUpper());
        delete window;
    }

    // Cancel after typing leaves both globals empty, since the dialog cleared them when it loaded.
    open("frm速查_送貨");
    QTest::keyClicks(box("txt送貨單號"), "D1");
    click("scmd取消");
    EXPECT_TRUE(DialogNumber.isEmpty() && DialogNumber2.isEmpty());
}

} // namespace
