#pragma once
// A dBase III table read whole: exactly the file named (never a neighbour with another
// extension), its header checked against the file's size, deleted records passed over and
// character columns decoded as CP950. Memo columns are read from the .dbt beside the file
// (512-byte blocks, each text ended by 0x1A), decoded the same way.

#include "conversion/SourceDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace conversion {

struct DbaseTable {
    QStringList columns; // field names as stored (upper case, as dBase writes them)
    QList<char> types; // 'C', 'D', 'N', 'F', 'L', 'M', ...
    // Per live record, a value per column: character and memo columns as text, dates as QDate (null for
    // an empty or zero date), numbers and logicals as their trimmed text; an empty value (a
    // number filled with "*" among them) is an empty text.
    std::vector<std::vector<QVariant>> records;
    std::vector<int> recordNumbers; // 1-based record number of each live record, for messages

    int indexOf(const QString& column) const; // case-blind; -1 when absent
};

// Reads `path` whole. A missing file or a folder is a Path failure; a file that is no dBase
// table, a header whose record count the file's size does not match, bytes CP950 cannot decode,
// a number, date or logical column holding anything else, or a memo file that is missing or
// damaged a Format failure that names the memo file, the record and the column where there is
// one. Columns of a kind dBase III does not know are read as text.
DbaseTable readDbase(const QString& path, SourceFailure& failure);

} // namespace conversion
