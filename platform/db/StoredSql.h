#pragma once
// SQL fragments for what the database file itself keeps: its views (the saved queries) and
// triggers. Those are read and fired by any SQLite client (the sqlite3 shell, a backup or
// reporting tool, a script mending one row), which knows none of the functions the program
// registers on its own connections (val, money_micros, money_value, money_percent). Each
// fragment gives the value that function gives, with SQLite's built-in functions only; the
// program's own statements keep using its functions.
//
// An argument is the SQL of a column or another cheap expression: a fragment repeats it.
// Amounts follow Money's rules (platform/text/Money.h): an INTEGER is exact; a REAL is read as
// Money::fromDouble reads it, except one whose shortest text needs 16 or 17 digits, which is
// read through SQLite's 15-digit text of it; a text by val()'s rule, exactly: blanks, tabs and
// line breaks skipped, sign, digits, point, digits, an exponent after "e" or "d", the rest
// ignored, half a millionth rounded away from zero. Not read here, and so 0: the "&H" and "&O"
// notations. An amount outside Money's range stops the statement ("integer overflow"), as
// money_micros() does.

#include <QString>
#include <QStringList>

namespace platform::stored {

// money_micros(x): x in INTEGER millionths, Null 0.
QString micros(const QString& x);
// money_value(m): the number `m` millionths stand for, INTEGER when whole, else the nearest
// REAL; Null stays Null. `m` is evaluated several times: give a column or an aggregate.
QString value(const QString& m);
// money_value(money_micros(x)): an amount as an exact number.
QString amount(const QString& x);
// money_percent(m, rate, 0): `m` millionths × `rate` percent (read as an amount) ÷ 100, rounded
// once half away from zero to whole units, in millionths. Exact for rates below 10^8 percent.
QString wholePercent(const QString& m, const QString& rate);
// val(x): the leading number of x as a REAL, 0 for empty or Null (not the "&H" and "&O" forms).
QString number(const QString& x);

// The names of the functions only the program's connections know.
QStringList programFunctions();

} // namespace platform::stored
