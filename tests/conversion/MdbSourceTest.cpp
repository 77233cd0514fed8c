/*
 * Checks the Access source reader on files built by the Jet writer: open through
 * SourceDatabase::open, look a table up with table(), then drain it with next() until it returns
 * false, reading any failure from the step that returned null or from table->failure() after the
 * rows. Each column kind must come back in an agreed form: integers as qlonglong, reals as double,
 * booleans as 1 or 0, dates as one fixed text, nulls as null. Jet 3 text is decoded in the code
 * page named by the file's sort order, and Jet 4 compressed text is read whole. The reading is
 * done by a child process under a time limit: a stopped, crashed or slow child must end as a
 * Format failure, leave no process behind, and let the next read of the file go on whole. Damaged
 * files must fail as Format at whichever step meets the damage.
 */
#include "conversion/MdbSource.h"
#include "conversion/MdbReader.h"
#include "conversion/SourceDatabase.h"
#include "support/ChildProcesses.h"
#include "support/JetWriter.h"
#include "support/NamedCases.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>

using conversion::SourceDatabase;
using conversion::SourceFailure;
using Kind = conversion::SourceFailure::Kind;
using namespace testing_support;

namespace {

// One column of each kind. Row two is null wherever a column allows it, and row three carries the
// edge values: a comma in a text, 1e20, a negative long, a date before 1970 and a negative
// currency.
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

// next() fills `row` and returns false both at the end and on failure, so callers check
// table.failure() afterwards.
std::vector<std::vector<QVariant>> readAll(conversion::SourceTable& table)
{
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    while (table.next(row))
        rows.push_back(row);
    return rows;
}

// The assert returns only from this helper; the calling test goes on with the file unwritten.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every row of `table` in `path`, each value as its text; the failure of whichever step failed.
struct TableRead {
    SourceFailure failure;
    QStringList columns;
    std::vector<QStringList> rows;
};
// Stops at the first step that fails; once the rows are drained, the table's own failure replaces
// the success left by the earlier steps.
TableRead readTable(const QString& path, const QString& name)
{
    TableRead read;
    auto source = SourceDatabase::open(path, read.failure);
    if (!source)
        return read;
    auto table = source->table(name, read.failure);
    if (!table)
        return read;
    read.columns = table->columns();
    std::vector<QVariant> row;
    while (table->next(row)) {
        QStringList texts;
        for (const QVariant& v : row)
            texts << v.toString();
        read.rows.push_back(texts);
    }
    read.failure = table->failure();
    return read;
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
    // Looked up as "cust", so table names match without regard to case.
    auto table = source->table("cust", failure);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), QStringList({ "ID", "NAME", "RATE", "DAYS", "TAXED", "DATE", "LIMIT", "REM" }));
    // The row count is known before any row is read.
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
    // A null stays a null QVariant, even though its text is empty.
    EXPECT_TRUE(rows[1][1].isNull());
    EXPECT_TRUE(rows[1][3].isNull());
    // The typed values carry their kinds: a Double stays double and a Long becomes LongLong.
    EXPECT_EQ(rows[0][2].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[0][3].typeId(), QMetaType::LongLong);

    // An unknown table gives nullptr and a Format failure.
    EXPECT_EQ(source->table("CUSTOMERS", failure), nullptr);
    EXPECT_EQ(failure.kind, Kind::Format);
}

// `days` counts from the epoch, with the fraction as the time of day: -0.5 reads as 1899/12/30
// 12:00:00, so day 0 is that date.
struct StoredDate {
    const char* name;
    double days;
    const char* text; // nullptr: no date
};
void PrintTo(const StoredDate& c, std::ostream* os) { *os << c.name; }

class StoredDateTest : public ::testing::TestWithParam<StoredDate> { };

TEST_P(StoredDateTest, IsTheDayCountAndTimeOfDayItHolds)
{
    const std::optional<QString> text = conversion::storedDateText(GetParam().days);
    if (GetParam().text)
        EXPECT_EQ(text.value_or("<none>"), QString::fromUtf8(GetParam().text));
    else
        EXPECT_FALSE(text) << text->toStdString();
}

// The fraction of a day for a time: 8:30:05 is 30605 / 86400, about 0.3542.
constexpr double seconds(int h, int m, int s) { return (h * 3600 + m * 60 + s) / 86400.0; }

// The range runs from -657434 (0100/01/01) to 2958465, since 2958466 is refused. The value
// 0.9999999 is 86399.991 seconds, which rounds to the next midnight.
INSTANTIATE_TEST_SUITE_P(Days, StoredDateTest,
    ::testing::Values(StoredDate { "lastYear", 2958101, "9999/01/01 00:00:00" },
        StoredDate { "beforeTheEpoch", -728, "1898/01/01 00:00:00" },
        StoredDate { "threeDigitYear", -463126, "0632/01/01 00:00:00" },
        StoredDate { "firstDay", -657434, "0100/01/01 00:00:00" },
        StoredDate { "timeOfDay", 37753 + seconds(8, 30, 5), "2003/05/12 08:30:05" },
        // Before the epoch the day counts down but the time still counts up from midnight.
        StoredDate { "negativeWithTime", -728 - seconds(6, 0, 0), "1898/01/01 06:00:00" },
        StoredDate { "epochNoon", -0.5, "1899/12/30 12:00:00" },
        StoredDate { "roundsIntoTheNextDay", 0.9999999, "1899/12/31 00:00:00" },
        StoredDate { "pastTheLastDay", 2958466, nullptr }, StoredDate { "beforeTheFirstDay", -657435, nullptr },
        StoredDate { "huge", 1e300, nullptr },
        StoredDate { "notANumber", std::numeric_limits<double>::quiet_NaN(), nullptr }),
    CaseName());

TEST(MdbSourceTest, DatesOutsideTheLibrarysCalendarAreReadAsStored)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    // Row d gives the stored count directly: -728.25 must read as 06:00 on day -728.
    JetTable dates { .name = "D",
        .columns = { { .name = "ID" }, { .name = "WHEN", .type = JetType::DateTime } },
        .rows = { { "a", QDateTime(QDate(9999, 1, 1), QTime()) }, { "b", QDateTime(QDate(1898, 1, 1), QTime()) },
            { "c", QDateTime(QDate(632, 1, 1), QTime()) }, { "d", -728 - seconds(6, 0, 0) },
            { "e", QDateTime(QDate(2003, 5, 12), QTime(23, 59, 59)) } } };
    ASSERT_TRUE(writeJet4(path, { dates }));
    const TableRead read = readTable(path, "D");
    EXPECT_FALSE(read.failure) << read.failure.detail.toStdString();
    const std::vector<QStringList> expected = { { "a", "9999/01/01 00:00:00" }, { "b", "1898/01/01 00:00:00" },
        { "c", "0632/01/01 00:00:00" }, { "d", "1898/01/01 06:00:00" }, { "e", "2003/05/12 23:59:59" } };
    EXPECT_EQ(read.rows, expected);

    // A number that is no date is no value of a sound file.
    dates.rows = { { "a", QDateTime(QDate(2003, 5, 12), QTime()) }, { "b", 1e300 } };
    ASSERT_TRUE(writeJet4(path, { dates }));
    const TableRead damaged = readTable(path, "D");
    EXPECT_EQ(damaged.failure.kind, Kind::Format);
    EXPECT_EQ(damaged.failure.detail, "檔案已損壞: 資料表「D」");
    EXPECT_TRUE(damaged.failure.diagnosis.contains("WHEN")) << damaged.failure.diagnosis.toStdString();
}

// Customers as an Access 97 file of a Taiwanese workshop holds them, names included.
JetTable big5Customers()
{
    return { .name = "客戶資料",
        .columns = { { .name = "客戶代號", .width = 10 }, { .name = "客戶全銜", .width = 100 },
            { .name = "發票稅率", .type = JetType::Double }, { .name = "建檔日期", .type = JetType::DateTime },
            { .name = "備註", .type = JetType::Memo } },
        .rows
        = { { "C001", "甲乙燙金股份有限公司", 5.0, QDateTime(QDate(2003, 5, 12), QTime(8, 30)), "週一至週五,收貨" },
            // Second bytes that are ASCII's "\\" and "|": 許功蓋 and 餐
            { "C002", "許功蓋餐廳", 0.0, QVariant(), QString(300, QChar(u'備')) },
            { "C003", "ABC Co., Ltd.", QVariant(), QDateTime(QDate(1998, 12, 31), QTime()), QVariant() } } };
}

// The table and column names are in Big5 as well, so the lookup and the column list test the
// decoding too.
TEST(MdbSourceTest, Jet3TextIsReadInTheCodePageOfItsSortOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old97.mdb");
    ASSERT_TRUE(writeJet3(path, { big5Customers() }));
    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    ASSERT_TRUE(source) << failure.detail.toStdString();
    EXPECT_EQ(source->tableNames(), QStringList({ "客戶資料" }));
    const TableRead read = readTable(path, "客戶資料");
    EXPECT_FALSE(read.failure) << read.failure.detail.toStdString();
    EXPECT_EQ(read.columns, QStringList({ "客戶代號", "客戶全銜", "發票稅率", "建檔日期", "備註" }));
    const std::vector<QStringList> expected = {
        { "C001", "甲乙燙金股份有限公司", "5", "2003/05/12 08:30:00", "週一至週五,收貨" },
        { "C002", "許功蓋餐廳", "0", "", QString(300, QChar(u'備')) },
        { "C003", "ABC Co., Ltd.", "", "1998/12/31 00:00:00", "" },
    };
    EXPECT_EQ(read.rows, expected);

    // A Western file: its General sort order means CP1252, names and text alike.
    JetTable sales { .name = "Umsätze",
        .columns = { { .name = "Kunde", .width = 40 }, { .name = "Straße", .width = 40 } },
        .rows = { { "México", "Größe 5" }, { "Ærø", "Ünal ½" } } };
    // The Western sort order decodes text, table names and column names as CP1252.
    ASSERT_TRUE(writeJet3(path, { sales }, jet3Western));
    // Looked up in lower case: the match ignores case beyond ASCII as well.
    const TableRead western = readTable(path, "umsätze");
    EXPECT_FALSE(western.failure) << western.failure.detail.toStdString();
    EXPECT_EQ(western.columns, QStringList({ "Kunde", "Straße" }));
    EXPECT_EQ(western.rows, (std::vector<QStringList> { { "México", "Größe 5" }, { "Ærø", "Ünal ½" } }));

    // A sort order we do not know: Big5, the old program's own.
    ASSERT_TRUE(writeJet3(path, { big5Customers() }, { .sortOrder = 0x7fff, .codePage = "CP950" }));
    EXPECT_EQ(readTable(path, "客戶資料").rows, expected);
}

struct SortOrder {
    const char* name;
    quint16 order;
    const char* codePage;
};
void PrintTo(const SortOrder& c, std::ostream* os) { *os << c.name; }

class SortOrderTest : public ::testing::TestWithParam<SortOrder> { };

TEST_P(SortOrderTest, NamesTheCodePageOfJet3Text)
{
    // Only the header page of an empty Jet 3 file is needed, since jet3CodePage reads the sort
    // order from it.
    const QByteArray header = jet3Bytes({}, { .sortOrder = GetParam().order, .codePage = "CP950" }).left(jet3PageSize);
    EXPECT_EQ(conversion::jet3CodePage(header), QByteArray(GetParam().codePage));
}

// Traditional Chinese and Hong Kong give CP950, Simplified Chinese CP936, General and Swedish
// CP1252, Cyrillic CP1251 and Japanese CP932; no sort order or an unknown one gives CP950.
INSTANTIATE_TEST_SUITE_P(Orders, SortOrderTest,
    ::testing::Values(SortOrder { "traditionalChinese", 0x0404, "CP950" }, SortOrder { "hongKong", 0x0c04, "CP950" },
        SortOrder { "simplifiedChinese", 0x0804, "CP936" }, SortOrder { "general", 0x0409, "CP1252" },
        SortOrder { "swedishFinnish", 0x041d, "CP1252" }, SortOrder { "cyrillic", 0x0419, "CP1251" },
        SortOrder { "japanese", 0x0411, "CP932" }, SortOrder { "none", 0x0000, "CP950" },
        SortOrder { "unknown", 0x7fff, "CP950" }),
    CaseName());

TEST(MdbSourceTest, Jet4CompressedTextIsReadWholeInEveryMixOfRuns)
{
    // The last value runs from one-byte characters into two-byte ones and back, and is long enough
    // to span several compressed runs in the memo.
    const QStringList values = { "ABC Co., Ltd.", "甲公司", "甲公司 Ltd.", "Ltd. 甲公司 (台北) 5%", "Café ½ 燙金 x",
        "一二三", // a 0x00 byte in each character: written uncompressed
        QString("a") + QString(200, QChar(u'燙')) + QString(300, QChar(u'z')) };
    JetTable texts { .name = "T",
        .columns = { { .name = "NAME", .width = 255, .compressed = true },
            { .name = "REM", .type = JetType::Memo, .compressed = true } } };
    for (const QString& v : values)
        texts.rows.push_back({ v.left(255), v + v });
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(path, { texts }));
    // Confirms the writer really compressed: the bytes hold the marker followed by the ASCII text
    // at one byte per character.
    ASSERT_TRUE(jet4Bytes({ texts }).contains(QByteArray("\xff\xfe"
                                                         "ABC Co., Ltd.")));

    const TableRead read = readTable(path, "T");
    EXPECT_FALSE(read.failure) << read.failure.detail.toStdString();
    ASSERT_EQ(read.rows.size(), size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(read.rows[size_t(i)], QStringList({ values[i].left(255), values[i] + values[i] })) << "row " << i;
}

TEST(MdbSourceTest, AReaderThatGoesQuietPastTheTimeLimitIsADamagedFile)
{
    JetTable many = customers();
    // 3000 generated rows plus the three fixed ones, 3003 in all.
    many.generatedRows = 3000;
    many.generate = [](qint64 i, std::vector<QVariant>& row) { row = { QStringLiteral("G%1").arg(i), "乙公司" }; };
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(path, { many }));
    const int limit = conversion::sourceReadingTimeLimit();
    // No child opens a file and answers within a millisecond: each wait ends at the limit.
    const std::set<pid_t> before = childProcesses();
    // With a 1 ms limit even the open times out; the limit is restored before the checks, so a
    // failing check cannot leave it in place.
    conversion::setSourceReadingTimeLimit(1);
    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    conversion::setSourceReadingTimeLimit(limit);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(failure.kind, Kind::Format);
    EXPECT_TRUE(failure.detail.contains("逾時")) << failure.detail.toStdString();
    EXPECT_EQ(childProcesses(), before); // the child killed and waited for, not left running

    // The program goes on: the same file reads whole once the child has its time.
    const TableRead read = readTable(path, "CUST");
    EXPECT_FALSE(read.failure) << read.failure.detail.toStdString();
    EXPECT_EQ(read.rows.size(), 3003u);
}

// Rows enough that a child killed after the first of them is still handing the others over:
// many times what the pipe between the two holds.
JetTable manyLongRows()
{
    JetTable many = customers();
    many.generatedRows = 3000;
    many.generate = [](qint64 i, std::vector<QVariant>& row) {
        row = { QStringLiteral("G%1").arg(i), "乙公司", 5, 30, true, QVariant(), 1, QString(1500, QChar(u'備')) };
    };
    return many;
}

struct StoppedChild {
    const char* name;
    int signal;
    // In milliseconds; set only after the first row has arrived.
    int timeLimit;
    // Part of the detail the failure must carry.
    const char* says; // part of the failure's detail
};
void PrintTo(const StoppedChild& c, std::ostream* os) { *os << c.name; }

class StoppedChildTest : public ::testing::TestWithParam<StoppedChild> { };

// A reading child that crashes, or stops answering, after it has begun its reply: the table
// ends short as a damaged file, the child is gone, and the next read of the file goes on whole.
TEST_P(StoppedChildTest, EndsTheReadAsADamagedFileAndLeavesNoProcess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(path, { manyLongRows() }));
    const std::set<pid_t> before = childProcesses();

    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    ASSERT_TRUE(source) << failure.detail.toStdString();
    auto table = source->table("CUST", failure);
    ASSERT_TRUE(table) << failure.detail.toStdString();
    std::vector<QVariant> row;
    // The first row is read before the signal, so the child has begun its reply.
    ASSERT_TRUE(table->next(row));
    EXPECT_EQ(row[0].toString(), "C001");
    // Exactly one reading child, the one to signal.
    const std::set<pid_t> reading = readingChildren();
    ASSERT_EQ(reading.size(), 1u);
    // The shorter limit from here on only: a slow start is no hang.
    const int limit = conversion::sourceReadingTimeLimit();
    conversion::setSourceReadingTimeLimit(GetParam().timeLimit);
    // The result is asserted only after the limit is restored, so a failed kill cannot leave the
    // short limit in place.
    const bool signalled = ::kill(*reading.begin(), GetParam().signal) == 0;
    qint64 rows = 1;
    while (table->next(row))
        ++rows;
    conversion::setSourceReadingTimeLimit(limit);
    ASSERT_TRUE(signalled);

    // The signal must have cut the table short of its 3003 rows.
    EXPECT_LT(rows, 3003);
    EXPECT_EQ(table->failure().kind, Kind::Format);
    EXPECT_TRUE(table->failure().detail.contains(GetParam().says)) << table->failure().detail.toStdString();
    EXPECT_EQ(childProcesses(), before);

    const TableRead read = readTable(path, "CUST");
    EXPECT_FALSE(read.failure) << read.failure.detail.toStdString();
    EXPECT_EQ(read.rows.size(), 3003u);
}

// A crashed child (SIGSEGV, 10 s limit) is expected to be reported as an interrupted read; a
// stopped one (SIGSTOP, 500 ms) is caught by the time limit.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedChildTest,
    ::testing::Values(StoppedChild { "crashed", SIGSEGV, 10000, "讀取中斷" },
        // Stopped, it answers no more: at the time limit it counts as hung and is killed.
        StoppedChild { "hung", SIGSTOP, 500, "逾時" }),
    CaseName());

// Numbers and dates are read from where they lie in the row, each kind at its own width
// and sign; a null stays null.
TEST(MdbSourceTest, NumbersAreReadAtTheirWidthAndSign)
{
    // Byte is unsigned (255 and 128 stay positive), Integer is 16-bit and Long is 32-bit, each
    // tested at its limits; the last row is all null.
    JetTable numbers { .name = "N",
        .columns = { { .name = "B", .type = JetType::Byte }, { .name = "I", .type = JetType::Integer },
            { .name = "L", .type = JetType::Long }, { .name = "S", .type = JetType::Single },
            { .name = "D", .type = JetType::Double }, { .name = "T", .width = 20 } },
        .rows
        = { { 0, 0, 0, 0.0, 0.0, "zero" }, { 255, -32768, std::numeric_limits<qint32>::min(), 0.1, -1e-300, "low" },
            { 128, 32767, std::numeric_limits<qint32>::max(), -3.25e38, 1e300, "high" },
            { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() } } };
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(path, { numbers }));
    SourceFailure failure;
    auto source = SourceDatabase::open(path, failure);
    ASSERT_TRUE(source) << failure.detail.toStdString();
    auto table = source->table("N", failure);
    ASSERT_TRUE(table) << failure.detail.toStdString();
    const auto rows = readAll(*table);
    EXPECT_FALSE(table->failure()) << table->failure().detail.toStdString();
    // Every integer kind comes back as qlonglong. The Single 0.1 reads back equal to the double
    // 0.1, not as the float widened.
    const std::vector<std::vector<QVariant>> expected = {
        { qlonglong(0), qlonglong(0), qlonglong(0), 0.0, 0.0, QString("zero") },
        { qlonglong(255), qlonglong(-32768), qlonglong(std::numeric_limits<qint32>::min()), 0.1, -1e-300,
            QString("low") },
        { qlonglong(128), qlonglong(32767), qlonglong(std::numeric_limits<qint32>::max()), -3.25e38, 1e300,
            QString("high") },
        { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            EXPECT_EQ(rows[r][c], expected[r][c]) << "row " << r << " column " << c;
            // The kinds are compared as well, since QVariant equality alone does not tell the
            // numeric kinds apart.
            EXPECT_EQ(rows[r][c].typeId(), expected[r][c].typeId()) << "row " << r << " column " << c;
        }
}

struct MdbDamage {
    const char* name;
    // Takes the sound file's bytes and returns the damaged ones.
    std::function<QByteArray(QByteArray)> damage;
};
void PrintTo(const MdbDamage& c, std::ostream* os) { *os << c.name; }

class MdbDamageTest : public ::testing::TestWithParam<MdbDamage> { };

// Whichever step meets the damage (the open, the table, or the rows) reports the format, so
// a run stops before it has written anything a whole file would not give.
TEST_P(MdbDamageTest, IsAFormatFailure)
{
    // 2000 generated rows, so the data spans many pages and a cut at half lands among them.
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
    // Each step runs only if the one before succeeded, so `failure` holds the first failure; the
    // count of rows read is printed when the check fails.
    if (auto source = SourceDatabase::open(path, failure)) {
        if (auto table = source->table("CUST", failure)) {
            read = qint64(readAll(*table).size());
            failure = table->failure();
        }
    }
    EXPECT_EQ(failure.kind, Kind::Format) << "rows read: " << read;
}

constexpr int page = jet4PageSize;

// cutInsideAPage keeps half the file plus 100 bytes; cutAtAPage rounds half down to a page
// boundary, so a 40-page file keeps 20 pages.
INSTANTIATE_TEST_SUITE_P(Files, MdbDamageTest,
    ::testing::Values(MdbDamage { "cutInsideAPage", [](QByteArray b) { return b.left(b.size() / 2 + 100); } },
        MdbDamage { "cutAtAPage", [](QByteArray b) { return b.left(b.size() / 2 / page * page); } },
        MdbDamage { "headerZeroed", [](QByteArray b) { return b.replace(0, page, QByteArray(page, '\0')); } },
        MdbDamage { "definitionPageTypeChanged",
            [](QByteArray b) {
                b[4 * page] = 0x01; // the table's definition (page 4, after the catalogue's one page)
                return b;
            } },
        // The table's definition (page 4) and its first data page (page 5).
        MdbDamage { "pageRowCountTooLarge",
            [](QByteArray b) {
                // An oversized row count in the first data page's header.
                qToLittleEndian<quint16>(218, b.data() + 5 * page + 12);
                return b;
            } },
        MdbDamage { "definitionCountsARowMore",
            [](QByteArray b) {
                // The table definition's row count, at offset 16, raised by one; the next case
                // lowers it by one.
                qToLittleEndian<quint32>(
                    qFromLittleEndian<quint32>(b.constData() + 4 * page + 16) + 1, b.data() + 4 * page + 16);
                return b;
            } },
        MdbDamage { "definitionCountsARowFewer",
            [](QByteArray b) {
                qToLittleEndian<quint32>(
                    qFromLittleEndian<quint32>(b.constData() + 4 * page + 16) - 1, b.data() + 4 * page + 16);
                return b;
            } },
        MdbDamage { "columnCountFFFF",
            [](QByteArray b) {
                // Both column-count fields of the definition set to 0xFFFF.
                qToLittleEndian<quint16>(0xffff, b.data() + 4 * page + 41);
                qToLittleEndian<quint16>(0xffff, b.data() + 4 * page + 45);
                return b;
            } },
        MdbDamage { "foreignFile", [](QByteArray) { return QByteArray("ID,NAME\r\nC001,甲公司\r\n"); } },
        MdbDamage {
            "anotherDatabaseKind", [](QByteArray b) { return b.replace(4, 15, QByteArray("Standard ACE DB")); } }),
    CaseName());

} // namespace
