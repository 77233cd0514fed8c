#include "support/JetWriter.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace testing_support {

namespace {

    constexpr int pageSize = jet4PageSize;
    constexpr int dataHeader = 14; // type, 1, free space, table page, 4 unknown, row count

    void put16(QByteArray& b, int at, int v) { qToLittleEndian<quint16>(quint16(v), b.data() + at); }
    void put32(QByteArray& b, int at, qint64 v) { qToLittleEndian<quint32>(quint32(v), b.data() + at); }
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

    QByteArray ucs2(const QString& text)
    {
        QByteArray b;
        b.reserve(text.size() * 2);
        for (QChar c : text)
            append16(b, c.unicode());
        return b;
    }

    bool isFixed(JetType t) { return t != JetType::Text && t != JetType::Memo && t != JetType::Ole; }

    int fixedSize(JetType t)
    {
        switch (t) {
        case JetType::Boolean:
            return 0; // held in the null mask
        case JetType::Long:
            return 4;
        default:
            return 8;
        }
    }

    quint8 typeCode(JetType t)
    {
        switch (t) {
        case JetType::Boolean:
            return 0x01;
        case JetType::Long:
            return 0x04;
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
        return 0x0a;
    }

    // Days since 30 December 1899, the time as the fraction.
    double oleDate(const QDateTime& when)
    {
        const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
        return double(days) + when.time().msecsSinceStartOfDay() / 86400000.0;
    }

    struct Layout {
        std::vector<int> fixedOffset; // per column, within the fixed area
        std::vector<int> varIndex; // per column, -1 for fixed ones
        int fixedBytes = 0;
        int varCount = 0;
    };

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

    QByteArray encodeRow(const std::vector<JetColumn>& columns, const Layout& l, const std::vector<QVariant>& values)
    {
        const int n = int(columns.size());
        QByteArray row;
        append16(row, n);
        QByteArray fixed(l.fixedBytes, '\0');
        QByteArray nullMask((n + 7) / 8, '\0');
        std::vector<int> varOffsets(size_t(l.varCount), 0);
        QByteArray varData;
        const int varStart = 2 + l.fixedBytes;
        for (int i = 0; i < n; ++i) {
            const QVariant v = i < int(values.size()) ? values[size_t(i)] : QVariant();
            const JetColumn& c = columns[size_t(i)];
            bool present = !v.isNull();
            const int at = l.fixedOffset[size_t(i)];
            switch (c.type) {
            case JetType::Boolean:
                present = present && v.toBool();
                break;
            case JetType::Long:
                if (present)
                    put32(fixed, at, v.toLongLong());
                break;
            case JetType::Double:
                if (present)
                    qToLittleEndian<double>(v.toDouble(), fixed.data() + at);
                break;
            case JetType::Currency:
                if (present)
                    qToLittleEndian<qint64>(std::llround(v.toDouble() * 10000), fixed.data() + at);
                break;
            case JetType::DateTime:
                if (present)
                    qToLittleEndian<double>(oleDate(v.toDateTime()), fixed.data() + at);
                break;
            case JetType::Ole:
                present = false;
                varOffsets[size_t(l.varIndex[size_t(i)])] = varStart + int(varData.size());
                break;
            case JetType::Text:
            case JetType::Memo: {
                varOffsets[size_t(l.varIndex[size_t(i)])] = varStart + int(varData.size());
                if (!present)
                    break;
                const QByteArray text = ucs2(v.toString());
                if (c.type == JetType::Memo) {
                    append32(varData, qint64(text.size()) | 0x80000000LL); // held in the row itself
                    varData.append(8, '\0');
                }
                varData.append(text);
                break;
            }
            }
            if (present)
                nullMask[i / 8] = char(nullMask[i / 8] | (1 << (i % 8)));
        }
        row.append(fixed);
        row.append(varData);
        if (l.varCount > 0) {
            append16(row, varStart + int(varData.size())); // end of the variable data
            for (int j = l.varCount - 1; j >= 0; --j)
                append16(row, varOffsets[size_t(j)]);
            append16(row, l.varCount);
        }
        row.append(nullMask);
        return row;
    }

    QByteArray emptyDataPage(int tablePage)
    {
        QByteArray p(pageSize, '\0');
        p[0] = 0x01;
        p[1] = 0x01;
        put32(p, 4, tablePage);
        put16(p, 2, pageSize - dataHeader);
        return p;
    }

    // Rows packed from the end of each page towards its row table.
    class PageFiller {
    public:
        explicit PageFiller(int tablePage)
            : m_tablePage(tablePage)
        {
        }

        void add(const QByteArray& row)
        {
            if (m_pages.empty() || m_free - 2 - int(row.size()) < 0)
                newPage();
            QByteArray& p = m_pages.back();
            const int count = qFromLittleEndian<quint16>(p.constData() + 12);
            m_end -= int(row.size());
            p.replace(m_end, int(row.size()), row);
            put16(p, dataHeader + 2 * count, m_end);
            put16(p, 12, count + 1);
            m_free -= 2 + int(row.size());
            put16(p, 2, m_free);
        }
        std::vector<QByteArray> take() { return std::move(m_pages); }

    private:
        void newPage()
        {
            m_pages.push_back(emptyDataPage(m_tablePage));
            m_end = pageSize;
            m_free = pageSize - dataHeader;
        }
        int m_tablePage;
        std::vector<QByteArray> m_pages;
        int m_end = pageSize;
        int m_free = 0;
    };

    // A page usage map kept within its row: the first page it covers, then one bit per page.
    QByteArray usageMap(int firstPage, int pages)
    {
        QByteArray map(1, '\0');
        append32(map, firstPage);
        QByteArray bits((std::max(pages, 1) + 7) / 8, '\0');
        for (int i = 0; i < pages; ++i)
            bits[i / 8] = char(bits[i / 8] | (1 << (i % 8)));
        map.append(bits);
        return map;
    }

    QByteArray definitionPage(const std::vector<JetColumn>& columns, qint64 rows, bool system, int mapRow)
    {
        const Layout l = layoutOf(columns);
        QByteArray p(63, '\0');
        p[0] = 0x02;
        p[1] = 0x01;
        put32(p, 16, rows);
        p[40] = char(system ? 0x53 : 0x4e);
        put16(p, 41, int(columns.size()));
        put16(p, 43, l.varCount);
        put16(p, 45, int(columns.size()));
        const qint64 map = (1 << 8) | mapRow; // the usage map's row on page 1
        put32(p, 55, map);
        put32(p, 59, map);
        for (size_t i = 0; i < columns.size(); ++i) {
            QByteArray c(25, '\0');
            const JetColumn& col = columns[i];
            c[0] = char(typeCode(col.type));
            put16(c, 5, int(i));
            put16(c, 7, std::max(l.varIndex[i], 0));
            put16(c, 9, int(i));
            if (col.type == JetType::Text || col.type == JetType::Memo)
                put16(c, 11, 0x409); // general sort order
            c[15] = char(isFixed(col.type) ? 0x03 : 0x02);
            put16(c, 21, l.fixedOffset[i]);
            put16(c, 23,
                col.type == JetType::Text       ? col.width * 2
                    : col.type == JetType::Memo ? 0
                                                : fixedSize(col.type));
            p.append(c);
        }
        for (const JetColumn& col : columns) {
            const QByteArray name = ucs2(col.name);
            append16(p, int(name.size()));
            p.append(name);
        }
        put32(p, 8, p.size() - 8);
        put16(p, 2, pageSize - int(p.size()) - 8);
        p.append(pageSize - int(p.size()), '\0');
        return p;
    }

    // The definition page's fixed key, applied by RC4 to its bytes 0x18 to 0x98; they are all
    // zero before it, so the file carries no database key or password.
    QByteArray headerPage()
    {
        QByteArray p(pageSize, '\0');
        p[1] = 0x01;
        p.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
        put32(p, 0x14, 1);
        const quint8 key[4] = { 0xc7, 0xda, 0x39, 0x6b };
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xff;
            std::swap(s[i], s[j]);
        }
        for (int k = 0, i = 0, j = 0; k < 128; ++k) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            std::swap(s[i], s[j]);
            p[0x18 + k] = char(p[0x18 + k] ^ s[(s[i] + s[j]) & 0xff]);
        }
        return p;
    }

    const std::vector<JetColumn>& catalogueColumns()
    {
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

    std::vector<QByteArray> tablePages(const JetTable& t, int tablePage)
    {
        const Layout l = layoutOf(t.columns);
        PageFiller filler(tablePage);
        for (const auto& r : t.rows)
            filler.add(encodeRow(t.columns, l, r));
        std::vector<QVariant> row;
        for (qint64 i = 0; i < t.generatedRows; ++i) {
            row.assign(t.columns.size(), QVariant());
            t.generate(i, row);
            filler.add(encodeRow(t.columns, l, row));
        }
        return filler.take();
    }

    std::vector<QByteArray> cataloguePages(const std::vector<JetTable>& tables, const std::vector<int>& definitionPages)
    {
        const Layout l = layoutOf(catalogueColumns());
        PageFiller filler(2);
        for (size_t i = 0; i < tables.size(); ++i)
            filler.add(encodeRow(
                catalogueColumns(), l, { definitionPages[i], 0, tables[i].name, 1 /* table */, 0, QVariant() }));
        return filler.take();
    }

} // namespace

QByteArray jet4Bytes(const std::vector<JetTable>& tables)
{
    std::vector<std::vector<QByteArray>> data;
    for (const JetTable& t : tables)
        data.push_back(tablePages(t, 0));
    // The catalogue's size does not depend on the page numbers it holds.
    const int cataloguePageCount = int(cataloguePages(tables, std::vector<int>(tables.size(), 0)).size());
    std::vector<int> definitionPages;
    int next = 3 + cataloguePageCount;
    for (const auto& pages : data) {
        definitionPages.push_back(next);
        next += 1 + int(pages.size());
    }
    std::vector<QByteArray> catalogue = cataloguePages(tables, definitionPages);

    PageFiller maps(0);
    maps.add(usageMap(3, int(catalogue.size())));
    for (size_t i = 0; i < tables.size(); ++i)
        maps.add(usageMap(definitionPages[i] + 1, int(data[i].size())));
    std::vector<QByteArray> mapPages = maps.take();

    QByteArray file;
    file.reserve(qsizetype(next) * pageSize);
    file.append(headerPage());
    file.append(mapPages.front());
    file.append(definitionPage(catalogueColumns(), qint64(tables.size()), true, 0));
    for (const QByteArray& p : catalogue)
        file.append(p);
    for (size_t i = 0; i < tables.size(); ++i) {
        const JetTable& t = tables[i];
        file.append(definitionPage(t.columns, qint64(t.rows.size()) + t.generatedRows, false, int(i) + 1));
        for (QByteArray& p : data[i]) {
            put32(p, 4, definitionPages[i]);
            file.append(p);
        }
    }
    return file;
}

bool writeJet4(const QString& path, const std::vector<JetTable>& tables)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = jet4Bytes(tables);
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace testing_support
