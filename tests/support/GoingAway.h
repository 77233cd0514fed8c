#pragma once
// The clerk leaving a window without moving between its boxes: a switch to another program and
// back, or a real message box over the window, closed with Enter.

#include "platform/forms/Messages.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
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

// Answers the next modal window of the program once it is up, active and takes input (a picker
// takes none while it loads its list at its first activation): `whileOpen` runs first (and may
// look at the window), then `key` goes where the window's focus is. The dialog itself is shown
// by the program's own service (showMessage, chooseOpenFile, printWithDialog).
class NextDialogAnswer {
public:
    explicit NextDialogAnswer(Qt::Key key, std::function<void(QWidget* dialog)> whileOpen = {})
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, key, whileOpen] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isActiveWindow() || !dialog->isEnabled())
                return;
            m_timer.stop();
            if (whileOpen)
                whileOpen(dialog);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, key);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Makes `window` active again once a dialog over it has closed, as the window manager does;
// false when it never became active.
inline bool giveTheActivationBack(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    window->activateWindow();
    return waitActive(window);
}

// While it lives, every message of the program is shown as the real message box of the
// program's own message service, answered with Enter (its first button) once it is up. When it
// has closed, the window under it is made active again.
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
        const NextDialogAnswer enter(Qt::Key_Return);
        platform::setMessageService(nullptr); // Qt's boxes
        const platform::MsgAnswer answer = platform::showMessage(m);
        platform::setMessageService(this);
        (void)giveTheActivationBack(under);
        return answer;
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
