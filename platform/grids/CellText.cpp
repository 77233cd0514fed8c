#include "platform/grids/CellText.h"

#include <QAbstractItemView>
#include <QProxyStyle>

namespace platform {

namespace {

    // A cell's text lies this inset plus one pixel inside the cell.
    class CellTextStyle : public QProxyStyle {
    public:
        int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
        {
            if (metric == PM_FocusFrameHMargin)
                return 1;
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    };

} // namespace

void drawCellTextCloseToItsLines(QAbstractItemView* grid)
{
    // The style serves the grid alone (not its heading or scroll bars) and goes with it.
    auto* style = new CellTextStyle;
    style->setParent(grid);
    grid->setStyle(style);
}

} // namespace platform
