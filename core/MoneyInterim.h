/*
 * Money keeps an amount as a signed 64-bit count of millionths, so sums and comparisons are exact
 * integer arithmetic. Text and variants are parsed with val, scaled by a million and rounded to
 * the nearest millionth, and toString writes the shortest decimal that shows the value. moneysql
 * gives the same conversions as SQL text for queries that work on amounts inside the database.
 */
#pragma once
// Stand-in for the exact money type until it lands in platform/text: a count of millionths.

#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <QString>
#include <QVariant>
#include <cmath>
#include <compare>

namespace platform {

class Money {
public:
    constexpr Money() = default;
    static Money fromMicros(qint64 micros)
    {
        Money m;
        m.m_micros = micros;
        return m;
    }
    // "12.3456789" scales to 12345678.9 and rounds to 12345679 millionths.
    static Money fromText(const QString& text) { return fromMicros(std::llround(val(text) * 1e6)); }
    static Money fromVariant(const QVariant& value)
    {
        // A null variant is zero.
        if (value.isNull())
            return {};
        // A double is first written as text by shortNumberText and then parsed like any other
        // text.
        if (value.typeId() == QMetaType::Double)
            return fromText(shortNumberText(value.toDouble()));
        return fromText(value.toString());
    }
    qint64 micros() const { return m_micros; }
    bool isZero() const { return m_micros == 0; }
    QString toString() const
    {
        // For -1500000: the whole part is "1", the fraction "500000" is trimmed to "5", and the
        // result is "-1.5"; 2000000 gives "2".
        const qint64 a = m_micros < 0 ? -m_micros : m_micros;
        QString s = QString::number(a / 1000000);
        QString frac = QStringLiteral("%1").arg(a % 1000000, 6, 10, QLatin1Char('0'));
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        if (!frac.isEmpty())
            s += QLatin1Char('.') + frac;
        return m_micros < 0 ? QLatin1Char('-') + s : s;
    }
    double toDouble() const { return double(m_micros) / 1e6; }
    Money& operator+=(const Money& o)
    {
        m_micros += o.m_micros;
        return *this;
    }
    Money& operator-=(const Money& o)
    {
        m_micros -= o.m_micros;
        return *this;
    }
    friend Money operator+(Money a, const Money& b) { return a += b; }
    friend Money operator-(Money a, const Money& b) { return a -= b; }
    friend bool operator==(const Money&, const Money&) = default;
    friend std::strong_ordering operator<=>(const Money&, const Money&) = default;

private:
    qint64 m_micros = 0;
};

// SQL of the same: an amount's millionths, the number of a count of millionths, the whole-unit
// percentage of a count of millionths (in millionths).
namespace moneysql {
    inline QString micros(const QString& e) { return QStringLiteral("CAST(round(val(%1) * 1000000) AS INTEGER)").arg(e); }
    inline QString value(const QString& m)
    {
        // Whole amounts come back as integers and others as reals: 3000000 gives 3, and 2500000
        // gives 2.5.
        return QStringLiteral("(CASE WHEN (%1) % 1000000 = 0 THEN (%1) / 1000000 ELSE (%1) / 1000000.0 END)").arg(m);
    }
    inline QString percentWhole(const QString& m, const QString& rate)
    {
        // The percentage is rounded to whole units and then scaled back: 12345678 at rate 5 gives
        // 0.617 units, which rounds to 1 and is returned as 1000000.
        return QStringLiteral("(CAST(round((%1) * val(%2) / 100.0 / 1000000) AS INTEGER) * 1000000)").arg(m, rate);
    }
} // namespace moneysql

} // namespace platform
