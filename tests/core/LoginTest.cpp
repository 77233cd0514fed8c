/*
 * Tests the login form against a test database. setPassword stores a password for "demo", setMode
 * writes the single settings row, and open shows the form, whose activation fills in "demo".
 * tryPassword sets the password field and calls ok(), and each test then checks the LoginOk,
 * CurrentUser and OrderNumberDateMode globals, the dialog result and the recorded messages.
 */
#include "core/frm登入畫面.h"
#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using testing_support::DatabaseTest;

namespace {

class LoginTest : public DatabaseTest {
protected:
    void setPassword(const QString& password) { core::setUserPassword(db(), "demo", password); }
    void setMode(const QString& mode)
    {
        // The settings table is emptied first so the inserted value is its only row.
        db().exec("DELETE FROM 系統設定");
        db().exec("INSERT INTO 系統設定 (設定1) VALUES (?)", { mode });
    }
    // Shows the login (so its activation fills in "demo") and types a password.
    void open()
    {
        login = std::make_unique<frm登入畫面>();
        login->show();
        ASSERT_TRUE(testing_support::waitActive(login.get()));
        password = login->findChild<QLineEdit*>("txt密碼");
        ASSERT_NE(password, nullptr);
    }
    void tryPassword(const QString& text)
    {
        password->setText(text);
        login->ok();
    }
    std::unique_ptr<frm登入畫面> login;
    QLineEdit* password = nullptr;
};

TEST_F(LoginTest, newDatabaseLetsDemoInWithAnEmptyPassword)
{
    open();
    EXPECT_EQ(login->findChild<QLineEdit*>("txt名稱")->text(), "demo");
    tryPassword("");
    EXPECT_TRUE(mod一般::LoginOk);
    EXPECT_EQ(mod一般::CurrentUser, "demo");
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
}

// A changed case and a trailing space both count as wrong. The third failure shows the leaving
// message and rejects the dialog, while the first two leave it open.
TEST_F(LoginTest, threeWrongAttemptsEndTheLogin)
{
    setPassword("Secret");
    open();
    tryPassword("secret");
    tryPassword("Secret ");
    EXPECT_TRUE(login->isVisible());
    tryPassword("x");
    EXPECT_EQ(
        messages.texts(), QStringList({ "密碼錯誤, 請再試一次!", "密碼錯誤, 請再試一次!", "密碼己錯誤三次, 跳離!" }));
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.title, "登入錯誤");
        EXPECT_EQ(m.icon, platform::MsgIcon::Information);
    }
    EXPECT_FALSE(mod一般::LoginOk);
    EXPECT_EQ(login->result(), QDialog::Rejected);
}

// The stored password keeps its spaces, and the entry is compared as typed, without trimming.
TEST_F(LoginTest, onlyTheIdenticalPasswordPasses)
{
    setPassword(" Pass ");
    open();
    tryPassword("Pass");
    EXPECT_FALSE(mod一般::LoginOk);
    EXPECT_EQ(password->selectedText(), "Pass") << "the wrong password is selected for retyping";
    tryPassword(" Pass ");
    EXPECT_TRUE(mod一般::LoginOk);
}

// Each hash is salted, so hashing the same password again gives a different string that still
// matches. An empty stored value matches only an empty entry.
TEST_F(LoginTest, passwordsAreStoredHashed)
{
    setPassword("Secret");
    const QString stored = db().scalar("SELECT 密碼 FROM 使用者資料 WHERE 使用者 = 'demo'")->toString();
    EXPECT_FALSE(stored.contains("Secret"));
    EXPECT_TRUE(core::passwordMatches(stored, "Secret"));
    EXPECT_FALSE(core::passwordMatches(stored, "secret"));
    EXPECT_NE(core::hashPassword("Secret"), stored) << "every hash has its own salt";
    EXPECT_TRUE(core::passwordMatches(QString(), ""));
    EXPECT_FALSE(core::passwordMatches(QString(), "x"));
}

// The mode is read on every check, even a failed one, and " 2 " is trimmed to "2"; when no
// settings row exists, the previous value stays.
TEST_F(LoginTest, everyCheckLoadsTheOrderNumberMode)
{
    setPassword("Secret");
    setMode(" 2 ");
    open();
    tryPassword("wrong");
    EXPECT_EQ(mod一般::OrderNumberDateMode, "2");
    db().exec("DELETE FROM 系統設定");
    tryPassword("Secret");
    EXPECT_EQ(mod一般::OrderNumberDateMode, "2") << "an empty settings table keeps the value";
}

TEST_F(LoginTest, withoutDemoEveryAttemptFails)
{
    db().exec("DELETE FROM 使用者資料");
    open();
    tryPassword("");
    EXPECT_FALSE(mod一般::LoginOk);
}

// The database file is overwritten with 2048 'z' bytes, so the check fails. It shows a critical
// error, then the usual wrong-password message, and counts one attempt.
TEST_F(LoginTest, damagedDatabaseShowsItsErrorAndCountsAsWrong)
{
    platform::closeDatabase();
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(2048, 'z'));
    f.close();
    platform::useDatabaseFile(databasePath());
    open();
    tryPassword("");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "檢查使用者密碼錯誤");
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages.shown[1].text, "密碼錯誤, 請再試一次!");
    EXPECT_EQ(login->attempts(), 1);
    EXPECT_FALSE(mod一般::LoginOk);
}

// Return in the password field runs the check, here with the new database's empty demo password;
// Escape rejects the dialog.
TEST_F(LoginTest, keysEnterChecksEscCancels)
{
    open();
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(mod一般::LoginOk);

    mod一般::LoginOk = false;
    open();
    QTest::keyClick(password, Qt::Key_Escape);
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_FALSE(mod一般::LoginOk);
}

} // namespace
