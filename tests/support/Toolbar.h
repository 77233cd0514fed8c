#pragma once
// The mouse on a window's Toolbar1, as the clerk clicks it.

#include <QAction>
#include <QString>
#include <QTest>
#include <QToolBar>
#include <QWidget>

namespace testing_support {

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

} // namespace testing_support
