#include "platform/db/StoredSql.h"

namespace platform::stored {

namespace {
    // An argument as one operand, whatever its operators; a column name stays as it is.
    QString operand(const QString& x)
    {
        for (QChar c : x)
            if (c.isSpace() || QStringView(u"+-*/%|<>=!(),'").contains(c))
                return QLatin1Char('(') + x + QLatin1Char(')');
        return x;
    }

    // The characters val() skips anywhere in a text.
    QString withoutBlanks(const QString& x)
    {
        return QStringLiteral(
            "replace(replace(replace(replace(%1, ' ', ''), char(9), ''), char(10), ''), char(13), '')")
            .arg(x);
    }

    // Stops the statement the way money_micros() does for an amount no count of millionths
    // holds. abs() of the least INTEGER is SQLite's own "integer overflow"; the operand depends
    // on the row (`alwaysOne` is 1 where it is used), so it is computed only when reached.
    QString overflow(const QString& alwaysOne)
    {
        return QStringLiteral("abs(-9223372036854775807 - (%1))").arg(alwaysOne);
    }

    // Any text (or a REAL, through its text) by Money::fromText's rule, exactly. Each step is a
    // subquery without FROM, which SQLite never merges into the expressions reading its
    // columns, nested in the select list of the step before it: every value is computed once,
    // and the program of a trigger reading this stays small (SQLite sets up every register of
    // that program on each firing). The steps: n the minus sign and u the text after the sign
    // (blanks, tabs and line breaks gone); i the whole digits, f the decimals, t what follows
    // them; d the significant digits and e the power of ten of d's last digit in millionths;
    // w the digits of the whole millionths, h whether what is cut off is half or more, k w's
    // length. Slow beside the forms micros() takes first, so only texts they leave come here.
    QString anyText(const QString& x)
    {
        const QString s = withoutBlanks(x);
        const QString rest = QStringLiteral("ltrim(u, '0123456789')");
        const QString after = QStringLiteral("ltrim(substr(%1, 1 + (%1 GLOB '.*')), '0123456789')").arg(rest);
        const QString digits = QStringLiteral("SELECT substr(u, 1, length(u) - length(%1)) AS i, "
                                              "substr(%1, 2, max(length(%1) - 1 - length(%2), 0)) AS f, %2 AS t")
                                   .arg(rest, after);
        const QString scaled = QStringLiteral(
            "SELECT ltrim(i || f, '0') AS d, CASE WHEN t GLOB '[eEdD][0-9]*' OR t GLOB '[eEdD][+-][0-9]*' "
            "THEN CAST(substr(t, 2) AS INTEGER) ELSE 0 END - length(f) + 6 AS e");
        const QString cut = QStringLiteral("SELECT CASE WHEN e >= 0 THEN d || substr('0000000000000000000', 1, e) "
                                           "ELSE substr(d, 1, length(d) + e) END AS w, "
                                           "e < 0 AND substr(d, length(d) + e + 1, 1) >= '5' AS h, length(d) + e AS k");
        // Past the range: more than 19 digits, or 19 that with the rounding exceed the greatest
        // INTEGER (w || h compares as the 20-digit number it spells).
        const QString result = QStringLiteral("CASE WHEN d = '' OR k < 0 THEN 0 "
                                              "WHEN k > 19 OR k = 19 AND w || h > '92233720368547758070' THEN %1 "
                                              "ELSE (1 - 2 * n) * (CAST(w AS INTEGER) + h) END")
                                   .arg(overflow(QStringLiteral("k IS NOT NULL")));
        return QStringLiteral("(SELECT (SELECT (SELECT (SELECT %1 FROM (%2)) FROM (%3)) FROM (%4)) "
                              "FROM (SELECT %5 GLOB '-*' AS n, substr(%5, 1 + (%5 GLOB '[+-]*')) AS u))")
            .arg(result, cut, scaled, digits, s);
    }

    // A text SQLite itself reads whole as a number (what its numeric affinity takes: blanks
    // around it allowed) compares equal to its CAST, and computes as that number. A decimal
    // below 10^9 is exact through its REAL when that lies within a tenth of a millionth of a
    // whole count: the REAL's error is below a quarter millionth there, so the count is the one
    // its decimal text rounds to. So is a REAL's own value, read from the shortest text that
    // names it as Money reads it.
    QString nearlyWhole(const QString& x)
    {
        return QStringLiteral("%1 = CAST(%1 AS REAL) AND abs(%1) < 1e9 "
                              "AND abs(%1 * 1000000 - round(%1 * 1000000)) < 0.1")
            .arg(x);
    }
} // namespace

// The quick forms first, in one CASE: empty, a whole number below 10^12 (text, INTEGER or a
// whole REAL), a decimal near a whole count of millionths. Anything else is read digit by digit
// from its text: an INTEGER's digits, a REAL's 15-digit text (the shortest text of every REAL
// written with no more digits); an infinite REAL or text is refused first.
QString micros(const QString& expression)
{
    const QString x = operand(expression);
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN 0 "
                          "WHEN CAST(%1 AS INTEGER) = %1 AND abs(CAST(%1 AS INTEGER)) < 1000000000000 "
                          "THEN CAST(%1 AS INTEGER) * 1000000 "
                          "WHEN %2 THEN CAST(round(%1 * 1000000) AS INTEGER) WHEN abs(%1) > 1e300 THEN %3 ELSE %4 END")
        .arg(x, nearlyWhole(x), overflow(x + QStringLiteral(" IS NOT NULL")), anyText(x));
}

// The nearest REAL to m millionths, as the program's money_value gives it. Below 2^53 both
// operands of the division are exact and the quotient is rounded once; above, the count itself
// would be rounded first, so the whole units (exact) and the decimals are added instead: the
// decimals' own rounding cannot carry a sum of six decimal places across a midpoint.
QString value(const QString& m)
{
    return QStringLiteral("CASE WHEN %1 % 1000000 = 0 THEN %1 / 1000000 "
                          "WHEN abs(%1) < 9007199254740992 THEN %1 / 1000000.0 "
                          "ELSE %1 / 1000000 + %1 % 1000000 / 1000000.0 END")
        .arg(operand(m));
}

QString amount(const QString& expression)
{
    // The quick forms give the number at once; any other amount names its count of millionths
    // once, so the long reading is written and run once.
    const QString x = operand(expression);
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN 0 "
                          "WHEN CAST(%1 AS INTEGER) = %1 AND abs(CAST(%1 AS INTEGER)) < 1000000000000 "
                          "THEN CAST(%1 AS INTEGER) "
                          "WHEN %2 THEN %3 ELSE (SELECT %4 FROM (SELECT %5 AS m)) END")
        .arg(x, nearlyWhole(x), value(QStringLiteral("CAST(round(%1 * 1000000) AS INTEGER)").arg(x)),
            value(QStringLiteral("m")), micros(expression));
}

// m × r ÷ 10^14 whole units, m and r in millionths, without a product past 64 bits: with
// m = mh·10^8 + ml and r = r1·10^6 + r0 (each part of its number's sign) the quotient is
// mh·r1 + ml·r1 ÷ 10^8 + mh·r0 ÷ 10^6 + ml·r0 ÷ 10^14; u sums the whole parts, v the remainders
// over 10^14 (each below 10^14, all of one sign), and the rounding looks at what v leaves.
QString wholePercent(const QString& m, const QString& rate)
{
    const QString u = QStringLiteral("(m / 100000000 * (r / 1000000) + m % 100000000 * (r / 1000000) / 100000000 "
                                     "+ m / 100000000 * (r % 1000000) / 1000000)");
    const QString v
        = QStringLiteral("(m % 100000000 * (r / 1000000) % 100000000 * 1000000 "
                         "+ m / 100000000 * (r % 1000000) % 1000000 * 100000000 + m % 100000000 * (r % 1000000))");
    return QStringLiteral(
        "(SELECT (%1 + %2 / 100000000000000 + CASE WHEN %2 % 100000000000000 >= 50000000000000 THEN 1 "
        "WHEN %2 % 100000000000000 <= -50000000000000 THEN -1 ELSE 0 END) * 1000000 "
        "FROM (SELECT ifnull(%3, 0) AS m, %4 AS r))")
        .arg(u, v, m, micros(rate));
}

QString number(const QString& expression)
{
    const QString x = operand(expression);
    // SQLite reads a leading number as val() does once the blanks are gone; val()'s exponent
    // may also be written with "d".
    return QStringLiteral("CASE typeof(%1) WHEN 'integer' THEN CAST(%1 AS REAL) WHEN 'real' THEN %1 "
                          "WHEN 'null' THEN 0.0 ELSE CAST(replace(replace(%2, 'd', 'e'), 'D', 'e') AS REAL) END")
        .arg(x, withoutBlanks(x));
}

QStringList programFunctions()
{
    return { QStringLiteral("val"), QStringLiteral("money_micros"), QStringLiteral("money_value"),
        QStringLiteral("money_percent") };
}

} // namespace platform::stored
