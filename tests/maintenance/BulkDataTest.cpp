/*
 * Exercises the bulk data routines in maintenance against the test database. These export a table
 * as comma-separated Big5 lines, empty the tables with or without the phrase and chart tables,
 * restore the chart of accounts from its default tables, and match the access code. Failures are
 * forced through SQLite itself: a user function errors while a row is read, and triggers abort
 * deletes. Each failure test then checks that files and tables are left as they were.
 */
#include "accounting/會計科目資料.h"
#include "core/mod一般.h"
#include "maintenance/MaintenanceTestData.h"
#include "maintenance/資料工具.h"
#include "platform/db/Schema.h"
#include "platform/text/Big5.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <string_view>

using namespace testing_support;

namespace {

// Returns a marker for an unreadable file, so an expected empty file and a missing one compare
// differently.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A column that cannot be read once armed: the value 'bad' then fails its row.
bool armed = false;
// Registered below as the function behind a virtual generated column, so SQLite calls it as each
// row is read. A NULL argument gives a null pointer here and yields 0.
void refusedWhenArmed(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (armed && text && std::string_view(text) == "bad")
        sqlite3_result_error(ctx, "refused", -1);
    else
        sqlite3_result_int(ctx, 0);
}

class BulkDataTest : public DatabaseTest {
protected:
    QTemporaryDir out;
};

TEST_F(BulkDataTest, ExportWritesEveryColumnInTableOrderAsBig5Lines)
{
    // In the expected line, the blanks around the last value are gone and NULL becomes an empty
    // column. So export trims text and writes nothing for nulls.
    db().exec("INSERT INTO 客戶資料 VALUES ('C001', '金龍', '金龍燙金有限公司', '1000413', '月結', NULL, '王', 5, "
              "'02-2345', '', '25', '', '', '', '', '', '', '', '', ' 甲 ')");
    const QString path = out.filePath("客戶.TXT");
    maintenance::exportTable(db(), "客戶資料", path);
    const QByteArray bytes = contentsOf(path);
    // The exact byte count and the raw prefix are checked before decoding, so a wrong encoding
    // cannot pass merely because it decodes to the same text.
    EXPECT_EQ(bytes.size(), 70);
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("433030312CAAF7C073")));
    EXPECT_EQ(platform::fromBig5(bytes),
        QString("C001,金龍,金龍燙金有限公司,1000413,月結,,王,5,02-2345,,25,,,,,,,,,甲\r\n"));
}

TEST_F(BulkDataTest, ExportWritesNullsAsEmptyColumnsAndReplacesOnlyWhenComplete)
{
    const platform::TableDef three("三欄", { { "A" }, { "B" }, { "C" } });
    db().exec(three.createSql());
    const QString path = out.filePath("out.txt");
    maintenance::exportTable(db(), three, path);
    EXPECT_EQ(contentsOf(path), QByteArray()); // an empty table, an empty file

    // Worked case for the fourth row: a value holding a comma is written without quotes, a
    // character Big5 cannot hold becomes a question mark, and a double quote goes out as it is.
    // Together these give x,y,?,".
    db().exec("INSERT INTO 三欄 VALUES ('A', NULL, 'C'), (NULL, 'B', 'C'), ('A', 'B', NULL), ('x,y', '𠀀', '\"')");
    maintenance::exportTable(db(), three, path);
    EXPECT_EQ(contentsOf(path), QByteArray("A,,C\r\n,B,C\r\nA,B,\r\nx,y,?,\"\r\n"));

    // The second row cannot be read: the first line was written, the former file stays.
    const platform::TableDef failing("壞表", { { "A" }, { "B" } });
    // SQLite accepts only deterministic functions in a generated column, hence the flag. No user
    // data or destructor is passed.
    sqlite3_create_function_v2(db().handle(), "refused_when_armed", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        refusedWhenArmed, nullptr, nullptr, nullptr);
    // A virtual column is computed on each read rather than stored. So the insert below succeeds,
    // and the second row fails only during the export.
    db().exec("CREATE TABLE 壞表 (A TEXT, B GENERATED ALWAYS AS (refused_when_armed(A)) VIRTUAL)");
    db().exec("INSERT INTO 壞表 (A) VALUES ('ok'), ('bad')");
    armed = true;
    // The first row was read before the second failed, yet the former file keeps its contents. So
    // the target is replaced only once every row is written.
    EXPECT_THROW(maintenance::exportTable(db(), failing, path), platform::DbError);
    EXPECT_EQ(contentsOf(path), QByteArray("A,,C\r\n,B,C\r\nA,B,\r\nx,y,?,\"\r\n"));
    armed = false;
    // A target folder that does not exist is reported as DbError as well.
    EXPECT_THROW(maintenance::exportTable(db(), three, out.filePath("missing/out.txt")), platform::DbError);
}

struct ClearCase {
    const char* name;
    bool keepPhrases;
    QStringList kept; // of the tables the fixture fills
};
// Lets gtest show the case name, rather than the struct's bytes, in test names and failure
// messages.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
class ClearFixture : public BulkDataTest {
protected:
    // fill() inserts into only some of these tables. The rest must already hold rows in the
    // starting database, and fill's closing loop asserts that they do.
    const QStringList filled = { "公司基本資料", "使用者資料", "會計科目預設值", "科目分類預設值", "會計科目資料",
        "科目分類資料", "片語資料", "客戶資料", "備忘錄", "系統設定", "訂單資料" };
    void fill()
    {
        db().exec("INSERT INTO 公司基本資料 (公司名稱) VALUES ('金龍')");
        db().exec("INSERT INTO 使用者資料 (使用者) VALUES ('王')");
        db().exec("INSERT INTO 片語資料 (代號) VALUES ('01')");
        db().exec("INSERT INTO 客戶資料 (客戶代號) VALUES ('C001')");
        db().exec("INSERT INTO 備忘錄 (代號) VALUES ('100041301')");
        db().exec("INSERT INTO 系統設定 (設定1) VALUES ('2')");
        db().exec("INSERT INTO 訂單資料 (訂單單號) VALUES ('100040001')");
        // A temporary table is not among the tables cleared, and its row is expected to remain.
        db().exec("CREATE TEMP TABLE 列印暫存 (A TEXT)");
        db().exec("INSERT INTO 列印暫存 VALUES ('x')");
        for (const QString& t : filled)
            ASSERT_GT(countOf(db(), t), 0) << t.toStdString();
    }
};

class ClearTablesTest : public ClearFixture, public ::testing::WithParamInterface<ClearCase> { };

TEST_P(ClearTablesTest, EmptiesEveryTableButTheKeptOnes)
{
    fill();
    // Each case's kept list names exactly the filled tables that still hold rows. With keepPhrases
    // true, three more tables join the four kept in both cases.
    maintenance::clearTables(db(), GetParam().keepPhrases);
    for (const QString& t : filled)
        EXPECT_EQ(countOf(db(), t) > 0, GetParam().kept.contains(t)) << t.toStdString();
    EXPECT_EQ(countOf(db(), "列印暫存"), 1);
    // The named view still exists, so clearing deletes rows and leaves the schema as it was.
    EXPECT_TRUE(db().exists("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = '客戶帳款不符合'"));
}

INSTANTIATE_TEST_SUITE_P(Options, ClearTablesTest,
    ::testing::Values(ClearCase { "everything", false, { "公司基本資料", "使用者資料", "會計科目預設值", "科目分類預設值" } },
        ClearCase { "keepingPhrases", true,
            { "公司基本資料", "使用者資料", "會計科目預設值", "科目分類預設值", "會計科目資料", "科目分類資料",
                "片語資料" } }),
    CaseName());

TEST_F(ClearFixture, ARefusedDeleteLeavesEveryTableAsItWas)
{
    fill();
    // One refused delete leaves every table with its rows, so no table is left partly cleared when
    // another refuses.
    db().exec("CREATE TRIGGER refuse BEFORE DELETE ON 備忘錄 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(maintenance::clearTables(db(), false), platform::DbError);
    for (const QString& t : filled)
        EXPECT_GT(countOf(db(), t), 0) << t.toStdString();
}

TEST_F(BulkDataTest, TheResetRestoresTheDefaultChartEachTimeAndFailsWhole)
{
    // The default chart as one concatenated string, taken before any reset, so the comparisons
    // need no fixed list.
    const QString defaults = textAt(db(), "SELECT group_concat(會計科目 || 科目名稱) FROM 會計科目預設值");
    db().exec("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('9999', '自加')");
    // Two runs show that the reset removes the added account and gives the same result each time.
    for (int run = 0; run < 2; ++run) {
        maintenance::resetChartOfAccounts(db());
        EXPECT_EQ(textAt(db(), "SELECT group_concat(會計科目 || 科目名稱) FROM 會計科目資料"), defaults);
        EXPECT_EQ(countOf(db(), "科目分類資料"), countOf(db(), "科目分類預設值"));
    }
    db().exec("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('9999', '自加')");
    // Dropping a default table makes the reset fail. The added account surviving shows that
    // nothing the reset did before failing is kept.
    db().exec("DROP TABLE 科目分類預設值");
    EXPECT_THROW(maintenance::resetChartOfAccounts(db()), platform::DbError);
    EXPECT_EQ(textAt(db(), "SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = '9999'"), "自加");
}

// Only an exact match counts. A case difference, a blank on either side and a shorter code are all
// refused, and an empty code is refused even when the stored password is empty.
TEST(AccessCodeTest, MatchesTheDatabasePasswordExactlyAndNeverAnEmptyOne)
{
    mod一般::DatabasePassword = "Qrt2011";
    EXPECT_TRUE(maintenance::accessCodeMatches("Qrt2011"));
    for (const char* wrong : { "qrt2011", "Qrt2011 ", " Qrt2011", "Qrt201", "" })
        EXPECT_FALSE(maintenance::accessCodeMatches(wrong)) << wrong;
    mod一般::DatabasePassword.clear();
    EXPECT_FALSE(maintenance::accessCodeMatches(""));
}

} // namespace
