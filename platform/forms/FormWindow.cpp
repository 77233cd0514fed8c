/*
 * Gives each plain window its key routing, a one-time first activation and a guarded close. The
 * router offers each key to previewKey, then to the Esc rule. The first activation runs
 * onFirstActivation once. Only a close the clerk starts is asked about.
 */
#include "platform/forms/FormWindow.h"

#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>

namespace platform {

FormWindow::FormWindow(EscapeKey escape, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window)
    , m_escape(escape)
{
    // Esc is handled only when previewKey has not already consumed the key.
    KeyRouter::install(this,
        { [this](QKeyEvent* e) { return previewKey(e) || this->escape(e); }, true,
            [this](QWidget* w) { return enterStaysIn(w); }, escape });
}

bool FormWindow::escape(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape || m_escape != EscapeKey::Leaves)
        return false;
    if (isEnabled())
        leaveAsking(escapeQuestion());
    // A leaving Esc is consumed even while the window is disabled, so it never reaches the focused
    // field.
    return true;
}

void FormWindow::activate()
{
    if (!m_firstActivation)
        return;
    // The flag is cleared before the hook runs, so an activation raised inside onFirstActivation
    // does not run it a second time.
    m_firstActivation = false;
    onFirstActivation();
}

bool FormWindow::confirmLeaving(const QString& question)
{
    return question.isEmpty()
        || showMessage({ question, QString(), MsgIcon::Question, MsgButtons::YesNo }) == MsgAnswer::Yes;
}

void FormWindow::leaveAsking(const QString& question)
{
    if (confirmLeaving(question))
        closeByCode();
}

void FormWindow::closeByCode()
{
    // The flag is set before close() so closeEvent sees it. It is never cleared, so any later
    // close is not asked about either.
    m_closingByCode = true;
    close();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // Only the clerk's own close (the close box, the window menu, Alt+F4) is asked about; a
    // close by the program, or by the end of the program, is not.
    if (!m_closingByCode && event->spontaneous() && !confirmLeaving(m_closeBoxQuestion)) {
        event->ignore();
        return;
    }
    event->accept();
}

void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
    QWidget::changeEvent(event);
}

} // namespace platform
