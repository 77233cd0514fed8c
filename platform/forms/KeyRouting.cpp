#include "platform/forms/KeyRouting.h"

#include "platform/forms/InputMethodCommits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <utility>

namespace platform {

KeyRouter::KeyRouter(QWidget* window, Options options)
    : QObject(window)
    , m_window(window)
    , m_options(std::move(options))
{
    qApp->installEventFilter(this);
}

KeyRouter* KeyRouter::install(QWidget* window, Options options) { return new KeyRouter(window, std::move(options)); }

namespace {
    // Set by putBackInto while the key a router delivers is being handled. A modal window opened
    // meanwhile delivers its own keys with a flag of its own, so each Enter keeps to its window.
    bool* enterPutBack = nullptr;

    bool enterMovesFrom(QWidget* w)
    {
        return !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractItemView*>(w)
            && !qobject_cast<QTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)
            && !(w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()));
    }
} // namespace

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (m_delivering) {
        // The key climbs from the field to its parents; an unbound Esc stops below the window.
        const bool escapeAtWindow = watched == m_window && m_options.escape == EscapeKey::Unbound
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (escapeAtWindow)
            event->accept();
        return escapeAtWindow;
    }
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // A key the input method passed on while a word is still being composed: the word goes
    // into its box before the window acts on the key. A modifier alone is the engine's.
    if (!isModifierAlone(key->key()))
        finishComposition();
    if (m_options.preview && m_options.preview(key)) {
        key->accept();
        return true;
    }

    // Deliver the key ourselves (with its propagation to the parents), so that what follows
    // runs after the field's own handler.
    bool putBack = false;
    bool* const outer = std::exchange(enterPutBack, &putBack);
    m_delivering = true;
    QCoreApplication::sendEvent(target, key);
    m_delivering = false;
    enterPutBack = outer;

    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !putBack && m_options.enterMovesFocus && enterMovesFrom(target)
        && !(m_options.enterStays && m_options.enterStays(target)) && m_window->isVisible())
        sendTab(m_window);
    key->accept();
    return true;
}

void sendTab(QWidget* window)
{
    QWidget* field = window->focusWidget();
    if (!field)
        field = window;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &tab);
}

void putBackInto(QWidget* field, TextSelection selection)
{
    field->setFocus();
    if (selection == TextSelection::Whole) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        else if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
            list->lineEdit()->selectAll();
    }
    if (enterPutBack)
        *enterPutBack = true;
}

} // namespace platform
