#include "platform/report/RowSet.h"

#include "platform/db/Db.h"

#include <memory>
#include <string>
#include <utility>

namespace platform::report {

namespace {
    // A column's recent values by the hash of their bytes, so a text or an amount met before in
    // the read is held once. It starts small for the short lists and grows with the values it
    // misses, to 4,096 places: enough for the accounts and names of a chart.
    class ValueCache {
    public:
        // The index of the value held for `bytes`, or -1.
        qint64 find(QByteArrayView bytes, size_t hash) const
        {
            const Place& p = m_places[hash % m_places.size()];
            return p.index >= 0 && QByteArrayView(p.bytes.data(), qsizetype(p.bytes.size())) == bytes ? p.index : -1;
        }
        void keep(QByteArrayView bytes, size_t hash, quint32 index)
        {
            if (++m_misses > 2 * m_places.size() && m_places.size() < MostPlaces) {
                m_places.assign(m_places.size() * 4, Place());
                m_misses = 0;
            }
            Place& p = m_places[hash % m_places.size()];
            p.bytes.assign(bytes.data(), size_t(bytes.size()));
            p.index = index;
        }

    private:
        static constexpr size_t MostPlaces = 4096;
        struct Place {
            std::string bytes;
            qint64 index = -1;
        };
        std::vector<Place> m_places = std::vector<Place>(16);
        size_t m_misses = 0;
    };
} // namespace

struct RowSetFiller : platform::RowSink {
    explicit RowSetFiller(RowSet& rows)
        : rows(rows)
    {
    }

    void setColumns(QStringList names) override
    {
        rows.setColumns(std::move(names));
        texts.resize(size_t(rows.m_columns.size()));
        integers.resize(size_t(rows.m_columns.size()));
        lastValues.resize(size_t(rows.m_columns.size()));
    }

    void addValue(int column, const platform::SqlValue& v) override
    {
        RowSet::Column& c = rows.m_data[size_t(column)];
        if (column == 0)
            ++rows.m_rowCount;
        c.cells.push_back(indexOf(c, size_t(column), v));
    }

    quint32 indexOf(RowSet::Column& c, size_t column, const platform::SqlValue& v)
    {
        using Type = platform::SqlValue::Type;
        if (v.type == Type::Text || v.type == Type::Integer) {
            const QByteArrayView key = v.type == Type::Text
                ? v.bytes
                : QByteArrayView(reinterpret_cast<const char*>(&v.integer), sizeof v.integer);
            // A sorted book repeats a value on row after row (the date, the voucher, its
            // kind): the value of the row above is found without hashing.
            LastValue& a = lastValues[column];
            if (a.set && a.type == v.type && QByteArrayView(a.bytes.data(), qsizetype(a.bytes.size())) == key)
                return a.index;
            const quint32 index = held(c, v.type == Type::Text ? texts[column] : integers[column], key, v);
            a.set = true;
            a.type = v.type;
            a.bytes.assign(key.data(), size_t(key.size()));
            a.index = index;
            return index;
        }
        // A Null under a Null shares its value.
        if (v.type == Type::Null && !c.cells.empty()) {
            const QVariant& above = c.values[c.cells.back()];
            if (above.typeId() == QMetaType::QString && above.isNull())
                return c.cells.back();
        }
        return added(c, v);
    }

    quint32 held(RowSet::Column& c, std::unique_ptr<ValueCache>& cache, QByteArrayView key, const platform::SqlValue& v)
    {
        if (!cache)
            cache = std::make_unique<ValueCache>();
        const size_t hash = qHash(key);
        if (const qint64 index = cache->find(key, hash); index >= 0)
            return quint32(index);
        const quint32 index = added(c, v);
        cache->keep(key, hash, index);
        return index;
    }

    static quint32 added(RowSet::Column& c, const platform::SqlValue& v)
    {
        c.values.push_back(v.toVariant());
        return quint32(c.values.size() - 1);
    }

    RowSet& rows;
    // Apart for texts and integers: the text "5" and the integer 5 are two values.
    std::vector<std::unique_ptr<ValueCache>> texts, integers;
    // Each column's last text or integer value and where it is held.
    struct LastValue {
        bool set = false;
        platform::SqlValue::Type type = platform::SqlValue::Type::Null;
        std::string bytes;
        quint32 index = 0;
    };
    std::vector<LastValue> lastValues;
};

RowSet::RowSet(QStringList columns, const std::vector<std::vector<QVariant>>& rows)
{
    setColumns(std::move(columns));
    for (const auto& row : rows) {
        for (size_t c = 0; c < m_data.size(); ++c) {
            m_data[c].cells.push_back(quint32(m_data[c].values.size()));
            m_data[c].values.push_back(c < row.size() ? row[c] : QVariant());
        }
        ++m_rowCount;
    }
}

RowSet RowSet::fromColumns(QStringList columns, const ColumnTable& table)
{
    RowSet rows;
    rows.setColumns(std::move(columns));
    rows.m_rowCount = table.empty() ? 0 : int(table.front().size());
    for (size_t c = 0; c < rows.m_data.size(); ++c) {
        Column& column = rows.m_data[c];
        if (c < table.size())
            column.values = table[c];
        column.values.resize(size_t(rows.m_rowCount));
        column.cells.resize(size_t(rows.m_rowCount));
        for (size_t r = 0; r < column.cells.size(); ++r)
            column.cells[r] = quint32(r);
    }
    return rows;
}

RowSet RowSet::fromQuery(platform::Db& db, const QString& sql, const QVariantList& params)
{
    RowSet rows;
    RowSetFiller filler(rows);
    db.readRows(sql, params, filler);
    return rows;
}

void RowSet::setColumns(QStringList columns)
{
    m_columns = std::move(columns);
    m_index.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toCaseFolded(), i);
    m_data.assign(size_t(m_columns.size()), Column());
    m_asked.fill(Asked());
    m_nextAsked = 0;
}

int RowSet::columnIndex(const QString& column) const
{
    const QChar* const text = column.constData();
    for (const Asked& asked : m_asked)
        if (asked.name.constData() == text && !asked.name.isNull() && asked.name == column)
            return asked.index;
    // Nearly always asked as the column is kept (a name without letters folds to itself):
    // found so, it needs no folded copy.
    const auto it = m_index.constFind(column);
    const int index = it != m_index.cend() ? it.value() : m_index.value(column.toCaseFolded(), -1);
    m_asked[m_nextAsked++ % m_asked.size()] = { column, index };
    return index;
}

ColumnTable RowSet::byColumn() const
{
    ColumnTable table(size_t(m_columns.size()));
    for (size_t c = 0; c < m_data.size(); ++c) {
        table[c].reserve(size_t(m_rowCount));
        for (const quint32 cell : m_data[c].cells)
            table[c].push_back(m_data[c].values[cell]);
    }
    return table;
}

} // namespace platform::report
