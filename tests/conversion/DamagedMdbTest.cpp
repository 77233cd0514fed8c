// Damaged copies of a Jet 3 and a Jet 4 file, cut short or with bytes changed, made from a fixed
// seed: each one is refused or read as the whole file reads, never taking the program down or
// hanging it, and an import refused over one leaves the target as it was.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "conversion/MdbSource.h"
#include "conversion/SourceDatabase.h"
#include "support/Fixtures.h"
#include "support/JetWriter.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <random>

using namespace conversion;
using namespace testing_support;

namespace {

// The English customer table the import reads, and a second table beside it.
std::vector<JetTable> oldTables(bool jet4)
{
    JetTable cust { .name = "CUST" };
    for (const char* name : { "ID", "SNAME", "NAME", "MAKE", "NAM1", "NAM2", "TEL1", "TEL2", "PAYDATE", "MPHONE", "FAX",
             "TNO", "ADD1", "ADD2", "ADD3", "ADD4", "ADD5", "EMAIL" })
        cust.columns.push_back({ .name = name, .width = 60, .compressed = jet4 && name[0] == 'A' });
    cust.columns.push_back({ .name = "RATE", .type = JetType::Double });
    cust.columns.push_back({ .name = "DAYS", .type = JetType::Long });
    cust.columns.push_back({ .name = "DATE", .type = JetType::DateTime });
    cust.columns.push_back({ .name = "REM", .type = JetType::Memo, .compressed = jet4 });
    cust.generatedRows = 30;
    cust.generate = [](qint64 i, std::vector<QVariant>& row) {
        row[0] = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        row[1] = QStringLiteral("客%1").arg(i);
        row[2] = QStringLiteral("燙金%1號有限公司").arg(i);
        for (size_t c = 3; c < 18; ++c)
            row[c] = i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("%1-%2 路").arg(c).arg(i));
        row[18] = 5.0;
        row[19] = i * 7;
        row[20] = QDateTime(QDate(2003, 5, 12).addDays(i), QTime(8, 0));
        row[21] = QString(int(i * 4), QChar(i % 2 ? u'備' : u'x'));
    };
    JetTable vender { .name = "VENDER",
        .columns = { { .name = "ID", .width = 10 }, { .name = "NAME", .width = 40 } },
        .rows = { { "V001", "甲" }, { "V002", "乙" }, { "V003", QVariant() } } };
    return { cust, vender };
}

struct Read {
    bool refused = false;
    QString why;
    QStringList tables;
    std::vector<QStringList> columns;
    std::vector<std::vector<std::vector<QVariant>>> rows;
};

Read readEverything(const QString& path, const QStringList& names)
{
    Read read;
    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    if (!source) {
        read.refused = true;
        read.why = failure.detail;
        return read;
    }
    read.tables = source->tableNames();
    for (const QString& name : names) {
        auto table = source->table(name, failure);
        if (!table) {
            read.refused = true;
            read.why = failure.detail;
            return read;
        }
        read.columns.push_back(table->columns());
        read.rows.emplace_back();
        std::vector<QVariant> row;
        while (table->next(row))
            read.rows.back().push_back(row);
        if (table->failure()) {
            read.refused = true;
            read.why = table->failure().detail;
            return read;
        }
    }
    return read;
}

QString contentOf(platform::Db& db, const QString& table)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        rows << values.join('|');
    }
    return rows.join('\n');
}

struct Variant {
    QByteArray bytes;
    QString what {};
    int changed = 0; // bytes changed; 0 for a cut
    bool header = false; // the database definition page changed: it declares how all text reads
};

// One damaged copy: a cut, bytes flipped anywhere, bytes flipped where pages keep their
// structure (page heads, row tables, definitions), or a 16-bit field there set to an extreme.
Variant damaged(const QByteArray& file, int pageSize, std::mt19937& rng, int kind)
{
    Variant v;
    v.bytes = file;
    auto below = [&rng](qint64 n) { return qint64(rng() % quint64(std::max<qint64>(n, 1))); };
    const qint64 pages = file.size() / pageSize;
    switch (kind) {
    case 0: {
        const qint64 size = below(file.size());
        v.bytes.truncate(size);
        v.what = QStringLiteral("cut at %1").arg(size);
        return v;
    }
    case 1:
    case 2: {
        const int flips = 1 + int(below(4));
        for (int i = 0; i < flips; ++i) {
            const qint64 at = kind == 1 ? below(file.size()) : below(pages) * pageSize + below(96);
            v.bytes[at] = char(v.bytes[at] ^ char(1 + below(255)));
            v.what += QStringLiteral(" flip %1").arg(at);
            v.header = v.header || at < pageSize;
        }
        v.changed = flips;
        return v;
    }
    default: {
        const qint64 at = below(pages) * pageSize + below(94);
        const quint16 values[] = { 0xffff, 0x0000, 0x8000, quint16(rng()) };
        const quint16 value = values[below(4)];
        v.bytes[at] = char(value & 0xff);
        v.bytes[at + 1] = char(value >> 8);
        v.what = QStringLiteral("set %1 to %2").arg(at).arg(value);
        v.changed = 2;
        v.header = at < pageSize;
        return v;
    }
    }
}

class DamagedMdbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_limit = sourceReadingTimeLimit();
        setSourceReadingTimeLimit(3000); // a hang costs the test this, not ten seconds
    }
    void TearDown() override
    {
        setSourceReadingTimeLimit(m_limit);
        DatabaseTest::TearDown();
    }

    void runVariants(const QByteArray& file, int pageSize, unsigned seed, int count)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.mdb");
        const QStringList names = { "CUST", "VENDER" };
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const Read whole = readEverything(path, names);
        ASSERT_FALSE(whole.refused) << whole.why.toStdString();
        const ImportParty customer = ImportParty::customer();
        import_tests::addParty(db(), customer, "C900", "既有");
        const QString target = contentOf(db(), customer.party.table());

        std::mt19937 rng(seed);
        for (int i = 0; i < count; ++i) {
            const Variant v = damaged(file, pageSize, rng, i % 4);
            SCOPED_TRACE(QStringLiteral("variant %1:%2").arg(i).arg(v.what).toStdString());
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(v.bytes);
            }
            const Read read = readEverything(path, names);
            if (!read.refused) {
                // Read whole: the same tables and rows. The readers take columns by name, so
                // a column moved is the same read; a changed byte may still change a name or
                // a value it lies in, at most two rows a byte (a row's start moves two).
                EXPECT_EQ(read.tables, whole.tables);
                ASSERT_EQ(read.rows.size(), whole.rows.size());
                int differing = 0;
                for (size_t t = 0; t < read.rows.size(); ++t) {
                    ASSERT_EQ(read.rows[t].size(), whole.rows[t].size()) << names[int(t)].toStdString();
                    std::vector<std::pair<int, int>> same; // column in the read, in the whole file
                    for (int c = 0; c < whole.columns[t].size(); ++c) {
                        const int at = read.columns[t].indexOf(whole.columns[t][c]);
                        if (at < 0)
                            ++differing;
                        else
                            same.emplace_back(at, c);
                    }
                    for (size_t r = 0; r < read.rows[t].size(); ++r)
                        for (const auto& [at, c] : same)
                            if (read.rows[t][r][size_t(at)] != whole.rows[t][r][size_t(c)]) {
                                ++differing;
                                break;
                            }
                }
                if (!v.header) {
                    EXPECT_LE(differing, 2 * v.changed);
                }
            }
            // The import over the same file: refused with the target as it was, or written.
            try {
                const StagedSource staged = readDatabase(path, customer, readEnglishSource);
                runImport(db(), customer, staged);
                db().exec(QStringLiteral("DELETE FROM [%1] WHERE [%2] <> 'C900'")
                              .arg(customer.party.table(), customer.party.code()));
            } catch (const ImportError&) {
                EXPECT_EQ(contentOf(db(), customer.party.table()), target);
            }
        }
    }

private:
    int m_limit = 0;
};

TEST_F(DamagedMdbTest, EveryDamagedJet4CopyIsRefusedOrReadWhole)
{
    runVariants(jet4Bytes(oldTables(true)), jet4PageSize, 4, 160);
}

TEST_F(DamagedMdbTest, EveryDamagedJet3CopyIsRefusedOrReadWhole)
{
    runVariants(jet3Bytes(oldTables(false)), jet3PageSize, 3, 160);
}

} // namespace
