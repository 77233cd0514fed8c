#pragma once
// Every registered window opened as the main screen opens it, and worked as the clerk works
// it: the mouse on Toolbar1, keys where the focus is, and the close box.

#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QtTest/qtestspontaneevent.h>

namespace testing_support {

// While it lives, closes any modal window that opens (a picker or dialog a window shows on its
// own), so a walk over every window never waits on one.
class ModalCloser {
public:
    ModalCloser()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Opens the registered window `unit` and waits until it is active; nullptr (and nothing left
// open) when it opens nothing that stays on screen.
inline QPointer<QWidget> openRegistered(const QString& unit)
{
    QPointer<QWidget> w = platform::openWindow(unit);
    if (w && w->isVisible()) {
        w->activateWindow();
        if (waitActive(w))
            return w;
    }
    delete w.data();
    return nullptr;
}

// Clicks the Toolbar1 button of `key` with the mouse; false when the window shows none.
inline bool clickToolbar(QWidget* window, const QString& key)
{
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    if (!bar)
        return false;
    for (QAction* a : bar->actions()) {
        if (a->objectName() != key)
            continue;
        QWidget* button = bar->widgetForAction(a);
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    return false;
}

// A key pressed where the focus is.
inline void pressKey(QWidget* window, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

// The close box (or Alt+F4): a close the window system asks for, which the window may refuse.
// Returns whether the window let itself be closed.
inline bool pressCloseBox(QWidget* window)
{
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    // notify() keeps the event spontaneous; sendEvent() would mark it as sent by the program.
    QApplication::instance()->notify(window, &request);
    if (!request.isAccepted())
        return false;
    window->close();
    return true;
}

// What every text box of the window holds, in child order: equal before and after means
// nothing typed was lost.
inline QStringList boxTexts(const QWidget* window)
{
    QStringList texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        texts << box->objectName() + '=' + box->text();
    for (const QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        texts << box->objectName() + '=' + box->toPlainText();
    return texts;
}

// What every sheet of the window holds, row by row up to its last used row: equal before and
// after means no line typed was lost.
inline QStringList sheetTexts(const QWidget* window)
{
    QStringList texts;
    for (const platform::SheetGrid* sheet : window->findChildren<platform::SheetGrid*>())
        for (int row = 1; row <= sheet->lastUsedRow(); ++row) {
            QStringList cells;
            for (int column = 1; column <= sheet->columnCount(); ++column)
                cells << sheet->cellText(row, column);
            texts << sheet->objectName() + '[' + QString::number(row) + "]=" + cells.join('|');
        }
    return texts;
}

} // namespace testing_support
