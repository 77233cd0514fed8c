/*
 * Tests the maintenance routines that have no window, directly on the database. They cover where
 * the backup and compaction times are stored, the default backup file name, backing up and
 * compacting the live file, changing a user's password, and storing the order-number date setting.
 * Some cases leave a prepared statement mid-step, or open a transaction, to see how the routines
 * behave on a busy connection. Failure cases compare file digests and folder listings to show that
 * nothing was changed or left behind.
 */
#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "maintenance/MaintenanceTestData.h"
#include "maintenance/系統維護.h"
#include "platform/forms/Clock.h"
#include "sales/OrderStore.h"
#include "sales/OrderTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Hashes the whole file, so before-and-after comparisons need not hold the contents. An unreadable
// file gives a marker that no digest can equal.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MaintenanceDataTest : public DatabaseTest {
protected:
    QTemporaryDir out;
};

TEST_F(MaintenanceDataTest, TimesLiveOnTheFirstUserRowWhoeverIsLoggedIn)
{
    // With no user rows, reading gives empty times and saving creates the row.
    db().exec("DELETE FROM 使用者資料");
    EXPECT_EQ(maintenance::readTimes(db()).backup, "");
    maintenance::saveTimes(db(), "2011/04/13  10:00:00", ""); // an empty table gets a row
    EXPECT_EQ(countOf(db(), "使用者資料"), 1);
    db().exec("INSERT INTO 使用者資料 (使用者) VALUES ('demo2')");
    // An empty argument leaves that time as stored, so the backup time from the first call
    // survives. The other argument is trimmed before it is saved.
    maintenance::saveTimes(db(), "", " 2011/04/14  09:00:00 ");
    const maintenance::MaintenanceTimes t = maintenance::readTimes(db());
    EXPECT_EQ(t.backup, "2011/04/13  10:00:00");
    EXPECT_EQ(t.compaction, "2011/04/14  09:00:00");
    // Only one row gets the time although a second user now exists, so the times are written to
    // the first row only.
    EXPECT_EQ(textAt(db(), "SELECT count(*) FROM 使用者資料 WHERE 重整時間 IS NOT NULL"), "1");
    // Each field is zero-padded, and two blanks separate the date from the time.
    EXPECT_EQ(maintenance::timeText(QDateTime(QDate(2011, 4, 3), QTime(7, 5, 9))), "2011/04/03  07:05:09");
}

struct NameCase {
    const char* name;
    const char* company;
    const char* file;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class BackupNameTest : public ::testing::TestWithParam<NameCase> { };

// Worked case: 'A/B\C' gives its first four characters A/B\, and each slash or backslash becomes
// an underscore, so the name is A_B_-1000413.db. An empty company leaves just the dash and the
// date.
TEST_P(BackupNameTest, TakesTheFirstFourCharactersOfTheCompany)
{
    EXPECT_EQ(maintenance::defaultBackupName("/docs", GetParam().company, "1000413"),
        QString("/docs/") + GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Companies, BackupNameTest,
    ::testing::Values(NameCase { "long", "金龍燙金有限公司", "金龍燙金-1000413.db" },
        NameCase { "short", "AB", "AB-1000413.db" }, NameCase { "empty", "", "-1000413.db" },
        NameCase { "slashes", "A/B\\C", "A_B_-1000413.db" }),
    CaseName());

TEST_F(MaintenanceDataTest, ABackupHoldsTheSameRowsAndReplacesAFormerFileOnlyWhenComplete)
{
    addCustomer(db(), "C001", "金龍");
    const QString target = out.filePath("backup.db");
    writeFile(target, "former");
    // The statement is stepped once and not reset, so the backup must work while a read is still
    // in progress on the connection.
    db().prepared("SELECT 客戶代號 FROM 客戶資料").next(); // left unfinished on purpose
    // The target has blanks around it, and the backup trims them before use.
    maintenance::backupDatabase(db(), "  " + target + " ");
    {
        platform::Db copy(target);
        EXPECT_EQ(copy.scalar("SELECT 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = 'C001'")->toString(), "金龍");
    }
    // Hidden files are listed too, so any temporary or journal file left beside the backup would
    // fail the check.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "backup.db" });
}

TEST_F(MaintenanceDataTest, AFailedBackupLeavesEveryFileAsItWas)
{
    const QString former = out.filePath("backup.db");
    writeFile(former, "former");
    const QByteArray live = digestOf(databasePath());
    // A missing folder, the live file, its journal, and a copy refused by SQLite (in a transaction).
    EXPECT_THROW(maintenance::backupDatabase(db(), out.filePath("missing/backup.db")), platform::DbError);
    EXPECT_THROW(maintenance::backupDatabase(db(), databasePath()), maintenance::BackupTargetError);
    EXPECT_THROW(maintenance::backupDatabase(db(), databasePath() + "-journal"), maintenance::BackupTargetError);
    {
        // The open transaction makes the backup fail with DbError. The guard ends the transaction
        // when the block closes.
        platform::Transaction tx(db());
        EXPECT_THROW(maintenance::backupDatabase(db(), former), platform::DbError);
    }
    // The former backup and the live database are byte for byte as they were.
    EXPECT_EQ(digestOf(former), QCryptographicHash::hash("former", QCryptographicHash::Sha256));
    EXPECT_EQ(digestOf(databasePath()), live);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "backup.db" });
}

TEST_F(MaintenanceDataTest, CompactionShrinksTheFileInPlaceWithACachedStatementOpen)
{
    // About 400 KB of text is written and then deleted, which leaves free pages that only
    // compaction gives back to the file system.
    for (int i = 0; i < 2000; ++i)
        db().prepared("INSERT INTO 備忘錄 (代號, 摘要1) VALUES (?, ?)", { QString::number(i), QString(200, 'x') });
    db().exec("DELETE FROM 備忘錄");
    addCustomer(db(), "C001", "金龍");
    // A cached statement stepped once stays open across the compaction.
    db().prepared("SELECT 客戶代號 FROM 客戶資料").next();
    const qint64 before = QFileInfo(databasePath()).size();
    maintenance::compactDatabase(db());
    EXPECT_LT(QFileInfo(databasePath()).size(), before);
    EXPECT_EQ(countOf(db(), "客戶資料"), 1);
}

struct PasswordCase {
    const char* name;
    QVariant stored; // Null, or the clear password stored hashed
    const char* user;
    const char* oldPassword;
    const char* newPassword;
    maintenance::PasswordChange expected;
};
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }
class PasswordTest : public DatabaseTest, public ::testing::WithParamInterface<PasswordCase> { };

TEST_P(PasswordTest, TheOldPasswordMustMatchExactlyUnlessNoneIsStored)
{
    const PasswordCase& c = GetParam();
    // A null case is inserted as SQL NULL, meaning no password is set. Otherwise only the hash of
    // the clear password is stored.
    db().exec("INSERT INTO 使用者資料 (使用者, 密碼) VALUES ('王', ?)",
        { c.stored.isNull() ? QVariant() : QVariant(core::hashPassword(c.stored.toString())) });
    EXPECT_EQ(maintenance::changePassword(db(), c.user, c.oldPassword, c.newPassword), c.expected);
    // After a change, the new password works. After a refusal, the stored one still works, so a
    // refused change writes nothing.
    if (c.expected == maintenance::PasswordChange::Changed) {
        EXPECT_TRUE(core::checkUserPassword(db(), "王", c.newPassword));
    } else if (!c.stored.isNull()) {
        EXPECT_TRUE(core::checkUserPassword(db(), "王", c.stored.toString()));
    }
}

using maintenance::PasswordChange;
// The old password is compared exactly, so a case difference or a trailing blank is refused, and
// so is a user without a row. A NULL stored password accepts any old one, and an empty new
// password is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordTest,
    ::testing::Values(PasswordCase { "right", "abc", "王", "abc", "x1", PasswordChange::Changed },
        PasswordCase { "otherCase", "abc", "王", "ABC", "x1", PasswordChange::Refused },
        PasswordCase { "blankAdded", "abc", "王", "abc ", "x1", PasswordChange::Refused },
        PasswordCase { "nullStored", QVariant(), "王", "anything", "x1", PasswordChange::Changed },
        PasswordCase { "noRow", "abc", "李", "abc", "x1", PasswordChange::Refused },
        PasswordCase { "emptyNew", "abc", "王", "abc", "", PasswordChange::Changed }),
    CaseName());

TEST_F(MaintenanceDataTest, TheSettingReplacesEveryRowAndRulesTheNextOrderNumberAtOnce)
{
    // Two rows to begin with, so the check below shows that storing leaves a single row.
    db().exec("INSERT INTO 系統設定 (設定1) VALUES ('1')");
    db().exec("INSERT INTO 系統設定 (設定1) VALUES ('1')");
    sales::OrderStore orders(db());
    // Reads the global mode at each call, so next() reflects the setting as soon as it is stored.
    const auto next = [&] {
        return orders.nextOrderNumber(
            sales::orderNumbering(mod一般::OrderNumberDateMode, false, "1000413", platform::today()));
    };
    maintenance::storeOrderNumberDateMode(db(), "2");
    EXPECT_EQ(textAt(db(), "SELECT group_concat(設定1) FROM 系統設定"), "2");
    // The next number changes form with the mode right away, with no reload.
    EXPECT_EQ(next(), "201104001");
    maintenance::storeOrderNumberDateMode(db(), "1");
    EXPECT_EQ(next(), "100040001");

    db().exec("CREATE TRIGGER refuse BEFORE INSERT ON 系統設定 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // A refused insert leaves both the stored row and the global unchanged. So the old rows come
    // back and the global takes the new value only when the store succeeds.
    EXPECT_THROW(maintenance::storeOrderNumberDateMode(db(), "2"), platform::DbError);
    EXPECT_EQ(mod一般::OrderNumberDateMode, "1");
    EXPECT_EQ(textAt(db(), "SELECT group_concat(設定1) FROM 系統設定"), "1");
}

} // namespace
