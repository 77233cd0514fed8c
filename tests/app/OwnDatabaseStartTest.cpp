// Starts the real program beside a database it must refuse: a damaged file, another program's,
// one of a newer version, one it cannot write. Each is reported by name (read from the message
// log the program keeps under VANTREL_MESSAGE_LOG), the program ends, and the file's bytes are
// as they were. With no database beside it and a read-only folder it uses the user's folder.

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "support/Deadlines.h"
#include "support/ProgramStarts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The version this program writes, once every subsystem has registered its schema.
int schemaVersion()
{
    platform::registerAllSchemas();
    return platform::SchemaRegistry::instance().version();
}

using platform::Db;
using platform::SchemaRegistry;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database of this program with every table, as the program itself would have made it.
void makeOurs(const QString& path, const QString& thenRun = {})
{
    platform::registerAllSchemas();
    Db db(path);
    SchemaRegistry::instance().apply(db);
    if (!thenRun.isEmpty())
        db.execScript(thenRun);
}

const auto readOnlyFile = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const auto readOnlyFolder = readOnlyFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
const auto writableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* sub : { "program", "tmp", "data" })
            ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
        program = QFileInfo(dir.filePath("program")).canonicalFilePath();
        const QString exe = program + "/vantrel";
        // A hard link starts the same program from this folder; copy where links cannot reach.
        if (::link(VANTREL_EXECUTABLE, QFile::encodeName(exe).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), exe));
        }
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(testing_support::hangMs);
        }
        QFile::setPermissions(program, writableFolder);
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
    }

    QString database() const { return program + "/Vantrel.db"; }
    QString userDatabase() const { return dir.filePath("data/Vantrel/Vantrel/Vantrel.db"); }
    QString log() const { return QString::fromUtf8(bytesOf(dir.filePath("messages.txt"))); }

    void start()
    {
        QProcessEnvironment env = testing_support::programEnvironment(dir.filePath("tmp"));
        env.insert("VANTREL_MESSAGE_LOG", dir.filePath("messages.txt"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(program + "/vantrel", {});
        ASSERT_TRUE(process.waitForStarted(testing_support::hangMs));
    }

    QTemporaryDir dir;
    QString program;
    QProcess process;
};

struct RefusedCase {
    const char* name;
    std::function<void(const QString& path)> make;
    QString says; // besides the file's name
    QFile::Permissions fileMode = {};
    QFile::Permissions folderMode = {};
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
class RefusedDatabaseTest : public StartedProgram, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(RefusedDatabaseTest, isReportedByNameAndLeftAsItWas)
{
    const RefusedCase& c = GetParam();
    c.make(database());
    const QByteArray before = bytesOf(database());
    ASSERT_FALSE(before.isEmpty());
    if (c.fileMode.toInt()) {
        ASSERT_TRUE(QFile::setPermissions(database(), c.fileMode));
    }
    if (c.folderMode.toInt()) {
        ASSERT_TRUE(QFile::setPermissions(program, c.folderMode));
    }

    start();
    ASSERT_TRUE(process.waitForFinished(testing_support::hangMs)) << "the program ends instead of waiting at the login";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);

    const QString shown = log();
    EXPECT_TRUE(shown.startsWith("開啟資料庫錯誤\t資料庫檔案「" + database() + "」")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(c.says)) << shown.toStdString();
    EXPECT_EQ(shown.count('\n'), 1) << "one message, and no login";
    EXPECT_EQ(bytesOf(database()), before) << "the file is not changed";
    EXPECT_FALSE(QFileInfo::exists(database() + "-journal"));
    EXPECT_FALSE(QFileInfo::exists(userDatabase())) << "no fresh database elsewhere in its stead";
}

const QString damaged = "已損壞或不是本系統的資料庫, 無法開啟!";

INSTANTIATE_TEST_SUITE_P(Files, RefusedDatabaseTest,
    ::testing::Values(
        RefusedCase { "randomBytes",
            [](const QString& path) {
                QByteArray bytes(8192, '\0');
                QRandomGenerator random(12);
                for (char& b : bytes)
                    b = char(random.bounded(256));
                writeBytes(path, bytes);
            },
            damaged },
        RefusedCase { "zeroedHeader",
            [](const QString& path) {
                makeOurs(path);
                writeBytes(path, QByteArray(100, '\0') + bytesOf(path).mid(100));
            },
            damaged },
        RefusedCase { "cutToHalf",
            [](const QString& path) {
                makeOurs(path);
                const QByteArray whole = bytesOf(path);
                writeBytes(path, whole.left(whole.size() / 2));
            },
            damaged },
        RefusedCase { "anotherProgramsTablesUnderOurNames",
            [](const QString& path) {
                Db db(path);
                db.execScript("CREATE TABLE 訂單資料 (單號 TEXT, 客戶 TEXT, 金額 REAL);"
                              "INSERT INTO 訂單資料 VALUES ('A1', '甲', 10);"
                              "CREATE TABLE 客戶資料 (代號 TEXT, 名稱 TEXT)");
            },
            "不是本系統的資料庫 (資料表「" },
        RefusedCase { "newerVersionOfOurs",
            [](const QString& path) {
                // The version is read after the schemas are registered, not before the first one is.
                platform::registerAllSchemas();
                makeOurs(path,
                    QStringLiteral("DROP VIEW 工作單; CREATE VIEW 工作單 AS SELECT 1 AS 新欄; PRAGMA user_version = %1")
                        .arg(platform::schemaVersionMark | (schemaVersion() + 1)));
            },
            "由較新版本的本系統建立" },
        RefusedCase { "readOnlyFile", [](const QString& path) { makeOurs(path); }, "無法寫入", readOnlyFile },
        RefusedCase {
            "readOnlyFolder", [](const QString& path) { makeOurs(path); }, "無法寫入", {}, readOnlyFolder }),
    [](const auto& info) { return std::string(info.param.name); });

// A file at the program's schema version is not looked at again, so a changed definition
// must come with a raised version. When this fails: raise the version in app/Registration.cpp,
// name the columns added to existing tables with columnsAddedIn(version, ...), and pin the new
// fingerprint here.
TEST(SchemaVersionTest, isRaisedWithEveryChangeOfTheSchema)
{
    platform::registerAllSchemas();
    const SchemaRegistry& registry = SchemaRegistry::instance();
    EXPECT_EQ(registry.version(), 9);
    EXPECT_EQ(registry.fingerprint(), 983957923);
}

TEST_F(StartedProgram, anInstalledProgramWithoutADatabaseKeepsItInTheUsersFolder)
{
    ASSERT_TRUE(QFile::setPermissions(program, readOnlyFolder));
    start();
    ASSERT_TRUE(testing_support::waitWhileRunning(process, [this] { return QFileInfo::exists(userDatabase()); }))
        << log().toStdString();
    EXPECT_TRUE(testing_support::keepsRunning(process)) << "waits at the login";
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(QFileInfo::exists(database()));
}

} // namespace
