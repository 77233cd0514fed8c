#include "platform/report/RowSet.h"

#include "platform/db/Db.h"

#include <algorithm>
#include <utility>

namespace platform::report {

struct RowSetFiller : platform::RowSink {
    explicit RowSetFiller(RowSet& rows)
        : rows(rows)
    {
    }
    void setColumns(QStringList names) override { rows.setColumns(std::move(names)); }
    QVariant* addRow() override { return rows.addRow(); }
    RowSet& rows;
};

RowSet::RowSet(QStringList columns, const std::vector<std::vector<QVariant>>& rows)
{
    setColumns(std::move(columns));
    const size_t width = size_t(m_columns.size());
    for (const auto& row : rows)
        std::copy_n(row.begin(), std::min(row.size(), width), addRow());
}

RowSet RowSet::fromQuery(platform::Db& db, const QString& sql, const QVariantList& params)
{
    RowSet rows;
    RowSetFiller filler(rows);
    db.readRows(sql, params, filler);
    return rows;
}

void RowSet::setColumns(QStringList columns)
{
    m_columns = std::move(columns);
    m_index.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toCaseFolded(), i);
}

QVariant* RowSet::addRow()
{
    const size_t width = size_t(m_columns.size());
    const size_t at = size_t(m_rowCount) % RowsPerBlock;
    if (at == 0) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(RowsPerBlock * width);
    }
    std::vector<QVariant>& block = m_blocks.back();
    block.resize(block.size() + width);
    ++m_rowCount;
    return block.data() + at * width;
}

int RowSet::columnIndex(const QString& column) const { return m_index.value(column.toCaseFolded(), -1); }

ColumnTable RowSet::byColumn() const
{
    ColumnTable table(size_t(m_columns.size()));
    for (auto& column : table)
        column.reserve(size_t(m_rowCount));
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_columns.size(); ++c)
            table[size_t(c)].push_back(value(r, c));
    return table;
}

} // namespace platform::report
