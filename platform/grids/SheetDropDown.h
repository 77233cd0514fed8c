#pragma once
// An in-cell drop-down list of a SheetGrid: a combo box drawn over the sheet, known by a
// positive id and by its name (objectName), placed on a rectangle of cell edges.

#include <QComboBox>
#include <functional>

namespace platform {

// Cell edges counted from 0 at the sheet's top-left corner: column c (1-based) lies between
// edges c - 1 and c, row r between edges r - 1 and r.
struct CellEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CellEdges&) const = default;
};

class SheetDropDown : public QComboBox {
public:
    // `geometryOf` turns cell edges into the list's place on the viewport.
    SheetDropDown(int id, QWidget* viewport, std::function<QRect(const CellEdges&)> geometryOf);

    int id() const { return m_id; }
    // The list covers the cells of its top row; the rows below give the height of its drop-down.
    void setEdges(const CellEdges& edges);
    const CellEdges& edges() const { return m_edges; }
    // The list's own visibility flag, independent of whether the sheet is on screen.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // Follows the cells after scrolling or resizing.
    void relayout();

private:
    int m_id;
    std::function<QRect(const CellEdges&)> m_geometryOf;
    CellEdges m_edges;
    bool m_shown = false;
};

} // namespace platform
