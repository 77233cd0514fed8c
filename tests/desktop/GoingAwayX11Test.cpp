// On the real window system: the clerk switches from a box to another program (another X client
// takes the keyboard focus) and back, or closes a message box over the box, and types on where
// the caret was. A half-typed date is not padded meanwhile. A picker or a window the clerk left
// for another program and came back to hands the clerk back, once closed, to the window it was
// opened from, not to the other program.

#include "core/frm主畫面.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/Windows.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單作業系統.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/GoingAway.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Another program: a plain window of another X client, which takes the keyboard focus.
class AnotherXClient {
public:
    AnotherXClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 600, 400, 300, 200, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        // A round trip: the window exists before anyone gives it the focus.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~AnotherXClient() { xcb_disconnect(m_connection); }
    AnotherXClient(const AnotherXClient&) = delete;
    AnotherXClient& operator=(const AnotherXClient&) = delete;

    bool works() const { return !xcb_connection_has_error(m_connection) && m_window; }

    // The clerk clicks into this program: it takes the keyboard focus; true once the program
    // under test has no active window left.
    bool takeTheFocus()
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, testing_support::hangMs);
    }

    // The clerk clicks back into `window`; with no window manager running, the focus is given
    // as one would give it. The program hears the time of that click, as it does of a real one,
    // so its own later requests for the focus are not older than this change of it.
    bool giveTheFocusBack(QWidget* window)
    {
        const std::optional<xcb_timestamp_t> click = timeHeardBy(xcb_window_t(window->winId()));
        if (!click)
            return false;
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(window->winId()), *click);
        xcb_flush(m_connection);
        return testing_support::waitActive(window);
    }

    // The window `window` is transient for, as the window manager reads it (WM_TRANSIENT_FOR).
    xcb_window_t transientFor(const QWidget* window)
    {
        xcb_window_t owner = 0;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(
                m_connection, 0, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        free(reply);
        return owner;
    }

private:
    // The server's time now, told to the program too: a property of the program's window
    // changes, which the program and this client both hear of, with the time.
    std::optional<xcb_timestamp_t> timeHeardBy(xcb_window_t window)
    {
        const char name[] = "_VANTREL_TEST_CLICK";
        xcb_intern_atom_reply_t* atom
            = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return std::nullopt;
        const xcb_atom_t click = atom->atom;
        free(atom);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        const uint32_t value = 0;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, click, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(m_connection);
        std::optional<xcb_timestamp_t> time;
        while (!time) {
            xcb_generic_event_t* event = xcb_wait_for_event(m_connection);
            if (!event)
                return std::nullopt;
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (notify->window == window && notify->atom == click)
                    time = notify->time;
            }
            free(event);
        }
        return time;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

class X11GoingAwayTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on the real X11 platform";
        window = std::make_unique<frm訂單作業系統>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        QApplication::processEvents();
        ASSERT_EQ(window->CurrentMode, "新增");
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    static void type(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(
                QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QApplication::processEvents();
    }
    std::unique_ptr<frm訂單作業系統> window;
};

TEST_F(X11GoingAwayTest, aCodeAndADateHalfTypedBeforeAnotherProgramAreTypedOnAfterIt)
{
    AnotherXClient other;
    ASSERT_TRUE(other.works());

    QLineEdit* customer = window->box(QStringLiteral("客戶代號"));
    ASSERT_EQ(QApplication::focusWidget(), customer);
    type(QStringLiteral("C0"));
    ASSERT_TRUE(other.takeTheFocus());
    ASSERT_TRUE(other.giveTheFocusBack(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), customer);
    type(QStringLiteral("3"));
    EXPECT_EQ(customer->text(), QStringLiteral("C03"));

    QLineEdit* date = window->box(QStringLiteral("訂單日期"));
    QTest::mouseClick(date, Qt::LeftButton, {}, date->rect().center());
    QApplication::processEvents(); // the click's own selection
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("115121"));
    ASSERT_TRUE(other.takeTheFocus());
    EXPECT_EQ(date->text(), QStringLiteral("115121")) << "not padded while the clerk is away";
    ASSERT_TRUE(other.giveTheFocusBack(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), date);
    type(QStringLiteral("5"));
    EXPECT_EQ(date->text(), QStringLiteral("1151215"));
}

TEST_F(X11GoingAwayTest, aMessageBoxClosedOverABoxLeavesTheCaretWhereItWas)
{
    QLineEdit* name = window->box(QStringLiteral("品名"));
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    QApplication::processEvents();
    type(QStringLiteral("紙盒"));
    ASSERT_TRUE(testing_support::showAMessageOver(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), name);
    type(QStringLiteral("燙金"));
    EXPECT_EQ(name->text(), QStringLiteral("紙盒燙金"));
}

// The customer's picker, left for another program and come back to, then chosen with Enter.
TEST_F(X11GoingAwayTest, aPickerLeftForAnotherProgramHandsTheClerkBackToItsOrderWindow)
{
    testing_support::addCustomer(db(), "A01", "甲公司");
    AnotherXClient other;
    ASSERT_TRUE(other.works());
    bool answered = false;
    {
        const testing_support::NextDialogAnswer enter(Qt::Key_Return, [&](QWidget* picker) {
            answered = true;
            EXPECT_EQ(picker->objectName(), QStringLiteral("frm客戶輔助視窗"));
            ASSERT_TRUE(picker->windowHandle());
            EXPECT_EQ(picker->windowHandle()->transientParent(), window->windowHandle());
            EXPECT_EQ(other.transientFor(picker), xcb_window_t(window->winId())) << "for the window manager";
            ASSERT_TRUE(other.takeTheFocus());
            ASSERT_TRUE(other.giveTheFocusBack(picker));
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("scmd客戶代號")), Qt::LeftButton);
    }
    ASSERT_TRUE(answered);
    ASSERT_TRUE(testing_support::waitActive(window.get()));
    EXPECT_EQ(window->box(QStringLiteral("客戶代號"))->text(), QStringLiteral("A01"));
    ASSERT_EQ(QApplication::focusWidget(), window->box(QStringLiteral("訂單日期")));
    type(QStringLiteral("1"));
    EXPECT_EQ(window->box(QStringLiteral("訂單日期"))->text(), QStringLiteral("1"));
}

// The order window opened from the main screen, left for another program, come back to and left
// with Esc: the main screen is the active window again.
class X11MainScreenTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        screen = std::make_unique<frm主畫面>();
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(testing_support::waitActive(screen.get()));
    }
    void TearDown() override
    {
        screen.reset();
        DatabaseTest::TearDown();
    }
    std::unique_ptr<frm主畫面> screen;
};

TEST_F(X11MainScreenTest, aWindowLeftAfterAnotherProgramHandsTheClerkBackToTheMainScreen)
{
    AnotherXClient other;
    ASSERT_TRUE(other.works());
    screen->findChild<QPushButton*>(QStringLiteral("cmd訂單作業"))->click();
    auto* image = screen->findChild<platform::ImageLabel*>(QStringLiteral("img訂單作業系統1"));
    ASSERT_TRUE(image);
    QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    QPointer<QWidget> orders = platform::findOpenWindow(QStringLiteral("frm訂單作業系統"));
    ASSERT_TRUE(orders);
    ASSERT_TRUE(testing_support::waitActive(orders));
    ASSERT_TRUE(other.takeTheFocus());
    ASSERT_TRUE(other.giveTheFocusBack(orders));
    messages.answers = { platform::MsgAnswer::Yes };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, QStringLiteral("確定離開訂單作業系統嗎？"));
    ASSERT_TRUE(testing_support::waitActive(screen.get()));
}

} // namespace
