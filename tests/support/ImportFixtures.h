#pragma once
// Source files for the import tests: dBase III tables written through shapelib and Big5 text,
// made from the rows the tests name. The checked-in copies under tests/fixtures/imports are
// made by these same routines; a test keeps them equal (VANTREL_UPDATE_FIXTURES=1 rewrites them).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

struct DbaseField {
    const char* name;
    char type; // 'C', 'D', 'N', 'F', 'L', 'M'
    int width;
    int decimals = 0;
};

// One value per field as text: character values are written in Big5, dates as YYYYMMDD (empty
// for none), numbers as they stand, memo values in Big5 into the .dbt of the same name beside
// the file (width 10 for the block number). Records listed in `deleted` (0-based) are marked deleted.
void writeDbase(const QString& path, const std::vector<DbaseField>& fields, const std::vector<QStringList>& rows,
    const std::vector<int>& deleted = {});
// Lines in Big5, each ended by `eol`.
void writeBig5Lines(const QString& path, const QStringList& lines, const QByteArray& eol = "\r\n");
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// The fixture files by name: "cust.dbf", "vender.dbf", "客戶.txt"; `make` writes one to `path`.
QStringList importFixtureNames();
void makeImportFixture(const QString& name, const QString& path);
// The checked-in copy.
QString importFixturePath(const QString& name);

} // namespace testing_support
