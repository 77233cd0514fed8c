/*
 * Builds a whole Jet 3 or Jet 4 database file in memory from table descriptions, and can write it
 * to disk. fileBytes drives the build: tablePages encodes each row with encodeRow and packs the
 * rows into data pages through PageFiller, cataloguePages does the same with one catalogue row per
 * table, and definitionPage and headerPage make the remaining pages. Page numbers are settled only
 * after every table's data pages exist, so data pages are first made naming table page 0 and are
 * patched just before they are appended. A Format value, chosen once per file, carries every
 * difference between the two versions and is passed to each step.
 */
#include "support/JetWriter.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <iconv.h>

namespace testing_support {

namespace {

    // What differs between the two versions' pages, rows and definitions.
    struct Format {
        bool jet3 = false;
        int pageSize = jet4PageSize;
        int rowCountAt = 12; // a data page's row count; its row table follows
        QByteArray codePage; // Jet 3 text
        quint16 sortOrder = 0;

        // The row table begins right after the 2-byte row count, so the header is 14 bytes in Jet
        // 4 and 10 in Jet 3; PageFiller writes row offsets from here and emptyDataPage derives the
        // free space from it.
        int dataHeader() const { return rowCountAt + 2; }
    };

    // The default Format is Jet 4: 4,096-byte pages, the row count at byte 12, and no code page,
    // since Jet 4 text is UCS-2.
    const Format jet4Format {};

    // Jet 3 has 2,048-byte pages and the row count at byte 8; the locale's code page and sort
    // order reach text, names, text column entries and the header page.
    Format jet3Format(const Jet3Locale& locale)
    {
        return { .jet3 = true,
            .pageSize = jet3PageSize,
            .rowCountAt = 8,
            .codePage = locale.codePage,
            .sortOrder = locale.sortOrder };
    }

    // Both write little-endian at an offset the buffer must already hold, cutting the value to 16
    // or 32 bits; put32 keeps only the low 32 bits of a qint64, which is how a memo length with
    // bit 31 set still fits.
    void put16(QByteArray& b, int at, int v) { qToLittleEndian<quint16>(quint16(v), b.data() + at); }
    void put32(QByteArray& b, int at, qint64 v) { qToLittleEndian<quint32>(quint32(v), b.data() + at); }
    // Grows the buffer by zero bytes and fills them in place, so records can be built field by
    // field.
    void append16(QByteArray& b, int v)
    {
        b.append(2, '\0');
        put16(b, int(b.size()) - 2, v);
    }
    void append32(QByteArray& b, qint64 v)
    {
        b.append(4, '\0');
        put32(b, int(b.size()) - 4, v);
    }

    // Each UTF-16 code unit becomes two little-endian bytes, so a character outside the BMP is
    // written as its surrogate pair, four bytes.
    QByteArray ucs2(const QString& text)
    {
        QByteArray b;
        b.reserve(text.size() * 2);
        for (QChar c : text)
            append16(b, c.unicode());
        return b;
    }

    // Compressed runs of characters up to U+00FF, one byte each, and runs of the others, two
    // bytes each, a 0x00 byte switching between them; it starts compressed.
    QByteArray compressedUcs2(const QString& text)
    {
        QByteArray b("\xff\xfe", 2);
        bool compressed = true;
        // Example: "Aé中" gives the two leading bytes, 0x41 and 0xe9 one byte each, then a 0x00
        // switch and 中 as two bytes; a later ASCII character would add another 0x00 first.
        for (QChar c : text) {
            const ushort u = c.unicode();
            const bool single = u >= 1 && u <= 0xff;
            if ((u & 0xff) == 0)
                return ucs2(text); // its 0x00 byte would read as a switch
            if (single != compressed) {
                b.append('\0');
                compressed = single;
            }
            if (single)
                b.append(char(u));
            else
                append16(b, u);
        }
        return b;
    }

    QByteArray inCodePage(const QString& text, const QByteArray& codePage)
    {
        // Any failure, an unknown code page name or a character the code page lacks, returns an
        // empty array, so the text or name is written empty instead of stopping the build.
        iconv_t cd = iconv_open(codePage.constData(), "UTF-8");
        if (cd == iconv_t(-1))
            return {};
        QByteArray in = text.toUtf8();
        // Twice the UTF-8 length plus four is more than a one- or two-byte code page needs, since
        // every UTF-8 character takes at least one byte.
        QByteArray out(in.size() * 2 + 4, '\0');
        char* src = in.data();
        size_t srcLeft = size_t(in.size());
        char* dst = out.data();
        size_t dstLeft = size_t(out.size());
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        iconv_close(cd);
        if (rc == size_t(-1))
            return {};
        // dstLeft counts the bytes iconv did not fill, so this drops the unused tail.
        out.truncate(out.size() - qsizetype(dstLeft));
        return out;
    }

    // Jet 3 always uses the file's code page and ignores the column's compressed flag; Jet 4
    // compresses only when the column asks.
    QByteArray textBytes(const Format& f, const JetColumn& c, const QString& text)
    {
        if (f.jet3)
            return inCodePage(text, f.codePage);
        return c.compressed ? compressedUcs2(text) : ucs2(text);
    }

    // Column names are never compressed in Jet 4.
    QByteArray nameBytes(const Format& f, const QString& name)
    {
        return f.jet3 ? inCodePage(name, f.codePage) : ucs2(name);
    }

    // Example: "CP950" gives 950 and "CP1252" gives 1252; a name without the CP prefix gives 0.
    int codePageNumber(const Format& f) { return f.codePage.startsWith("CP") ? f.codePage.mid(2).toInt() : 0; }

    // Text, Memo and Ole are the variable-length types: they get a var index and an offset in the
    // row's trailer instead of a place in the fixed area.
    bool isFixed(JetType t) { return t != JetType::Text && t != JetType::Memo && t != JetType::Ole; }

    int fixedSize(JetType t)
    {
        switch (t) {
        case JetType::Boolean:
            return 0; // held in the null mask
        case JetType::Byte:
            return 1;
        case JetType::Integer:
            return 2;
        case JetType::Long:
        case JetType::Single:
            return 4;
        // Double, Currency and DateTime take 8 bytes each.
        default:
            return 8;
        }
    }

    quint8 typeCode(JetType t)
    {
        switch (t) {
        case JetType::Boolean:
            return 0x01;
        case JetType::Byte:
            return 0x02;
        case JetType::Integer:
            return 0x03;
        case JetType::Long:
            return 0x04;
        case JetType::Single:
            return 0x06;
        case JetType::Currency:
            return 0x05;
        case JetType::Double:
            return 0x07;
        case JetType::DateTime:
            return 0x08;
        case JetType::Text:
            return 0x0a;
        case JetType::Memo:
            return 0x0c;
        case JetType::Ole:
            return 0x0b;
        }
        // Reached only for a value outside the enum, which then gets the Text code.
        return 0x0a;
    }

    // Days since 30 December 1899, the time as the fraction; a number is taken as stored.
    double storedDate(const QVariant& v)
    {
        // Example: 1 January 1900 at noon is 2 days after the base date plus 0.5, giving 2.5; the
        // date and time are used as the QDateTime holds them, with no time zone conversion.
        if (v.typeId() != QMetaType::QDateTime)
            return v.toDouble();
        const QDateTime when = v.toDateTime();
        const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
        return double(days) + when.time().msecsSinceStartOfDay() / 86400000.0;
    }

    struct Layout {
        std::vector<int> fixedOffset; // per column, within the fixed area
        std::vector<int> varIndex; // per column, -1 for fixed ones
        int fixedBytes = 0;
        int varCount = 0;
    };

    // Walks the columns in order, giving fixed ones consecutive offsets and variable ones
    // consecutive var indexes. Example: Long, Text, Integer, Boolean gives fixed offsets 0, 0, 4,
    // 6, var indexes -1, 0, -1, -1, fixedBytes 6 and varCount 1; the Boolean gets an offset but no
    // bytes.
    Layout layoutOf(const std::vector<JetColumn>& columns)
    {
        Layout l;
        for (const JetColumn& c : columns) {
            if (isFixed(c.type)) {
                l.fixedOffset.push_back(l.fixedBytes);
                l.varIndex.push_back(-1);
                l.fixedBytes += fixedSize(c.type);
            } else {
                l.fixedOffset.push_back(0);
                l.varIndex.push_back(l.varCount++);
            }
        }
        return l;
    }

    // Jet 3 keeps each offset in one byte; a row of 256 bytes or more adds a jump table that
    // names, per 256 bytes, the first offset past them (0xff when none is).
    QByteArray jet3OffsetTrailer(const std::vector<int>& offsets, int eod, int rowSoFar, int maskBytes, int& jumpsOut)
    {
        std::vector<int> entries = offsets;
        entries.push_back(eod);
        // base is the row's full length without jump bytes: what is written so far, one byte per
        // offset and for the end of data, the var count byte and the null mask.
        const int base = rowSoFar + int(entries.size()) + 1 + maskBytes;
        int jumps = 0;
        // Jump bytes lengthen the row and can push it past another 256-byte boundary, so the count
        // is recomputed until it settles. Example: base 300 settles at 1 jump, a 301-byte row;
        // base 512 reaches 2 and stays, a 514-byte row.
        while ((base + jumps - 1) / 256 != jumps)
            jumps = (base + jumps - 1) / 256;
        QByteArray t;
        // Offsets go in reverse, end of data first, keeping only the low byte; the jump table
        // supplies which 256-byte block each lies in.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            t.append(char(*it & 0xff));
        // Jump entries are also written highest boundary first, each the index of the first entry
        // at or past its boundary. Example: entries 10, 200, 300 with one jump give index 2 for
        // the 256 boundary.
        for (int k = jumps - 1; k >= 0; --k) {
            int first = 0xff;
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i] >= (k + 1) * 256) {
                    first = int(i);
                    break;
                }
            t.append(char(first));
        }
        jumpsOut = jumps;
        return t;
    }

    QByteArray encodeRow(
        const Format& f, const std::vector<JetColumn>& columns, const Layout& l, const std::vector<QVariant>& values)
    {
        // The row runs: column count (1 byte in Jet 3, 2 in Jet 4), fixed area, variable data,
        // offset trailer, var count, null mask; every offset counts from the row's first byte.
        const int n = int(columns.size());
        QByteArray row;
        if (f.jet3)
            row.append(char(n));
        else
            append16(row, n);
        QByteArray fixed(l.fixedBytes, '\0');
        QByteArray nullMask((n + 7) / 8, '\0');
        std::vector<int> varOffsets(size_t(l.varCount), 0);
        QByteArray varData;
        // Variable data follows the count and the fixed area, so each variable column's offset is
        // varStart plus what varData holds so far.
        const int varStart = int(row.size()) + l.fixedBytes;
        for (int i = 0; i < n; ++i) {
            // Missing trailing values are Null; values past the column count are ignored.
            const QVariant v = i < int(values.size()) ? values[size_t(i)] : QVariant();
            const JetColumn& c = columns[size_t(i)];
            // present ends up as the column's null-mask bit: set for a stored value, clear for
            // Null.
            bool present = !v.isNull();
            const int at = l.fixedOffset[size_t(i)];
            switch (c.type) {
            case JetType::Boolean:
                // A Boolean has no bytes of its own: true sets its mask bit, false and Null both
                // leave it clear.
                present = present && v.toBool();
                break;
            case JetType::Byte:
                if (present)
                    fixed[at] = char(quint8(v.toInt()));
                break;
            case JetType::Integer:
                if (present)
                    qToLittleEndian<qint16>(qint16(v.toInt()), fixed.data() + at);
                break;
            case JetType::Long:
                if (present)
                    put32(fixed, at, v.toLongLong());
                break;
            case JetType::Single:
                if (present)
                    qToLittleEndian<float>(v.toFloat(), fixed.data() + at);
                break;
            case JetType::Double:
                if (present)
                    qToLittleEndian<double>(v.toDouble(), fixed.data() + at);
                break;
            case JetType::Currency:
                // Currency is stored as a 64-bit count of ten-thousandths, rounded: 12.3456
                // becomes 123456.
                if (present)
                    qToLittleEndian<qint64>(std::llround(v.toDouble() * 10000), fixed.data() + at);
                break;
            case JetType::DateTime:
                if (present)
                    qToLittleEndian<double>(storedDate(v), fixed.data() + at);
                break;
            case JetType::Ole:
                // Ole is always Null and adds no bytes, but it still records an offset, the
                // current end of the variable data, so the trailer has an entry for every variable
                // column.
                present = false;
                varOffsets[size_t(l.varIndex[size_t(i)])] = varStart + int(varData.size());
                break;
            case JetType::Text:
            case JetType::Memo: {
                // A Null text records its offset the same way and adds no bytes.
                varOffsets[size_t(l.varIndex[size_t(i)])] = varStart + int(varData.size());
                if (!present)
                    break;
                const QByteArray text = textBytes(f, c, v.toString());
                if (c.type == JetType::Memo) {
                    // A memo gets a 12-byte header ahead of its text: the byte length with bit 31
                    // set, then eight zero bytes.
                    append32(varData, qint64(text.size()) | 0x80000000LL); // held in the row itself
                    varData.append(8, '\0');
                }
                varData.append(text);
                break;
            }
            }
            // Column i is bit i % 8 of byte i / 8; column 9 is bit 1 of byte 1.
            if (present)
                nullMask[i / 8] = char(nullMask[i / 8] | (1 << (i % 8)));
        }
        row.append(fixed);
        row.append(varData);
        const int eod = varStart + int(varData.size());
        // A row with no variable columns has no trailer and no var count: the fixed area is
        // followed directly by the null mask.
        if (l.varCount > 0) {
            if (f.jet3) {
                int jumps = 0;
                // row.size() already includes the fixed and variable data here, as
                // jet3OffsetTrailer's length calculation needs.
                row.append(jet3OffsetTrailer(varOffsets, eod, int(row.size()), int(nullMask.size()), jumps));
                row.append(char(l.varCount));
            } else {
                append16(row, eod); // end of the variable data
                // Jet 4 offsets take 2 bytes each, so no jump table is needed; they follow the
                // end-of-data offset, last column first.
                for (int j = l.varCount - 1; j >= 0; --j)
                    append16(row, varOffsets[size_t(j)]);
                append16(row, l.varCount);
            }
        }
        // The mask is (n + 7) / 8 bytes, two for 9 columns.
        row.append(nullMask);
        return row;
    }

    // The free-space count at byte 2 starts at 4,082 in Jet 4 and 2,038 in Jet 3; byte 4 names the
    // table's definition page, which fileBytes overwrites later.
    QByteArray emptyDataPage(const Format& f, int tablePage)
    {
        QByteArray p(f.pageSize, '\0');
        p[0] = 0x01;
        p[1] = 0x01;
        put32(p, 4, tablePage);
        put16(p, 2, f.pageSize - f.dataHeader());
        return p;
    }

    // Rows packed from the end of each page towards its row table.
    class PageFiller {
    public:
        PageFiller(const Format& f, int tablePage)
            : m_format(f)
            , m_tablePage(tablePage)
        {
        }

        // Each row costs its bytes plus a 2-byte row table entry; when the last page lacks that
        // much a new page starts, and rows are never split. Example: on a fresh Jet 4 page a
        // 100-byte row goes at 3,996, its offset at byte 14, and the free count drops to 3,980.
        void add(const QByteArray& row)
        {
            if (m_pages.empty() || m_free - 2 - int(row.size()) < 0)
                newPage();
            QByteArray& p = m_pages.back();
            const int count = qFromLittleEndian<quint16>(p.constData() + m_format.rowCountAt);
            m_end -= int(row.size());
            p.replace(m_end, int(row.size()), row);
            put16(p, m_format.dataHeader() + 2 * count, m_end);
            put16(p, m_format.rowCountAt, count + 1);
            m_free -= 2 + int(row.size());
            put16(p, 2, m_free);
        }
        // Call it once, after the last add: the pages are moved out.
        std::vector<QByteArray> take() { return std::move(m_pages); }

    private:
        void newPage()
        {
            m_pages.push_back(emptyDataPage(m_format, m_tablePage));
            m_end = m_format.pageSize;
            m_free = m_format.pageSize - m_format.dataHeader();
        }
        Format m_format;
        int m_tablePage;
        std::vector<QByteArray> m_pages;
        // m_end and m_free describe only the last page; earlier pages are never written again.
        int m_end = 0;
        int m_free = 0;
    };

    // A page usage map kept within its row: the first page it covers, then one bit per page.
    QByteArray usageMap(int firstPage, int pages)
    {
        // Byte 0 is zero, then the 4-byte first page and the bitmap, never less than one byte.
        // Example: firstPage 3 with 2 pages gives 00, 03 00 00 00, 03; a table with no data pages
        // gets one zero byte of bits.
        QByteArray map(1, '\0');
        append32(map, firstPage);
        QByteArray bits((std::max(pages, 1) + 7) / 8, '\0');
        for (int i = 0; i < pages; ++i)
            bits[i / 8] = char(bits[i / 8] | (1 << (i % 8)));
        map.append(bits);
        return map;
    }

    QByteArray definitionPage(
        const Format& f, const std::vector<JetColumn>& columns, qint64 rows, bool system, int mapRow)
    {
        const Layout l = layoutOf(columns);
        // The page sits above the low byte and the row in it, so row 2 gives 0x102; fileBytes puts
        // every usage map on page 1, the catalogue's in row 0 and table i's in row i + 1.
        const qint64 map = (1 << 8) | mapRow; // the usage map's row on page 1
        // Where the table's counts and the column entries lie, and one entry's fields.
        const int rowsAt = f.jet3 ? 12 : 16, typeAt = f.jet3 ? 20 : 40, mapAt = f.jet3 ? 35 : 55;
        const int entrySize = f.jet3 ? 18 : 25;
        const int numberAt = f.jet3 ? 1 : 5, varAt = f.jet3 ? 3 : 7, rowNumberAt = f.jet3 ? 5 : 9;
        const int sortAt = f.jet3 ? 7 : 11, flagsAt = f.jet3 ? 13 : 15, fixedAt = f.jet3 ? 14 : 21;
        const int sizeAt = f.jet3 ? 16 : 23;
        // The fixed part ends 23 bytes past typeAt; the column entries and then the names are
        // appended after it.
        QByteArray p(typeAt + 23, '\0');
        p[0] = 0x02;
        p[1] = 0x01;
        if (f.jet3) {
            p[2] = 'V';
            p[3] = 'C';
        }
        put32(p, rowsAt, rows);
        p[typeAt] = char(system ? 0x53 : 0x4e);
        // The column count is written twice, with the variable column count between.
        put16(p, typeAt + 1, int(columns.size()));
        put16(p, typeAt + 3, l.varCount);
        put16(p, typeAt + 5, int(columns.size()));
        put32(p, mapAt, map);
        put32(p, mapAt + 4, map);
        for (size_t i = 0; i < columns.size(); ++i) {
            QByteArray c(entrySize, '\0');
            const JetColumn& col = columns[i];
            const bool text = col.type == JetType::Text || col.type == JetType::Memo;
            c[0] = char(typeCode(col.type));
            put16(c, numberAt, int(i));
            // Fixed columns get var index 0.
            put16(c, varAt, std::max(l.varIndex[i], 0));
            put16(c, rowNumberAt, int(i));
            if (text)
                put16(c, sortAt, f.jet3 ? f.sortOrder : 0x409); // general sort order in Jet 4
            if (text && f.jet3)
                put16(c, 9, codePageNumber(f));
            c[flagsAt] = char(isFixed(col.type) ? 0x03 : 0x02);
            if (!f.jet3 && text && col.compressed)
                c[flagsAt + 1] = 0x01;
            put16(c, fixedAt, l.fixedOffset[i]);
            // Example: a Text of width 50 takes 100 bytes in Jet 4 and 50 in Jet 3; Memo gets 0
            // and Ole 8, from fixedSize's default.
            put16(c, sizeAt,
                col.type == JetType::Text       ? col.width * (f.jet3 ? 1 : 2)
                    : col.type == JetType::Memo ? 0
                                                : fixedSize(col.type));
            p.append(c);
        }
        for (const JetColumn& col : columns) {
            const QByteArray name = nameBytes(f, col.name);
            if (f.jet3)
                p.append(char(name.size()));
            else
                append16(p, int(name.size()));
            p.append(name);
        }
        // Byte 8 holds the definition's length not counting its first 8 bytes; Jet 4 also keeps
        // the page's free space at byte 2.
        put32(p, 8, p.size() - 8);
        if (!f.jet3)
            put16(p, 2, f.pageSize - int(p.size()) - 8);
        // Padding to a full page only works when the definition fits in one page; nothing here
        // splits it.
        p.append(f.pageSize - int(p.size()), '\0');
        return p;
    }

    // The definition page's fixed key, applied by RC4 to its bytes from 0x18 (126 of them in
    // Jet 3, 128 in Jet 4); they are all zero before it but for Jet 3's sort order and code
    // page, so the file carries no database key or password.
    QByteArray headerPage(const Format& f)
    {
        QByteArray p(f.pageSize, '\0');
        p[1] = 0x01;
        p.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
        // Byte 0x14 holds 0 for Jet 3 and 1 for Jet 4.
        put32(p, 0x14, f.jet3 ? 0 : 1);
        if (f.jet3) {
            put16(p, 0x3a, f.sortOrder);
            put16(p, 0x3c, codePageNumber(f));
        }
        const quint8 key[4] = { 0xc7, 0xda, 0x39, 0x6b };
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        // Key schedule: the identity permutation is mixed with the 4-byte key, repeated.
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xff;
            std::swap(s[i], s[j]);
        }
        // Each step yields one keystream byte XORed into the page, so applying the same stream
        // again restores the bytes.
        for (int k = 0, i = 0, j = 0; k < (f.jet3 ? 126 : 128); ++k) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            std::swap(s[i], s[j]);
            p[0x18 + k] = char(p[0x18 + k] ^ s[(s[i] + s[j]) & 0xff]);
        }
        return p;
    }

    const std::vector<JetColumn>& catalogueColumns()
    {
        // The fixed area holds Id, ParentId, Type and Flags, four 4-byte Longs; Name and LvProp
        // are the variable columns.
        static const std::vector<JetColumn> columns = {
            { .name = "Id", .type = JetType::Long },
            { .name = "ParentId", .type = JetType::Long },
            { .name = "Name", .type = JetType::Text, .width = 128 },
            { .name = "Type", .type = JetType::Long },
            { .name = "Flags", .type = JetType::Long },
            { .name = "LvProp", .type = JetType::Ole },
        };
        return columns;
    }

    std::vector<QByteArray> tablePages(const Format& f, const JetTable& t, int tablePage)
    {
        const Layout l = layoutOf(t.columns);
        PageFiller filler(f, tablePage);
        // Given rows come first, then generated ones, each starting all Null so generate sets only
        // what it needs, and only one generated row is held at a time.
        for (const auto& r : t.rows)
            filler.add(encodeRow(f, t.columns, l, r));
        std::vector<QVariant> row;
        for (qint64 i = 0; i < t.generatedRows; ++i) {
            row.assign(t.columns.size(), QVariant());
            // A positive generatedRows needs generate set; calling an empty std::function throws
            // std::bad_function_call.
            t.generate(i, row);
            filler.add(encodeRow(f, t.columns, l, row));
        }
        return filler.take();
    }

    std::vector<QByteArray> cataloguePages(
        const Format& f, const std::vector<JetTable>& tables, const std::vector<int>& definitionPages)
    {
        const Layout l = layoutOf(catalogueColumns());
        // Catalogue data pages name page 2, the catalogue's definition page.
        PageFiller filler(f, 2);
        for (size_t i = 0; i < tables.size(); ++i)
            filler.add(encodeRow(
                f, catalogueColumns(), l, { definitionPages[i], 0, tables[i].name, 1 /* table */, 0, QVariant() }));
        return filler.take();
    }

    QByteArray fileBytes(const Format& f, const std::vector<JetTable>& tables)
    {
        std::vector<std::vector<QByteArray>> data;
        for (const JetTable& t : tables)
            data.push_back(tablePages(f, t, 0));
        // The catalogue's size does not depend on the page numbers it holds.
        const int cataloguePageCount = int(cataloguePages(f, tables, std::vector<int>(tables.size(), 0)).size());
        std::vector<int> definitionPages;
        // Pages 0 to 2 are the header, the usage maps and the catalogue definition. Example: one
        // catalogue page and tables with 2 and 0 data pages give definition pages 4 and 7, and
        // next ends at 8, the file's page count.
        int next = 3 + cataloguePageCount;
        for (const auto& pages : data) {
            definitionPages.push_back(next);
            next += 1 + int(pages.size());
        }
        std::vector<QByteArray> catalogue = cataloguePages(f, tables, definitionPages);

        PageFiller maps(f, 0);
        // The order of adds sets the map rows that definitionPage refers to: the catalogue first,
        // table i at row i + 1.
        maps.add(usageMap(3, int(catalogue.size())));
        for (size_t i = 0; i < tables.size(); ++i)
            maps.add(usageMap(definitionPages[i] + 1, int(data[i].size())));
        std::vector<QByteArray> mapPages = maps.take();

        QByteArray file;
        file.reserve(qsizetype(next) * f.pageSize);
        file.append(headerPage(f));
        file.append(mapPages.front());
        // The catalogue's definition counts one row per table and uses map row 0.
        file.append(definitionPage(f, catalogueColumns(), qint64(tables.size()), true, 0));
        for (const QByteArray& p : catalogue)
            file.append(p);
        for (size_t i = 0; i < tables.size(); ++i) {
            const JetTable& t = tables[i];
            file.append(definitionPage(f, t.columns, qint64(t.rows.size()) + t.generatedRows, false, int(i) + 1));
            for (QByteArray& p : data[i]) {
                // Data pages were built naming page 0; the real definition page is written now,
                // before appending.
                put32(p, 4, definitionPages[i]);
                file.append(p);
            }
        }
        return file;
    }

    bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // Truncate empties an existing file; a failed write or flush returns false but can leave a
        // partial file behind.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(bytes) == bytes.size() && f.flush();
    }

} // namespace

QByteArray jet4Bytes(const std::vector<JetTable>& tables) { return fileBytes(jet4Format, tables); }

QByteArray jet3Bytes(const std::vector<JetTable>& tables, const Jet3Locale& locale)
{
    return fileBytes(jet3Format(locale), tables);
}

// The whole file is built in memory before the path is opened.
bool writeJet4(const QString& path, const std::vector<JetTable>& tables) { return writeFile(path, jet4Bytes(tables)); }

bool writeJet3(const QString& path, const std::vector<JetTable>& tables, const Jet3Locale& locale)
{
    return writeFile(path, jet3Bytes(tables, locale));
}

} // namespace testing_support
