#pragma once
// Key helpers for grid tests: every character goes as its own key event carrying its text
// (QTest::keyClicks asserts on non-ASCII text), to the grid's open editor when there is one.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testing_support {

// The in-cell editor that is open now, or nullptr.
inline QLineEdit* openEditor(QWidget* grid)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return grid->findChild<QLineEdit*>();
}

inline QWidget* keyTarget(QWidget* grid)
{
    QWidget* editor = openEditor(grid);
    return editor ? editor : grid;
}

inline void pressKey(QWidget* grid, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(keyTarget(grid), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(keyTarget(grid), &release);
}

inline void typeText(QWidget* grid, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.toUpper().unicode();
        const int key = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ? int(u) : int(Qt::Key_unknown);
        pressKey(grid, key, QString(ch));
    }
}

// The editor commits on Enter through a queued call: let it run.
inline void pressEnter(QWidget* grid)
{
    pressKey(grid, Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::processEvents();
}

// A left click on a sheet's cell, row and column counted from 1 as the sheet counts them,
// scrolled into view first; then the events the click set off.
inline void clickCell(QAbstractItemView* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCoreApplication::processEvents();
}

} // namespace testing_support
