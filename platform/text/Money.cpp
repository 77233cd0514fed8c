#include "platform/text/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

    constexpr qint64 maxMicros = std::numeric_limits<qint64>::max();
    // Exponents beyond this leave the range anyway; stops a long exponent from overflowing an int.
    constexpr int exponentCap = 1000;

    [[noreturn]] void overflow() { throw MoneyError(QStringLiteral("金額超出範圍!"), {}, __FILE__, __LINE__); }

    // The range is symmetric (the most negative qint64 is left out), so negation never overflows.
    qint64 checked(__int128 micros)
    {
        if (micros > maxMicros || micros < -maxMicros)
            overflow();
        return qint64(micros);
    }

    qint64 pow10(int n)
    {
        qint64 p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    }

    // n ÷ d rounded half away from zero; d > 0.
    __int128 divideHalfAway(__int128 n, __int128 d)
    {
        const bool negative = n < 0;
        const unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(n) : n;
        unsigned __int128 q = magnitude / d;
        if ((magnitude % d) * 2 >= static_cast<unsigned __int128>(d))
            ++q;
        return negative ? -static_cast<__int128>(q) : static_cast<__int128>(q);
    }

    // "&H" and "&O" prefixes read whole hexadecimal and octal numbers, as val() does.
    std::optional<Money> radixNumber(const QByteArray& s)
    {
        if (s.size() < 2 || s[0] != '&')
            return std::nullopt;
        const char kind = char(s[1] | 0x20);
        const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
        if (!base)
            return std::nullopt;
        __int128 n = 0;
        for (int i = 2; i < s.size(); ++i) {
            const char c = char(s[i] | 0x20);
            const int d = s[i] >= '0' && s[i] <= '9'   ? s[i] - '0'
                : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                       : -1;
            if (d < 0 || d >= base)
                break;
            n = n * base + d;
            checked(n * Money::microsPerUnit);
        }
        return Money::fromMicros(qint64(n * Money::microsPerUnit));
    }

} // namespace

QByteArray valText(const QString& text)
{
    QByteArray s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c.unicode() > 127)
            break;
        s.append(char(c.unicode()));
    }
    return s;
}

Money::Money(qint64 units)
    : m_micros(checked(__int128(units) * microsPerUnit))
{
}

Money Money::fromMicros(qint64 micros)
{
    Money m;
    m.m_micros = checked(micros);
    return m;
}

Money Money::fromText(const QString& text)
{
    const QByteArray s = valText(text);
    if (auto radix = radixNumber(s))
        return *radix;

    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    QByteArray digits; // significant digits, leading zeros dropped
    int fractionDigits = 0;
    bool anyDigit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            anyDigit = true;
            if (!digits.isEmpty() || s[i] != '0')
                digits.append(s[i]);
            if (point)
                ++fractionDigits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit || digits.isEmpty())
        return {};
    // An exponent counts only with at least one digit ("1e" reads 1).
    int exponent = 0;
    if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
        int j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            negativeExponent = s[j++] == '-';
        int e = 0;
        const int start = j;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
            e = std::min(e * 10 + (s[j] - '0'), exponentCap);
        if (j > start)
            exponent = negativeExponent ? -e : e;
    }

    // The value is digits × 10^(exponent - fractionDigits) units, i.e. × 10^shift millionths.
    const qint64 shift = qint64(exponent) - fractionDigits + 6;
    const qint64 kept = digits.size() + std::min<qint64>(shift, 0); // digits left of the cut
    if (kept < 0)
        return {};
    if (kept + std::max<qint64>(shift, 0) > 19) // more than 19 digits of millionths
        overflow();
    __int128 micros = 0;
    for (int k = 0; k < kept; ++k)
        micros = micros * 10 + (digits[k] - '0');
    for (qint64 k = 0; k < shift; ++k)
        micros *= 10;
    if (kept < digits.size() && digits[kept] >= '5')
        ++micros; // half away from zero, on the magnitude
    return fromMicros(checked(negative ? -micros : micros));
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    // Below 2^32 a double's neighbours lie less than a millionth apart, so when some count of
    // millionths reads back as this very double it is the one its shortest text names: the
    // sums over many REAL amounts then skip the text.
    if (std::fabs(value) < 4294967296.0) {
        const qint64 micros = std::llround(value * double(microsPerUnit));
        if (double(micros) / double(microsPerUnit) == value)
            return fromMicros(micros);
    }
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return fromText(QString::fromLatin1(buf, int(result.ptr - buf)));
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Money(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(maxMicros))
            overflow();
        return Money(qint64(n));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return fromText(value.toString());
    }
}

QString Money::toString() const
{
    const quint64 magnitude = m_micros < 0 ? quint64(-m_micros) : quint64(m_micros);
    QString text = QString::number(magnitude / microsPerUnit);
    if (const quint64 fraction = magnitude % microsPerUnit) {
        QString digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.';
        text += digits;
    }
    if (m_micros < 0)
        text.prepend(u'-');
    return text;
}

// A whole count of millionths below 2^53 converts exactly, and one correctly rounded
// division gives the double nearest to the decimal value.
double Money::toDouble() const
{
    // Below 2^53 millionths the count and the divisor are exact doubles and the quotient is
    // rounded once. Past it the count would be rounded before the division, and a twelve-digit
    // amount come out a ten-thousandth off: its decimal text is read instead.
    constexpr qint64 exactCount = qint64(1) << 53;
    if (m_micros > -exactCount && m_micros < exactCount)
        return double(m_micros) / double(microsPerUnit);
    const QByteArray text = toString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

Money Money::round(int places) const
{
    Q_ASSERT(places >= 0 && places <= 6);
    const qint64 step = pow10(6 - std::clamp(places, 0, 6));
    return fromMicros(checked(divideHalfAway(m_micros, step) * step));
}

Money Money::ratio(qint64 a, qint64 b, qint64 c, int places)
{
    if (c == 0)
        throw MoneyError(QStringLiteral("金額除以零!"), {}, __FILE__, __LINE__);
    Q_ASSERT(places >= 0 && places <= 6);
    const qint64 step = pow10(6 - std::clamp(places, 0, 6));
    __int128 numerator = __int128(a) * b; // |a·b| < 2^127
    __int128 denominator = __int128(c) * step;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 steps = divideHalfAway(numerator, denominator);
    if (steps > maxMicros || steps < -maxMicros)
        overflow();
    return fromMicros(checked(steps * step));
}

Money Money::times(const Money& factor, int places) const
{
    return ratio(m_micros, factor.m_micros, microsPerUnit, places);
}

Money Money::dividedBy(const Money& divisor, int places) const
{
    return ratio(m_micros, microsPerUnit, divisor.m_micros, places);
}

Money Money::percent(const Money& ratePercent, int places) const
{
    return ratio(m_micros, ratePercent.m_micros, 100 * microsPerUnit, places);
}

Money Money::operator-() const { return fromMicros(-m_micros); }

Money& Money::operator+=(const Money& other)
{
    m_micros = checked(__int128(m_micros) + other.m_micros);
    return *this;
}

Money& Money::operator-=(const Money& other)
{
    m_micros = checked(__int128(m_micros) - other.m_micros);
    return *this;
}

} // namespace platform
