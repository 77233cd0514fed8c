#pragma once
// The four sources of the customer and vendor imports. Each reads its whole source and stages
// every row, or throws ImportError naming what is wrong; nothing is written here.

#include "conversion/PartyImport.h"
#include "conversion/SourceDatabase.h"

#include <QDate>
#include <QString>

namespace conversion {

// A dBase III file (`CUST` or `VENDER` as the code column), rows in code order (case-blind,
// stable). `today` stands for an empty or zero `DATE`.
StagedSource readDbaseSource(const QString& path, const ImportParty& party, const QDate& today);

// A Big5 text file as the export writes it: "," between columns, no quoting, no line of names,
// CR LF or LF; positions 0 to 19 fill the twenty fields; empty lines are passed over.
StagedSource readTextSource(const QString& path, const ImportParty& party);

// The master table of the same name in another database, columns by name, rows in code order.
StagedSource readSameTableSource(SourceDatabase& source, const ImportParty& party);

// The English-named table `CUST` or `VENDER` of another database, rows in `ID` order.
StagedSource readEnglishSource(SourceDatabase& source, const ImportParty& party);

// A source database that cannot be opened, as the run reports it: no file at the path is the
// database path, a file that is no database read here is the source's format.
ImportError sourceOpenError(const SourceFailure& failure);

// Opens the database file at `path` and reads it with one of the two readers above; a file
// that cannot be opened throws sourceOpenError.
StagedSource readDatabase(const QString& path, const ImportParty& party,
    StagedSource (*read)(SourceDatabase&, const ImportParty&));

} // namespace conversion
