#include "platform/report/RowSet.h"

#include "platform/db/Db.h"

#include <QSqlError>
#include <QSqlRecord>
#include <utility>

namespace platform::report {

RowSet::RowSet(QStringList columns, std::vector<std::vector<QVariant>> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toCaseFolded(), i);
}

RowSet RowSet::fromQuery(platform::Db& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = db.exec(sql, params);
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(columns.size()));
        for (int i = 0; i < columns.size(); ++i)
            row.push_back(q.value(i));
        rows.push_back(std::move(row));
    }
    // A step that fails ends the rows like their end does; a part of the rows is no result.
    if (q.lastError().isValid())
        platform::throwQueryError(q.lastError(), sql);
    return RowSet(std::move(columns), std::move(rows));
}

int RowSet::columnIndex(const QString& column) const { return m_index.value(column.toCaseFolded(), -1); }

ColumnTable RowSet::byColumn() const
{
    ColumnTable table(size_t(m_columns.size()));
    for (auto& column : table)
        column.reserve(m_rows.size());
    for (const auto& row : m_rows)
        for (size_t c = 0; c < row.size(); ++c)
            table[c].push_back(row[c]);
    return table;
}

} // namespace platform::report
