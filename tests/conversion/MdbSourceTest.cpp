#include "conversion/SourceDatabase.h"
#include "support/JetWriter.h"
#include "support/NamedCases.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using conversion::SourceDatabase;
using conversion::SourceFailure;
using Kind = conversion::SourceFailure::Kind;
using namespace testing_support;

namespace {

JetTable customers()
{
    return {
        .name = "CUST",
        .columns = {
            { .name = "ID", .type = JetType::Text, .width = 10 },
            { .name = "NAME", .type = JetType::Text, .width = 100 },
            { .name = "RATE", .type = JetType::Double },
            { .name = "DAYS", .type = JetType::Long },
            { .name = "TAXED", .type = JetType::Boolean },
            { .name = "DATE", .type = JetType::DateTime },
            { .name = "LIMIT", .type = JetType::Currency },
            { .name = "REM", .type = JetType::Memo },
        },
        .rows = {
            { "C001", "甲公司", 10.25, 25, true, QDateTime(QDate(2003, 5, 12), QTime(8, 30, 5)), 12.34,
                QString(1500, QChar(u'備')) },
            { "C002", QVariant(), 0.1, QVariant(), false, QVariant(), 1000, QVariant() },
            { "C003", "a,b", 1e20, -7, QVariant(), QDateTime(QDate(1912, 1, 1), QTime()), -0.5, "x" },
        },
    };
}

std::vector<std::vector<QVariant>> readAll(conversion::SourceTable& table)
{
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    while (table.next(row))
        rows.push_back(row);
    return rows;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(MdbSourceTest, ReadsEachColumnKindInItsAgreedForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    JetTable vendors { .name = "VENDER", .columns = { { .name = "ID" } }, .rows = { { "V001" } } };
    ASSERT_TRUE(writeJet4(path, { customers(), vendors }));

    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    ASSERT_TRUE(source) << failure.detail.toStdString();
    EXPECT_EQ(source->tableNames(), QStringList({ "CUST", "VENDER" })); // the catalogue's own table left out
    auto table = source->table("cust", failure);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), QStringList({ "ID", "NAME", "RATE", "DAYS", "TAXED", "DATE", "LIMIT", "REM" }));
    EXPECT_EQ(table->rowCount(), 3);
    const auto rows = readAll(*table);
    EXPECT_FALSE(table->failure()) << table->failure().detail.toStdString();
    ASSERT_EQ(rows.size(), 3u);

    // Numbers as their shortest decimal, booleans 1/0, dates as one fixed text, memos whole.
    const QStringList expected[] = {
        { "C001", "甲公司", "10.25", "25", "1", "2003/05/12 08:30:05", "12.34", QString(1500, QChar(u'備')) },
        { "C002", "", "0.1", "", "0", "", "1000", "" },
        { "C003", "a,b", "1e+20", "-7", "0", "1912/01/01 00:00:00", "-0.5", "x" },
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(rows[r][c].toString(), expected[r][qsizetype(c)]) << "row " << r << " column " << c;
    EXPECT_TRUE(rows[1][1].isNull());
    EXPECT_TRUE(rows[1][3].isNull());
    EXPECT_EQ(rows[0][2].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[0][3].typeId(), QMetaType::LongLong);

    EXPECT_EQ(source->table("CUSTOMERS", failure), nullptr);
    EXPECT_EQ(failure.kind, Kind::Format);
}

struct MdbDamage {
    const char* name;
    std::function<QByteArray(QByteArray)> damage;
};
void PrintTo(const MdbDamage& c, std::ostream* os) { *os << c.name; }

class MdbDamageTest : public ::testing::TestWithParam<MdbDamage> { };

// Whichever step meets the damage (the open, the table, or the rows) reports the format, so
// a run stops before it has written anything a whole file would not give.
TEST_P(MdbDamageTest, IsAFormatFailure)
{
    JetTable many = customers();
    many.generatedRows = 2000;
    many.generate = [](qint64 i, std::vector<QVariant>& row) {
        row = { QStringLiteral("G%1").arg(i), "乙公司", 5, 30, true, QVariant(), 1, "備註" };
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    writeBytes(path, GetParam().damage(jet4Bytes({ many })));

    SourceFailure failure;
    qint64 read = 0;
    if (auto source = SourceDatabase::open(path, failure)) {
        if (auto table = source->table("CUST", failure)) {
            read = qint64(readAll(*table).size());
            failure = table->failure();
        }
    }
    EXPECT_EQ(failure.kind, Kind::Format) << "rows read: " << read;
}

constexpr int page = jet4PageSize;

INSTANTIATE_TEST_SUITE_P(Files, MdbDamageTest,
    ::testing::Values(MdbDamage { "cutInsideAPage", [](QByteArray b) { return b.left(b.size() / 2 + 100); } },
        MdbDamage { "cutAtAPage", [](QByteArray b) { return b.left(b.size() / 2 / page * page); } },
        MdbDamage { "headerZeroed", [](QByteArray b) { return b.replace(0, page, QByteArray(page, '\0')); } },
        MdbDamage { "definitionPageTypeChanged",
            [](QByteArray b) {
                b[4 * page] = 0x01; // the table's definition (page 4, after the catalogue's one page)
                return b;
            } },
        MdbDamage { "foreignFile", [](QByteArray) { return QByteArray("ID,NAME\r\nC001,甲公司\r\n"); } },
        MdbDamage {
            "anotherDatabaseKind", [](QByteArray b) { return b.replace(4, 15, QByteArray("Standard ACE DB")); } }),
    CaseName());

} // namespace
