/*
 * Holds one query result as headings plus rows of variants and serves it to Qt views as a flat
 * table. setResult swaps both in one reset, value and text read cells with bounds checks, and data
 * answers the display role with text and the alignment role from the per-column map that
 * setAlignment fills.
 */
#include "platform/grids/ResultModel.h"

#include "platform/db/Db.h"

namespace platform {

ResultModel::ResultModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ResultModel::setResult(QStringList headings, std::vector<Row> rows)
{
    // The reset brackets both moves, so a view never pairs new headings with old rows.
    beginResetModel();
    m_headings = std::move(headings);
    m_rows = std::move(rows);
    endResetModel();
}

QVariant ResultModel::value(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const Row& values = m_rows[size_t(row)];
    // A row shorter than the headings gives an invalid QVariant for its missing columns.
    return column >= 0 && column < values.size() ? values[column] : QVariant();
}

QString ResultModel::text(int row, int column) const { return textOf(value(row, column)); }

void ResultModel::setAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    // With no rows there is no valid index to name, and nothing to repaint.
    if (!m_rows.empty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), { Qt::TextAlignmentRole });
}

int ResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_headings.size()); }

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        return text(index.row(), index.column());
    }
    case Qt::TextAlignmentRole: {
        const auto it = m_alignments.constFind(index.column());
        if (it == m_alignments.constEnd())
            return {};
        // An alignment without a vertical flag gets vertical centring added, e.g. AlignRight
        // becomes AlignRight | AlignVCenter.
        return int((*it & Qt::AlignVertical_Mask) ? *it : (*it | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace platform
