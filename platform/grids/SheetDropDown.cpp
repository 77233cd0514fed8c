/*
 * Places a hidden, non-editable combo box over sheet cells; setEdges and setShown move it through
 * the geometry callback given at construction.
 */
#include "platform/grids/SheetDropDown.h"

namespace platform {

SheetDropDown::SheetDropDown(int id, QWidget* viewport, std::function<QRect(const CellEdges&)> geometryOf)
    : QComboBox(viewport)
    , m_id(id)
    , m_geometryOf(std::move(geometryOf))
{
    setEditable(false);
    hide();
}

void SheetDropDown::setEdges(const CellEdges& edges)
{
    m_edges = edges;
    // Rows below the top row set how many items drop down, e.g. top 2 and bottom 7 allow 4, never
    // fewer than 1.
    setMaxVisibleItems(std::max(1, edges.bottom - edges.top - 1));
    relayout();
}

void SheetDropDown::relayout() { setGeometry(m_geometryOf(m_edges)); }

void SheetDropDown::setShown(bool shown)
{
    m_shown = shown;
    if (shown) {
        relayout();
        raise();
    }
    setVisible(shown);
}

} // namespace platform
