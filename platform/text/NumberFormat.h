#pragma once
// Numbers as the old program showed and printed them: output masks such as "#,##0",
// "###,###,##0.00" and "###/##/##", and amounts with their own number of decimals.

#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// Reads a number typed or stored as text: blanks around it, a sign, "," group separators,
// a decimal point and an exponent. nullopt when the text is not a number.
std::optional<double> parseNumber(const QString& text);

// The plain text of a number, as every figure is shown and as a number kept in a text field is
// written: at most fifteen significant digits, always in plain digits (100000 and 0.00001, never
// 1e+05 or 1E-05), no trailing zeros, no grouping, "." as the decimal point, a leading "-" for a
// negative and "0" for zero. A sum such as 1.1 + 2.2 reads 3.3.
QString plainNumber(double value);

// Formats `value` through a mask of digit places ('0' always shown, '#' only when needed),
// ',' grouping, '.' and literal characters placed among the digits ("###/##/##").
// Decimals are rounded half away from zero on the shortest decimal text of the value.
QString formatMask(double value, const QString& mask);
// The same for a field value: Null, empty or non-numeric text gives the empty text.
QString formatMask(const QVariant& value, const QString& mask);

// An amount held as text with "," grouping and exactly its own decimals (up to six);
// empty, non-numeric or seven-decimal texts give the empty text.
QString formatAmount(const QString& text);

// Rounds half away from zero to `decimals` places on the value's shortest decimal text,
// so 2.675 gives 2.68 and 7.5 gives 8.
double roundHalfAway(double value, int decimals);

} // namespace platform
