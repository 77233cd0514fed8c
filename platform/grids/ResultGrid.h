#pragma once
// The read-only result grid of the record windows' query panels and the pickers: one heading
// row with the query's column aliases, one row per record, whole-row selection.
//
// Rows are counted as the windows count them: the heading is row 0, records are rows 1 to
// rowCount(). Columns are counted from 0. A column of width 0 is hidden but its values stay
// readable (the record windows keep the record key in a last, zero-width column).

#include "platform/grids/GridColours.h"

#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <vector>

namespace platform {

class Db;
class ResultModel;

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr); // objectName "MSHFlexGrid1"

    // Runs `sql` with bound `params` and shows its result. Throws DbError. The current row
    // is kept: the same row number is selected again, or the last row of a shorter result.
    void bind(Db& db, const QString& sql, const QVariantList& params = {});
    // The same for rows handed in (one QVariantList per row, in heading order).
    void setRows(const QStringList& headings, std::vector<QVariantList> rows);

    int rowCount() const; // records, without the heading row
    int columnCount() const;
    // Text of a cell: row 0 gives the heading; Null and cells outside the result give "".
    QString text(int row, int column) const;
    QString heading(int column) const;
    // Every column of a row, from column 0 (a picker's answer).
    QStringList rowTexts(int row) const;

    // The current row (1 to rowCount()), or 0 when the result has no rows.
    int currentRow() const;
    // Selects the whole row; a row outside 1 to rowCount() is ignored.
    void setCurrentRow(int row);

    // Width in twips; 0 hides the column. Widths hold across later bindings.
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);

    void setColours(const GridColours& colours);
    const GridColours& colours() const { return m_colours; }

signals:
    void currentRowChanged(int row);
    void enterPressed(int row);
    void rightClicked(int row);
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyWidths();
    QRect cellsArea() const;

    ResultModel* m_model;
    std::vector<int> m_widthsTwips; // -1 = never set
    GridColours m_colours;
};

} // namespace platform
