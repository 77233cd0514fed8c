#include "conversion/MdbSource.h"

// glib before mdbtools.h, which uses its types without including it first on every version.
#include <glib.h>

#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <charconv>

namespace conversion {

namespace {

    // Room for the longest memo: 65,535 characters of Big5 or UCS-2 become at most three
    // bytes each in UTF-8.
    constexpr size_t bindSize = 256 * 1024;

    SourceFailure formatFailure(const QString& detail)
    {
        return { .kind = SourceFailure::Kind::Format, .detail = detail };
    }

    QString trimmedDecimal(QString text)
    {
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        return text;
    }

    // A single read as the shortest decimal that gives it back, so 0.1 stays 0.1.
    double singleAsDouble(float value)
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return QByteArray(text, int(end - text)).toDouble();
    }

    class MdbTable : public SourceTable {
    public:
        MdbTable(MdbHandle* mdb, MdbTableDef* table)
            : m_mdb(mdb)
            , m_table(table)
        {
            mdb_read_columns(table);
            mdb_rewind_table(table);
            m_buffers.resize(table->num_cols);
            m_lengths.assign(table->num_cols, 0);
            for (unsigned i = 0; i < table->num_cols; ++i) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
                m_columns << QString::fromUtf8(column->name);
                m_buffers[i] = QByteArray(int(bindSize), '\0');
                mdb_bind_column(table, int(i) + 1, m_buffers[i].data(), &m_lengths[i]);
            }
        }
        ~MdbTable() override { mdb_free_tabledef(m_table); }

        QStringList columns() const override { return m_columns; }
        SourceFailure failure() const override { return m_failure; }
        qint64 rowCount() const override { return qint64(m_table->num_rows); }

        bool next(std::vector<QVariant>& row) override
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
            row.resize(m_columns.size());
            for (unsigned i = 0; i < m_table->num_cols; ++i)
                row[i] = value(i);
            return true;
        }

    private:
        QVariant value(unsigned i) const
        {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            const char* bound = m_buffers[i].constData();
            const int length = m_lengths[i];
            if (column->col_type == MDB_BOOL)
                return qlonglong(qstrcmp(bound, "1") == 0 ? 1 : 0);
            if (column->cur_value_len == 0)
                return QVariant();
            switch (column->col_type) {
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT:
                return QByteArray(bound, length).toLongLong();
            case MDB_FLOAT:
                // The value read where it lies in the page, not through a fixed number of places.
                return singleAsDouble(mdb_get_single(m_mdb->pg_buf, column->cur_value_start));
            case MDB_DOUBLE:
                return mdb_get_double(m_mdb->pg_buf, column->cur_value_start);
            case MDB_MONEY:
            case MDB_NUMERIC:
                return trimmedDecimal(QString::fromLatin1(bound, length));
            case MDB_OLE:
            case MDB_BINARY:
                return QVariant();
            default:
                return QString::fromUtf8(bound, length);
            }
        }

        MdbHandle* m_mdb;
        MdbTableDef* m_table;
        QStringList m_columns;
        std::vector<QByteArray> m_buffers;
        std::vector<int> m_lengths;
        SourceFailure m_failure;
        qint64 m_read = 0;
        bool m_done = false;
    };

    class MdbSource : public SourceDatabase {
    public:
        explicit MdbSource(MdbHandle* mdb)
            : m_mdb(mdb)
        {
        }
        ~MdbSource() override { mdb_close(m_mdb); }

        SourceFailure load()
        {
            GPtrArray* catalogue = mdb_read_catalog(m_mdb, MDB_TABLE);
            if (!catalogue)
                return formatFailure(QStringLiteral("MSysObjects"));
            for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
                auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
                if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
                    m_entries.push_back(entry);
                    m_names << QString::fromUtf8(entry->object_name);
                }
            }
            return {};
        }

        QStringList tableNames() const override { return m_names; }

        std::unique_ptr<SourceTable> table(const QString& name, SourceFailure& failure) override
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
                return std::make_unique<MdbTable>(m_mdb, table);
            }
            failure = formatFailure(name);
            return nullptr;
        }

    private:
        MdbHandle* m_mdb;
        std::vector<MdbCatalogEntry*> m_entries;
        QStringList m_names;
    };

} // namespace

std::unique_ptr<SourceDatabase> openMdbSource(const QString& path, SourceFailure& failure)
{
    failure = {};
    // Jet 3 keeps text in the code page of the PC that wrote it: Big5 here (libmdb assumes
    // CP1252). Read when a file is opened.
    qputenv("MDB_JET3_CHARSET", "CP950");
    qputenv("MDB_ICONV", "UTF-8");
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        failure = formatFailure(path);
        return nullptr;
    }
    auto source = std::make_unique<MdbSource>(mdb);
    if (mdb->f->jet_version != MDB_VER_JET3 && mdb->f->jet_version != MDB_VER_JET4) {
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

} // namespace conversion
