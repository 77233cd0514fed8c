// On the real window system: the clerk switches from a box to another program (another X client
// takes the keyboard focus) and back, or closes a message box over the box, and types on where
// the caret was. A half-typed date is not padded meanwhile.

#include "platform/forms/Windows.h"
#include "sales/frm訂單作業系統.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/GoingAway.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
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
    // as one would give it.
    bool giveTheFocusBack(QWidget* window)
    {
        xcb_set_input_focus(
            m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return testing_support::waitActive(window);
    }

private:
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

} // namespace
