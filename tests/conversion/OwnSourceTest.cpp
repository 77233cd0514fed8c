/*
 * Tests reading a copy of the program's SQLite database as an import source. SourceDatabase::open
 * returns a source or fills a SourceFailure. The source hands out tables by name, and each table
 * gives its columns, a row count, and rows through repeated next calls, keeping any read error in
 * failure(). The tests check three things: values come back as stored, the file's bytes are
 * unchanged once source and table are released, and each damaged or missing file ends in its
 * expected failure class.
 */
#include "conversion/SourceDatabase.h"
#include "platform/db/Db.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using conversion::SourceDatabase;
using conversion::SourceFailure;
using Kind = conversion::SourceFailure::Kind;

namespace {

// Returns the file's SHA-256, or a fixed marker when it cannot be opened, so two missing files
// compare equal.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// One row buffer is refilled by each next call and copied into the result. The loop stops at the
// end or at a failure, so callers check failure() afterwards.
std::vector<std::vector<QVariant>> readAll(conversion::SourceTable& table)
{
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    while (table.next(row))
        rows.push_back(row);
    return rows;
}

class OwnSourceTest : public testing_support::DatabaseTest {
protected:
    QTemporaryDir dir;
};

TEST_F(OwnSourceTest, ReadsTheProgramsTablesAsStoredWithoutTouchingTheFile)
{
    db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶全銜, 發票稅率) VALUES (?, ?, ?)", { "C001", "甲公司", 5 });
    db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶全銜, 發票稅率) VALUES (?, ?, ?)", { "C002", QVariant(), 2.5 });
    // The digest is taken after the program's connection is closed, so the final comparison sees
    // only what the source did to the file.
    platform::closeDatabase();
    const QByteArray before = digestOf(databasePath());

    SourceFailure failure;
    auto source = SourceDatabase::open(databasePath(), failure);
    ASSERT_TRUE(source) << failure.detail.toStdString();
    EXPECT_FALSE(failure);
    EXPECT_TRUE(source->tableNames().contains("客戶資料"));

    auto table = source->table("客戶資料", failure);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 2);
    const QStringList columns = table->columns();
    // Columns are looked up by name because the test does not rely on their stored order.
    const int code = int(columns.indexOf("客戶代號"));
    const int name = int(columns.indexOf("客戶全銜"));
    const int rate = int(columns.indexOf("發票稅率"));
    ASSERT_GE(code, 0);
    const auto rows = readAll(*table);
    EXPECT_FALSE(table->failure());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][size_t(code)].toString(), "C001");
    EXPECT_EQ(rows[0][size_t(name)].toString(), "甲公司");
    // A NULL stored for the full name must come back as a null QVariant, not as empty text.
    EXPECT_TRUE(rows[1][size_t(name)].isNull());
    EXPECT_DOUBLE_EQ(rows[1][size_t(rate)].toDouble(), 2.5);
    // Every row carries one value per listed column.
    EXPECT_EQ(rows[0].size(), size_t(columns.size()));

    // Table and source are both released before the second digest, so nothing still holds the file
    // when it is compared.
    table.reset();
    source.reset();
    EXPECT_EQ(digestOf(databasePath()), before);
}

TEST_F(OwnSourceTest, FindsTablesCaseBlindAndRefusesAMissingOneAsFormat)
{
    const QString path = dir.filePath("old.db");
    {
        // The scope closes this connection before the file is opened as a source.
        platform::Db old(path);
        old.exec("CREATE TABLE cust (ID TEXT, NAME TEXT)");
        old.exec("INSERT INTO cust VALUES ('C001', 'x')");
    }
    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    ASSERT_TRUE(source);
    // The table was created as cust and is asked for as CUST, so lookup ignores case.
    auto table = source->table("CUST", failure);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), QStringList({ "ID", "NAME" }));
    EXPECT_EQ(readAll(*table).size(), 1u);

    // A missing table is a format failure, with the requested name as the detail.
    EXPECT_EQ(source->table("VENDER", failure), nullptr);
    EXPECT_EQ(failure.kind, Kind::Format);
    EXPECT_EQ(failure.detail, "VENDER");
}

// Each case names itself for the test output and gives the failure class its file must end in.
struct DamageCase {
    const char* name;
    Kind kind;
    // Writes the file (or folder) at the path it is given; nothing for a missing file.
    std::function<void(const QString& path, const QString& goodDatabase)> make;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OwnSourceDamageTest : public ::testing::TestWithParam<DamageCase> { };

// Every damaged, foreign or missing file is refused with its class, at the open or at the
// latest while its rows are read, and a missing one is never created.
TEST_P(OwnSourceDamageTest, IsRefusedWithItsClass)
{
    // The good database gets 3000 rows of 200-character text so that it spans many pages. Damage
    // in the middle of it can then surface only while rows are read, not at the open.
    QTemporaryDir dir;
    const QString good = dir.filePath("good.db");
    {
        platform::Db db(good);
        db.exec("CREATE TABLE 客戶資料 (客戶代號 TEXT, 備註 TEXT)");
        // One transaction makes the 3000 inserts a single commit.
        platform::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            db.exec("INSERT INTO 客戶資料 VALUES (?, ?)", { QString::number(i), QString(200, QChar(u'備')) });
        tx.commit();
    }
    const QString path = dir.filePath("source.db");
    GetParam().make(path, good);

    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    // Whichever stage is reached last decides the failure. A clean read of every row resets it
    // through table->failure().
    if (source) {
        auto table = source->table("客戶資料", failure);
        if (table) {
            readAll(*table);
            failure = table->failure();
        }
    }
    EXPECT_EQ(failure.kind, GetParam().kind);
    // A path failure must not leave a file behind: a missing file is not created, and a folder
    // stays a folder.
    if (GetParam().kind == Kind::Path) {
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OwnSourceDamageTest,
    ::testing::Values(DamageCase { "missing", Kind::Path, [](const QString&, const QString&) {} },
        DamageCase { "folder", Kind::Path, [](const QString& p, const QString&) { QDir().mkpath(p); } },
        DamageCase { "empty", Kind::Format, [](const QString& p, const QString&) { writeBytes(p, {}); } },
        DamageCase { "text", Kind::Format, [](const QString& p, const QString&) { writeBytes(p, "C001,甲公司\r\n"); } },
        DamageCase { "cutShort", Kind::Format,
            [](const QString& p, const QString& good) {
                // Keeping the first third leaves a valid header but drops pages that the rows
                // need.
                const QByteArray b = bytesOf(good);
                writeBytes(p, b.left(b.size() / 3));
            } },
        DamageCase { "headerZeroed", Kind::Format,
            [](const QString& p, const QString& good) {
                QByteArray b = bytesOf(good);
                // The first 100 bytes of an SQLite file are its header, including the format
                // string, so the file no longer reads as a database.
                b.replace(0, 100, QByteArray(100, '\0'));
                writeBytes(p, b);
            } },
        DamageCase { "pageTypeChanged", Kind::Format,
            [](const QString& p, const QString& good) {
                QByteArray b = bytesOf(good);
                // The root page of the one table (page 2) no longer reads as a b-tree page.
                const int pageSize
                    = (uchar(b[16]) << 8 | uchar(b[17])) == 1 ? 65536 : (uchar(b[16]) << 8 | uchar(b[17]));
                // The first byte of page 2 is its page-type flag, and 0x07 is none of the b-tree
                // page types.
                b[pageSize] = 0x07;
                writeBytes(p, b);
            } }),
    CaseName());

} // namespace
