#include "conversion/MdbReader.h"

#include "conversion/MdbPipe.h"

// glib before mdbtools.h, which uses its types without including it first on every version.
#include <glib.h>

#include <mdbtools.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace conversion {

namespace {

    // Room for the longest memo: 65,535 characters of Big5 or UCS-2 become at most three
    // bytes each in UTF-8.
    constexpr size_t bindSize = 256 * 1024;
    constexpr int offsetMask = 0x1fff; // a row's place in its page, without the deleted and lookup flags

    SourceFailure formatFailure(const QString& detail)
    {
        return { .kind = SourceFailure::Kind::Format, .detail = detail };
    }

    // A decimal without the zeros that end its fraction, nor a point left bare: the length kept.
    size_t trimmedDecimal(const char* text, size_t length)
    {
        if (std::memchr(text, '.', length) == nullptr)
            return length;
        while (length > 0 && text[length - 1] == '0')
            --length;
        if (length > 0 && text[length - 1] == '.')
            --length;
        return length;
    }

    // "yyyy/MM/dd HH:mm:ss"
    constexpr size_t dateTextSize = 19;

    void putDigits(char* at, qint64 value, int digits)
    {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = char('0' + value % 10);
    }

    // A stored date (storedDateText) into `text`; false for a number that is no date.
    bool storedDateChars(double days, char (&text)[dateTextSize])
    {
        static const QDate epoch(1899, 12, 30);
        static const qint64 first = epoch.daysTo(QDate(100, 1, 1));
        static const qint64 last = epoch.daysTo(QDate(9999, 12, 31));
        if (!std::isfinite(days) || days <= double(first) - 1 || days >= double(last) + 1)
            return false;
        // The day is the whole part toward zero; the fraction, whatever the sign, is the time.
        double whole = 0;
        const double fraction = std::modf(days, &whole);
        qint64 seconds = std::llround(std::fabs(fraction) * 86400.0);
        QDate date = epoch.addDays(qint64(whole));
        if (seconds >= 86400) {
            date = date.addDays(1);
            seconds -= 86400;
        }
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (year > 9999 || year < 1)
            return false;
        std::memcpy(text, "0000/00/00 00:00:00", dateTextSize);
        putDigits(text, year, 4);
        putDigits(text + 5, month, 2);
        putDigits(text + 8, day, 2);
        putDigits(text + 11, seconds / 3600, 2);
        putDigits(text + 14, seconds / 60 % 60, 2);
        putDigits(text + 17, seconds % 60, 2);
        return true;
    }

    // A single read as the shortest decimal that gives it back, so 0.1 stays 0.1.
    double singleAsDouble(float value)
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return QByteArray(text, int(end - text)).toDouble();
    }

    int pageInt16(const unsigned char* page, int at) { return page[at] | (page[at + 1] << 8); }

    // A data page's row table: it fits the page, and each row lies after it and before the row
    // listed ahead of it (rows fill a page from its end). libmdb reads whatever a damaged table
    // points at.
    bool rowTableHolds(const unsigned char* page, int pageSize, int rowCountAt)
    {
        const int count = pageInt16(page, rowCountAt);
        const int tableEnd = rowCountAt + 2 + 2 * count;
        if (tableEnd > pageSize)
            return false;
        int end = pageSize;
        for (int i = 0; i < count; ++i) {
            const int start = pageInt16(page, rowCountAt + 2 + 2 * i) & offsetMask;
            if (start < tableEnd || start >= end)
                return false;
            end = start;
        }
        return true;
    }

    // What libmdb wrote to standard error since the reading began: the reading mode points it
    // at a file of its own, and anything there (a page that does not belong to its table, a
    // row or memo that does not fit) means the file is damaged.
    QString libraryWarnings()
    {
        struct stat info { };
        if (fstat(STDERR_FILENO, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
            return {};
        QByteArray text(int(std::min<off_t>(info.st_size, 300)), '\0');
        const ssize_t got = pread(STDERR_FILENO, text.data(), size_t(text.size()), 0);
        return QString::fromLocal8Bit(text.left(int(std::max<ssize_t>(got, 0)))).trimmed();
    }

    // The bytes a fixed column of `type` takes in a row; -1 for a column kept in the variable
    // part, -2 for a type no Access file holds.
    int fixedSizeOf(int type)
    {
        switch (type) {
        case MDB_BOOL:
            return 0; // held in the null mask
        case MDB_BYTE:
            return 1;
        case MDB_INT:
            return 2;
        case MDB_LONGINT:
        case MDB_FLOAT:
            return 4;
        case MDB_MONEY:
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return 8;
        case MDB_REPID:
            return 16;
        case MDB_NUMERIC:
            return 17;
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_OLE:
        case MDB_BINARY:
            return -1;
        default:
            return -2;
        }
    }

    // The types read where they lie in the row's page rather than through libmdb's binding
    // (which would print or copy each value once more); a text is decoded straight into the
    // reply.
    bool readFromPage(int type)
    {
        switch (type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_DATETIME:
        case MDB_TEXT:
            return true;
        default:
            return false;
        }
    }

    // A table definition whose columns fit together: numbers and places in the row of their
    // own, known types, each fixed column its type's size at a place of its own, each variable
    // column its own slot, names unique. A changed
    // byte there would read every row wrong without a word from the library.
    bool definitionHolds(const MdbTableDef* table, bool jet3)
    {
        std::vector<std::pair<int, int>> fixed; // start, end
        std::vector<bool> varSlots(table->num_var_cols, false);
        QStringList names;
        std::vector<int> numbers, places;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
            // A column's number counts the columns before it, its place in the row counts the
            // deleted ones too, so the number never exceeds the place; both are its own.
            if (column->col_num < 0 || column->col_num > column->row_col_num
                || std::find(numbers.begin(), numbers.end(), column->col_num) != numbers.end()
                || std::find(places.begin(), places.end(), column->row_col_num) != places.end())
                return false;
            numbers.push_back(column->col_num);
            places.push_back(column->row_col_num);
            const int size = fixedSizeOf(column->col_type);
            if (size == -2 || (size >= 0) != bool(column->is_fixed))
                return false;
            if (size >= 0) {
                if (column->col_type != MDB_BOOL && column->col_size != size)
                    return false;
                if (column->fixed_offset < 0)
                    return false;
                fixed.emplace_back(column->fixed_offset, column->fixed_offset + size);
            } else {
                if (column->var_col_num >= varSlots.size() || varSlots[column->var_col_num])
                    return false;
                varSlots[column->var_col_num] = true;
                if (column->col_type == MDB_TEXT && (column->col_size <= 0 || column->col_size > (jet3 ? 255 : 510)))
                    return false;
            }
            const QString name = QString::fromUtf8(column->name);
            if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
                return false;
            names << name;
        }
        std::sort(fixed.begin(), fixed.end());
        for (size_t i = 1; i < fixed.size(); ++i)
            if (fixed[i].first < fixed[i - 1].second)
                return false;
        return true;
    }

    // Writes the reading's messages to standard output in large blocks. A text value is the
    // UTF-8 libmdb decodes straight into the block, the program decoding it once more into its
    // own strings; no value is converted twice or allocated on its own here.
    class PipeOut {
    public:
        PipeOut()
            : m_buffer(2 * flushAt)
        {
        }
        ~PipeOut() { flush(); }

        // Rows are written whole or not at all: a row that fails is taken back to its start.
        size_t mark() const { return m_used; }
        void takeBack(size_t mark) { m_used = std::min(mark, m_used); }
        bool full() const { return m_used >= flushAt; }

        void tag(mdbpipe::Tag t) { byte(char(t)); }
        void byte(char c)
        {
            room(1);
            m_buffer[m_used++] = c;
        }
        void int32(quint32 v)
        {
            room(4);
            qToLittleEndian(v, m_buffer.data() + m_used);
            m_used += 4;
        }
        void int64(qint64 v)
        {
            room(8);
            qToLittleEndian(v, m_buffer.data() + m_used);
            m_used += 8;
        }
        void bytes(const char* data, size_t size)
        {
            int32(quint32(size));
            room(size);
            std::memcpy(m_buffer.data() + m_used, data, size);
            m_used += size;
        }
        void text(const QString& s)
        {
            const QByteArray utf8 = s.toUtf8();
            bytes(utf8.constData(), size_t(utf8.size()));
        }
        void texts(const QStringList& list)
        {
            int32(quint32(list.size()));
            for (const QString& s : list)
                text(s);
        }
        void null() { byte(char(mdbpipe::Null)); }
        void integer(qint64 v)
        {
            byte(char(mdbpipe::Integer));
            int64(v);
        }
        void real(double d)
        {
            qint64 bits = 0;
            std::memcpy(&bits, &d, 8);
            byte(char(mdbpipe::Real));
            int64(bits);
        }
        void textValue(const char* data, size_t size)
        {
            byte(char(mdbpipe::Text));
            bytes(data, size);
        }
        // A text value of at most `most` bytes written in place (with room for a closing NUL),
        // then closed with its size.
        char* openText(size_t most)
        {
            byte(char(mdbpipe::Text));
            room(4 + most + 1);
            return m_buffer.data() + m_used + 4;
        }
        void closeText(size_t size)
        {
            qToLittleEndian(quint32(size), m_buffer.data() + m_used);
            m_used += 4 + size;
        }
        void end(const SourceFailure& failure)
        {
            tag(mdbpipe::End);
            byte(char(failure.kind));
            text(failure.detail);
            flush();
        }

        void flush()
        {
            const char* at = m_buffer.data();
            size_t left = m_used;
            while (left > 0) {
                const ssize_t n = ::write(STDOUT_FILENO, at, left);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    _exit(3); // the program stopped listening
                at += n;
                left -= size_t(n);
            }
            m_used = 0;
        }

    private:
        // Whole rows are sent once past this; a longer row makes the buffer grow, so a row
        // that fails can still be taken back.
        static constexpr size_t flushAt = 512 * 1024;

        void room(size_t n)
        {
            if (m_used + n > m_buffer.size())
                m_buffer.resize(std::max(2 * m_buffer.size(), m_used + n));
        }

        std::vector<char> m_buffer;
        size_t m_used = 0;
    };

    class MdbTable {
    public:
        MdbTable(MdbHandle* mdb, MdbTableDef* table)
            : m_mdb(mdb)
            , m_table(table)
        {
        }
        ~MdbTable() { mdb_free_tabledef(m_table); }

        // Columns read and bound; false (and failure() says where) when the definition is damaged.
        bool bind()
        {
            const QString name = QString::fromUtf8(m_table->name);
            if (!mdb_read_columns(m_table) || !m_table->columns || m_table->columns->len != m_table->num_cols
                || m_table->num_cols == 0 || m_table->num_cols > MDB_MAX_COLS
                || !definitionHolds(m_table, m_mdb->f->jet_version == MDB_VER_JET3)) {
                m_failure = formatFailure(name);
                return false;
            }
            if (mdb_rewind_table(m_table) != 0) {
                m_failure = formatFailure(name);
                return false;
            }
            m_buffers.resize(m_table->num_cols);
            m_lengths.assign(m_table->num_cols, 0);
            for (unsigned i = 0; i < m_table->num_cols; ++i) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
                if (!column) {
                    m_failure = formatFailure(name);
                    return false;
                }
                m_columns << QString::fromUtf8(column->name);
                // Numbers and dates are read where they lie in the page: bound, libmdb would
                // print each one into text first.
                if (readFromPage(column->col_type))
                    continue;
                m_buffers[i] = QByteArray(int(bindSize), '\0');
                if (mdb_bind_column(m_table, int(i) + 1, m_buffers[i].data(), &m_lengths[i]) == -1) {
                    m_failure = formatFailure(name + QLatin1Char('.') + m_columns.last());
                    return false;
                }
            }
            return true;
        }

        QStringList columns() const { return m_columns; }
        SourceFailure failure() const { return m_failure; }
        qint64 rowCount() const { return qint64(m_table->num_rows); }

        // The next row into `out` whole; false at the end or on a failure (then failure() says
        // which), with nothing of that row written.
        bool next(PipeOut& out)
        {
            if (m_done)
                return false;
            if (!mdb_fetch_row(m_table)) {
                m_done = true;
                // libmdb ends quietly at a page it cannot read: fewer rows than the table
                // definition counts means the file was cut short or damaged.
                if (m_read < qint64(m_table->num_rows))
                    m_failure = formatFailure(QStringLiteral("%1: %2 / %3")
                                                  .arg(QString::fromUtf8(m_table->name))
                                                  .arg(m_read)
                                                  .arg(m_table->num_rows));
                return false;
            }
            ++m_read;
            // More rows than the definition counts, or a page whose row table does not hold:
            // whatever the library made of it is no row of the file.
            if (m_read > qint64(m_table->num_rows)) {
                stop(QStringLiteral("%1: > %2").arg(QString::fromUtf8(m_table->name)).arg(m_table->num_rows));
                return false;
            }
            if (m_table->cur_phys_pg != m_checkedPage) {
                m_checkedPage = m_table->cur_phys_pg;
                if (!rowTableHolds(m_mdb->pg_buf, int(m_mdb->fmt->pg_size), m_mdb->fmt->row_count_offset)) {
                    stop(QStringLiteral("%1: page %2").arg(QString::fromUtf8(m_table->name)).arg(m_checkedPage));
                    return false;
                }
            }
            const size_t start = out.mark();
            out.tag(mdbpipe::Row);
            for (unsigned i = 0; i < m_table->num_cols; ++i) {
                if (!value(i, out)) {
                    out.takeBack(start);
                    stop(QStringLiteral("%1: %2 %3")
                             .arg(QString::fromUtf8(m_table->name), m_columns[int(i)])
                             .arg(m_read));
                    return false;
                }
            }
            return true;
        }

    private:
        void stop(const QString& detail)
        {
            m_done = true;
            m_failure = formatFailure(detail);
        }

        // A fixed value read where it lies in the page; false when the row says it lies elsewhere.
        bool fixedAt(const MdbColumn* column, int size, int& at) const
        {
            at = column->cur_value_start;
            return column->cur_value_len == size && at >= 0 && at + size <= int(m_mdb->fmt->pg_size);
        }

        bool value(unsigned i, PipeOut& out) const
        {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            const char* bound = m_buffers[i].constData();
            const int length = m_lengths[i];
            if (length < 0 || size_t(length) >= bindSize)
                return false;
            if (column->col_type == MDB_BOOL) {
                out.integer(length == 1 && bound[0] == '1' ? 1 : 0);
                return true;
            }
            if (column->cur_value_len == 0) {
                out.null();
                return true;
            }
            int at = 0;
            switch (column->col_type) {
            case MDB_BYTE:
                if (!fixedAt(column, 1, at))
                    return false;
                out.integer(m_mdb->pg_buf[at]);
                return true;
            case MDB_INT:
                if (!fixedAt(column, 2, at))
                    return false;
                out.integer(qFromLittleEndian<qint16>(m_mdb->pg_buf + at));
                return true;
            case MDB_LONGINT:
                if (!fixedAt(column, 4, at))
                    return false;
                out.integer(qFromLittleEndian<qint32>(m_mdb->pg_buf + at));
                return true;
            case MDB_FLOAT:
                if (!fixedAt(column, 4, at))
                    return false;
                // The value read where it lies in the page, not through a fixed number of places.
                out.real(singleAsDouble(mdb_get_single(m_mdb->pg_buf, at)));
                return true;
            case MDB_DOUBLE:
                if (!fixedAt(column, 8, at))
                    return false;
                out.real(mdb_get_double(m_mdb->pg_buf, at));
                return true;
            case MDB_DATETIME: {
                // From the stored number itself: libmdb's calendar gives an impossible date
                // for a day beyond its range.
                if (!fixedAt(column, 8, at))
                    return false;
                char text[dateTextSize];
                if (!storedDateChars(mdb_get_double(m_mdb->pg_buf, at), text))
                    return false;
                out.textValue(text, dateTextSize);
                return true;
            }
            case MDB_MONEY:
            case MDB_NUMERIC:
                out.textValue(bound, trimmedDecimal(bound, size_t(length)));
                return true;
            case MDB_TEXT: {
                at = column->cur_value_start;
                const int size = column->cur_value_len;
                if (at < 0 || size < 0 || at + size > int(m_mdb->fmt->pg_size))
                    return false;
                // A byte becomes at most three in UTF-8, two bytes (a character) at most three.
                const size_t most = 3 * size_t(size) + 16;
                char* text = out.openText(most);
                const int made = mdb_unicode2ascii(
                    m_mdb, reinterpret_cast<const char*>(m_mdb->pg_buf) + at, size_t(size), text, most + 1);
                // Up to a NUL, as a bound value ends.
                out.closeText(strnlen(text, size_t(std::clamp(made, 0, int(most)))));
                return true;
            }
            case MDB_OLE:
            case MDB_BINARY:
                out.null();
                return true;
            default:
                out.textValue(bound, size_t(length));
                return true;
            }
        }

        MdbHandle* m_mdb;
        MdbTableDef* m_table;
        QStringList m_columns;
        std::vector<QByteArray> m_buffers;
        std::vector<int> m_lengths;
        SourceFailure m_failure;
        qint64 m_read = 0;
        guint32 m_checkedPage = 0;
        bool m_done = false;
    };

    // An open .mdb file and the tables of its catalogue.
    class MdbFile {
    public:
        explicit MdbFile(MdbHandle* mdb)
            : m_mdb(mdb)
        {
        }
        ~MdbFile() { mdb_close(m_mdb); }
        MdbFile(const MdbFile&) = delete;
        MdbFile& operator=(const MdbFile&) = delete;

        SourceFailure load()
        {
            GPtrArray* catalogue = mdb_read_catalog(m_mdb, MDB_TABLE);
            if (!catalogue || !m_mdb->catalog || m_mdb->num_catalog > m_mdb->catalog->len)
                return formatFailure(QStringLiteral("MSysObjects"));
            for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
                auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
                if (entry && entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
                    m_entries.push_back(entry);
                    m_names << QString::fromUtf8(entry->object_name);
                }
            }
            return {};
        }

        QStringList tableNames() const { return m_names; }

        std::unique_ptr<MdbTable> table(const QString& name, SourceFailure& failure)
        {
            failure = {};
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (m_names[qsizetype(i)].compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                MdbTableDef* table = mdb_read_table(m_entries[i]);
                if (!table) {
                    failure = formatFailure(m_names[qsizetype(i)]);
                    return nullptr;
                }
                auto read = std::make_unique<MdbTable>(m_mdb, table);
                if (!read->bind()) {
                    failure = read->failure();
                    return nullptr;
                }
                return read;
            }
            failure = formatFailure(name);
            return nullptr;
        }

    private:
        MdbHandle* m_mdb;
        std::vector<MdbCatalogEntry*> m_entries;
        QStringList m_names;
    };

    // The database definition page is enciphered from 0x18 with RC4 under a fixed key: 126
    // bytes in Jet 3, 128 in Jet 4.
    QByteArray deciphered(QByteArray page, int length)
    {
        const quint8 key[4] = { 0xc7, 0xda, 0x39, 0x6b };
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xff;
            std::swap(s[i], s[j]);
        }
        for (int k = 0, i = 0, j = 0; k < length && 0x18 + k < page.size(); ++k) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            std::swap(s[i], s[j]);
            page[0x18 + k] = char(page[0x18 + k] ^ s[(s[i] + s[j]) & 0xff]);
        }
        return page;
    }

    SourceFailure withWarnings(SourceFailure failure)
    {
        if (!failure) {
            if (const QString warnings = libraryWarnings(); !warnings.isEmpty())
                return formatFailure(warnings);
        }
        return failure;
    }

    std::unique_ptr<MdbFile> openMdb(const QString& path, SourceFailure& failure)
    {
        failure = {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure = { .kind = SourceFailure::Kind::Path, .detail = path };
            return nullptr;
        }
        const QByteArray head = file.read(2048);
        file.close();
        // Jet 3 keeps text in the code page of its sort order (libmdb would assume CP1252); libmdb
        // reads the setting when it opens a file.
        qputenv("MDB_JET3_CHARSET", jet3CodePage(head));
        qputenv("MDB_ICONV", "UTF-8");
        MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb) {
            failure = formatFailure(path);
            return nullptr;
        }
        auto source = std::make_unique<MdbFile>(mdb);
        if (!mdb->f || !mdb->fmt || (mdb->f->jet_version != MDB_VER_JET3 && mdb->f->jet_version != MDB_VER_JET4)) {
            failure = formatFailure(path);
            return nullptr;
        }
        if (QFileInfo(path).size() % mdb->fmt->pg_size != 0) {
            failure = formatFailure(path);
            return nullptr;
        }
        mdb_set_bind_size(mdb, bindSize);
        mdb_set_date_fmt(mdb, "%Y/%m/%d %H:%M:%S");
        mdb_set_shortdate_fmt(mdb, "%Y/%m/%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(mdb);
        failure = source->load();
        if (failure)
            return nullptr;
        return source;
    }

} // namespace

QByteArray jet3CodePage(const QByteArray& firstPage)
{
    if (firstPage.size() < 0x3c)
        return "CP950";
    const QByteArray page = deciphered(firstPage, 126);
    const int order = qFromLittleEndian<quint16>(page.constData() + 0x3a);
    const int language = order & 0x3ff;
    const int region = order >> 10;
    switch (language) {
    case 0x04: // Chinese: Taiwan, Hong Kong and Macau write Big5; the mainland and Singapore GBK
        return region == 2 || region == 4 ? "CP936" : "CP950";
    case 0x11:
        return "CP932";
    case 0x12:
        return "CP949";
    case 0x19:
    case 0x02:
    case 0x22:
        return "CP1251";
    case 0x05:
    case 0x0e:
    case 0x15:
    case 0x18:
    case 0x1a:
    case 0x1b:
    case 0x24:
        return "CP1250";
    case 0x08:
        return "CP1253";
    case 0x1f:
        return "CP1254";
    case 0x0d:
        return "CP1255";
    case 0x01:
        return "CP1256";
    case 0x25:
    case 0x26:
    case 0x27:
        return "CP1257";
    case 0x1e:
        return "CP874";
    case 0x03: // Catalan
    case 0x06: // Danish
    case 0x07: // German
    case 0x09: // English: the General order
    case 0x0a: // Spanish
    case 0x0b: // Finnish
    case 0x0c: // French
    case 0x0f: // Icelandic
    case 0x10: // Italian
    case 0x13: // Dutch
    case 0x14: // Norwegian
    case 0x16: // Portuguese
    case 0x1d: // Swedish
        return "CP1252";
    default:
        return "CP950";
    }
}

std::optional<QString> storedDateText(double days)
{
    char text[dateTextSize];
    if (!storedDateChars(days, text))
        return std::nullopt;
    return QString::fromLatin1(text, qsizetype(dateTextSize));
}

int serveMdbReading(const QString& path, const QString& tableName)
{
    // libmdb's warnings go to a file of their own, where the reading looks for them.
    if (FILE* warnings = std::tmpfile())
        dup2(fileno(warnings), STDERR_FILENO);
    // A damaged memo chain can ask for memory without end: this process fails, not the machine.
    const rlimit memory { .rlim_cur = rlim_t(2) << 30, .rlim_max = rlim_t(2) << 30 };
    setrlimit(RLIMIT_AS, &memory);

    // A larger pipe lets the child read on while the program takes in what it handed over.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    PipeOut out;
    SourceFailure failure;
    const std::unique_ptr<MdbFile> source = openMdb(path, failure);
    if (!source) {
        out.end(withWarnings(failure));
        return 0;
    }
    if (tableName.isNull()) {
        if (failure = withWarnings({}); !failure) {
            out.tag(mdbpipe::Tables);
            out.texts(source->tableNames());
        }
        out.end(failure);
        return 0;
    }
    const std::unique_ptr<MdbTable> table = source->table(tableName, failure);
    if (!table) {
        out.end(withWarnings(failure));
        return 0;
    }
    out.tag(mdbpipe::Columns);
    out.texts(table->columns());
    out.int64(table->rowCount());
    // libmdb's warnings are looked for before each block leaves: a block read while one was
    // given is not sent at all.
    size_t unsent = out.mark();
    bool warned = false;
    while (table->next(out)) {
        if (!out.full())
            continue;
        if (failure = withWarnings({}); failure) {
            warned = true;
            break;
        }
        out.flush();
        unsent = 0;
    }
    if (!failure) {
        failure = table->failure();
        if (!failure) {
            failure = withWarnings({});
            warned = bool(failure);
        }
    }
    if (warned)
        out.takeBack(unsent);
    out.end(failure);
    return 0;
}

} // namespace conversion
