// Damaged copies of a Jet 3 and a Jet 4 file, cut short, with bytes changed or two pages swapped,
// made from a fixed seed: each one is refused or read as the whole file reads, never taking the
// program down or hanging it, and an import refused over one leaves the target as it was and
// tells the clerk why in the program's own words, never the library's.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "conversion/MdbSource.h"
#include "conversion/SourceDatabase.h"
#include "support/Fixtures.h"
#include "support/JetWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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

// The rows of table `t` as texts of the `columns` named, sorted.
QStringList sortedRows(const Read& read, size_t t, const QStringList& columns)
{
    QStringList rows;
    for (const auto& row : read.rows[t]) {
        QStringList values;
        for (const QString& column : columns) {
            const int at = read.columns[t].indexOf(column);
            values << (at < 0 ? QStringLiteral("(none)") : row[size_t(at)].toString());
        }
        rows << values.join('|');
    }
    rows.sort();
    return rows;
}

// What a refused read may tell the clerk: the file damaged, and which table where it was one.
bool inProgramWords(const QString& detail, const QString& path)
{
    static const QRegularExpression damaged(
        QStringLiteral("^檔案已損壞(，讀取中斷|，讀取逾時)?(: 資料表「(CUST|VENDER)」)?$"));
    const QString file = QDir::toNativeSeparators(path);
    return damaged.match(detail).hasMatch() || detail == "缺少資料表「CUST」" || detail == "缺少欄位「ID」"
        || detail == "「" + file + "」不是 Access .mdb 檔, 也不是本系統的資料庫"
        || detail == "「" + file + "」是 Access 2007 以後的 .accdb 檔, 不是 Access 97/2000 的 .mdb 檔";
}

struct Variant {
    QByteArray bytes;
    QString what {};
    int changed = 0; // bytes changed; 0 for a cut
    bool header = false; // the database definition page changed: it declares how all text reads
    bool swapped = false; // two whole pages: nothing of either table need read as it was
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
    case 4: {
        // Two pages other than the definition page change places.
        const qint64 a = 1 + below(pages - 1);
        const qint64 b = 1 + below(pages - 1);
        const QByteArray first = file.mid(a * pageSize, pageSize);
        v.bytes.replace(a * pageSize, pageSize, file.mid(b * pageSize, pageSize));
        v.bytes.replace(b * pageSize, pageSize, first);
        v.what = QStringLiteral("pages %1 and %2 swapped").arg(a).arg(b);
        v.swapped = a != b;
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
        const QString target = import_tests::everyTable(db());
        // The columns a row of CUST fills, each of which a damaged name may take away.
        const QStringList filled = { "ID", "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE", "TEL1", "TEL2",
            "PAYDATE", "MPHONE", "FAX", "TNO", "ADD1", "ADD3", "ADD4", "ADD5", "EMAIL", "REM" };

        std::mt19937 rng(seed);
        for (int i = 0; i < count; ++i) {
            const Variant v = damaged(file, pageSize, rng, i % 5);
            SCOPED_TRACE(QStringLiteral("variant %1:%2").arg(i).arg(v.what).toStdString());
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(v.bytes);
            }
            const Read read = readEverything(path, names);
            if (read.refused) {
                EXPECT_TRUE(inProgramWords(read.why, path)) << read.why.toStdString();
            } else if (v.swapped) {
                // Pages of one table swapped give its rows in another order, never other rows.
                EXPECT_EQ(read.tables, whole.tables);
                ASSERT_EQ(read.rows.size(), whole.rows.size());
                for (size_t t = 0; t < read.rows.size(); ++t)
                    EXPECT_EQ(sortedRows(read, t, whole.columns[t]), sortedRows(whole, t, whole.columns[t]))
                        << names[int(t)].toStdString();
            } else {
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
            } catch (const ImportError& e) {
                EXPECT_EQ(import_tests::everyTable(db()), target);
                const QString shown = importErrorMessage(customer, e, platform::MsgIcon::Exclamation).text;
                const bool ownWords = e.kind() == ImportError::Kind::Other
                    ? filled.contains(shown.section("「", 1).section("」", 0, 0))
                        && shown == "客戶檔缺少欄位「" + shown.section("「", 1).section("」", 0, 0) + "」!"
                    : shown.startsWith("客戶檔格式錯誤!\n") && inProgramWords(shown.section('\n', 1), path);
                EXPECT_TRUE(ownWords) << shown.toStdString();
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
