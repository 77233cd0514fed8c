/*
 * Tests of the platform database layer: the val number reader, both as a C++ function and as an
 * SQL function, connection settings, case-insensitive text keys, parameter binding, nested
 * transactions, reads from a second connection, a damaged file, and schema upgrades by version.
 * Most tests open a fresh file inside the fixture's temporary directory. The damaged-file test
 * instead goes through the process-wide database() chosen by useDatabaseFile and ends with
 * closeDatabase.
 */
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// One row of the val table; name only labels the generated test through PrintTo and CaseName.
struct ValCase {
    const char* name;
    QString text;
    double expected;
};

void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }
class ValTest : public ::testing::TestWithParam<ValCase> { };

// The cases show how val reads: it stops at the first character that cannot continue a number,
// skips blanks between digits, reads &H as hexadecimal and gives 0 when no digit leads. For
// "-12.5e1x" the exponent applies, so -12.5 × 10 = -125.
TEST_P(ValTest, readsTheLeadingNumber) { EXPECT_DOUBLE_EQ(val(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, ValTest,
    ::testing::Values(ValCase { "plain", "123", 123 }, ValCase { "unit", "12.5kg", 12.5 }, ValCase { "empty", "", 0 },
        ValCase { "letters", "abc", 0 }, ValCase { "innerBlanks", " 1 2 3", 123 },
        ValCase { "negativeExponent", "-12.5e1x", -125 }, ValCase { "hex", "&H1F", 31 },
        ValCase { "leadingPoint", ".5", 0.5 }, ValCase { "secondPoint", "1.2.3", 1.2 },
        ValCase { "chineseStops", "12件", 12 }),
    CaseName());

class DbTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(DbTest, valIsAnSqlFunctionOnEveryConnection)
{
    Db db(file("a.db"));
    // NULL gives 0 and a numeric argument comes back unchanged.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT val(NULL)")->toDouble(), 0);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT val('12.5kg')")->toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT val(?)", { QStringLiteral("  7") })->toDouble(), 7);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT val(3.25)")->toDouble(), 3.25);
}

TEST_F(DbTest, usesARollbackJournalAndWaitsWhenBusy)
{
    Db db(file("a.db"));
    // The journal must be delete mode rather than WAL, and a busy connection waits at least 5000
    // busyLimit units.
    EXPECT_EQ(db.scalar("PRAGMA journal_mode")->toString(), "delete");
    EXPECT_GE(db.busyLimit(), 5000);
}

TEST_F(DbTest, textKeysIgnoreAsciiCaseAndRepeatsAreDuplicateKeys)
{
    Db db(file("a.db"));
    // Text columns get COLLATE NOCASE (see createSql below), so "abc" and "ABC" are one key for
    // both lookup and uniqueness.
    const TableDef t("代號表", { { "代號", ColumnType::Text, 10 }, { "名稱", ColumnType::Text, 20 } }, { "代號" });
    db.exec(t.createSql());
    db.exec(t.insertSql(), { "abc", "一" });
    EXPECT_EQ(db.scalar("SELECT 名稱 FROM 代號表 WHERE 代號 = ?", { "ABC" })->toString(), "一");
    EXPECT_THROW(db.exec(t.insertSql(), { "ABC", "二" }), DuplicateKeyError);
    // The DuplicateKeyError handler comes first, so a missing table reported as that type fails
    // the test instead of passing as a plain DbError.
    try {
        db.exec("SELECT * FROM 沒有這個表");
        FAIL() << "expected an error";
    } catch (const DuplicateKeyError&) {
        FAIL() << "a missing table is not a duplicate key";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(DbTest, aValueWithQuotesAndWildcardsIsOnlyItself)
{
    Db db(file("a.db"));
    db.exec("CREATE TABLE t (k TEXT COLLATE NOCASE PRIMARY KEY)");
    for (const char* k : { "O'Neil", "A%", "A_B", "AXB" })
        db.exec("INSERT INTO t VALUES (?)", { QString::fromUtf8(k) });
    // Bound values are never read as SQL, so the quote needs no escaping and only that row is
    // deleted, leaving 3.
    db.exec("DELETE FROM t WHERE k = ?", { "O'Neil" });
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t")->toInt(), 3);
    // The bound "A" sits inside the pattern and matches A%, A_B and AXB, which gives 3.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE k LIKE '%' || ? || '%'", { "A" })->toInt(), 3);
}

TEST_F(DbTest, transactionRollsBackUnlessCommittedAndNests)
{
    Db db(file("a.db"));
    db.exec("CREATE TABLE t (n INTEGER)");
    {
        // Without commit, the destructor rolls the insert back.
        Transaction tx(db);
        db.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t")->toInt(), 0);
    {
        Transaction outer(db);
        db.exec("INSERT INTO t VALUES (1)");
        {
            // An uncommitted inner transaction undoes only its own insert (2). A committed inner
            // one (3) survives through outer's commit, so the table reads "1,3".
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (2)");
        }
        {
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (3)");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(n) FROM t")->toString(), "1,3");
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(DbTest, readersOnAnotherConnectionSeeOnlyCommittedWork)
{
    Db a(file("a.db"));
    Db b(file("a.db"));
    a.exec("CREATE TABLE t (n INTEGER)");
    Transaction tx(a);
    a.exec("INSERT INTO t VALUES (1)");
    // b reads the committed state while a writes; a commits and b sees the row.
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t")->toInt(), 0);
    tx.commit();
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t")->toInt(), 1);
}

TEST_F(DbTest, damagedFileIsReportedAndLeftAlone)
{
    const QString path = file("Vantrel.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are no database: database() must throw, and the file must still hold
    // exactly these bytes afterwards.
    const QByteArray garbage(4096, 'x');
    f.write(garbage);
    f.close();
    useDatabaseFile(path);
    EXPECT_THROW(database(), DbError);
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), garbage);
    closeDatabase();
}

TEST_F(DbTest, schemaCreatesWhatIsMissingAndKeepsData)
{
    Db db(file("a.db"));
    SchemaRegistry reg;
    int seeded = 0;
    reg.addTable(TableDef("表", { { "代號", ColumnType::Text, 10 } }, { "代號" }), [&](Db& d) {
        ++seeded;
        d.exec("INSERT INTO 表 (代號) VALUES ('A')");
    });
    reg.addView("表檢視", "SELECT 代號 FROM 表");
    reg.apply(db);
    // The second apply creates nothing, and the seed callback does not run again.
    reg.apply(db);
    EXPECT_EQ(seeded, 1);

    // A later version adds a column, an index and changes the view.
    reg.setVersion(2);
    // Marking 名稱 as added in version 2 makes apply add the column to the existing table. Row 'A'
    // stays with a NULL 名稱, read as "A/", and this seed never runs.
    reg.addTable(TableDef("表", { { "代號", ColumnType::Text, 10 }, { "名稱", ColumnType::Text, 20 } }, { "代號" })
                     .columnsAddedIn(2, { "名稱" }),
        [&](Db&) { ++seeded; });
    reg.addIndex("表_名稱", "表", { "名稱" });
    reg.addView("表檢視", "SELECT 代號, 名稱 FROM 表");
    reg.apply(db);
    EXPECT_EQ(seeded, 1);
    EXPECT_EQ(db.scalar("SELECT 代號 || '/' || ifnull(名稱, '') FROM 表檢視")->toString(), "A/");
    EXPECT_TRUE(db.exists("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", { "表_名稱" }));
    // user_version holds schemaVersionMark bit-or the registry's version, 2.
    EXPECT_EQ(db.scalar("PRAGMA user_version")->toInt(), schemaVersionMark | 2);
}

TEST(TableDefTest, statementsFollowTheDeclaredColumnOrder)
{
    // A column given by name alone is Text; Double maps to REAL and Long to INTEGER.
    const TableDef t("t", { { "a" }, { "b", ColumnType::Double }, { "c", ColumnType::Long } }, { "a" });
    EXPECT_EQ(t.insertSql(), "INSERT INTO [t] ([a], [b], [c]) VALUES (?, ?, ?)");
    // SET lists every column, key included, and the key values are bound last for WHERE.
    EXPECT_EQ(t.updateSql({ "a" }), "UPDATE [t] SET [a] = ?, [b] = ?, [c] = ? WHERE [a] = ?");
    EXPECT_EQ(t.createSql(), "CREATE TABLE [t] ([a] TEXT COLLATE NOCASE, [b] REAL, [c] INTEGER, PRIMARY KEY ([a]))");
}

} // namespace

namespace {
TEST(DbBindingTest, anEmptyTextIsStoredAsEmptyTextNotNull)
{
    QTemporaryDir dir;
    Db db(dir.filePath("a.db"));
    db.exec("CREATE TABLE t (a TEXT, b TEXT)");
    // A null QString binds as empty text, while an invalid QVariant binds as NULL.
    db.exec("INSERT INTO t VALUES (?, ?)", { QString(), QVariant() });
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE a = '' AND b IS NULL")->toInt(), 1);
}
} // namespace
