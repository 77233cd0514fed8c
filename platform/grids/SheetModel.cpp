/*
 * Holds the sheet's cells as a vector of rows that ends at the last row written, while m_rows and
 * m_columns give the size the view sees; a read past the stored rows returns an empty cell. Every
 * write goes through setBlock, which normalises each value to a double, a non-empty text or
 * nothing, grows the row count when needed, and reports the touched rows through changed. changed
 * emits dataChanged for those rows and then a single contentsChanged. Display adds per-column
 * alignment and a number mask on top of the stored value without altering it, and clear trims
 * trailing empty rows so storage shrinks back.
 */
#include "platform/grids/SheetModel.h"

#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

namespace platform {

SheetModel::SheetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SheetModel::setSheetSize(int rows, int columns)
{
    // Negative sizes become an empty sheet; an unchanged size returns before beginResetModel, so
    // the view is not reset for nothing.
    rows = std::max(0, rows);
    columns = std::max(0, columns);
    if (rows == m_rows && columns == m_columns)
        return;
    beginResetModel();
    m_rows = rows;
    m_columns = columns;
    // Only stored rows past the new count are dropped, and unwritten rows stay unstored. Every
    // stored row is then resized to the column count, so each stays m_columns wide.
    if (int(m_cells.size()) > rows)
        m_cells.resize(size_t(rows));
    for (auto& r : m_cells)
        r.resize(size_t(columns));
    endResetModel();
}

void SheetModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    // A heading list of a new length resizes the sheet, and the model reset also refreshes the
    // headers; a list of the same length only repaints the horizontal header.
    if (int(headings.size()) != m_columns)
        setSheetSize(m_rows, int(headings.size()));
    else if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QString SheetModel::heading(int column) const { return m_headings.value(column); }

void SheetModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0)
        return;
    // The vector grows on demand, and skipped columns get an empty alignment, which data() reports
    // as none. A column beyond the current count may be set too, and it applies once the sheet
    // widens.
    if (int(m_alignments.size()) <= column)
        m_alignments.resize(size_t(column) + 1, Qt::Alignment());
    m_alignments[size_t(column)] = alignment;
    if (column < m_columns && m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column), { Qt::TextAlignmentRole });
}

void SheetModel::setColumnFormat(int column, const QString& mask)
{
    if (column < 0)
        return;
    // Skipped columns get an empty mask, which shows their text as held.
    while (m_formats.size() <= column)
        m_formats.append(QString());
    m_formats[column] = mask;
    if (column < m_columns && m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column), { Qt::DisplayRole });
}

QVariant SheetModel::cell(int row, int column) const
{
    // An unstored row reads as empty, the same as an empty cell.
    if (row < 0 || row >= int(m_cells.size()) || column < 0 || column >= m_columns)
        return {};
    return m_cells[size_t(row)][size_t(column)];
}

QVariant SheetModel::normalised(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Every integer or floating type is stored as a double, so an Int 3 reads back as 3.0 of type
    // Double. Anything else is kept as its text, and an empty text becomes an empty cell.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

// A single cell goes through setBlock so it is normalised and signalled like a block.
void SheetModel::setCell(int row, int column, const QVariant& value) { setBlock(row, column, Block { { value } }); }

void SheetModel::setBlock(int row, int column, const Block& values)
{
    // A block starting left of or above the sheet, or right of the last column, is ignored whole;
    // an empty block emits nothing.
    if (row < 0 || column < 0 || column >= m_columns || values.empty())
        return;
    // For example, a 3-row block at row 10 of a 12-row sheet gives lastRow 12, so row 12 is
    // inserted and m_rows becomes 13.
    const int lastRow = row + int(values.size()) - 1;
    if (lastRow >= m_rows) {
        beginInsertRows({}, m_rows, lastRow);
        m_rows = lastRow + 1;
        endInsertRows();
    }
    // Storage grows only to the block's last row, each new row m_columns wide; any gap between the
    // old end and `row` is filled with empty rows.
    if (int(m_cells.size()) <= lastRow)
        m_cells.resize(size_t(lastRow) + 1, std::vector<QVariant>(size_t(m_columns)));
    for (size_t r = 0; r < values.size(); ++r) {
        auto& target = m_cells[size_t(row) + r];
        const auto& source = values[r];
        // A 5-wide block at column 8 of a 10-column sheet writes only columns 8 and 9.
        for (size_t c = 0; c < source.size() && column + int(c) < m_columns; ++c)
            target[size_t(column) + c] = normalised(source[c]);
    }
    changed(row, lastRow);
}

SheetModel::Block SheetModel::block(int row1, int column1, int row2, int column2) const
{
    Block result;
    // A reversed range gives an empty block; cells outside the sheet come back invalid through
    // cell(), so the result keeps the requested shape.
    if (row2 < row1 || column2 < column1)
        return result;
    result.reserve(size_t(row2 - row1 + 1));
    for (int r = row1; r <= row2; ++r) {
        std::vector<QVariant> values;
        values.reserve(size_t(column2 - column1 + 1));
        for (int c = column1; c <= column2; ++c)
            values.push_back(cell(r, c));
        result.push_back(std::move(values));
    }
    return result;
}

void SheetModel::clear(int row1, int column1, int row2, int column2)
{
    // The range is clipped to the stored rows and existing columns, so a range wholly below the
    // stored rows returns without a signal.
    row1 = std::max(0, row1);
    column1 = std::max(0, column1);
    row2 = std::min(row2, int(m_cells.size()) - 1);
    column2 = std::min(column2, m_columns - 1);
    if (row2 < row1 || column2 < column1)
        return;
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c)
            m_cells[size_t(r)][size_t(c)] = QVariant();
    // Trailing rows left empty are dropped, so usedRows again equals the stored count.
    m_cells.resize(size_t(usedRows()));
    changed(row1, row2);
}

void SheetModel::removeSheetRows(int row, int count)
{
    if (row < 0 || row >= m_rows || count <= 0)
        return;
    const int stored = int(m_cells.size());
    // Only stored rows can be erased, and the vector closes the gap. m_rows is not changed, so the
    // sheet keeps its height with empty rows at the bottom.
    if (row < stored)
        m_cells.erase(m_cells.begin() + row, m_cells.begin() + std::min(stored, row + count));
    // Everything from `row` to the last previously stored row may have moved, so all of it is
    // repainted; max keeps the range valid when `row` lies past the stored rows.
    changed(row, std::max(row, stored - 1));
}

int SheetModel::usedRows() const
{
    // normalised never stores an empty text, so an invalid variant is the only mark of an empty
    // cell.
    for (int r = int(m_cells.size()) - 1; r >= 0; --r)
        for (const QVariant& v : m_cells[size_t(r)])
            if (v.isValid())
                return r + 1;
    return 0;
}

void SheetModel::changed(int row1, int row2)
{
    // The repaint is clipped to the row count. contentsChanged fires once per call even when no
    // rows are repainted.
    if (m_columns > 0 && row2 >= row1)
        emit dataChanged(index(row1, 0), index(std::min(row2, m_rows - 1), m_columns - 1), { Qt::DisplayRole });
    emit contentsChanged();
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment a = column < int(m_alignments.size()) ? m_alignments[size_t(column)] : Qt::Alignment();
        // Vertical centring is added to any set alignment, so AlignRight becomes AlignRight |
        // AlignVCenter; an unset one returns nothing and the view's default applies.
        return a ? QVariant(int(a | Qt::AlignVCenter)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant value = cell(index.row(), column);
    const QString mask = m_formats.value(column);
    // The mask applies to the display role only, and the edit role returns the text as held. A
    // text that parseNumber cannot read as a number is shown unchanged.
    if (role == Qt::DisplayRole && !mask.isEmpty()) {
        if (value.typeId() == QMetaType::Double)
            return formatMask(value.toDouble(), mask);
        if (const std::optional<double> number = parseNumber(textOf(value)))
            return formatMask(*number, mask);
    }
    return textOf(value);
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace platform
