#pragma once
// The clerk leaving a window without moving between its boxes: a switch to another program and
// back, or a real message box over the window, closed with Enter.

#include "platform/forms/Messages.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace testing_support {

// Another program takes the activation: a window of the window system that is none of this
// program's windows, so that none of them is active.
class AnotherProgram {
public:
    AnotherProgram() { m_window.resize(200, 100); }

    // False when the program under test still has an active window.
    bool takeTheActivation()
    {
        m_window.show();
        m_window.requestActivate();
        return QTest::qWaitFor(
            [this] { return QGuiApplication::focusWindow() == &m_window && !QApplication::activeWindow(); }, hangMs);
    }

private:
    QWindow m_window;
};

// The clerk switches to another program, then comes back to `window`; false when it never
// became active again.
inline bool switchToAnotherProgramAndBack(QWidget* window)
{
    AnotherProgram other;
    if (!other.takeTheActivation())
        return false;
    window->activateWindow();
    return waitActive(window);
}

// While it lives, every message of the program is shown as a real message box over the active
// window, answered with Enter (its first button) once the box is up. When the box has closed,
// the window under it is made active again, as the window manager does.
class RealMessageBoxes : public platform::MessageService {
public:
    RealMessageBoxes()
        : m_previous(platform::setMessageService(this))
    {
    }
    ~RealMessageBoxes() override { platform::setMessageService(m_previous); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    platform::MsgAnswer show(const platform::Message& m) override
    {
        shown.push_back(m);
        const QPointer<QWidget> under = QApplication::activeWindow();
        platform::MessageBoxView view = platform::buildMessageBox(m, under);
        QMessageBox* box = view.box.get();
        QTimer enter;
        enter.setInterval(10);
        QObject::connect(&enter, &QTimer::timeout, box, [box] {
            if (!box->isVisible() || !box->isActiveWindow())
                return;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
        });
        enter.start();
        box->exec();
        enter.stop();
        if (under && under->isVisible()) {
            under->activateWindow();
            (void)waitActive(under);
        }
        return view.answer();
    }

    std::vector<platform::Message> shown;

private:
    platform::MessageService* m_previous;
};

// A real message box over `window`, closed: the way a message takes the clerk away from a box.
inline bool showAMessageOver(QWidget* window)
{
    RealMessageBoxes boxes;
    platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
    return window->isActiveWindow();
}

} // namespace testing_support
