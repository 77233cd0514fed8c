// Which window the clerk is in once a window the registry opened goes away. A picker or dialog
// belongs to the window it was opened from and hands the clerk back to it, with the focus where
// that window's code put it after the pick; a window opened from the main screen hands the clerk
// back to the main screen. Also after a visit to another program, which the window system would
// otherwise make active again.

#include "platform/forms/FormWindow.h"
#include "platform/forms/Windows.h"
#include "support/Deadlines.h"
#include "support/GoingAway.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using testing_support::waitActive;

const QString pickerUnit = QStringLiteral("frm測試輔助視窗");
const QString dialogUnit = QStringLiteral("frm測試對話視窗");

QString chosen; // what the last picker handed back, as PickResult does

// The list of a picker: Enter chooses the current code and closes the picker with `close`.
void fillPicker(QWidget* picker, const std::function<void()>& close)
{
    auto* list = new QListWidget(picker);
    list->setObjectName(QStringLiteral("MSHFlexGrid1"));
    list->addItems({ QStringLiteral("A01"), QStringLiteral("B01") });
    list->setCurrentRow(1);
    (new QVBoxLayout(picker))->addWidget(list);
    QObject::connect(list, &QListWidget::activated, picker, [list, close] {
        chosen = list->currentItem()->text();
        close();
    });
}

// A window of the program with a code box and a name box. F9 opens the picker, F5 the dialog;
// once either has closed, the window's code puts the chosen code into the code box and the focus
// into the name box. Esc leaves it.
class CodeWindow : public platform::FormWindow {
public:
    explicit CodeWindow(Qt::WindowFlags flags = {})
        : platform::FormWindow(platform::EscapeKey::Leaves, nullptr, flags)
        , code(new QLineEdit(this))
        , name(new QLineEdit(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(name);
        resize(300, 120);
    }

    void pick(const QString& unit)
    {
        chosen.clear();
        platform::openModalWindow(unit);
        code->setText(chosen);
        name->setFocus();
    }

    QLineEdit* code;
    QLineEdit* name;

protected:
    bool previewKey(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_F9 && e->key() != Qt::Key_F5)
            return false;
        pick(e->key() == Qt::Key_F9 ? pickerUnit : dialogUnit);
        return true;
    }
};

// The clerk goes to another program and comes back to the modal window `modal`.
void visitAnotherProgramFrom(QWidget* modal)
{
    testing_support::AnotherProgram other;
    ASSERT_TRUE(other.takeTheActivation());
    modal->activateWindow();
    ASSERT_TRUE(waitActive(modal));
}

QWindow* transientParentOf(const QWidget* w)
{
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

struct PickerCase {
    const char* name;
    bool dialog; // a QDialog, run by exec(); else a window shown modally, as the program's pickers are
    bool visitsAnotherProgram; // while the picker is up
};

const PickerCase pickerCases[] = {
    { "dialog", true, false },
    { "dialogAfterAnotherProgram", true, true },
    { "modalWindow", false, false },
    { "modalWindowAfterAnotherProgram", false, true },
};

class WindowActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPicker(false);
        platform::registerWindow(dialogUnit, [] { return new CodeWindow(Qt::Dialog); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitActive(&window));
        window.code->setFocus();
    }
    void TearDown() override
    {
        for (const QString& unit : { pickerUnit, dialogUnit }) {
            delete platform::findOpenWindow(unit);
            platform::unregisterWindow(unit);
        }
    }
    static void registerPicker(bool dialog)
    {
        platform::registerWindow(pickerUnit, [dialog]() -> QWidget* {
            if (dialog) {
                auto* picker = new QDialog;
                fillPicker(picker, [picker] { picker->accept(); });
                return picker;
            }
            auto* picker = new platform::FormWindow(platform::EscapeKey::Leaves, nullptr, Qt::Dialog);
            fillPicker(picker, [picker] { picker->close(); });
            return picker;
        });
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static void type(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(
                QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The clerk is back in `w` and the focus where its code put it: the next key goes there.
    static void expectBackIn(CodeWindow& w, const QString& code)
    {
        ASSERT_TRUE(waitActive(&w));
        EXPECT_EQ(QApplication::activeWindow(), &w);
        EXPECT_EQ(w.code->text(), code);
        ASSERT_EQ(QApplication::focusWidget(), w.name);
        type(QStringLiteral("紙"));
        EXPECT_EQ(w.name->text(), QStringLiteral("紙"));
        w.name->clear();
    }

    CodeWindow window;
};

TEST_F(WindowActivationTest, aPickerBelongsToItsWindowAndHandsTheClerkBackToIt)
{
    for (const PickerCase& c : pickerCases) {
        SCOPED_TRACE(c.name);
        registerPicker(c.dialog);
        window.code->setFocus();
        bool answered = false;
        {
            const testing_support::NextDialogAnswer enter(Qt::Key_Return, [&](QWidget* picker) {
                answered = true;
                EXPECT_EQ(picker->objectName(), pickerUnit);
                EXPECT_EQ(transientParentOf(picker), window.windowHandle());
                if (c.visitsAnotherProgram) {
                    ASSERT_NO_FATAL_FAILURE(visitAnotherProgramFrom(picker));
                }
            });
            key(Qt::Key_F9);
        }
        ASSERT_TRUE(answered);
        ASSERT_NO_FATAL_FAILURE(expectBackIn(window, QStringLiteral("B01")));
    }
}

// A picker opened from a dialog opened from the window: each goes back to the one it came from.
TEST_F(WindowActivationTest, aPickerOverADialogHandsBackToTheDialogAndTheDialogToItsWindow)
{
    bool answered = false;
    {
        const testing_support::NextDialogAnswer leave(Qt::Key_Escape, [&](QWidget* modal) {
            auto* dialog = dynamic_cast<CodeWindow*>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(transientParentOf(dialog), window.windowHandle());
            {
                const testing_support::NextDialogAnswer enter(Qt::Key_Return, [&](QWidget* picker) {
                    answered = true;
                    EXPECT_EQ(transientParentOf(picker), dialog->windowHandle());
                    ASSERT_NO_FATAL_FAILURE(visitAnotherProgramFrom(picker));
                });
                key(Qt::Key_F9);
            }
            ASSERT_NO_FATAL_FAILURE(expectBackIn(*dialog, QStringLiteral("B01")));
        });
        key(Qt::Key_F5);
    }
    ASSERT_TRUE(answered);
    expectBackIn(window, QStringLiteral("B01")); // the dialog's pick is the window's too
}

// The window's code opens a picker while the clerk is in another program: it still belongs to
// the window the clerk was in last.
TEST_F(WindowActivationTest, aPickerOpenedWhileAnotherProgramIsActiveBelongsToTheWindowUsedLast)
{
    testing_support::AnotherProgram other;
    ASSERT_TRUE(other.takeTheActivation());
    bool answered = false;
    {
        const testing_support::NextDialogAnswer enter(Qt::Key_Return, [&](QWidget* picker) {
            answered = true;
            EXPECT_EQ(transientParentOf(picker), window.windowHandle());
        });
        window.pick(pickerUnit);
    }
    ASSERT_TRUE(answered);
    expectBackIn(window, QStringLiteral("B01"));
}

// Windows the main screen opens. The main screen here is a plain window with a box.
class OpenedFromTheMainScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& unit : units)
            platform::registerWindow(unit, [] { return new CodeWindow; });
        auto* menuBox = new QLineEdit(&mainScreen);
        menuBox->setObjectName(QStringLiteral("menuBox"));
        mainScreen.resize(400, 300);
        mainScreen.show();
        backToTheMainScreen();
    }
    void TearDown() override
    {
        for (const QString& unit : units) {
            delete platform::findOpenWindow(unit);
            platform::unregisterWindow(unit);
        }
    }
    void backToTheMainScreen()
    {
        mainScreen.activateWindow();
        ASSERT_TRUE(waitActive(&mainScreen));
    }
    // Opened as the main screen opens its windows, from the window the clerk is in.
    static QPointer<QWidget> open(const QString& unit)
    {
        QPointer<QWidget> w = platform::openWindow(unit);
        EXPECT_TRUE(w && waitActive(w));
        return w;
    }
    // The clerk comes to `w` and leaves it with Esc.
    static void leave(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(waitActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    const QString units[2] = { QStringLiteral("frm測試作業甲"), QStringLiteral("frm測試作業乙") };
    QWidget mainScreen;
};

TEST_F(OpenedFromTheMainScreenTest, aWindowLeftHandsTheClerkBackToTheMainScreen)
{
    for (const bool visitsAnotherProgram : { false, true }) {
        SCOPED_TRACE(visitsAnotherProgram ? "after a visit to another program" : "at once");
        QPointer<QWidget> w = open(units[0]);
        ASSERT_TRUE(w);
        if (visitsAnotherProgram) {
            ASSERT_TRUE(testing_support::switchToAnotherProgramAndBack(w));
        }
        leave(w);
        ASSERT_TRUE(waitActive(&mainScreen));
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("menuBox"));
    }
}

// A window opened from another one that is closed first goes back to where that one came from.
TEST_F(OpenedFromTheMainScreenTest, aWindowWhoseOpenerClosedFirstHandsTheClerkBackToTheMainScreen)
{
    QPointer<QWidget> first = open(units[0]);
    QPointer<QWidget> second = open(units[1]); // from the first
    ASSERT_TRUE(first && second);
    leave(first);
    ASSERT_TRUE(waitActive(&mainScreen));
    leave(second);
    ASSERT_TRUE(waitActive(&mainScreen));
}

// A window its own code closes while the clerk works in another window takes nothing from it.
TEST_F(OpenedFromTheMainScreenTest, aWindowClosedWhileTheClerkIsInAnotherTakesNothingFromIt)
{
    QPointer<QWidget> first = open(units[0]);
    backToTheMainScreen();
    QPointer<QWidget> second = open(units[1]);
    ASSERT_TRUE(first && second);
    first->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), second.data());
    leave(second);
    ASSERT_TRUE(waitActive(&mainScreen));
}

} // namespace
