// Which focus changes run a box's GotFocus and LostFocus, on a small window of plain boxes whose
// handlers are a window's event filter, select-all on entering and editingFinished, as the
// windows of the program have them.

#include "platform/forms/FocusMoves.h"
#include "platform/forms/Fields.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "platform/reportui/PrintServices.h"
#include "support/ClerkWindows.h"
#include "support/GoingAway.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the handlers of the window's boxes heard, in order ("got date", "lost name"), and which
// boxes reported editingFinished (a line edit does on leaving once the clerk typed in it).
class Handlers : public QObject {
public:
    void watch(QWidget* field, const QString& name)
    {
        field->setProperty("handlerName", name);
        field->installEventFilter(this);
        platform::selectAllOnFocus(field);
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (auto* combo = qobject_cast<QComboBox*>(field))
            edit = combo->lineEdit();
        connect(edit, &QLineEdit::editingFinished, this, [this, name] { finished << name; });
    }

    // The heard handlers as one text, for comparing.
    std::string got() const { return heard.join(QStringLiteral(", ")).toStdString(); }

    QStringList heard;
    QStringList finished;
    std::function<void(QWidget*)> onLeaving; // a LostFocus of the window's own

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QString name = o->property("handlerName").toString();
        if (e->type() == QEvent::FocusIn)
            heard << QStringLiteral("got ") + name;
        if (e->type() == QEvent::FocusOut) {
            heard << QStringLiteral("lost ") + name;
            if (onLeaving)
                onLeaving(static_cast<QWidget*>(o));
        }
        return false;
    }
};

// The file and print dialogs of the program's own services, shown over `window` and closed with
// Esc once they are up; the window is then made active again, as the window manager does.
bool passThroughTheFileDialog(QWidget* window)
{
    const testing_support::NextDialogAnswer escape(Qt::Key_Escape);
    platform::chooseOpenFile(
        { QStringLiteral("開啟舊檔"), QString(), QStringLiteral("Microsoft Access 資料庫(*.mdb)") });
    return testing_support::giveTheActivationBack(window);
}

bool passThroughThePrintDialog(QWidget* window)
{
    const testing_support::NextDialogAnswer escape(Qt::Key_Escape);
    platform::report::printWithDialog({}, QStringLiteral("客戶名冊"));
    return testing_support::giveTheActivationBack(window);
}

// A picker of the program's own kind, registered while it lives.
struct RegisteredPicker {
    const QString unit = QStringLiteral("frm測試輔助視窗");
    RegisteredPicker()
    {
        platform::registerWindow(unit, [] {
            auto* picker = new QDialog;
            picker->setAttribute(Qt::WA_DeleteOnClose);
            return picker;
        });
    }
    ~RegisteredPicker() { platform::unregisterWindow(unit); }
    RegisteredPicker(const RegisteredPicker&) = delete;
    RegisteredPicker& operator=(const RegisteredPicker&) = delete;
};

class FocusMovesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        date = new QLineEdit(&window);
        name = new QLineEdit(&window);
        list = new QComboBox(&window);
        list->setEditable(true);
        list->addItems({ QStringLiteral("燙金"), QStringLiteral("燙銀") });
        date->setGeometry(0, 0, 120, 24);
        name->setGeometry(0, 30, 120, 24);
        list->setGeometry(0, 60, 120, 24);
        window.resize(200, 100);
        handlers.watch(date, QStringLiteral("date"));
        handlers.watch(name, QStringLiteral("name"));
        handlers.watch(list, QStringLiteral("list"));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(testing_support::waitActive(&window));
        click(date);
        handlers.heard.clear();
    }
    void click(QWidget* w)
    {
        QWidget* target = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->lineEdit() : w;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(
                QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QApplication::processEvents();
    }
    // Shows the program's real message box over the window; `whileOpen` runs once it is up,
    // before it is closed with Enter. The window is left inactive, as on a window system that
    // gives the activation back only later.
    void showAMessage(const std::function<void()>& whileOpen)
    {
        const testing_support::NextDialogAnswer enter(Qt::Key_Return, [whileOpen](QWidget*) { whileOpen(); });
        platform::showInformation(QStringLiteral("目前的資料錄位置在最後一筆!"), QStringLiteral("訊息"));
        QApplication::processEvents();
    }
    bool comeBack()
    {
        window.activateWindow();
        return testing_support::waitActive(&window);
    }

    QWidget window;
    QLineEdit* date = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* list = nullptr;
    Handlers handlers;
};

// Away to another program or a message box and back: no handler runs, the box keeps its text,
// caret and selection, and the next key goes on where the caret was.
TEST_F(FocusMovesTest, anotherProgramOrAMessageBoxIsNoMoveBetweenBoxes)
{
    struct Way {
        const char* name;
        bool (*awayAndBack)(QWidget*);
    };
    const Way ways[] = {
        { "another program", testing_support::switchToAnotherProgramAndBack },
        { "a message box", testing_support::showAMessageOver },
        { "the file dialog", passThroughTheFileDialog },
        { "the print dialog", passThroughThePrintDialog },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (QWidget* field : { static_cast<QWidget*>(date), static_cast<QWidget*>(list) }) {
            SCOPED_TRACE(field == date ? "a text box" : "a list box's edit line");
            QLineEdit* edit = field == list ? list->lineEdit() : date;
            click(field);
            key(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("C0"));
            handlers.heard.clear();
            handlers.finished.clear();
            ASSERT_TRUE(way.awayAndBack(&window));
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(handlers.got(), "") << "no GotFocus or LostFocus";
            EXPECT_EQ(handlers.finished, QStringList()) << "no editingFinished though the clerk typed";
            EXPECT_EQ(edit->text(), QStringLiteral("C0"));
            EXPECT_EQ(edit->cursorPosition(), 2);
            EXPECT_FALSE(edit->hasSelectedText());
            type(QStringLiteral("3"));
            EXPECT_EQ(edit->text(), QStringLiteral("C03"));

            key(Qt::Key_Left, Qt::ShiftModifier);
            ASSERT_EQ(edit->selectedText(), QStringLiteral("3"));
            ASSERT_TRUE(way.awayAndBack(&window));
            EXPECT_EQ(edit->selectedText(), QStringLiteral("3")) << "a selection stays";
            type(QStringLiteral("4"));
            EXPECT_EQ(edit->text(), QStringLiteral("C04"));

            // The clerk's real leaving, after one more trip away, still reports the typing.
            ASSERT_TRUE(way.awayAndBack(&window));
            handlers.heard.clear();
            key(Qt::Key_Tab);
            EXPECT_EQ(handlers.finished, QStringList({ field == date ? "date" : "list" }));
            EXPECT_EQ(handlers.heard.first(), field == date ? "lost date" : "lost list");
        }
    }
}

// Tab, a click, the window's code, a picker and the main screen stay moves: the box left hears
// its LostFocus and the box entered its GotFocus, its text selected.
TEST_F(FocusMovesTest, tabClickCodePickerAndAnotherWindowOfTheProgramAreMoves)
{
    date->setText(QStringLiteral("1151205"));
    name->setText(QStringLiteral("紙盒"));
    key(Qt::Key_Tab);
    EXPECT_EQ(handlers.got(), "lost date, got name") << "Tab";
    EXPECT_EQ(name->selectedText(), QStringLiteral("紙盒"));

    handlers.heard.clear();
    click(date);
    EXPECT_EQ(handlers.got(), "lost name, got date") << "a click";

    handlers.heard.clear();
    name->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(handlers.got(), "lost date, got name") << "the window's code";

    // A picker opened from the box as the windows open theirs, closed with Esc once it is up.
    handlers.heard.clear();
    const RegisteredPicker picker;
    {
        const testing_support::NextDialogAnswer escape(
            Qt::Key_Escape, [this](QWidget*) { EXPECT_EQ(handlers.got(), "lost name") << "a picker opened"; });
        ASSERT_TRUE(platform::openModalWindow(picker.unit));
    }
    ASSERT_TRUE(comeBack());
    EXPECT_EQ(handlers.got(), "lost name, got name") << "the picker closed";
    EXPECT_EQ(name->selectedText(), QStringLiteral("紙盒"));

    // Another window of the program: the main screen.
    handlers.heard.clear();
    QWidget mainScreen;
    mainScreen.show();
    mainScreen.activateWindow();
    ASSERT_TRUE(testing_support::waitActive(&mainScreen));
    EXPECT_EQ(handlers.got(), "lost name") << "the main screen";
    ASSERT_TRUE(comeBack());
    EXPECT_EQ(handlers.got(), "lost name, got name");
}

// Back from another program to a window of the program other than the box's: the box was left
// for good, and hears its LostFocus then.
TEST_F(FocusMovesTest, fromAnotherProgramToAnotherWindowOfTheProgramTheBoxHearsItsLeaving)
{
    type(QStringLiteral("1151"));
    testing_support::AnotherProgram other;
    ASSERT_TRUE(other.takeTheActivation());
    EXPECT_EQ(handlers.got(), "");
    EXPECT_EQ(handlers.finished, QStringList());
    QWidget mainScreen;
    auto* menuBox = new QLineEdit(&mainScreen);
    mainScreen.show();
    mainScreen.activateWindow();
    ASSERT_TRUE(testing_support::waitActive(&mainScreen));
    EXPECT_EQ(QApplication::focusWidget(), menuBox);
    EXPECT_EQ(handlers.got(), "lost date");
    EXPECT_EQ(handlers.finished, QStringList({ "date" }));
}

// The window moves the focus while its message is up, or right after it, before the window is
// active again: the box left hears its LostFocus and the box the window chose its GotFocus.
TEST_F(FocusMovesTest, aBoxTheWindowFocusesWhileItsMessageIsUpGetsItsGotFocus)
{
    struct Case {
        const char* name;
        bool whileOpen;
    };
    for (const Case c : { Case { "while the message is up", true }, Case { "right after it", false } }) {
        SCOPED_TRACE(c.name);
        click(date);
        name->setText(QStringLiteral("紙盒"));
        handlers.heard.clear();
        showAMessage([this, c] {
            if (c.whileOpen)
                name->setFocus();
        });
        if (!c.whileOpen)
            name->setFocus();
        EXPECT_EQ(handlers.got(), "") << "nothing while the window is not active";
        ASSERT_TRUE(comeBack());
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(handlers.got(), "lost date, got name");
        EXPECT_EQ(name->selectedText(), QStringLiteral("紙盒"));
    }
}

// A LostFocus that refuses the box's text with a message and puts the clerk back into it, as
// a date check does: the clerk ends up in that box with its text selected.
TEST_F(FocusMovesTest, aLeavingThatShowsAMessageAndTakesTheClerkBackStillDoesSo)
{
    testing_support::RealMessageBoxes boxes;
    date->setText(QStringLiteral("1151399"));
    handlers.onLeaving = [this](QWidget* left) {
        if (left != date || !date->text().endsWith(QStringLiteral("99")))
            return;
        handlers.onLeaving = nullptr;
        platform::showExclamation(QStringLiteral("日期錯誤!"), QStringLiteral("訊息"));
        date->setFocus();
    };
    key(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), QStringLiteral("1151399"));
    EXPECT_EQ(handlers.heard.first(), QStringLiteral("lost date"));
    EXPECT_TRUE(handlers.heard.contains(QStringLiteral("got date"))) << handlers.got();
}

// The boxes of the program's message, file and print services, a window opened from one of them
// and their controls are passed through; the program's other windows are not.
TEST(PassingWindowTest, messageFileAndPrintDialogsArePassedThroughOtherWindowsAreNot)
{
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        { "a message box",
            [] { platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存")); } },
        { "the file dialog",
            [] {
                platform::chooseOpenFile({ QStringLiteral("開啟舊檔"), QString(), QStringLiteral("*.mdb") });
            } },
        { "the print dialog", [] { platform::report::printWithDialog({}, QStringLiteral("客戶名冊")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        const testing_support::NextDialogAnswer escape(Qt::Key_Escape, [&seen](QWidget* dialog) {
            seen = true;
            EXPECT_TRUE(platform::isPassingWindow(dialog));
            EXPECT_TRUE(platform::isPassingWindow(QApplication::focusWidget())) << "a control of it";
            QWidget fromIt(dialog, Qt::Window); // a window opened from it
            EXPECT_TRUE(platform::isPassingWindow(&fromIt));
        });
        c.show();
        EXPECT_TRUE(seen);
    }
    QWidget programWindow;
    const RegisteredPicker picker;
    bool pickerSeen = false;
    {
        const testing_support::NextDialogAnswer escape(Qt::Key_Escape, [&pickerSeen](QWidget* dialog) {
            pickerSeen = true;
            EXPECT_FALSE(platform::isPassingWindow(dialog)) << "a picker";
        });
        ASSERT_TRUE(platform::openModalWindow(picker.unit));
    }
    EXPECT_TRUE(pickerSeen);
    EXPECT_FALSE(platform::isPassingWindow(&programWindow));
    EXPECT_FALSE(platform::isPassingWindow(nullptr)) << "another program";
}

} // namespace
