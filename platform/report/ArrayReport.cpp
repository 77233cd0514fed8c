#include "platform/report/ArrayReport.h"

#include "platform/db/Db.h"

namespace platform::report {

void ArrayReport::取得欲列印陣列資料(const ColumnTable& rows)
{
    PrintRows = rows;
    PrintLastColumn = rows.empty() ? 0 : int(rows.size()) - 1;
    PrintLastRow = rows.empty() ? -1 : int(rows.front().size()) - 1;
}

int ArrayReport::takeRow()
{
    if (PrintRowIndex > PrintLastRow)
        return -1;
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
