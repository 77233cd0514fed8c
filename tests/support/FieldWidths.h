#pragma once
// The values fields hold, for the checks that lists and printouts show them whole: a printout
// is filled with the widest value a field can hold, from the width its column declares in the
// schema (a number, code or date as that many digits, a name or other text as that many bytes,
// two to each Chinese character); a list with the values a workshop really stores.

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

// What a workshop really stores: the values its lists show whole. A box may take a longer
// value; a list shows that one cut, with the grid's "…".
namespace workshop {
    // Amounts, taxes, totals and what is summed from them: up to 99,999,999 (lists show no
    // separators).
    inline const QString amount = QStringLiteral("99999999");
    // A line's or a stock's quantity: up to 999,999 pieces or units (a run of labels). An order's
    // runs (車數) are its quantity at one plate a run, so they are sampled as this too.
    inline const QString quantity = QStringLiteral("999999");
    // A unit price keeps three decimals; the dearest is a plate at a few thousand.
    inline const QString price = QStringLiteral("9999.999");
    // The plate count (模數) of one order.
    inline const QString count = QStringLiteral("9999");
    // The days or the hours of one leave slip, or of a year's leave.
    inline const QString daysOrHours = QStringLiteral("99.5");
    // One side of a plate, in centimetres.
    inline const QString side = QStringLiteral("99.5");
    // A customer's or a vendor's short name: six Chinese characters; a person's name: four.
    constexpr int shortNameCharacters = 6;
    constexpr int personNameCharacters = 4;
    // A code of a party, an employee, a bank or a class: six characters; of a material or an
    // invoice product name, which spells the goods: ten; a customer's own order number: ten.
    constexpr int codeCharacters = 6;
    constexpr int goodsCodeCharacters = 10;
    // A telephone or fax number as typed, an identity card number, a tax number.
    inline const QString phone = QStringLiteral("02-2345-6789");
    inline const QString identityNumber = QStringLiteral("A123456789");
    inline const QString taxNumber = QStringLiteral("12345678");
    // A bank account number: fourteen digits.
    inline const QString bankAccount = QStringLiteral("12345678901234");
    // The minutes of one overtime or late-arrival slip.
    inline const QString minutes = QStringLiteral("999");
}

// The value of a table's column that a list must show whole: a figure, a name, a code or a
// telephone number as the workshop stores it (above); a document number, a date or a month as
// wide as its column declares, since the program makes them that wide. Empty for a word or a
// description (a category, an address, a remark, the name of goods), whose list shows its
// beginning, and for a memo, a flag or a column no table declares.
QString sampleOfColumn(const QString& table, const QString& column);

} // namespace testing_support
