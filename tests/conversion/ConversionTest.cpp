/*
 * Tests the conversion that refills tables of the current database from an older database of ours,
 * held either as a SQLite file or as a Jet 4 .mdb. ConversionTest writes the old file into a
 * temporary directory, adding the tables that mark a file as ours unless told not to. convert()
 * then passes the registered definitions of the chosen tables to conversion::convertOldDatabase.
 * The cases cover per-column copy rules, refused duplicate codes, user passwords and the demo
 * login, rollback when reading fails, refusal of other programs' files, safety-copy names and the
 * report of what was left behind.
 */
#include "conversion/資料轉檔.h"
#include "core/使用者資料.h"
#include "maintenance/MaintenanceTestData.h"
#include "platform/db/Schema.h"
#include "sales/OrderTestData.h"
#include "support/ChildProcesses.h"
#include "support/Fixtures.h"
#include "support/JetWriter.h"
#include "support/NamedCases.h"
#include "support/PlainNumbers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <thread>

using namespace testing_support;
using conversion::ConversionOutcome;
using conversion::ConversionRequest;
using platform::ColumnType;

namespace {

// The table definition held under that name in the schema registry; requests list tables by these
// definitions.
const platform::TableDef& registered(const QString& name) { return *platform::SchemaRegistry::instance().table(name); }

// Every row of a table as one text, in rowid order, for before-and-after comparisons.
QString contentOf(platform::Db& db, const QString& table)
{
    // Rowid order and a <null> marker keep both row order and null-versus-empty visible when two
    // snapshots are compared.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << values.join('|');
    }
    return rows.join('\n');
}

class ConversionTest : public DatabaseTest {
public:
    // Public wrappers, because the parameter lambdas receive a ConversionTest& and cannot reach
    // the protected members directly.
    QString databasePathForTest() const { return databasePath(); }
    void makeOldForCase(const QStringList& statements, bool ours) { makeOld(statements, {}, ours); }
    QString oldPathForCase() const { return oldPath(); }
    std::unique_ptr<platform::Db> otherPc; // a second connection to the current database

protected:
    // A fresh directory per test, so each test's old file starts from nothing.
    QTemporaryDir dir;
    QString oldPath() const { return dir.filePath("old.db"); }
    // An older database: whatever tables and columns the test gives it, and (unless it is to
    // be another program's file) the tables with their keys that mark a file as ours.
    void makeOld(
        const QStringList& statements, const std::vector<std::pair<QString, QVariantList>>& rows = {}, bool ours = true)
    {
        platform::Db old(oldPath());
        for (const QString& s : statements)
            old.exec(s);
        if (ours)
            for (const auto& [table, keys] : conversion::identifyingTables())
                old.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 TEXT)").arg(table, keys.join(" TEXT, ")));
        for (const auto& [sql, values] : rows)
            old.exec(sql, values);
    }
    ConversionOutcome convert(const QStringList& tables, const conversion::ConversionProgress& progress = {})
    {
        // The spaces around the path check that the converter trims it.
        ConversionRequest r { .oldPath = "  " + oldPath() + " " };
        for (const QString& t : tables)
            r.tables.push_back(registered(t));
        return conversion::convertOldDatabase(db(), r, progress);
    }
};

TEST_F(ConversionTest, ThreeTablesAreRefilledWithProgressWhileTheDefaultChartKeepsItsRows)
{
    addCustomer(db(), "C900", "舊的");
    const QString defaults = contentOf(db(), "會計科目預設值");
    ASSERT_FALSE(defaults.isEmpty());
    // The old 客戶資料 has no 客戶全銜, which is read back empty below.
    makeOld({ "CREATE TABLE 客戶資料 (客戶代號 TEXT, 客戶簡稱 TEXT, 發票稅率 TEXT, 結帳日 TEXT, 只在舊檔 TEXT)",
                "CREATE TABLE 會計科目預設值 (會計科目 TEXT, 科目名稱 TEXT)",
                "CREATE TABLE 報價資料 (報價單號 TEXT, 印件名稱 TEXT, 合計 TEXT, 備註 TEXT)" },
        {
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)", { " C001 ", "甲", "12abc", "25", "x" } },
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)", { "C002", QVariant(), "1,234", QVariant(), "y" } },
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)", { "c001", "重複", "5", "", "z" } },
            { "INSERT INTO 會計科目預設值 VALUES (?, ?)", { "9999", "舊檔科目" } },
            { "INSERT INTO 報價資料 VALUES (?, ?, ?, ?)", { "100040001", "  A  ", QVariant(), QVariant() } },
        });

    std::vector<std::pair<int, int>> counters;
    QStringList percents, shown, rowPercents;
    // Three tables: 1/3, 2/3 and 3/3 give 33 %, 67 % and 100 %, with the middle one rounded up.
    const ConversionOutcome outcome = convert({ "客戶資料", "會計科目預設值", "報價資料" },
        { .tableStarted =
                [&](int table, int tables, const QString& percent) {
                    counters.emplace_back(table, tables);
                    percents << percent;
                },
            .tableShown = [&](const QString& table) { shown << table; },
            .rowsCopied = [&](const QString& percent) { rowPercents << percent; } });

    EXPECT_EQ(percents, QStringList({ "33 %", "67 %", "100 %" }));
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    // The default chart is neither shown nor refilled, and its rows stay as they were before.
    EXPECT_EQ(shown, QStringList({ "客戶資料", "報價資料" }));
    EXPECT_EQ(rowPercents.last(), "100 %");
    EXPECT_EQ(contentOf(db(), "會計科目預設值"), defaults);

    EXPECT_EQ(contentOf(db(), "客戶資料").count('\n'), 1); // C900 gone, c001 refused
    // Text in a number column keeps its leading digits: 12abc gives 12 and 1,234 gives 1.
    EXPECT_EQ(textAt(db(), "SELECT 發票稅率 FROM 客戶資料 WHERE 客戶代號 = 'C001'"), "12");
    EXPECT_EQ(textAt(db(), "SELECT 發票稅率 FROM 客戶資料 WHERE 客戶代號 = 'C002'"), "1");
    EXPECT_EQ(textAt(db(), "SELECT 客戶簡稱 || '/' || 結帳日 || '/' || 客戶全銜 FROM 客戶資料 WHERE 客戶代號 = 'C002'"),
        "//"); // Null and a column the old table lacks both arrive empty
    EXPECT_EQ(textAt(db(), "SELECT 印件名稱 FROM 報價資料"), "  A  ");
    // The null 備註 arrives empty, while the null 合計 stays null.
    EXPECT_EQ(textAt(db(), "SELECT 備註 || '/' || coalesce(合計, 'null') FROM 報價資料"), "/null");

    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].table, "客戶資料");
    EXPECT_EQ(outcome.refused[0].rows, 1);
    // C001, C002 and the one quotation; the refused c001 is not counted.
    EXPECT_EQ(outcome.rowsCopied, 3);
    EXPECT_EQ(conversion::completionText(outcome), "資料轉檔完畢！\n\n下列資料因代號重複未能轉入:\n客戶資料  1 筆");
}

// One column kind, an old value and the text stored for it.
struct RuleCase {
    const char* name;
    ColumnType type;
    QVariant old; // the old column's value; invalid: the old table lacks the column
    const char* stored; // as textAt shows it
};
// Lets gtest name each instance by its case name.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class CopyRuleTest : public ConversionTest, public ::testing::WithParamInterface<RuleCase> { };

// One column of each kind of ours, filled from the old value by the rule of its kind.
TEST_P(CopyRuleTest, StoresTheOldValueByItsColumnsRule)
{
    const RuleCase& c = GetParam();
    // A two-column table, 規則, whose value column takes the case's kind.
    const platform::TableDef table("規則", { { .name = "代號" }, { .name = "值", .type = c.type } });
    db().exec(table.createSql());
    const bool present = !(c.old.typeId() == QMetaType::QString && c.old.toString() == "<none>");
    makeOld({ present ? "CREATE TABLE 規則 (代號 TEXT, 值)" : "CREATE TABLE 規則 (代號 TEXT)" },
        { { present ? "INSERT INTO 規則 VALUES ('A', ?)" : "INSERT INTO 規則 VALUES ('A')",
            present ? QVariantList { c.old } : QVariantList {} } });
    conversion::convertOldDatabase(db(), { .oldPath = oldPath(), .tables = { table } });
    EXPECT_EQ(textAt(db(), "SELECT 值 FROM 規則"), c.stored);
}

const QVariant none = QString("<none>");
// Among the cases: 2.5 rounds half to even to 2; a Long column left out of the old table keeps its
// null default, while a null Long becomes 0; Currency takes 12abc as 0, unlike Long's 12; and a
// Boolean given the text yes becomes 0.
INSTANTIATE_TEST_SUITE_P(Kinds, CopyRuleTest,
    ::testing::Values(RuleCase { "textTrimmed", ColumnType::Text, " C001 ", "C001" },
        RuleCase { "textNull", ColumnType::Text, QVariant(), "" },
        RuleCase { "textMissing", ColumnType::Memo, none, "" },
        RuleCase { "dateTrimmed", ColumnType::DateTime, " 2003/05/12 ", "2003/05/12" },
        RuleCase { "longLeadingNumber", ColumnType::Long, "12abc", "12" },
        RuleCase { "longStopsAtComma", ColumnType::Long, "1,234", "1" },
        RuleCase { "longRoundsToEven", ColumnType::Long, "2.5", "2" },
        RuleCase { "longNull", ColumnType::Long, QVariant(), "0" },
        RuleCase { "longMissingKeepsDefault", ColumnType::Long, none, "<null>" },
        RuleCase { "doubleFromNumber", ColumnType::Double, 12.25, "12.25" },
        RuleCase { "doubleEmpty", ColumnType::Double, "", "0" },
        RuleCase { "currencyText", ColumnType::Currency, " 12.5 ", "12.5" },
        RuleCase { "currencyNoNumber", ColumnType::Currency, "12abc", "0" },
        RuleCase { "booleanNumber", ColumnType::Boolean, 1, "1" },
        RuleCase { "booleanText", ColumnType::Boolean, "yes", "0" }),
    CaseName());

TEST_F(ConversionTest, OldUsersKeepTheirPasswordsHashedAndGetNoDemoAndAMissingTableEndsEmpty)
{
    // A row already present in 備忘錄, a table the old file lacks.
    db().exec("INSERT INTO 備忘錄 (代號) VALUES ('1')");
    const QString hash = core::hashPassword("kept");
    // amy has a plain password, and bob one already hashed with core::hashPassword.
    makeOld({ "CREATE TABLE 使用者資料 (使用者 TEXT, 密碼 TEXT)" },
        { { "INSERT INTO 使用者資料 VALUES (?, ?)", { "amy", "pw" } },
            { "INSERT INTO 使用者資料 VALUES (?, ?)", { "bob", hash } } });
    convert({ "使用者資料", "備忘錄" });
    EXPECT_EQ(countOf(db(), "備忘錄"), 0);
    // A plain-text password is stored hashed and still checks against the original text.
    EXPECT_NE(textAt(db(), "SELECT 密碼 FROM 使用者資料 WHERE 使用者 = 'amy'"), "pw");
    EXPECT_TRUE(core::checkUserPassword(db(), "amy", "pw"));
    // A password that is already a hash is kept as it stands, not hashed again.
    EXPECT_EQ(textAt(db(), "SELECT 密碼 FROM 使用者資料 WHERE 使用者 = 'bob'"), hash);
    // The users of the old file alone: no door left open without a password.
    EXPECT_EQ(textAt(db(), "SELECT group_concat(使用者) FROM 使用者資料"), "amy,bob");
    // The old file brought users, so no demo login is added.
    EXPECT_FALSE(core::checkUserPassword(db(), "demo", ""));
}

// An old file that brings no user gives exactly "demo" without a password, so someone can log in.
TEST_F(ConversionTest, DemoIsAddedOnlyWhenTheOldFileBringsNoUser)
{
    for (const bool table : { true, false }) {
        SCOPED_TRACE(table ? "an empty user table" : "no user table");
        // Start each round with a new old file.
        QFile::remove(oldPath());
        makeOld(table ? QStringList { "CREATE TABLE 使用者資料 (使用者 TEXT, 密碼 TEXT)" } : QStringList {});
        convert({ "使用者資料" });
        EXPECT_EQ(textAt(db(), "SELECT group_concat(使用者) FROM 使用者資料"), "demo");
        EXPECT_TRUE(core::checkUserPassword(db(), "demo", ""));
    }
}

TEST_F(ConversionTest, AGeneratedMdbFileIsConvertedLikeAnOldDatabase)
{
    // Two customers, one padded and one with nulls, plus the other tables that mark the file as
    // ours.
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(path,
        { { .name = "客戶資料",
              .columns = { { .name = "客戶代號", .width = 10 }, { .name = "客戶全銜", .width = 50 },
                  { .name = "發票稅率", .type = JetType::Double } },
              .rows = { { " C001 ", "甲公司", 5.5 }, { "C002", QVariant(), QVariant() } } },
            { .name = "廠商資料", .columns = { { .name = "廠商代號" } } },
            { .name = "訂單資料", .columns = { { .name = "訂單單號" }, { .name = "客戶代號" } } } }));
    conversion::convertOldDatabase(db(), { .oldPath = path, .tables = { registered("客戶資料") } });
    // The first row's first three columns: the code trimmed, the missing 客戶簡稱 empty, and 客戶全銜.
    EXPECT_EQ(contentOf(db(), "客戶資料").section('\n', 0, 0).section('|', 0, 2), "C001||甲公司");
    // A null in the Double column becomes 0, read back as 0.0.
    EXPECT_EQ(textAt(db(), "SELECT group_concat(發票稅率) FROM 客戶資料"), "5.5,0.0");
}

// A figure the old file kept as a floating-point number and our table keeps as text (物料資料's
// 庫存) is stored as its plain digits, whether an older database of ours or an old .mdb holds it.
TEST_F(ConversionTest, AFloatingPointFigureIsStoredInATextColumnAsItsPlainDigits)
{
    const auto& cases = plainNumberCases();
    // Codes M0, M1 and so on pair each case with its row.
    const auto code = [](size_t i) { return QStringLiteral("M%1").arg(i); };
    std::vector<std::pair<QString, QVariantList>> inserts;
    std::vector<std::vector<QVariant>> rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        inserts.push_back({ "INSERT INTO 物料資料 VALUES (?, ?)", { code(i), cases[i].stored } });
        rows.push_back({ code(i), cases[i].stored });
    }
    // The same figures go in as REAL in a SQLite file and as Double in the .mdb.
    makeOld({ "CREATE TABLE 物料資料 (物料代號 TEXT, 庫存 REAL)" }, inserts);
    const QString mdb = dir.filePath("old.mdb");
    ASSERT_TRUE(writeJet4(mdb,
        { { .name = "客戶資料", .columns = { { .name = "客戶代號" } } },
            { .name = "廠商資料", .columns = { { .name = "廠商代號" } } },
            { .name = "訂單資料", .columns = { { .name = "訂單單號" }, { .name = "客戶代號" } } },
            { .name = "物料資料",
                .columns = { { .name = "物料代號", .width = 15 }, { .name = "庫存", .type = JetType::Double } },
                .rows = rows } }));

    for (const QString& old : { oldPath(), mdb }) {
        SCOPED_TRACE(old.toStdString());
        // The second source refills the same table, so each round checks its own result.
        conversion::convertOldDatabase(db(), { .oldPath = old, .tables = { registered("物料資料") } });
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            // typeof must say text: the figure is stored as a string, not as a number.
            EXPECT_EQ(textAt(db(), "SELECT typeof(庫存) || ' ' || 庫存 FROM 物料資料 WHERE 物料代號 = ?", { code(i) }),
                QStringLiteral("text ") + cases[i].shown);
        }
    }
}

// The reading child crashing while it hands a table over (killed by SIGSEGV once a block of
// its reply is out) ends the conversion as a damaged file: no table changed, no process left,
// and the database goes on.
TEST_F(ConversionTest, AReaderThatCrashesMidTableChangesNothing)
{
    addCustomer(db(), "C900", "舊的");
    db().exec("INSERT INTO 報價資料 (報價單號) VALUES ('100040009')");
    const QString path = dir.filePath("old.mdb");
    // 3000 rows, each with a 1500-character memo, make the reply long enough to be caught after
    // its first mebibyte.
    ASSERT_TRUE(writeJet4(path,
        { { .name = "客戶資料", .columns = { { .name = "客戶代號", .width = 10 } }, .rows = { { "C001" } } },
            { .name = "廠商資料", .columns = { { .name = "廠商代號" } } },
            { .name = "訂單資料", .columns = { { .name = "訂單單號" }, { .name = "客戶代號" } } },
            { .name = "報價資料",
                .columns = { { .name = "報價單號", .width = 10 }, { .name = "備註", .type = JetType::Memo } },
                .generatedRows = 3000,
                .generate = [](qint64 i, std::vector<QVariant>& row) {
                    row = { QString::number(i), QString(1500, QChar(u'備')) };
                } } }));
    const QString before = contentOf(db(), "客戶資料") + contentOf(db(), "報價資料");
    // The children running before the conversion, to check that none is left after it.
    const std::set<pid_t> children = childProcesses();

    std::atomic<bool> done = false;
    std::atomic<bool> killed = false;
    std::thread crash([&] {
        // Polls every millisecond until the conversion ends or one reader has been killed.
        while (!done && !killed) {
            for (const pid_t pid : readingChildren()) {
                QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
                // /proc/<pid>/cmdline gives the child's arguments, so only the reader of 報價資料 is
                // killed, and only once it has written at least 1024 × 1024 bytes.
                if (command.open(QIODevice::ReadOnly) && command.readAll().contains(QByteArray("報價資料"))
                    && bytesWritten(pid) >= 1024 * 1024)
                    killed = ::kill(pid, SIGSEGV) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    try {
        conversion::convertOldDatabase(
            db(), { .oldPath = path, .tables = { registered("客戶資料"), registered("報價資料") } });
        // Reaching here means the conversion finished without an error.
        ADD_FAILURE() << "converted";
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains("讀取中斷")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("報價資料")) << e.message().toStdString();
    }
    // Stop and join the watcher before the checks, so it no longer reads the flags.
    done = true;
    crash.join();
    // If the reader finished first, nothing here shows what a crash does.
    ASSERT_TRUE(killed) << "the reader finished before it could be killed";
    EXPECT_EQ(contentOf(db(), "客戶資料") + contentOf(db(), "報價資料"), before);
    EXPECT_FALSE(db().inTransaction());
    // No reading child outlives the crash handling.
    EXPECT_EQ(childProcesses(), children);
    db().exec("INSERT INTO 客戶資料 (客戶代號) VALUES ('C901')"); // nothing left open or locked
}

// A named way to produce the old path to give, starting from a good old file.
struct FailureCase {
    const char* name;
    std::function<QString(ConversionTest&, const QString& good)> make; // the old path to give
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ConversionFailureTest : public ConversionTest, public ::testing::WithParamInterface<FailureCase> { };

QByteArray bytesOf(const QString& path)
{
    // Empty when the file cannot be opened.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString written(const QString& path, const QByteArray& bytes)
{
    // The path is returned whether or not the write succeeded.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A conversion that cannot finish changes no table: the ones it had already refilled
// included, since the whole conversion is one transaction.
TEST_P(ConversionFailureTest, LeavesEveryTableAsItWas)
{
    addCustomer(db(), "C900", "舊的");
    db().exec("INSERT INTO 報價資料 (報價單號) VALUES ('100040009')");
    makeOld({ "CREATE TABLE 客戶資料 (客戶代號 TEXT)", "CREATE TABLE 報價資料 (報價單號 TEXT, 備註 TEXT)" });
    {
        platform::Db old(oldPath());
        old.exec("INSERT INTO 客戶資料 VALUES ('C001')");
        // One transaction for the 3000 inserts into the old file.
        platform::Transaction tx(old);
        for (int i = 0; i < 3000; ++i)
            old.exec("INSERT INTO 報價資料 VALUES (?, ?)", { QString::number(i), QString(300, QChar(u'備')) });
        tx.commit();
    }
    const QString before = contentOf(db(), "客戶資料") + contentOf(db(), "報價資料");
    // The case may also open otherPc to hold a lock on the current database.
    const QString path = GetParam().make(*this, oldPath());

    ConversionRequest r { .oldPath = path, .tables = { registered("客戶資料"), registered("報價資料") } };
    // A short lock wait, so the locked case fails within 100 ms rather than waiting.
    r.lockWaitMilliseconds = 100;
    // Every case throws DbError out of the conversion.
    EXPECT_THROW(conversion::convertOldDatabase(db(), r), platform::DbError);
    // Releases the other connection and its lock before the current database is read and written.
    otherPc.reset();
    EXPECT_EQ(contentOf(db(), "客戶資料") + contentOf(db(), "報價資料"), before);
    EXPECT_FALSE(db().inTransaction());
    db().exec("INSERT INTO 客戶資料 (客戶代號) VALUES ('C901')"); // nothing left open or locked
}

// The cases are: a path that does not exist; comma-separated text under an .mdb name; the good
// file cut to two thirds; an .mdb cut to half its size, rounded down to whole pages (7 pages give
// 3); the current database itself; and the current database held by another connection in BEGIN
// IMMEDIATE.
INSTANTIATE_TEST_SUITE_P(Files, ConversionFailureTest,
    ::testing::Values(FailureCase { "missing", [](ConversionTest&, const QString& good) { return good + ".gone"; } },
        FailureCase {
            "foreign", [](ConversionTest&, const QString& good) { return written(good + ".mdb", "C001,甲公司\r\n"); } },
        FailureCase { "cutShortAfterTheFirstTable",
            [](ConversionTest&, const QString& good) {
                const QByteArray b = bytesOf(good);
                return written(good + ".cut", b.left(b.size() * 2 / 3));
            } },
        FailureCase { "damagedMdb",
            [](ConversionTest&, const QString& good) {
                const QByteArray b = jet4Bytes({ { .name = "客戶資料",
                    .columns = { { .name = "客戶代號" } },
                    .generatedRows = 3000,
                    .generate = [](qint64 i, std::vector<QVariant>& row) { row = { QString::number(i) }; } } });
                return written(good + ".mdb", b.left(b.size() / 2 / jet4PageSize * jet4PageSize));
            } },
        FailureCase { "theCurrentDatabase", [](ConversionTest& t, const QString&) { return t.databasePathForTest(); } },
        FailureCase { "anotherPcMidTransaction",
            [](ConversionTest& t, const QString& good) {
                t.otherPc = std::make_unique<platform::Db>(t.databasePathForTest());
                t.otherPc->exec("BEGIN IMMEDIATE");
                return good;
            } }),
    CaseName());

// A file that is not an older database of ours, whatever else it holds: refused with its name
// and what it lacks, before a single table of the current database is emptied.
struct ForeignCase {
    const char* name;
    std::function<QString(ConversionTest&, const QString& dir)> make; // the old path to give
    const char* lacks; // part of the message
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class NotOursTest : public ConversionTest, public ::testing::WithParamInterface<ForeignCase> { };

TEST_P(NotOursTest, IsRefusedBeforeAnyTableIsEmptied)
{
    addCustomer(db(), "C900", "舊的");
    db().exec("INSERT INTO 廠商資料 (廠商代號) VALUES ('V900')");
    db().exec("INSERT INTO 報價資料 (報價單號) VALUES ('100040009')");
    // Four tables, each snapshotted and joined with '#', so an emptied table shows up in the
    // comparison.
    const QStringList tables = { "客戶資料", "廠商資料", "報價資料", "使用者資料" };
    QString before;
    for (const QString& t : tables)
        before += contentOf(db(), t) + '#';
    // Builds the foreign file in the test's temporary directory and returns its path.
    const QString path = GetParam().make(*this, dir.path());

    ConversionRequest r { .oldPath = path };
    for (const QString& t : tables)
        r.tables.push_back(registered(t));
    try {
        conversion::convertOldDatabase(db(), r);
        ADD_FAILURE() << "converted";
    } catch (const conversion::ConversionError& e) {
        // The message names the file with the platform's native separators.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().lacks))) << e.message().toStdString();
    }
    QString after;
    for (const QString& t : tables)
        after += contentOf(db(), t) + '#';
    EXPECT_EQ(after, before);
    EXPECT_FALSE(db().inTransaction());
}

// The cases are: an .mdb with none of our tables; a database with tables of our names but without
// their key columns; ours with 訂單資料 missing, both as SQLite and as .mdb; and an .mdb whose
// catalogue page is zeroed.
INSTANTIATE_TEST_SUITE_P(Files, NotOursTest,
    ::testing::Values(
        ForeignCase { "anotherProgramsMdb",
            [](ConversionTest&, const QString& dir) {
                const QString path = dir + "/northwind.mdb";
                EXPECT_TRUE(writeJet4(path,
                    { { .name = "Customers",
                          .columns = { { .name = "CustomerID" }, { .name = "CompanyName" } },
                          .rows = { { "ALFKI", "Alfreds" } } },
                        { .name = "Orders", .columns = { { .name = "OrderID", .type = JetType::Long } } } }));
                return path;
            },
            "資料表「客戶資料」、資料表「廠商資料」、資料表「訂單資料」" },
        ForeignCase { "anotherProgramsDatabaseWithATableOfOurName",
            [](ConversionTest& t, const QString&) {
                t.makeOldForCase({ "CREATE TABLE 客戶資料 (編號 TEXT, 名稱 TEXT)",
                                     "CREATE TABLE 廠商資料 (廠商代號 TEXT)", "CREATE TABLE 訂單資料 (訂單單號 TEXT)" },
                    false);
                return t.oldPathForCase();
            },
            "資料表「客戶資料」的欄位「客戶代號」、資料表「訂單資料」的欄位「客戶代號」" },
        ForeignCase { "oursWithoutItsOrderTable",
            [](ConversionTest& t, const QString&) {
                t.makeOldForCase({ "CREATE TABLE 使用者資料 (使用者 TEXT, 密碼 TEXT)" }, true);
                // makeOld made 訂單資料 as an identifying table; dropping it leaves the file without
                // it.
                platform::Db(t.oldPathForCase()).exec("DROP TABLE 訂單資料");
                return t.oldPathForCase();
            },
            "缺少: 資料表「訂單資料」" },
        ForeignCase { "anMdbOfOursWithoutItsOrderTable",
            [](ConversionTest&, const QString& dir) {
                const QString path = dir + "/old.mdb";
                EXPECT_TRUE(writeJet4(path,
                    { { .name = "客戶資料", .columns = { { .name = "客戶代號" } }, .rows = { { "C001" } } },
                        { .name = "廠商資料", .columns = { { .name = "廠商代號" } } } }));
                return path;
            },
            "缺少: 資料表「訂單資料」" },
        ForeignCase { "anMdbOfOursWithItsCatalogueDamaged",
            [](ConversionTest&, const QString& dir) {
                QByteArray bytes = jet4Bytes({ { .name = "客戶資料", .columns = { { .name = "客戶代號" } } },
                    { .name = "廠商資料", .columns = { { .name = "廠商代號" } } },
                    { .name = "訂單資料", .columns = { { .name = "訂單單號" }, { .name = "客戶代號" } } } });
                // Page 3 holds the catalogue's rows: without them the file names no table.
                bytes.replace(3 * jet4PageSize, jet4PageSize, QByteArray(jet4PageSize, '\0'));
                return written(dir + "/old.mdb", bytes);
            },
            "" }),
    CaseName());

TEST_F(ConversionTest, EachSafetyCopyHasANameOfItsOwnAndNoneIsReplaced)
{
    const QTime ten(10, 0);
    addCustomer(db(), "C001", "第一次之前");
    // Named after the date text and the time as HHmmss: 1000413 at 10:00 gives 1000413-100000.db.
    const QString first = conversion::copyCurrentDatabase(db(), "1000413", ten);
    addCustomer(db(), "C002", "第二次之前");
    // The same date and time again takes a -2 suffix instead of replacing the first copy.
    const QString second = conversion::copyCurrentDatabase(db(), "1000413", ten);
    const QString later = conversion::copyCurrentDatabase(db(), "1000413", QTime(14, 5, 9));

    const QString folder = QFileInfo(databasePathForTest()).absolutePath();
    EXPECT_EQ(first, folder + "/1000413-100000.db");
    EXPECT_EQ(second, folder + "/1000413-100000-2.db");
    EXPECT_EQ(later, folder + "/1000413-140509.db");
    platform::Db firstCopy(first);
    // Each copy holds the rows present when it was made.
    EXPECT_EQ(textAt(firstCopy, "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001");
    platform::Db secondCopy(second);
    EXPECT_EQ(textAt(secondCopy, "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001,C002");
    // No hidden temporary file remains beside the copies.
    EXPECT_TRUE(QDir(folder).entryList({ ".*.tmp" }, QDir::Hidden | QDir::Files).isEmpty());

    ConversionOutcome outcome;
    // An outcome with only a safety copy names that copy in the completion text.
    outcome.safetyCopy = second;
    EXPECT_EQ(conversion::completionText(outcome),
        "資料轉檔完畢！\n\n轉檔前的資料已備份於: " + QDir::toNativeSeparators(second));
}

// Every value, column and table the conversion does not carry over as it stood is listed (table,
// row, column, old value) and the rows are stored as the rules give; the list is written as text.
TEST_F(ConversionTest, WhatIsLeftBehindIsListedAndTheRowsFollowTheRules)
{
    // Old rows that break the rules: a 16-character 客戶簡稱, a 5% tax rate, a binary 客戶全銜, an
    // old-only 舊分類, an over-long code, a duplicate c001, and a whole table, 舊帳冊, that the current
    // database lacks.
    makeOld({ "CREATE TABLE 客戶資料 (客戶代號 TEXT, 客戶簡稱 TEXT, 客戶全銜, 發票稅率 TEXT, 舊分類 TEXT)",
                "CREATE TABLE 舊帳冊 (代號 TEXT)", "INSERT INTO 舊帳冊 VALUES ('1'), ('2')" },
        {
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)",
                { "C001", "一二三四五六七八九十一二三四五六", "甲公司", "5%", "" } },
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)",
                { "C002", "乙", QByteArray("\x01\x02\x03", 3), "5", "批發\r\n舊客戶" } },
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)", { "C0030000000", "代號太長", "", "", "" } },
            { "INSERT INTO 客戶資料 VALUES (?, ?, ?, ?, ?)", { "c001", "重複", "", "", "" } },
        });
    const ConversionOutcome outcome = convert({ "客戶資料" });

    // Only C001 and C002 are stored; the long code and c001 are refused.
    EXPECT_EQ(textAt(db(), "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001,C002");
    EXPECT_EQ(
        textAt(db(), "SELECT coalesce(客戶簡稱, '<default>') || '|' || 發票稅率 FROM 客戶資料 WHERE 客戶代號 = 'C001'"),
        "<default>|5.0");
    EXPECT_EQ(
        textAt(db(), "SELECT coalesce(客戶全銜, '<default>') FROM 客戶資料 WHERE 客戶代號 = 'C002'"), "<default>");

    QStringList listed;
    for (const conversion::LeftBehind& l : outcome.leftBehind)
        listed << QString("%1|%2|%3|%4|%5").arg(int(l.reason)).arg(l.table, l.row, l.column, l.value);
    using R = conversion::LeftBehind::Reason;
    EXPECT_EQ(listed,
        QStringList({
            QString("%1|客戶資料|第 1 筆 (C001)|客戶簡稱|一二三四五六七八九十一二三四五六").arg(int(R::TooLong)),
            QString("%1|客戶資料|第 1 筆 (C001)|發票稅率|5%").arg(int(R::NotANumber)),
            QString("%1|客戶資料|第 2 筆 (C002)|客戶全銜|").arg(int(R::Binary)),
            QString("%1|客戶資料|第 2 筆 (C002)|舊分類|批發\r\n舊客戶").arg(int(R::NoColumn)),
            QString("%1|客戶資料|第 3 筆 (C0030000000)|客戶代號|C0030000000").arg(int(R::TooLong)),
            QString("%1|客戶資料|第 3 筆 (C0030000000)||").arg(int(R::RowRefused)),
            QString("%1|客戶資料|第 4 筆 (c001)||").arg(int(R::RowRefused)),
            QString("%1|舊帳冊|||2 筆").arg(int(R::NoTable)),
        }));

    ConversionOutcome named = outcome;
    named.safetyCopy = dir.filePath("1000413-100000.db");
    // The report takes the safety copy's name, with .txt in place of .db.
    named.report = conversion::reportPath(named.safetyCopy);
    EXPECT_EQ(named.report, dir.filePath("1000413-100000.txt"));
    conversion::writeLeftBehindReport(
        named.report, " " + oldPath() + " ", QDateTime(QDate(2011, 4, 13), QTime(10, 0)), named);
    QFile report(named.report);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The report is read as UTF-8 text, one entry per line.
    const QStringList lines = QString::fromUtf8(report.readAll()).split('\n');
    EXPECT_EQ(lines.mid(0, 4),
        QStringList({ "資料轉檔未能照原樣轉入的資料", "來源檔: " + oldPath(), "轉檔時間: 2011/04/13 10:00:00",
            "轉檔前的資料: " + named.safetyCopy }));
    EXPECT_TRUE(lines.contains("文字超過欄位長度，欄位保留預設值: 2 項"));
    EXPECT_TRUE(lines.contains("客戶資料\t第 1 筆 (C001)\t客戶簡稱\t一二三四五六七八九十一二三四五六"));
    // A CR LF inside a value is written as two spaces, keeping each entry on one tab-separated
    // line.
    EXPECT_TRUE(lines.contains("客戶資料\t第 2 筆 (C002)\t舊分類\t批發  舊客戶"));
    EXPECT_TRUE(lines.contains("客戶資料\t第 4 筆 (c001)"));
    EXPECT_TRUE(lines.contains("舊帳冊\t\t\t2 筆"));

    // Both refused rows count as duplicates here, and the eight entries are summed per reason.
    EXPECT_EQ(conversion::completionText(named),
        "資料轉檔完畢！\n\n下列資料因代號重複未能轉入:\n客戶資料  2 筆\n\n轉檔前的資料已備份於: " + named.safetyCopy
            + "\n\n未能照原樣轉入的資料 8 項已列於: " + named.report
            + "\n文字超過欄位長度，欄位保留預設值  2 項\n數值欄位中不是數值的文字，只存入開頭的數字(沒有則為 0)  1 項"
              "\n二進位或 OLE 資料，欄位保留預設值  1 項\n代號重複或無法存入，整筆未轉入  2 項"
              "\n目前資料表沒有的欄位，未轉入  1 項\n目前資料庫沒有的資料表，未轉入  1 項");
}

} // namespace
