/*
 * Turns doubles into decimal digit strings and back, so figures are rounded on their decimal text
 * and not by arithmetic on the double. toDecimal writes a value's sixteen (or fifteen) significant
 * digits with std::to_chars and splits them at the point into integer and fraction strings, and
 * roundDecimal rounds those strings half away from zero. plainNumber, roundHalfAway and formatMask
 * all start from that Decimal. parseNumber goes the other way, from typed text to a double, and
 * formatAmount chains parseNumber, plainNumber and formatMask.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

    // Digits of |value| as integer and fraction parts, rounded to `significant` digits.
    struct Decimal {
        QString intDigits; // no leading zeros; "0" for zero
        QString fracDigits; // no trailing zeros
        bool negative = false;
    };

    // Example: 0.00125 prints as 1.250000000000000e-03, which leaves mantissa "125" and exponent
    // -3; pointAt is then -2, so the parts are "0" and "00125". 1e5 leaves mantissa "1" with
    // pointAt 6, so five zeros are appended to give "100000". The digits come from fabs and the
    // sign is kept apart, so -0.0 does not count as negative.
    Decimal toDecimal(double value, int significant = 16)
    {
        Decimal d;
        d.negative = std::signbit(value) && value != 0;
        // d.ddddddddddddddde[+-]xx, as printf's %.15e writes it for sixteen digits (to_chars: the
        // same digits, without the cost of printf on every amount of a year's books).
        char buf[64];
        const auto written
            = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
        const std::string_view s(buf, size_t(written.ptr - buf));
        const size_t e = std::min(s.find('e'), s.size());
        char digits[sizeof buf];
        qsizetype count = 0;
        for (const char c : s.substr(0, e))
            if (c != '.')
                digits[count++] = c;
        int exponent = 0;
        if (e < s.size()) {
            size_t i = e + 1;
            const bool below = i < s.size() && s[i] == '-';
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            // from_chars for an int does not accept '+', so the sign was skipped above and is
            // applied here.
            std::from_chars(s.data() + i, s.data() + s.size(), exponent);
            if (below)
                exponent = -exponent;
        }
        // Drop trailing zeros.
        while (count > 1 && digits[count - 1] == '0')
            --count;
        const QString mantissa = QString::fromLatin1(digits, count);
        const int pointAt = exponent + 1; // digits before the decimal point
        if (pointAt <= 0) {
            d.intDigits = QStringLiteral("0");
            d.fracDigits = QString(-pointAt, u'0') + mantissa;
        } else if (pointAt >= mantissa.size()) {
            d.intDigits = mantissa + QString(pointAt - mantissa.size(), u'0');
        } else {
            d.intDigits = mantissa.left(pointAt);
            d.fracDigits = mantissa.mid(pointAt);
        }
        while (d.fracDigits.endsWith(u'0'))
            d.fracDigits.chop(1);
        if (d.intDigits.isEmpty())
            d.intDigits = QStringLiteral("0");
        return d;
    }

    // Rounds to `places` decimals, half away from zero, on the digit strings.
    void roundDecimal(Decimal& d, int places)
    {
        // When there are fewer digits than places, the fraction is padded with zeros, so the
        // caller always gets exactly `places` fraction digits.
        if (d.fracDigits.size() <= places) {
            d.fracDigits = d.fracDigits.leftJustified(places, u'0');
            return;
        }
        // Only the first dropped digit decides: 5 or more is at least half. The digits are those
        // of the absolute value, so rounding up moves away from zero. Example: 2.675 reads as
        // 2.675000000000000 at sixteen digits, so with places 2 the code sees '5' and "267"
        // becomes "268".
        const bool up = d.fracDigits[places] >= u'5';
        QString digits = d.intDigits + d.fracDigits.left(places);
        // The carry runs through the fraction and integer digits together. Example: 9.995 to two
        // places turns "999" into "000" and prepends '1', which gives int "10" and fraction "00".
        if (up) {
            int i = digits.size() - 1;
            while (i >= 0) {
                if (digits[i] == u'9') {
                    digits[i] = u'0';
                    --i;
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                digits.prepend(u'1');
        }
        d.fracDigits = digits.right(places);
        d.intDigits = digits.left(digits.size() - places);
        while (d.intDigits.size() > 1 && d.intDigits.startsWith(u'0'))
            d.intDigits.remove(0, 1);
        if (d.intDigits.isEmpty())
            d.intDigits = QStringLiteral("0");
    }

    bool isPlace(QChar c) { return c == u'0' || c == u'#'; }

} // namespace

std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString plain;
    int i = 0;
    if (t[i] == u'+' || t[i] == u'-')
        plain.append(t[i++]);
    bool digits = false, point = false, exponent = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            plain.append(c);
        } else if (c == u',' && digits && !point && !exponent) {
            continue;
        } else if (c == u'.' && !point && !exponent) {
            point = true;
            plain.append(c);
        } else if ((c == u'e' || c == u'E') && digits && !exponent) {
            exponent = true;
            plain.append(u'e');
            if (i + 1 < t.size() && (t[i + 1] == u'+' || t[i + 1] == u'-'))
                plain.append(t[++i]);
            // A text that ends with an e or its sign, such as "1e" or "1e+", is not a number.
            if (i + 1 >= t.size())
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fifteen digits: what a double holds for sure, so a sum such as 1.1 + 2.2 reads 3.3.
    const Decimal d = toDecimal(value, 15);
    QString text = d.intDigits;
    if (!d.fracDigits.isEmpty())
        text += u'.' + d.fracDigits;
    if (d.negative)
        text.prepend(u'-');
    return text;
}

double roundHalfAway(double value, int decimals)
{
    Decimal d = toDecimal(value);
    roundDecimal(d, decimals);
    // Example: -7.5 to 0 decimals rounds "7" with fraction "5" up to "8"; the text "-8" then reads
    // back as -8.
    const QString text = (d.negative ? QStringLiteral("-") : QString()) + d.intDigits
        + (decimals > 0 ? QStringLiteral(".") + d.fracDigits : QString());
    return text.toDouble();
}

QString formatMask(double value, const QString& mask)
{
    const int point = mask.indexOf(u'.');
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);
    // fracZeros is the position of the last '0' in the fraction mask. Digits up to it always show,
    // and trailing zeros past it are dropped, so "0.0#" gives 1.5 for 1.5 and 1.25 for 1.25.
    int fracPlaces = 0, fracZeros = 0;
    for (QChar c : fracMask)
        if (isPlace(c)) {
            ++fracPlaces;
            if (c == u'0')
                fracZeros = fracPlaces;
        }
    Decimal d = toDecimal(value);
    roundDecimal(d, fracPlaces);
    QString frac = d.fracDigits;
    while (frac.size() > fracZeros && frac.endsWith(u'0'))
        frac.chop(1);
    // A value that rounds to zero prints without '-', so -0.004 under "0.00" gives "0.00".
    const bool zero = d.intDigits == u"0" && std::all_of(frac.cbegin(), frac.cend(), [](QChar c) { return c == u'0'; });

    const bool grouping = intMask.contains(u',');
    bool literals = false;
    int intZeros = 0;
    for (QChar c : intMask) {
        if (c == u'0')
            ++intZeros;
        else if (!isPlace(c) && c != u',')
            literals = true;
    }
    // A zero integer part gives no digits, so '#' places stay empty (0.5 under "#.00" gives ".50")
    // and only '0' places print zeros.
    QString digits = d.intDigits == u"0" ? QString() : d.intDigits;

    QString intText;
    if (!literals) {
        if (digits.size() < intZeros)
            digits = QString(intZeros - digits.size(), u'0') + digits;
        // Commas go every three digits from the right, whatever positions the mask gives its
        // commas: 1234567 under "#,##0" gives "1,234,567".
        if (grouping)
            for (int i = digits.size() - 3; i > 0; i -= 3)
                digits.insert(i, u',');
        intText = digits;
    } else {
        // Digits fill the places from the right; literals stay where the mask puts them.
        int next = digits.size() - 1;
        int firstPlace = -1;
        for (int i = 0; i < intMask.size(); ++i)
            if (isPlace(intMask[i])) {
                firstPlace = i;
                break;
            }
        // Example: 1120315 under "###/##/##" fills the places from the right with 5, 1, 3, 0, 2,
        // 1, 1, keeping the slashes, which gives "112/03/15". The leftmost place takes every digit
        // still left, so no digit is lost. Commas in such a mask are dropped.
        for (int i = intMask.size() - 1; i >= 0; --i) {
            const QChar c = intMask[i];
            if (isPlace(c)) {
                if (i == firstPlace && next >= 0) {
                    intText.prepend(digits.left(next + 1));
                    next = -1;
                } else if (next >= 0) {
                    intText.prepend(digits[next--]);
                } else if (c == u'0') {
                    intText.prepend(u'0');
                }
            } else if (c != u',') {
                intText.prepend(c);
            }
        }
    }
    QString result = intText;
    // A mask with a point always shows the point, even when no fraction digit follows it.
    if (point >= 0)
        result += u'.' + frac;
    if (d.negative && !zero)
        result.prepend(u'-');
    return result;
}

QString formatMask(const QVariant& value, const QString& mask)
{
    // Numeric field types convert directly. Any other type, text included, goes through
    // parseNumber, so a value that is not a number gives the empty text.
    if (value.isNull() || !value.isValid())
        return {};
    bool isNumber = false;
    double v = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        v = value.toDouble();
        isNumber = true;
        break;
    default:
        if (auto n = parseNumber(value.toString())) {
            v = *n;
            isNumber = true;
        }
    }
    return isNumber ? formatMask(v, mask) : QString();
}

QString formatAmount(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto value = parseNumber(text);
    if (!value)
        return {};
    // Decimals are counted on plainNumber's text, not on the typed text, so typed trailing zeros
    // are not kept: "1234.50" gives "1,234.5".
    const QString plain = plainNumber(*value);
    const int point = plain.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(plain.size()) - point - 1;
    if (decimals >= 7)
        return {};
    QString mask = QStringLiteral("###,###,##0");
    if (decimals > 0)
        mask += u'.' + QString(decimals, u'0');
    return formatMask(*value, mask);
}

} // namespace platform
