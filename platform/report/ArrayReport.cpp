/*
 * Receives the rows a print routine hands to an array-fed layout. They are either kept in
 * PrintRows as table[column][row] or, when handedRowsAreSource is set, bound as the report's data
 * source. PrintLastColumn and PrintLastRow record the extent, and takeRow walks PrintRowIndex
 * through it.
 */
#include "platform/report/ArrayReport.h"

#include "platform/db/Db.h"

#include <algorithm>

namespace platform::report {

void ArrayReport::取得欲列印陣列資料(const ColumnTable& rows)
{
    // The row count is read from the first column, so every column is taken as that long. Three
    // columns of 5 rows give PrintLastColumn 2 and PrintLastRow 4; an empty table gives -1, so
    // takeRow returns -1 at once.
    PrintLastColumn = rows.empty() ? 0 : int(rows.size()) - 1;
    PrintLastRow = rows.empty() ? -1 : int(rows.front().size()) - 1;
    if (handedRowsAreSource)
        setRows(RowSet::fromColumns(PrintColumns, rows));
    else
        PrintRows = rows;
}

void ArrayReport::takeRows(const RowSet& rows)
{
    setArrayColumns(rows.columns());
    if (!handedRowsAreSource) {
        // The column names are set first, so an override of this virtual method already sees them.
        取得欲列印陣列資料(rows.byColumn());
        return;
    }
    // A year's receivables are some 200,000 rows: the compact rows are bound as read.
    PrintLastColumn = std::max(0, int(rows.columns().size()) - 1);
    PrintLastRow = rows.rowCount() - 1;
    setRows(rows);
}

int ArrayReport::takeRow()
{
    if (PrintRowIndex > PrintLastRow)
        return -1;
    // With PrintLastRow 2, calls return 0 and 1, each asking for another detail, then 2 without
    // asking, then -1.
    const int row = PrintRowIndex++;
    if (PrintRowIndex <= PrintLastRow)
        layoutAgain();
    return row;
}

QString ArrayReport::cell(int column, int row) const
{
    if (column < 0 || column >= int(PrintRows.size()) || row < 0 || row >= int(PrintRows[size_t(column)].size()))
        return {};
    return platform::textOf(PrintRows[size_t(column)][size_t(row)]);
}

} // namespace platform::report
