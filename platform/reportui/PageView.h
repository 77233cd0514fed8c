#pragma once
// One page of a page model in a scroll area, at a zoom or fitted to the view. Every zoom draws
// the page anew from the model at the dots per inch it needs, so text and lines stay sharp.

#include <QScrollArea>

class QLabel;

namespace platform::report {

struct Page;

class PageView : public QScrollArea {
    Q_OBJECT
public:
    // Whole width: the page's width fills the view; whole page: all of the page is in view.
    // Both follow the view's size until a zoom is set by hand.
    enum class Fit { None, WholeWidth, WholePage };

    // The smallest and largest zoom, as fractions of the page's real size on the screen.
    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 4.0;

    explicit PageView(QWidget* parent = nullptr);

    // Shows `page` (nullptr: nothing) from its top. The page must outlive the view or the
    // next call.
    void setPage(const Page* page);
    // 1 shows the page at its real size (the screen's logical dots per inch).
    double zoom() const { return m_zoom; }
    // Leaves any fit; clamped to minZoom..maxZoom.
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void setFit(Fit fit);
    // Room for the page's whole width at its real size, a vertical scroll bar beside it.
    QSize sizeHint() const override;

signals:
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The dots per inch the page is drawn at: zoom times the screen's, times its pixel ratio.
    double renderedDotsPerInch() const;
    double fittedZoom() const;
    void apply(double zoom);
    void render();

    const Page* m_page = nullptr;
    QLabel* m_image = nullptr;
    double m_zoom = 1;
    Fit m_fit = Fit::WholeWidth;
    int m_wheel = 0; // wheel angle not yet turned into a zoom step, in eighths of a degree
};

} // namespace platform::report
