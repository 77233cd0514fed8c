#include "platform/reportui/PageView.h"

#include "platform/report/PagePainter.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QSizeF>
#include <QWheelEvent>
#include <algorithm>

namespace platform::report {

namespace {
    constexpr double zoomSteps[] = { 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4 };
    constexpr int gap = 10; // grey around the page, in screen pixels
    constexpr int wheelStep = 120; // one notch of a mouse wheel

    // A zoom a hair below the exact fraction: drawn, the page's rounded width must not pass the
    // room by a pixel, or a scroll bar appears for it.
    double below(double zoom) { return zoom * (1 - 1e-9); }
} // namespace

PageView::PageView(QWidget* parent)
    : QScrollArea(parent)
{
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("pageView"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setMargin(gap);
    setWidget(m_image);
    setWidgetResizable(true); // centres a page smaller than the view; scroll bars for a larger one
    setBackgroundRole(QPalette::Dark);
    m_image->setBackgroundRole(QPalette::Dark);
}

void PageView::setPage(const Page* page)
{
    m_page = page;
    if (m_fit != Fit::None)
        m_zoom = fittedZoom();
    render();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    emit zoomChanged();
}

void PageView::setZoom(double zoom)
{
    m_fit = Fit::None;
    apply(std::clamp(zoom, minZoom, maxZoom));
}

void PageView::zoomIn()
{
    const auto next
        = std::find_if(std::begin(zoomSteps), std::end(zoomSteps), [&](double s) { return s > m_zoom * 1.001; });
    setZoom(next == std::end(zoomSteps) ? maxZoom : *next);
}

void PageView::zoomOut()
{
    const auto last
        = std::find_if(std::rbegin(zoomSteps), std::rend(zoomSteps), [&](double s) { return s < m_zoom * 0.999; });
    setZoom(last == std::rend(zoomSteps) ? minZoom : *last);
}

void PageView::setFit(Fit fit)
{
    m_fit = fit;
    apply(fittedZoom());
}

double PageView::renderedDotsPerInch() const { return m_zoom * logicalDpiX() * devicePixelRatioF(); }

QSize PageView::sizeHint() const
{
    if (!m_page)
        return QScrollArea::sizeHint();
    const QSize actual = (pageInches(*m_page) * logicalDpiX()).toSize();
    const int edges = 2 * (gap + frameWidth());
    return actual + QSize(edges + verticalScrollBar()->sizeHint().width(), edges);
}

double PageView::fittedZoom() const
{
    if (!m_page || m_fit == Fit::None)
        return m_zoom;
    const QSize room = maximumViewportSize() - QSize(2 * gap, 2 * gap);
    const QSizeF actual = pageInches(*m_page) * logicalDpiX(); // screen pixels at 100 %
    const double byHeight = room.height() / actual.height();
    double byWidth = room.width() / actual.width();
    if (m_fit == Fit::WholePage)
        return std::clamp(below(std::min(byWidth, byHeight)), minZoom, maxZoom);
    if (byWidth > byHeight) // taller than the view: the vertical scroll bar takes from the width
        byWidth = (room.width() - verticalScrollBar()->sizeHint().width()) / actual.width();
    return std::clamp(below(byWidth), minZoom, maxZoom);
}

void PageView::apply(double zoom)
{
    if (zoom != m_zoom) {
        m_zoom = zoom;
        render();
    }
    emit zoomChanged();
}

// Drawn from the page model at the zoom's own resolution, never a scaled picture, and at the
// screen's device pixels so a high-density screen shows it sharp too.
void PageView::render()
{
    if (!m_page) {
        m_image->clear();
        return;
    }
    QImage image = pageImage(*m_page, renderedDotsPerInch());
    image.setDevicePixelRatio(devicePixelRatioF());
    m_image->setPixmap(QPixmap::fromImage(image));
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_fit != Fit::None)
        apply(fittedZoom());
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    m_wheel += event->angleDelta().y();
    for (; m_wheel >= wheelStep; m_wheel -= wheelStep)
        zoomIn();
    for (; m_wheel <= -wheelStep; m_wheel += wheelStep)
        zoomOut();
    event->accept();
}

} // namespace platform::report
