#pragma once
// The rows a bound layout runs over, read once from an SQL statement with bound values
// (a table, a saved query or a TEMPORARY work table of the connection).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace platform {
class Db;
}

namespace platform::report {

// Rows handed over as table[column][row], both from 0.
using ColumnTable = std::vector<std::vector<QVariant>>;

class RowSet {
public:
    RowSet() = default;
    RowSet(QStringList columns, const std::vector<std::vector<QVariant>>& rows);
    // The same from table[column][row]; a column the table lacks is Null.
    static RowSet fromColumns(QStringList columns, const ColumnTable& table);

    // Runs `sql` with `params` bound on `db`; throws DbError on a failed statement.
    static RowSet fromQuery(platform::Db& db, const QString& sql, const QVariantList& params = {});

    int rowCount() const { return m_rowCount; }
    const QStringList& columns() const { return m_columns; }
    // Index of a column (case-blind, like the database's names); -1 when there is none.
    int columnIndex(const QString& column) const;
    const QVariant& value(int row, int column) const
    {
        const Column& c = m_data[size_t(column)];
        return c.values[c.cells[size_t(row)]];
    }

    // table[column][row], the shape the array-fed layouts receive.
    ColumnTable byColumn() const;

private:
    friend struct RowSetFiller;
    void setColumns(QStringList columns);

    // A year's book is some 300,000 rows, mostly the same dates, numbers, accounts and names
    // again: a column holds a value it meets again (almost always) once, and each row an index
    // into its column's values.
    struct Column {
        std::vector<QVariant> values;
        std::vector<quint32> cells;
    };

    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<Column> m_data;
    int m_rowCount = 0;
    // A layout asks for the same few names on every row of a year's book, each time as the
    // same string (a literal, a control's column): the names asked lately, found again by
    // where their text lies before any hashing, and then by the text itself, so a string
    // rebuilt elsewhere with other text never takes the place of one held here. A name not
    // held here takes the place of the one held longest.
    struct Asked {
        QString name;
        int index = -1;
    };
    mutable std::array<Asked, 32> m_asked;
    mutable size_t m_nextAsked = 0;
};

} // namespace platform::report
