// Boxes whose Enter checks what was typed: a refused text keeps the clerk in the box, with the
// whole text selected or the caret where it was as the window has it, although Enter otherwise
// moves on to the next box; the clerk's next keys correct the text there, and an accepted text's
// Enter moves on.

#include "invoices/InvoiceTestData.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using platform::TextSelection;

// Names the focused widget in failure messages, or "nothing" when no widget has the focus.
QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

// One refusal: the registered window and box, the typed text, the message, how the text stands
// afterwards, the keys typed next and the box text they must give.
struct RefusedEnterCase {
    const char* name;
    const char* unit;
    const char* box;
    const char* typed;
    const char* message;
    TextSelection selection;
    const char* next; // typed after the message
    const char* corrected;
};

// The date boxes refuse February 30 and month 13 and select the whole text, so 1100415 replaces
// it. The short invoice date keeps its caret at the end, so "3" completes 100-04-13.
const RefusedEnterCase refusedEnters[] = {
    { "overtimeDate", "frm加班作業系統", "txt加班日期", "1100230", "「加班日期」日期輸入錯誤!", TextSelection::Whole,
        "1100415", "1100415" },
    { "leaveDate", "frm請假作業系統", "txt請假日期", "1100230", "「請假日期」日期輸入錯誤!", TextSelection::Whole,
        "1100415", "1100415" },
    { "lateArrivalDate", "frm遲到扣款作業", "txt遲到日期", "1001340", "「遲到日期」日期輸入錯誤!", TextSelection::Whole,
        "1100415", "1100415" },
    { "invoiceDateShort", "frm發票列印作業", "txt建檔日期", "100-04-1", "建檔日期不是9碼,請修改! 格式參考( 999-99-99 )",
        TextSelection::Kept, "3", "100-04-13" },
    { "invoiceDateNoSuchDay", "frm發票列印作業", "txt建檔日期", "100-02-30", "「建檔日期」輸入錯誤!",
        TextSelection::Whole, "100-04-13", "100-04-13" },
};

class EnterCheckTest : public testing_support::DatabaseTest { };

TEST_F(EnterCheckTest, aRefusedTextKeepsTheClerkInItsBox)
{
    testing_support::addBook(db(), "1000304", "AB00000001");
    for (const RefusedEnterCase& c : refusedEnters) {
        SCOPED_TRACE(c.name);
        // The window is opened by its registered name and tracked by a QPointer, so the assertion
        // below catches a window that failed to open.
        const QPointer<QWidget> window = testing_support::openRegistered(QString::fromUtf8(c.unit));
        ASSERT_TRUE(window);
        auto* box = window->findChild<QLineEdit*>(QString::fromUtf8(c.box));
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        // A click into the box selects its whole text, so the typed text replaces it.
        ASSERT_EQ(box->selectedText(), box->text()) << "the clerk types over the whole text";

        messages.shown.clear();
        testing_support::typeText(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        // Exactly one message must appear; a second would mean the refusal ran twice.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), box) << "Enter moved on to " << focusName().toStdString();
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        // Whole: the typed text stays selected. Kept: nothing is selected and the caret stays at
        // the end.
        if (c.selection == TextSelection::Whole) {
            EXPECT_EQ(box->selectedText(), box->text());
        } else {
            EXPECT_FALSE(box->hasSelectedText());
            EXPECT_EQ(box->cursorPosition(), box->text().size());
        }

        messages.shown.clear();
        testing_support::typeText(box, QString::fromUtf8(c.next));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.corrected));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(' ').toStdString();
        EXPECT_FALSE(testing_support::isIn(box)) << "an accepted text's Enter moves on";
        // Each case closes its window before the next case opens its own.
        delete window.data();
    }
}

} // namespace
