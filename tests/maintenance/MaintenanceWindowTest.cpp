/*
 * Drives the maintenance windows through their widgets against the test database. The main
 * maintenance window covers backup, compaction, password change and the buttons that open five
 * other windows; the settings, export, clearing and import windows and the access code dialog
 * follow. The fixture seeds a padded company name and a user with a hashed password, and installs
 * FakeSaveDialog for every test. The recorded messages, whose queued answers take the place of the
 * user's replies, are checked throughout. Child windows are swapped for StandIn objects through
 * platform::registerWindow, and ScopedHome moves the home folder so the default backup folder can
 * be missing or blocked.
 */
#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "maintenance/MaintenanceTestData.h"
#include "sales/OrderTestData.h"
#include "maintenance/frm系統維護作業.h"
#include "maintenance/frm系統設定.h"
#include "maintenance/frm資料匯入.h"
#include "maintenance/frm資料匯出.h"
#include "maintenance/frm資料庫資料清除.h"
#include "maintenance/frm通關密碼1.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgAnswer;
using platform::MsgIcon;
using namespace testing_support;

namespace {

// Installs itself as the save-file service for its lifetime and puts the former service back on
// destruction. Every request is recorded, and answer is returned as the user's choice; an empty
// optional counts as a cancelled dialog.
struct FakeSaveDialog : platform::FileDialogService {
    FakeSaveDialog() { previous = platform::setFileDialogService(this); }
    ~FakeSaveDialog() override { platform::setFileDialogService(previous); }
    std::optional<QString> saveFile(const platform::SaveFileRequest& r) override
    {
        asked.push_back(r);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<platform::SaveFileRequest> asked;
    platform::FileDialogService* previous;
};

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class MaintenanceWindowTest : public DatabaseTest {
protected:
    // The company name has blanks around it, to show that the default backup name trims it. The
    // UPDATE gives every existing user row a backup time, so the first row, where the times live,
    // has one.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().exec("INSERT INTO 公司基本資料 (公司名稱) VALUES (' 金龍燙金有限公司 ')");
        // The times live on the first row, whoever is logged in.
        db().exec("UPDATE 使用者資料 SET 備份時間 = '2011/04/01  09:00:00'");
        db().exec("INSERT INTO 使用者資料 (使用者, 密碼, 備份時間) VALUES ('王', ?, '2011/04/01  09:00:00')",
            { core::hashPassword("abc") });
        // The password tests act as this user, whose row stores the hash of abc.
        mod一般::CurrentUser = "王";
    }
    // Shows the window and waits until it is active, so key and mouse clicks reach it. The test
    // owns the window, which is destroyed when the pointer goes out of scope.
    template <class W> std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        return w;
    }
    template <class T = QWidget> static T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromUtf8(name));
    }
    // Uses QPushButton::click, which emits clicked without synthesizing mouse events.
    static void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }
    QTemporaryDir out;
    // A fixture member, so every test runs with the fake save dialog installed.
    FakeSaveDialog dialog;
};

TEST_F(MaintenanceWindowTest, OpensWithTheTimesAndTheDefaultBackupName)
{
    auto w = open<frm系統維護作業>();
    EXPECT_EQ(w->label("lbl備份時間")->text(), "2011/04/01  09:00:00");
    EXPECT_EQ(w->label("lbl重整時間")->text(), "");
    // The default name is the trimmed company name cut to four characters, then a dash and the
    // date, in the documents folder.
    EXPECT_EQ(w->box("資料備份目錄名稱")->text(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/金龍燙金-1000413.db");
    dialog.answer = out.filePath("chosen.db");
    click(w.get(), "cmd瀏覽");
    ASSERT_EQ(dialog.asked.size(), 1u);
    // The window does not ask the save dialog to confirm overwriting. It asks on its own when
    // backing up, as the next test shows.
    EXPECT_FALSE(dialog.asked[0].confirmOverwrite);
    EXPECT_EQ(dialog.asked[0].filter, "資料庫檔案(*.db)");
    EXPECT_EQ(w->box("資料備份目錄名稱")->text(), out.filePath("chosen.db"));
    // A cancelled browse leaves the former path in the box.
    dialog.answer.reset();
    click(w.get(), "cmd瀏覽");
    EXPECT_EQ(w->box("資料備份目錄名稱")->text(), out.filePath("chosen.db"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MaintenanceWindowTest, BackupAsksBeforeReplacingAndRefusesTheLiveFile)
{
    auto w = open<frm系統維護作業>();
    const QString target = out.filePath("backup.db");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("former");
    f.close();
    // The trailing blanks are trimmed, so the existing file is found and the overwrite question is
    // asked.
    w->box("資料備份目錄名稱")->setText(target + "  ");

    messages.answers = { MsgAnswer::No };
    click(w.get(), "cmd資料備份");
    EXPECT_EQ(messages.texts(), QStringList { "這個檔案已經存在, 您確定要覆蓋?" });
    // Answering No leaves the former file untouched.
    EXPECT_EQ(contentsOf(target), "former");

    messages.answers = { MsgAnswer::Yes };
    click(w.get(), "cmd資料備份");
    EXPECT_EQ(messages.last().text, "資料庫已備份成功!");
    EXPECT_NE(contentsOf(target), "former");
    // The new backup time is the test clock's now. It is shown in the window and stored on the
    // first user row.
    EXPECT_EQ(w->label("lbl備份時間")->text(), "2011/04/13  10:00:00");
    EXPECT_EQ(textAt(db(), "SELECT 備份時間 FROM 使用者資料 ORDER BY rowid"), "2011/04/13  10:00:00");

    messages.shown.clear();
    w->box("資料備份目錄名稱")->setText(databasePath());
    messages.answers = { MsgAnswer::Yes };
    // The Yes answer only gets past the overwrite question. Backing up onto the live database is
    // then refused, which gives two messages, the second a Critical error, and the database keeps
    // its row.
    click(w.get(), "cmd資料備份");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().title, "錯誤");
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(countOf(db(), "公司基本資料"), 1);
}

// A home of the test's own, so the default folder can be missing or in the way.
class ScopedHome {
public:
    // Saves each variable's value and whether it was set, then points HOME and XDG_CONFIG_HOME at
    // the given folder. The config variable moves too, so no settings under the real home can
    // redirect the documents folder.
    explicit ScopedHome(const QString& home)
    {
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            m_saved.push_back({ name, qgetenv(name), qEnvironmentVariableIsSet(name) });
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    }
    // Restores each variable and unsets those that were not set at first, so later tests see the
    // real environment.
    ~ScopedHome()
    {
        for (const Saved& s : m_saved)
            s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

TEST_F(MaintenanceWindowTest, TheFirstBackupOnAFreshHomeCreatesTheDefaultFolder)
{
    // Made before the window opens, because the window works out the documents location when it
    // opens.
    const ScopedHome home(out.filePath("home"));
    ASSERT_TRUE(QDir(out.path()).mkdir("home"));
    const QString folder = out.filePath("home/Documents");
    ASSERT_FALSE(QFileInfo::exists(folder));
    auto w = open<frm系統維護作業>();
    const QString target = w->box("資料備份目錄名稱")->text();
    EXPECT_EQ(target, folder + "/金龍燙金-1000413.db");
    // There is no overwrite question because the file does not exist. The missing Documents folder
    // is created rather than reported.
    click(w.get(), "cmd資料備份");
    EXPECT_EQ(messages.texts(), QStringList { "資料庫已備份成功!" });
    {
        platform::Db copy(target);
        EXPECT_EQ(copy.scalar("SELECT count(*) FROM 公司基本資料")->toInt(), 1);
    }
    // Only the backup is in the new folder, hidden files included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "金龍燙金-1000413.db" });
}

TEST_F(MaintenanceWindowTest, BackupFailuresNameThePathInTheProgramsWords)
{
    // A file where the home's Documents folder would go: the folder cannot be made.
    const ScopedHome home(out.filePath("home"));
    ASSERT_TRUE(QDir(out.path()).mkpath("home"));
    QFile blocker(out.filePath("home/Documents"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(out.path()).mkdir("taken.db"));
    struct Case {
        const char* name;
        QString target;
        QString message;
    };
    // Three ways the path can fail, each reported in the program's own words with the path in
    // native separators. A file blocks the default folder, a typed folder is missing, or a
    // directory occupies the target name.
    const Case cases[] = {
        { "the default folder cannot be made", out.filePath("home/Documents/b.db"),
            "無法建立資料夾: " + QDir::toNativeSeparators(out.filePath("home/Documents")) },
        { "a folder typed that does not exist", out.filePath("missing/b.db"),
            "找不到路徑: " + QDir::toNativeSeparators(out.filePath("missing/b.db")) },
        { "a folder in the target's place", out.filePath("taken.db"),
            "沒有使用權限: " + QDir::toNativeSeparators(out.filePath("taken.db")) },
    };
    auto w = open<frm系統維護作業>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        w->box("資料備份目錄名稱")->setText(c.target);
        click(w.get(), "cmd資料備份");
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(w->label("lbl備份時間")->text(), "2011/04/01  09:00:00") << "no backup, no new time";
    }
    // A missing typed folder is reported, not created, and the blocking file is still a file.
    EXPECT_FALSE(QFileInfo::exists(out.filePath("missing")));
    EXPECT_TRUE(QFileInfo(out.filePath("home/Documents")).isFile());
}

TEST_F(MaintenanceWindowTest, CompactionRepairsFirstAndNotesItsTime)
{
    // The repair removes this order, so an empty order table after compaction shows the repair ran
    // first.
    addOrder(db(), "10004#001", "1000413", "C001");
    auto w = open<frm系統維護作業>();
    click(w.get(), "cmd資料重整");
    EXPECT_EQ(messages.texts(), QStringList { "資料庫已重整成功!" });
    EXPECT_EQ(countOf(db(), "訂單資料"), 0);
    // The compaction time is shown and stored on the first row, just as the backup time is.
    EXPECT_EQ(w->label("lbl重整時間")->text(), "2011/04/13  10:00:00");
    EXPECT_EQ(textAt(db(), "SELECT 重整時間 FROM 使用者資料 ORDER BY rowid"), "2011/04/13  10:00:00");
}

TEST_F(MaintenanceWindowTest, PasswordChangeKeepsTheOldBoxOnlyForAMismatchedConfirmation)
{
    auto w = open<frm系統維護作業>();
    QLineEdit* oldBox = w->box("舊的密碼");
    QLineEdit* newBox = w->box("新的密碼");
    QLineEdit* confirm = w->box("確認新的密碼");
    const auto change = [&](const QString& o, const QString& n, const QString& c) {
        oldBox->setText(o);
        newBox->setText(n);
        confirm->setText(c);
        click(w.get(), "cmd變更密碼");
    };
    // Worked cases: a confirmation that differs clears only the new and confirm boxes. A wrong old
    // password, differing only in case, clears the old box. The right one changes the password.
    change("abc", "x1", "x2");
    EXPECT_EQ(messages.last().text, "新的密碼與確認新的密碼不一樣!請重新輸入!");
    EXPECT_EQ(oldBox->text(), "abc");
    EXPECT_EQ(newBox->text() + confirm->text(), "");
    change("ABC", "x1", "x1");
    EXPECT_EQ(messages.last().text, "密碼輸入錯誤!");
    EXPECT_EQ(oldBox->text(), "");
    change("abc", "x1", "x1");
    EXPECT_EQ(messages.last().text, "密碼變更成功!");
    EXPECT_TRUE(core::checkUserPassword(db(), "王", "x1"));
    // After switching to a user without a row, even the now-correct old password is refused.
    mod一般::CurrentUser = "李";
    change("x1", "", "");
    EXPECT_EQ(messages.last().text, "密碼輸入錯誤!");
}

TEST_F(MaintenanceWindowTest, TheFiveButtonsOpenTheirWindowsModally)
{
    QStringList opened;
    for (const char* unit : { "frm系統設定", "frm資料庫資料清除", "frm資料匯入", "frm資料匯出", "frm資料轉檔" }) {
        const QString name = QString::fromUtf8(unit);
        platform::registerWindow(name, [&opened, name] { return new StandIn([&opened, name] { opened << name; }); });
    }
    auto w = open<frm系統維護作業>();
    for (const char* button : { "scmd系統設定", "scmd清除資料", "scmd資料匯入", "scmd資料匯出", "scmd資料轉檔" })
        click(w.get(), button);
    EXPECT_EQ(opened, QStringList({ "frm系統設定", "frm資料庫資料清除", "frm資料匯入", "frm資料匯出", "frm資料轉檔" }));
    // No message means every window opened without an error.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MaintenanceWindowTest, SettingsShowTheStoredChoiceAndStoreOnlyOnOk)
{
    {
        auto w = open<frm系統設定>();
        // With no settings row, neither option starts checked, and OK then stores 1.
        EXPECT_FALSE(w->option(0)->isChecked() || w->option(1)->isChecked()); // no row
        click(w.get(), "scmd確定");
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(textAt(db(), "SELECT group_concat(設定1) FROM 系統設定"), "1");
    }
    // Blanks around the stored value still select the second option, so the value is trimmed when
    // read.
    db().exec("UPDATE 系統設定 SET 設定1 = ' 2 '");
    auto w = open<frm系統設定>();
    EXPECT_TRUE(w->option(1)->isChecked());
    w->option(0)->setChecked(true);
    // Leaving with the other option checked stores nothing, and the value keeps its blanks.
    click(w.get(), "cmd離開");
    EXPECT_EQ(textAt(db(), "SELECT 設定1 FROM 系統設定"), " 2 ");

    auto again = open<frm系統設定>();
    // The trigger is made after the window opens, so loading works and only the store fails. A
    // save error is shown, the window stays open, and the old value remains.
    db().exec("CREATE TRIGGER refuse BEFORE INSERT ON 系統設定 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    again->option(0)->setChecked(true);
    click(again.get(), "scmd確定");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(textAt(db(), "SELECT 設定1 FROM 系統設定"), " 2 ");
}

TEST_F(MaintenanceWindowTest, ExportAsksForTheChosenTablesFileAndReportsTheOutcome)
{
    auto w = open<frm資料匯出>();
    // answer is still empty here, so the dialog counts as cancelled and nothing is exported or
    // shown.
    click(w.get(), "scmd確定"); // cancelled: nothing
    EXPECT_TRUE(messages.shown.empty());
    w->option(1)->setChecked(true);
    dialog.answer = out.filePath("廠商.TXT");
    click(w.get(), "scmd確定");
    // Two requests were made: the cancelled one and this one. Option 1 asks with the table named
    // in the caption and a file name suggested, again with no overwrite confirmation.
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].caption, "匯出「廠商資料」至");
    EXPECT_EQ(dialog.asked[1].suggestedName, "廠商.TXT");
    EXPECT_FALSE(dialog.asked[1].confirmOverwrite);
    EXPECT_EQ(messages.last().text, "資料匯出至檔案完畢!");
    // The table has no rows, so the file exists but is empty.
    EXPECT_EQ(contentsOf(out.filePath("廠商.TXT")), "");
    dialog.answer = out.filePath("missing/員工.TXT");
    click(w.get(), "scmd確定");
    EXPECT_EQ(messages.last().title, "匯出資料錯誤");
    // The OK button is enabled again after a failure, so another export can be tried.
    EXPECT_TRUE(child<QPushButton>(w.get(), "scmd確定")->isEnabled());
}

TEST_F(MaintenanceWindowTest, ExportFailuresAreToldInTheProgramsWords)
{
    QFile notADatabase(out.filePath("note.db"));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    QDir(out.path()).mkdir("taken.txt");
    struct Case {
        const char* name;
        int option;
        QString target;
        // Runs after the window opens, so each case breaks only the export itself.
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        { "the database cannot be opened", 0, out.filePath("a.txt"),
            [&] {
                // Points the connection at a file of 4096 'x' bytes, which the export cannot open
                // as a database.
                platform::closeDatabase();
                platform::ConnectionString = out.filePath("note.db");
            },
            "資料庫路徑錯誤!" },
        { "the table is missing", 2, out.filePath("b.txt"), [&] { db().exec("DROP TABLE 員工資料"); },
            "業務檔路徑錯誤!" },
        { "the table lacks a column", 1, out.filePath("c.txt"),
            [&] {
                db().exec("DROP TABLE 廠商資料");
                db().exec("CREATE TABLE 廠商資料 (廠商代號 TEXT)");
            },
            "業務檔格式錯誤!" },
        { "the folder does not exist", 0, out.filePath("missing/d.txt"), [] {},
            "找不到路徑: " + QDir::toNativeSeparators(out.filePath("missing/d.txt")) },
        { "the target cannot be written", 0, out.filePath("taken.txt"), [] {},
            "沒有使用權限: " + QDir::toNativeSeparators(out.filePath("taken.txt")) },
    };
    // Each case maps one failure to a single Critical message under the export error title. No
    // case leaves a file at the target or a disabled button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open<frm資料匯出>();
        c.arrange();
        w->option(c.option)->setChecked(true);
        dialog.answer = c.target;
        messages.shown.clear();
        click(w.get(), "scmd確定");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().title, "匯出資料錯誤");
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_FALSE(QFileInfo(c.target).isFile()) << "no file is left behind";
        EXPECT_TRUE(child<QPushButton>(w.get(), "scmd確定")->isEnabled());
        // The working database is restored after each case, whether or not the case closed it.
        platform::closeDatabase();
        platform::ConnectionString = databasePath();
    }
}

TEST_F(MaintenanceWindowTest, ClearingAsksFirstAndItsCaptionContinuationChoosesItsOption)
{
    db().exec("INSERT INTO 片語資料 (代號) VALUES ('01')");
    auto w = open<frm資料庫資料清除>();
    EXPECT_TRUE(w->option(1)->isChecked());
    w->option(0)->setChecked(true);
    // Clicking the label selects the second option, since its caption continues that option's
    // text.
    QTest::mouseClick(child<QLabel>(w.get(), "lbl"), Qt::LeftButton);
    EXPECT_TRUE(w->option(1)->isChecked());
    w->option(0)->setChecked(true);
    // Only one answer is queued. The first question gets No and nothing is cleared. On the second
    // click the clear runs with the first option, which empties the phrase table too.
    messages.answers = { MsgAnswer::No };
    click(w.get(), "cmd清除資料");
    EXPECT_EQ(countOf(db(), "片語資料"), 1);
    click(w.get(), "cmd清除資料");
    EXPECT_EQ(messages.texts(), QStringList({ "確定清除資料嗎？", "確定清除資料嗎？", "資料清除完畢！" }));
    EXPECT_EQ(countOf(db(), "片語資料"), 0);
    db().exec("CREATE TRIGGER refuse BEFORE DELETE ON 備忘錄 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db().exec("INSERT INTO 備忘錄 (代號) VALUES ('1')");
    // A refused delete is reported under the clearing error title.
    click(w.get(), "cmd清除資料");
    EXPECT_EQ(messages.last().title, "刪除資料庫資料錯誤");
}

TEST_F(MaintenanceWindowTest, TheImportMenuResetsTheChartAndOpensTheConversionBehindTheCode)
{
    int conversions = 0;
    platform::registerWindow("frm資料轉檔", [&] { return new StandIn([&] { ++conversions; }); });
    auto menu = open<frm資料匯入>();
    // The third option is hidden within the menu.
    EXPECT_FALSE(menu->option(2)->isVisibleTo(menu.get()));
    // The fourth option resets the chart. Confirming it twice shows that OK stays usable and the
    // reset can repeat.
    menu->option(3)->setChecked(true);
    click(menu.get(), "scmd確定");
    click(menu.get(), "scmd確定");
    EXPECT_EQ(messages.texts(), QStringList({ "會計科目匯入完畢!", "會計科目匯入完畢!" }));

    platform::registerWindow("frm通關密碼1", [] { return new StandIn([] {}); }); // EXIT
    QTest::mouseClick(child<QLabel>(menu.get(), "lbl轉檔"), Qt::LeftButton);
    // Processes pending deferred deletions before checking that the menu is still shown and that
    // no conversion opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(conversions, 0);

    platform::registerWindow("frm通關密碼1", [] { return new StandIn([] { mod一般::DialogOk = true; }); });
    QTest::mouseClick(child<QLabel>(menu.get(), "lbl轉檔"), Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(conversions, 1);
}

TEST_F(MaintenanceWindowTest, TheAccessCodeDialogTakesOnlyTheExactCode)
{
    mod一般::DatabasePassword = "Qrt2011";
    auto w = open<frm通關密碼1>();
    QLineEdit* code = w->codeBox();
    // A case difference and a trailing blank both count as wrong. Each shows an Exclamation
    // message, keeps the dialog open and leaves the typed text in the box.
    for (const char* wrong : { "qrt2011", "Qrt2011 " }) {
        code->setText(wrong);
        click(w.get(), "cmd確定");
        EXPECT_EQ(messages.last().text, "PS Error！");
        EXPECT_EQ(messages.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(code->text(), wrong);
    }
    EXPECT_FALSE(mod一般::DialogOk);
    code->setText("Qrt2011");
    code->setFocus();
    // Return in the code box confirms, just as OK does.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(mod一般::DialogOk);
    EXPECT_FALSE(w->isVisible());

    // Reset, so the cancel check cannot pass on the value left by the success above.
    mod一般::DialogOk = false;
    auto exit = open<frm通關密碼1>();
    exit->codeBox()->setText("Qrt2011");
    // Cancel ignores the right code already typed in the box.
    click(exit.get(), "cmd取消");
    EXPECT_FALSE(mod一般::DialogOk);
}

} // namespace
