/*
 * Converts between QString and code page 950 bytes through iconv, and measures text by its CP950
 * byte count. Lengths, encoding and lenient decoding run one character at a time through a
 * per-thread pair of iconv converters, each call first resetting the converter's state. Strict
 * decoding instead reads a table, built once, of every single byte and lead/trail pair decoded
 * through iconv. It calls the per-thread decoder only for characters outside the basic plane. The
 * lenient paths substitute "?" or U+FFFD, while the strict path stops at the first undecodable
 * sequence and reports its offset.
 */
#include "platform/text/Big5.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace platform {

namespace {

    // Owns one iconv descriptor; iconv_open signals failure with iconv_t(-1), which ok() and the
    // destructor test before using or closing it.
    class Converter {
    public:
        Converter(const char* to, const char* from)
            : m_cd(iconv_open(to, from))
        {
        }
        ~Converter()
        {
            if (m_cd != iconv_t(-1))
                iconv_close(m_cd);
        }
        bool ok() const { return m_cd != iconv_t(-1); }
        // Converts one unit; returns false when it cannot be converted.
        bool convert(const QByteArray& in, QByteArray& out)
        {
            // Resets the descriptor to its initial state so nothing left from an earlier failed
            // unit carries into this one.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            // One iconv call with no retry on a full buffer, so the output gets four bytes per
            // input byte plus eight.
            out.resize(in.size() * 4 + 8);
            char* src = const_cast<char*>(in.constData());
            size_t srcLeft = size_t(in.size());
            char* dst = out.data();
            size_t dstLeft = size_t(out.size());
            // Any error, an invalid or incomplete sequence included, makes the unit unconvertible.
            if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1))
                return false;
            // dstLeft is the unused tail; trimming it leaves exactly the converted bytes.
            out.resize(out.size() - int(dstLeft));
            return true;
        }

        // Converts the whole of `in`; on a sequence it cannot convert, returns its offset in `in`.
        qsizetype convertAll(const QByteArray& in, QByteArray& out)
        {
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            out.resize(in.size() * 2 + 8);
            char* src = const_cast<char*>(in.constData());
            size_t srcLeft = size_t(in.size());
            char* dst = out.data();
            size_t dstLeft = size_t(out.size());
            // On E2BIG iconv has already advanced src and dst past what it converted, so the loop
            // doubles the buffer and resumes. With a 12-byte buffer full, for example, it grows to
            // 24 and dst resumes at 12.
            while (srcLeft > 0) {
                if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
                    break;
                // Any other error leaves src at the sequence that failed, and its distance from
                // the start is the reported offset.
                if (errno != E2BIG)
                    return src - in.constData();
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = size_t(out.size() - used);
            }
            out.resize(dst - out.data());
            return -1;
        }

    private:
        iconv_t m_cd;
    };

    Converter& encoder()
    {
        // thread_local gives each thread its own descriptor, since iconv keeps conversion state in
        // it.
        thread_local Converter c("CP950", "UTF-8");
        return c;
    }
    Converter& decoder()
    {
        thread_local Converter c("UTF-8", "CP950");
        return c;
    }

    // A converter that failed to open or a character CP950 lacks counts 1, matching the single "?"
    // toBig5 writes.
    int lengthOfNonAscii(const QString& unit)
    {
        QByteArray out;
        if (encoder().ok() && encoder().convert(unit.toUtf8(), out))
            return int(out.size());
        return 1;
    }

} // namespace

int big5Length(QChar c)
{
    if (c.unicode() < 128)
        return 1;
    return lengthOfNonAscii(QString(c));
}

int big5Length(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 128) {
            ++n;
        } else if (c.isHighSurrogate() && i + 1 < text.size()) {
            n += lengthOfNonAscii(text.mid(i, 2));
            ++i;
        } else {
            n += lengthOfNonAscii(QString(c));
        }
    }
    return n;
}

QString leftBytes(const QString& text, int maxBytes)
{
    int n = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Stops before the character that would cross maxBytes, so a pair is never split: "A中"
        // with maxBytes 2 counts 1, then 3, and returns "A".
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        n += big5Length(text.mid(i, width));
        if (n > maxBytes)
            break;
        i += width;
    }
    return text.left(i);
}

QByteArray toBig5(const QString& text)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 128) {
            result.append(char(c.unicode()));
            continue;
        }
        const qsizetype width = (c.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        if (encoder().ok() && encoder().convert(text.mid(i, width).toUtf8(), out))
            result.append(out);
        else
            result.append('?');
        // Steps over the low surrogate when a pair was encoded.
        i += width - 1;
    }
    return result;
}

QString fromBig5(const QByteArray& bytes)
{
    QString result;
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = quint8(bytes[i]);
        if (b < 0x80) {
            result.append(QChar(b));
            continue;
        }
        // A high byte is only ever tried together with the next one; if that fails, or it is the
        // last byte, one U+FFFD is added and the next byte is read on its own.
        if (i + 1 < bytes.size() && decoder().ok() && decoder().convert(bytes.mid(i, 2), out)) {
            result.append(QString::fromUtf8(out));
            ++i;
        } else {
            result.append(QChar(0xFFFD));
        }
    }
    return result;
}

namespace {

    // Every CP950 character once through iconv: imports decode hundreds of thousands of short
    // fields, and a table lookup per character is far cheaper than an iconv call per field.
    // 0 marks a sequence that is no character; 0xFFFF one that needs iconv itself (outside the
    // basic plane).
    struct Cp950Table {
        // single is indexed by byte, pair by lead << 8 | trail; entries never filled stay 0.
        std::vector<char16_t> single = std::vector<char16_t>(256, 0);
        std::vector<char16_t> pair = std::vector<char16_t>(65536, 0);
        bool ok = false;
        Cp950Table()
        {
            Converter c("UTF-16LE", "CP950");
            if (!c.ok())
                return;
            QByteArray out;
            // In UTF-16LE, two output bytes are one basic-plane unit and more are a surrogate
            // pair.
            auto decodeOne = [&](const QByteArray& in) -> char16_t {
                if (!c.convert(in, out) || out.size() < 2)
                    return 0;
                if (out.size() > 2)
                    return 0xFFFF;
                return char16_t(quint8(out[0]) | quint8(out[1]) << 8);
            };
            for (int b = 0; b < 0x80; ++b)
                single[size_t(b)] = char16_t(b);
            for (int b = 0x80; b < 0x100; ++b)
                single[size_t(b)] = decodeOne(QByteArray(1, char(b)));
            // Only leads 0x81–0xFE with trails 0x40–0xFE are tried; any other pair stays 0 and the
            // lead falls back to the single table.
            for (int lead = 0x81; lead < 0xFF; ++lead)
                for (int trail = 0x40; trail < 0xFF; ++trail) {
                    const char both[2] = { char(lead), char(trail) };
                    pair[size_t(lead << 8 | trail)] = decodeOne(QByteArray(both, 2));
                }
            ok = true;
        }
    };

    const Cp950Table& cp950()
    {
        // Built on the first strict decode; a function-local static is initialised once even when
        // threads race.
        static const Cp950Table table;
        return table;
    }

} // namespace

std::optional<QString> fromBig5Strict(const QByteArray& bytes, qsizetype* badOffset)
{
    if (badOffset)
        *badOffset = -1;
    // Input that is all ASCII returns at once without building the table.
    qsizetype firstHigh = 0;
    while (firstHigh < bytes.size() && quint8(bytes[firstHigh]) < 0x80)
        ++firstHigh;
    if (firstHigh == bytes.size())
        return QString::fromLatin1(bytes);
    auto fail = [badOffset](qsizetype at) -> std::optional<QString> {
        if (badOffset)
            *badOffset = at;
        return std::nullopt;
    };
    const Cp950Table& table = cp950();
    if (!table.ok || !decoder().ok())
        return fail(firstHigh);
    QString text;
    text.reserve(bytes.size());
    text.append(QLatin1String(bytes.constData(), firstHigh));
    for (qsizetype i = firstHigh; i < bytes.size(); ++i) {
        const auto b = quint8(bytes[i]);
        if (b < 0x80) {
            text.append(QChar(b));
            continue;
        }
        char16_t c = 0;
        qsizetype length = 1;
        // A lead byte takes the next byte with it whenever the two make a character.
        if (i + 1 < bytes.size() && (c = table.pair[size_t(b << 8 | quint8(bytes[i + 1]))]) != 0)
            length = 2;
        else
            c = table.single[b];
        // Neither the pair nor the lone byte is a character; a lead byte cut off at the end lands
        // here through the single table.
        if (c == 0)
            return fail(i);
        // The table holds no surrogate pair, so the sequence goes through iconv again to obtain
        // it.
        if (c == 0xFFFF) {
            QByteArray out;
            if (decoder().convertAll(bytes.mid(i, length), out) >= 0)
                return fail(i);
            text.append(QString::fromUtf8(out));
        } else {
            text.append(QChar(c));
        }
        i += length - 1;
    }
    return text;
}

} // namespace platform
