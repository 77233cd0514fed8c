/*
 * Checks how Db behaves when another connection holds the SQLite file locked. For each statement
 * form, the call gives up with BusyError once the busy limit set on it has passed. The error
 * carries the program's own message and SQLITE_BUSY as its primary code, and no transaction is
 * left open. The same statement then succeeds after the lock is released. A second test has a
 * writer on another thread hold the lock for 300 ms and checks that a transaction waits for it
 * instead of failing.
 */
#include "platform/db/Db.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

const QString busyText = QStringLiteral("資料庫忙碌中, 請稍後再試!");

// Discards every row; readRows needs a sink, but only the lock matters here.
class IgnoringSink : public RowSink {
public:
    void setColumns(QStringList) override { }
    void addValue(int, const SqlValue&) override { }
};

struct LockedCase {
    const char* name;
    std::function<void(Db&)> run;
};

// Lets gtest print a case by its name.
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class BusyStatementTest : public ::testing::TestWithParam<LockedCase> {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("a.db")); }
};

// Another PC in the middle of writing its pages holds the file exclusively: every kind of
// statement waits its limit out and then says so in the program's words, whatever SQLite said.
TEST_P(BusyStatementTest, aFileLockedLongerThanTheLimitIsReportedAsBusy)
{
    Db db(path());
    db.exec("CREATE TABLE t (n INTEGER)");
    db.exec("INSERT INTO t VALUES (1)");
    Db other(path());
    // BEGIN EXCLUSIVE takes the file's lock at once, so each of db's statements runs into it.
    other.exec("BEGIN EXCLUSIVE");
    // A 100 ms limit keeps each case short.
    db.setBusyLimit(100);

    QElapsedTimer waited;
    waited.start();
    try {
        GetParam().run(db);
        FAIL() << "the statement ran on a locked file";
    } catch (const BusyError& e) {
        EXPECT_EQ(e.message(), busyText);
        EXPECT_EQ(QString::fromUtf8(e.what()), busyText);
        // The low byte of an extended result code is its primary code, and 5 is SQLITE_BUSY.
        EXPECT_EQ(e.nativeCode().toInt() & 0xff, 5) << "SQLITE_BUSY";
    }
    // 90 rather than 100 leaves a margin for timer granularity.
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_LT(waited.elapsed(), 10000) << "the limit set, not the connection's default of ten seconds";
    // The transaction case also has none left open after the failure.
    EXPECT_FALSE(db.inTransaction());

    other.exec("ROLLBACK");
    GetParam().run(db); // the same statement succeeds once the file is free
    EXPECT_FALSE(db.inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Statements, BusyStatementTest,
    ::testing::Values(LockedCase { "exec", [](Db& db) { db.exec("SELECT n FROM t"); } },
        LockedCase { "prepared", [](Db& db) { db.scalar("SELECT count(*) FROM t WHERE n = ?", { 1 }); } },
        LockedCase { "readRows",
            [](Db& db) {
                IgnoringSink sink;
                db.readRows("SELECT n FROM t", {}, sink);
            } },
        LockedCase { "firstRow",
            [](Db& db) {
                // One slot for the one column selected.
                QString texts[1];
                db.firstRow("SELECT n FROM t WHERE n = ?", { 1 }, texts);
            } },
        LockedCase { "script", [](Db& db) { db.execScript("UPDATE t SET n = n; UPDATE t SET n = n"); } },
        LockedCase { "transaction",
            [](Db& db) {
                Transaction tx(db);
                db.exec("UPDATE t SET n = n + 1");
                tx.commit();
            } }),
    CaseName());

TEST(BusyWaitTest, aLockReleasedWithinTheLimitIsWaitedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.db"));
    Db db(path);
    db.exec("CREATE TABLE t (n INTEGER)");
    std::atomic<bool> locked = false;
    // Another PC saving for a third of a second; its connection lives on its own thread.
    std::thread otherPc([&] {
        Db other(path);
        other.exec("BEGIN IMMEDIATE");
        other.exec("INSERT INTO t VALUES (1)");
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    // Spins until the other thread holds its write lock, so db's transaction starts while the lock
    // is held.
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // With the limit at hangMs, the test passes only if the transaction waits out the rest of the
    // 300 ms hold instead of failing.
    db.setBusyLimit(testing_support::hangMs);
    QElapsedTimer waited;
    waited.start();
    {
        Transaction tx(db);
        db.exec("INSERT INTO t VALUES (2)");
        tx.commit();
    }
    // At least 200 ms of the 300 ms hold remain once locked is seen.
    EXPECT_GE(waited.elapsed(), 200);
    otherPc.join();
    // Both inserts landed, the other thread's 1 before this connection's 2.
    EXPECT_EQ(db.scalar("SELECT group_concat(n) FROM (SELECT n FROM t ORDER BY n)")->toString(), "1,2");
}

} // namespace
