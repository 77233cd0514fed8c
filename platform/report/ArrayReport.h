#pragma once
// The base of the array-fed layouts: they have no data source; the print routine hands
// them the rows (table[column][row]) and their detail prints one section per row.

#include "platform/report/Report.h"

namespace platform::report {

class ArrayReport : public Report {
public:
    // Keeps a copy of the rows with their last column and last row index (a layout that reads
    // the handed rows as its data source binds them instead).
    virtual void 取得欲列印陣列資料(const ColumnTable& rows);
    // The print routine's hand-over of the checked rows with their column names: a layout that
    // reads them as its data source binds them as they are, without a table in between; the
    // others receive table[column][row] through 取得欲列印陣列資料.
    void takeRows(const RowSet& rows);

    // The names of the handed columns, when the print routine knows them (set before the rows).
    void setArrayColumns(const QStringList& columns) { PrintColumns = columns; }

    int lastRow() const { return PrintLastRow; }
    int lastColumn() const { return PrintLastColumn; }

protected:
    // From the detail's Format: the row this detail shows (the cursor, then moved on), and a
    // request for another detail while rows remain; -1 when every row is printed.
    int takeRow();
    // A cell as text, Null as empty, untrimmed; empty outside the table.
    QString cell(int column, int row) const;

    ColumnTable PrintRows;
    QStringList PrintColumns;
    int PrintLastColumn = 0; // 0 also when nothing was handed over
    int PrintLastRow = -1;
    int PrintRowIndex = 0; // the row the next detail shows; layouts reset it at report start
    // Set by the layouts that read the handed rows through fieldValue (by the column names),
    // not through PrintRows: those are bound as the data source, PrintRows stays empty.
    bool handedRowsAreSource = false;
};

} // namespace platform::report
