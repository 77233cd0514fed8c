// The program opens only its own database: the schema registry tells an older file of ours
// (upgraded) from a newer one and from another program's (both refused, their bytes unchanged),
// and start-up never passes over an existing database for a fresh one elsewhere.

#include "platform/db/DatabaseFile.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform;
using State = SchemaCheck::State;

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file the way another program (or an older build) would, without our connection.
void makeFile(const QString& path, const QString& script)
{
    // Uses the raw SQLite API so that no schema logic of Db runs while the file is written.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &error);
    // The error text is copied before sqlite3_free releases it.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    // Closes the handle before the assertion, because a failing ASSERT returns from this function
    // at once.
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

// Sets the mark's bits on the version number in the same form apply writes, as the user_version
// check after apply confirms.
QString marked(int version) { return QString::number(schemaVersionMark | version); }

// Version 2 of a small program: 表 gained 名稱 in version 2; 單 has been there from the start.
SchemaRegistry versionTwo()
{
    SchemaRegistry reg;
    reg.setVersion(2);
    reg.addTable(TableDef("表", { { "代號", ColumnType::Text, 10 }, { "名稱", ColumnType::Text, 20 } }, { "代號" })
                     .columnsAddedIn(2, { "名稱" }));
    reg.addTable(TableDef("單", { { "單號", ColumnType::Text, 10 }, { "金額", ColumnType::Currency } }, { "單號" }));
    reg.addIndex("表_名稱", "表", { "名稱" });
    reg.addView("表檢視", "SELECT 代號, 名稱 FROM 表");
    return reg;
}

struct FileCase {
    const char* name;
    QString script; // what the file holds before the program opens it
    State state;
    QString detail; // part of what a refusal names
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
class SchemaCheckTest : public ::testing::TestWithParam<FileCase> {
protected:
    // Each test gets a fresh folder, removed with the fixture.
    QTemporaryDir dir;
};

TEST_P(SchemaCheckTest, upgradesOnlyOurOwnOlderFilesAndLeavesTheRestUntouched)
{
    const FileCase& c = GetParam();
    const QString path = dir.filePath("Vantrel.db");
    // With no script, no file exists beforehand, so Db creates an empty one, which is the Fresh
    // case.
    if (!c.script.isEmpty()) {
        makeFile(path, c.script);
    }
    const SchemaRegistry reg = versionTwo();
    Db db(path);
    // The bytes are read after Db has opened the file but before check and apply, so only their
    // effect is compared.
    const QByteArray before = bytesOf(path);

    const SchemaCheck found = reg.check(db);
    EXPECT_EQ(found.state, c.state);
    // A Newer file's detail is checked through the refusal message below instead.
    if (c.state == State::Foreign) {
        EXPECT_TRUE(found.detail.contains(c.detail)) << found.detail.toStdString();
    }

    if (c.state == State::Newer || c.state == State::Foreign) {
        // apply must throw ForeignDatabaseError for both Newer and Foreign files, naming the
        // native path and the detail.
        try {
            reg.apply(db);
            FAIL() << "refused";
        } catch (const ForeignDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.detail)) << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(path), before) << "a refused file is not changed";
        return;
    }
    // Fresh and Older files are brought to version 2, with both tables present.
    reg.apply(db);
    EXPECT_EQ(db.scalar("PRAGMA user_version")->toInt(), schemaVersionMark | 2);
    EXPECT_EQ(reg.check(db).state, State::Current);
    for (const char* column : { "代號", "名稱" })
        EXPECT_TRUE(db.exists("SELECT 1 FROM pragma_table_info('表') WHERE name = ?", { column })) << column;
    EXPECT_TRUE(db.exists("SELECT 1 FROM sqlite_master WHERE name = '單'"));
    // A fresh file's view is empty, and an upgraded file still shows its one row through the view
    // now defined with 名稱.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 表檢視")->toInt(), c.state == State::Fresh ? 0 : 1) << "rows kept";
}

// oursFromBeforeTheMark shows that a user_version lacking the mark still counts as Older when the
// tables match.
INSTANTIATE_TEST_SUITE_P(Files, SchemaCheckTest,
    ::testing::Values(FileCase { "newFile", {}, State::Fresh, {} },
        FileCase { "olderOfOurs",
            "CREATE TABLE 表 (代號 TEXT PRIMARY KEY); INSERT INTO 表 VALUES ('A');"
            "CREATE VIEW 表檢視 AS SELECT 代號 FROM 表; PRAGMA user_version = "
                + marked(1),
            State::Older, {} },
        FileCase { "oursFromBeforeTheMark",
            "CREATE TABLE 表 (代號 TEXT PRIMARY KEY); INSERT INTO 表 VALUES ('A'); PRAGMA user_version = 1234567",
            State::Older, {} },
        FileCase { "newerOfOurs",
            "CREATE TABLE 表 (代號, 名稱, 新欄); INSERT INTO 表 VALUES ('A', 'a', 1);"
            "CREATE VIEW 表檢視 AS SELECT 代號, 新欄 FROM 表; PRAGMA user_version = "
                + marked(3),
            State::Newer, "較新版本" },
        FileCase { "anotherProgramsTableUnderOurName",
            "CREATE TABLE 單 (編號 TEXT, 日期 TEXT); INSERT INTO 單 VALUES ('1', '2');", State::Foreign,
            "資料表「單」缺少「單號」等 2 個欄位" },
        FileCase { "olderOfOursLackingAColumnItAlwaysHad",
            "CREATE TABLE 表 (名稱 TEXT); INSERT INTO 表 VALUES ('a'); PRAGMA user_version = " + marked(1),
            State::Foreign, "資料表「表」缺少欄位「代號」" },
        FileCase { "nothingOfOurs", "CREATE TABLE 其他 (a); INSERT INTO 其他 VALUES (1);", State::Foreign,
            "沒有本系統的資料表" },
        FileCase { "ourTableNameIsAView", "CREATE TABLE 表 (代號); CREATE VIEW 單 AS SELECT 1;", State::Foreign,
            "「單」不是資料表" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemaVersionTest, aFileAtThisVersionIsNotLookedAtAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.db");
    const SchemaRegistry reg = versionTwo();
    {
        Db db(path);
        reg.apply(db);
        // Leaves a gap that apply would fill if it looked past the version.
        db.exec("DROP VIEW 表檢視"); // a change apply would mend if it looked
    }
    Db db(path);
    reg.apply(db);
    // The second apply sees the current version and changes nothing, so the view stays missing.
    EXPECT_FALSE(db.exists("SELECT 1 FROM sqlite_master WHERE name = '表檢視'"));
}

// Where start-up looks, and what it refuses before SQLite opens anything (root included).
class DatabasePlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("program"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("user"));
    }
    void TearDown() override
    {
        // Gives the owner rights back so the temporary folder can be removed. The loop below also
        // calls this between rounds.
        QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(beside(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString programDir() const { return dir.filePath("program"); }
    QString userDir() const { return dir.filePath("user"); }
    QString beside() const { return dir.filePath("program/Vantrel.db"); }
    void makeReadOnly(const QString& path, bool folder)
    {
        // Read rights for everyone; a folder also gets execute so it can still be entered, but no
        // one can write.
        const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(
            path, folder ? read | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : read));
    }
    QTemporaryDir dir;
};

TEST_F(DatabasePlaceTest, anExistingDatabaseBesideTheProgramIsNeverPassedOver)
{
    // With a writable program folder and no file there, the new database goes beside the program.
    EXPECT_EQ(chooseDatabasePath(programDir(), userDir()), beside()) << "a writable folder holds a new file";

    makeReadOnly(programDir(), true);
    EXPECT_FALSE(canWrite(programDir()));
    // With the program folder read-only and no file in it, the database moves to the user folder.
    EXPECT_EQ(chooseDatabasePath(programDir(), userDir()), QDir(userDir()).filePath("Vantrel.db"))
        << "an installed program keeps its new database in the user's folder";

    QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeFile(beside(), "CREATE TABLE x (a)");
    makeReadOnly(programDir(), true);
    // Once a database file exists beside the program, it is chosen even when that folder is
    // read-only.
    EXPECT_EQ(chooseDatabasePath(programDir(), userDir()), beside());
}

TEST_F(DatabasePlaceTest, anUnwritableDatabaseIsReportedByNameAndLeftAlone)
{
    makeFile(beside(), "CREATE TABLE x (a)");
    const QByteArray before = bytesOf(beside());
    for (const bool folder : { false, true }) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        makeReadOnly(folder ? programDir() : beside(), folder);
        EXPECT_FALSE(canWrite(folder ? programDir() : beside()));
        // openOwnDatabase returns the refusal message, which must name the quoted native path and
        // say that it is read-only.
        const QString refused = openOwnDatabase(beside());
        EXPECT_TRUE(refused.contains("「" + QDir::toNativeSeparators(beside()) + "」")) << refused.toStdString();
        EXPECT_TRUE(refused.contains("唯讀")) << refused.toStdString();
        // A refused database's bytes stay as they were.
        EXPECT_EQ(bytesOf(beside()), before);
        // Restores the rights, so the next round starts from a writable file and folder.
        TearDown();
    }
    EXPECT_TRUE(canWrite(beside()));
}

} // namespace
