#pragma once
// Exact money: an amount, price, tax rate or total as a signed count of millionths, so sums,
// differences and comparisons are exact and a figure is rounded only where a rule says, half
// away from zero (7.5 gives 8, -7.5 gives -8, 2.675 gives 2.68).
//
// Values are read by val()'s rule from text, and from a stored REAL through the shortest
// decimal text of the double (0.1 stored reads as 0.1); no double is ever multiplied.
// The range is ±9,223,372,036,854.775807 units. Whatever would leave it (a sum, a product,
// a text or REAL too large, a double that is no number) and a division by zero throw
// MoneyError, a DbError: a store's transaction rolls back and the window's existing
// `catch (const DbError&)` shows the message under the operation's title.
//
// On every connection the SQL functions `money_micros(x)` (x read by the same rules, as
// INTEGER millionths, Null 0, so SUM over them is exact), `money_value(m)` (the number m
// millionths stand for: INTEGER when whole, otherwise the nearest REAL; Null stays Null) and
// `money_percent(m, rate, places)` (m millionths × rate ÷ 100 rounded once to `places`
// decimals, in millionths) do the same in statements. A month's amount with its tax:
//   money_value(s + money_percent(s, 發票稅率, 0)) with s = sum(money_micros(小計)).

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <compare>

namespace platform {

// The ASCII text val() reads: blanks, tabs and line breaks dropped anywhere, cut at the first
// non-ASCII character. val() and Money read numbers from it alike.
QByteArray valText(const QString& text);

class MoneyError : public DbError {
public:
    using DbError::DbError;
};

class Money {
public:
    static constexpr qint64 microsPerUnit = 1'000'000;

    constexpr Money() = default; // 0
    explicit Money(qint64 units); // whole units
    static Money fromMicros(qint64 micros);
    // val()'s rule: blanks skipped, the leading number read ("12.5.3" 12.5, "0050" 50, "12kg" 12,
    // "&H1F" 31, "1.5e3" 1500), empty or no number 0. Decimals past the sixth are rounded half
    // away from zero.
    static Money fromText(const QString& text);
    // Through the shortest decimal text that reads back as `value`.
    static Money fromDouble(double value);
    // A field value: Null 0, integers exact, a REAL through fromDouble, anything else as text.
    static Money fromVariant(const QVariant& value);

    qint64 micros() const { return m_micros; }
    bool isZero() const { return m_micros == 0; }

    // The shortest plain decimal text: "12.5", "-0.000001", "0"; no exponent, no grouping.
    QString toString() const;
    // The nearest double, for a Qt or report API that wants one; never computed with.
    double toDouble() const;

    // Rounded half away from zero to `places` decimals, 0 to 6.
    Money round(int places) const;
    // this × factor, rounded once from the exact product to `places` decimals.
    Money times(const Money& factor, int places = 6) const;
    // this ÷ divisor, rounded once from the exact quotient to `places` decimals.
    Money dividedBy(const Money& divisor, int places = 6) const;
    // this × ratePercent ÷ 100, rounded once from the exact value to `places` decimals: the
    // tax of an amount at a rate in percent is `amount.percent(rate, 0)`.
    Money percent(const Money& ratePercent, int places) const;

    Money operator-() const;
    Money& operator+=(const Money& other);
    Money& operator-=(const Money& other);
    friend Money operator+(Money a, const Money& b) { return a += b; }
    friend Money operator-(Money a, const Money& b) { return a -= b; }
    // The product to millionths; use times() with the places a rule names.
    friend Money operator*(const Money& a, const Money& b) { return a.times(b); }

    friend bool operator==(const Money&, const Money&) = default;
    friend std::strong_ordering operator<=>(const Money&, const Money&) = default;

private:
    // a × b ÷ c in millionths (all three counts of millionths), rounded to `places`.
    static Money ratio(qint64 a, qint64 b, qint64 c, int places);

    qint64 m_micros = 0;
};

} // namespace platform
