#pragma once
// The widest value a field can hold, from the width its column declares in the schema: a
// number, code or date as that many digits, a name or other text as that many bytes, two to
// each Chinese character. The checks that lists and printouts show their values whole fill every field so.

#include <QString>
#include <optional>

namespace platform {
class Db;
}

namespace testing_support {

struct DeclaredField {
    QString column; // the table column the value comes from
    int width = 0; // characters
    bool text = false; // names and remarks, in bytes; otherwise digits
};

// The widest declaration of a column of this name among the database's tables; nullopt for a
// name no table declares with a width.
std::optional<DeclaredField> declaredColumn(platform::Db& db, const QString& name);

// The widest value a table's column can hold: a field declared with a width as widestValue
// gives it; a number kept as a number (an amount, a total) as a figure as wide as the longest
// entry the program takes for it, or as wide as its entries of amounts and quantities take.
// Empty for a memo, a flag, and a column no table declares.
QString widestOfColumn(const QString& table, const QString& column);

// A value as wide as the field allows: as wide as its column declares, and no wider than the
// longest entry the program takes for it where one of its windows limits the entry (a box
// named txt<field>, or a sheet's cells headed <field>). A value wider than any entry can
// only come from a damaged file, and is cut in print as the old program cut it.
QString widestValue(const DeclaredField& field);

// The longest entry, in characters, each field name is given by some registered window:
// every window is opened once to read its boxes and sheets. 0 where no window limits it.
int entryLimit(const QString& field);

// Names are declared up to this many characters; a longer text (a description, a remark, an
// address) is read in its record or its printout, and a list shows its beginning.
constexpr int longestName = 20;

// The boxes and cells that take an amount, a price or a quantity take ten characters; a figure
// the program computes from them (a total, a sum) is measured as that wide.
constexpr int widestFigure = 10;

} // namespace testing_support
