// The usual failures of a database file reach the clerk in Chinese: a table or column another
// version of the database lacks, a file that cannot be written, a full disk and a damaged file,
// each made here on a real file by what is not ours (another connection, the file's bytes, its
// permissions), with SQLite's own words on the second line for whoever supports the clerk.

#include "platform/db/DbFailure.h"
#include "platform/db/Db.h"
#include "support/NamedCases.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString missingWords = QStringLiteral("資料庫缺少資料表或欄位, 可能是其他版本的資料庫!");
const QString notWritableWords = QStringLiteral("資料庫檔案無法寫入, 檔案或所在資料夾可能是唯讀或沒有權限!");
const QString diskFullWords = QStringLiteral("磁碟空間不足, 資料無法寫入!");
const QString damagedWords = QStringLiteral("資料庫檔案已損壞, 請通知維護人員!");
const QString busyWords = QStringLiteral("資料庫忙碌中, 請稍後再試!");

// What the clerk would be shown, and the result code behind it.
struct Shown {
    QString text;
    int code = 0;
};

Shown shownBy(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const DbError& e) {
        return { e.message(), e.nativeCode().toInt() };
    }
    return {};
}

// Another PC: a connection of its own on the C API, without anything of ours.
void otherPc(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

struct FileCase {
    const char* name;
    // Does to the file (holding t with 300 rows of about 400 bytes, and the view v over it)
    // what the case says, then runs the statement that fails.
    std::function<Shown(const QString& path)> fail;
    const QString& words;
    const char* sqliteWords; // the start of SQLite's own text
    bool needsPermissions = false; // chmod stops no write of root's
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase fileCases[] = {
    { "tableDroppedByAnotherPc",
        [](const QString& path) {
            Db db(path);
            db.scalar("SELECT count(*) FROM t WHERE n > ?", { 0 }); // prepared once, as a window's steps are
            otherPc(path, "DROP TABLE t");
            return shownBy([&] { db.scalar("SELECT count(*) FROM t WHERE n > ?", { 0 }); });
        },
        missingWords, "no such table: t" },
    { "columnDroppedByAnotherPc",
        [](const QString& path) {
            Db db(path);
            otherPc(path, "DROP VIEW v; ALTER TABLE t DROP COLUMN note");
            return shownBy([&] { db.exec("SELECT note FROM t"); });
        },
        missingWords, "no such column: note" },
    { "insertNamesADroppedColumn",
        [](const QString& path) {
            Db db(path);
            otherPc(path, "DROP VIEW v; ALTER TABLE t DROP COLUMN note");
            return shownBy([&] { db.exec("INSERT INTO t (n, note) VALUES (?, ?)", { 1, "x" }); });
        },
        missingWords, "table t has no column named note" },
    { "savedQueryOverADroppedTable",
        [](const QString& path) {
            Db db(path);
            otherPc(path, "DROP TABLE t");
            return shownBy([&] {
                QString texts[1];
                db.firstRow("SELECT n FROM v WHERE n = ?", { 1 }, texts);
            });
        },
        missingWords, "no such table: main.t" },
    { "fileReadOnly",
        [](const QString& path) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            Db db(path);
            return shownBy([&] { db.exec("INSERT INTO t (n, note) VALUES (?, ?)", { 1, "x" }); });
        },
        notWritableWords, "attempt to write a readonly database", true },
    { "openedReadOnly",
        [](const QString& path) {
            // How SQLite refuses a write on a file it may only read, whoever runs the test.
            Db db(path);
            db.exec("PRAGMA query_only = 1");
            return shownBy([&] {
                Transaction tx(db);
                db.exec("UPDATE t SET note = ? WHERE n = ?", { "y", 1 });
                tx.commit();
            });
        },
        notWritableWords, "attempt to write a readonly database" },
    { "folderMissing", [](const QString& path) { return shownBy([&] { Db db(path + QStringLiteral(".gone/a.db")); }); },
        notWritableWords, "unable to open database file" },
    { "diskFull",
        [](const QString& path) {
            Db db(path);
            const int pages = db.scalar("PRAGMA page_count")->toInt();
            db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            return shownBy([&] {
                Transaction tx(db);
                for (int i = 0; i < 20; ++i)
                    db.exec("INSERT INTO t (n, note) VALUES (?, ?)", { 1000 + i, QString(2000, QLatin1Char('z')) });
                tx.commit();
            });
        },
        diskFullWords, "database or disk is full" },
    { "damagedPage",
        [](const QString& path) {
            {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::ReadWrite));
                const qint64 pages = file.size() / 4096;
                EXPECT_GT(pages, 10);
                file.seek(pages / 2 * 4096);
                file.write(QByteArray(4096, '\xA5'));
            }
            Db db(path);
            return shownBy([&] { db.scalar("SELECT sum(length(note)) FROM t"); });
        },
        damagedWords, "database disk image is malformed" },
    { "notADatabase",
        [](const QString& path) {
            {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(QByteArray(8192, 'x'));
            }
            return shownBy([&] {
                Db db(path);
                db.scalar("SELECT count(*) FROM sqlite_master");
            });
        },
        damagedWords, "file is not a database" },
};

class DbFailureTest : public ::testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("a.db")); }
    void SetUp() override
    {
        Db db(path());
        db.exec("CREATE TABLE t (n INTEGER PRIMARY KEY, note TEXT)");
        db.exec("CREATE VIEW v AS SELECT n, note FROM t");
        Transaction tx(db);
        for (int n = 1; n <= 300; ++n)
            db.exec("INSERT INTO t (n, note) VALUES (?, ?)", { n, QString(400, QChar(u'a' + n % 26)) });
        tx.commit();
    }
};

TEST_P(DbFailureTest, isNamedInChineseWithSqlitesOwnWordsOnTheSecondLine)
{
    const FileCase& c = GetParam();
    if (c.needsPermissions && geteuid() == 0)
        GTEST_SKIP() << "root writes a file whatever its permissions; openedReadOnly makes the same failure";
    const Shown shown = c.fail(path());
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << shown.text.toStdString();
    EXPECT_EQ(lines[0], c.words);
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.sqliteWords)))
        << lines[1].toStdString() << " (result code " << shown.code << ")";
}

INSTANTIATE_TEST_SUITE_P(Files, DbFailureTest, ::testing::ValuesIn(fileCases), CaseName());

// Results no file here can be made to give (a failed write or sync of the disk, an index found
// damaged), and what keeps SQLite's words: extended codes read by their primary code, except
// where the extended code tells a write from a read.
TEST(DbErrorText, extendedCodesAndWhatStaysAsSqliteSaysIt)
{
    struct Row {
        const char* name;
        int code;
        const char* sqlite;
        QString shown;
    };
    const QString io = QStringLiteral("disk I/O error");
    const Row rows[] = {
        { "writeFailed", SQLITE_IOERR_WRITE, "disk I/O error", notWritableWords + "\n" + io },
        { "syncFailed", SQLITE_IOERR_FSYNC, "disk I/O error", notWritableWords + "\n" + io },
        { "journalNotDeleted", SQLITE_IOERR_DELETE, "disk I/O error", notWritableWords + "\n" + io },
        { "readFailed", SQLITE_IOERR_READ, "disk I/O error", io },
        { "noPermission", SQLITE_PERM, "access permission denied", notWritableWords + "\naccess permission denied" },
        { "journalCannotBeMade", SQLITE_CANTOPEN, "unable to open database file",
            notWritableWords + "\nunable to open database file" },
        { "fileMovedAway", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
            notWritableWords + "\nattempt to write a readonly database" },
        { "damagedIndex", SQLITE_CORRUPT_INDEX, "database disk image is malformed",
            damagedWords + "\ndatabase disk image is malformed" },
        { "busy", SQLITE_BUSY, "database is locked", busyWords },
        { "busySnapshot", SQLITE_BUSY_SNAPSHOT, "database is locked", busyWords },
        { "syntax", SQLITE_ERROR, "near \"x\": syntax error", "near \"x\": syntax error" },
        { "check", SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: n", "CHECK constraint failed: n" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(dbErrorText(r.code, QString::fromUtf8(r.sqlite)), r.shown);
    }
}

} // namespace
