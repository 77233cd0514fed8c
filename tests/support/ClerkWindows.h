#pragma once
// Every registered window opened as the main screen opens it, and worked as the clerk works
// it: the mouse on Toolbar1, keys where the focus is, and the close box.

#include "core/RecordWindowBase.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Deadlines.h"
#include "support/Toolbar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <optional>
#include <vector>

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

// A key pressed where the focus is.
inline void pressKey(QWidget* window, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

// The character a box shows at its left edge, as an index into its text.
inline int firstShown(QLineEdit* edit)
{
    edit->grab(); // a line edit scrolls its text as it paints
    const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
    // Two pixels in: a line edit keeps that much blank before its text.
    return edit->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y()));
}

// Opens the list of `list` and clicks its item `index` with the mouse, as the clerk chooses;
// false when the list never opened.
inline bool chooseWithTheMouse(QComboBox* list, int index)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, hangMs))
        return false;
    QTest::qWait(QApplication::doubleClickInterval()); // a list ignores a release right after it opens
    const QRect item = view->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.intersected(view->viewport()->rect()).center());
    QApplication::processEvents();
    return true;
}

// Turns the mouse wheel by `notches` (up when positive) with the pointer over the middle of
// `over`, as the window system delivers it: to the widget under the pointer, passed on to its
// parents while none takes it, giving the focus to one that takes it by the wheel.
inline void turnWheel(QWidget* over, int notches)
{
    QWidget* window = over->window();
    const QPoint inWindow = over->mapTo(window, over->rect().center());
    QWidget* under = window->childAt(inWindow);
    QWidget* target = under ? under : window;
    QWheelEvent wheel(QPointF(target->mapFrom(window, inWindow)), QPointF(window->mapToGlobal(inWindow)), QPoint(),
        QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() keeps the event spontaneous, as the window system's own events are.
    QApplication::instance()->notify(target, &wheel);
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

inline const QString openedState = QStringLiteral("as opened");

// Opens every registered window in turn and hands it to `look` as opened, in add mode (its
// Toolbar1 新增 clicked), in search and print mode and on every page of its stacked panels;
// `look` may find the window gone. Any modal window that opens meanwhile is closed.
inline void walkEveryWindow(
    const std::function<void(const QString& unit, const QPointer<QWidget>& window, const QString& state)>& look)
{
    const ModalCloser closer;
    const QStringList units = platform::registeredWindows();
    for (const QString& unit : units) {
        QPointer<QWidget> window = openRegistered(unit);
        if (!window)
            continue;
        look(unit, window, openedState);
        if (window && clickToolbar(window, QStringLiteral("add")))
            look(unit, window, QStringLiteral("add"));
        if (auto* record = qobject_cast<core::RecordWindowBase*>(window.data())) {
            if (window && record->queryPanel()) {
                record->EnterSearchMode();
                look(unit, window, QStringLiteral("search"));
            }
            if (window && record->printPanel()) {
                record->EnterPrintMode();
                look(unit, window, QStringLiteral("print"));
            }
        }
        if (window)
            for (QStackedWidget* stack : window->findChildren<QStackedWidget*>())
                for (int page = 0; window && page < stack->count(); ++page) {
                    stack->setCurrentIndex(page);
                    look(unit, window, QStringLiteral("%1 page %2").arg(stack->objectName()).arg(page));
                }
        delete window.data();
    }
}

// Runs a fresh `Check` (made from the window's unit name) over each registered window in every
// state the walk shows it in: check(window, state).
template <typename Check> void walkEveryWindowWith()
{
    std::optional<Check> check;
    walkEveryWindow([&](const QString& unit, const QPointer<QWidget>& window, const QString& state) {
        if (state == openedState)
            check.emplace(unit);
        check->check(window, state);
    });
}

// The boxes a clerk can click into: text boxes of one line or several and the edit lines of
// list boxes, shown and enabled, outside the sheets.
inline std::vector<QPointer<QWidget>> boxesToClickInto(QWidget* window)
{
    std::vector<QPointer<QWidget>> boxes;
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (!field->isVisible() || !field->isEnabled() || !platform::isEntryField(field)
            || !(field->focusPolicy() & Qt::ClickFocus))
            continue;
        auto* combo = qobject_cast<QComboBox*>(field);
        if (combo && !combo->lineEdit())
            continue;
        boxes.emplace_back(field);
    }
    return boxes;
}

// Whether the focus is in `field` (or in its edit line).
inline bool isIn(const QWidget* field)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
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
