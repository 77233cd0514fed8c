#pragma once
// The value each result column of a list's statement must show whole, read from the statement
// itself: a field as the workshop stores it (FieldWidths: sampleOfColumn; also under an alias,
// or through a view), and a computed column from its expression. A part of a field (substr) is
// that many characters of the field's kind (digits of a date, characters of a name); a choice
// (iif, case, ifnull) is its widest branch; joined texts (||) are their parts side by side; a
// sum of one figure is that figure, and other arithmetic an amount.

#include <QString>
#include <QStringList>

namespace platform {
class Db;
}

namespace testing_support {

// One text per result column, from column 0; empty where the statement does not tell (a
// description, a value bound from outside, a function it does not know).
QStringList listSamples(platform::Db& db, const QString& sql);

} // namespace testing_support
