#pragma once
// The cells of a SheetGrid: a sheet of a fixed row and column count whose cells hold a text,
// a number or nothing. Only rows up to the last written one are stored, so a sheet of many
// thousand rows costs nothing until it is filled. Indexes here are 0-based.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Block = std::vector<std::vector<QVariant>>; // [row][column]

    explicit SheetModel(QObject* parent = nullptr);

    void setSheetSize(int rows, int columns);
    void setHeadings(const QStringList& headings); // also sets the column count
    QString heading(int column) const;
    // How a column shows its cells: the alignment, and a mask ("0.00") that a number, or a
    // text reading wholly as one, is shown through. The cell keeps its value as it was written.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnFormat(int column, const QString& mask);

    // A text, a double, or an invalid QVariant for an empty cell.
    QVariant cell(int row, int column) const;
    void setCell(int row, int column, const QVariant& value);
    // Writes `values` with its top-left at (row, column) as one change; grows the row count
    // when the block reaches below the sheet; values right of the last column are dropped.
    void setBlock(int row, int column, const Block& values);
    Block block(int row1, int column1, int row2, int column2) const;
    void clear(int row1, int column1, int row2, int column2);
    // Removes `count` rows at `row`; the rows below move up and the row count stays.
    void removeSheetRows(int row, int count);
    // Number of rows up to the last that holds any value (0 for an empty sheet).
    int usedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Once per change of cell values, however many cells it touched.
    void contentsChanged();

private:
    static QVariant normalised(const QVariant& value);
    void changed(int row1, int row2);

    int m_rows = 0;
    int m_columns = 0;
    QStringList m_headings;
    std::vector<Qt::Alignment> m_alignments; // per column; empty: the view's default
    QStringList m_formats; // per column; empty: the text as held
    Block m_cells; // rows 0 to m_cells.size() - 1, each m_columns wide
};

} // namespace platform
