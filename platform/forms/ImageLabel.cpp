/*
 * A QLabel that emits clicked on a left-button release inside itself and hovered on each pointer
 * move or entry, and can show a one-pixel plain box frame.
 */
#include "platform/forms/ImageLabel.h"

#include <QMouseEvent>

namespace platform {

ImageLabel::ImageLabel(QWidget* parent)
    : QLabel(parent)
{
    // Mouse tracking makes move events arrive without a button held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setBorder(false);
}

void ImageLabel::setBorder(bool single)
{
    m_border = single;
    setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void ImageLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A press dragged off the label before release is not a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ImageLabel::mouseMoveEvent(QMouseEvent* e)
{
    emit hovered();
    QLabel::mouseMoveEvent(e);
}

void ImageLabel::enterEvent(QEnterEvent* e)
{
    emit hovered();
    QLabel::enterEvent(e);
}

} // namespace platform
