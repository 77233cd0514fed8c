#include "platform/forms/FormWindow.h"

#include "platform/forms/KeyRouting.h"

#include <QEvent>

namespace platform {

FormWindow::FormWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window)
{
    KeyRouter::install(
        this, { [this](QKeyEvent* e) { return previewKey(e); }, true, [this](QWidget* w) { return enterStaysIn(w); } });
}

void FormWindow::activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    onFirstActivation();
}

void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
    QWidget::changeEvent(event);
}

} // namespace platform
