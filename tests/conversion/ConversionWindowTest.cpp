/*
 * Tests the data conversion window by driving its buttons by object name while a fake file dialog
 * stands in for the real one. Each test checks three things: the messages the window shows, the
 * dated safety copy written beside the database, and what the database holds afterwards. A run
 * takes a source path from the path box, copies the current database aside, converts the source
 * into it, and then repairs delivery state. A failure before or during conversion leaves the
 * current data untouched.
 */
#include "conversion/frm資料轉檔.h"
#include "maintenance/MaintenanceTestData.h"
#include "platform/db/Schema.h"
#include "platform/db/Vacuum.h"
#include "platform/forms/FileDialogService.h"
#include "sales/DeliveryTestData.h"
#include "sales/OrderTestData.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgIcon;
using namespace testing_support;

namespace {

// Becomes the process-wide file dialog service while it lives and puts the previous service back
// when destroyed, so every open-file request in a test lands here.
struct FakeOpenDialog : platform::FileDialogService {
    FakeOpenDialog() { previous = platform::setFileDialogService(this); }
    ~FakeOpenDialog() override { platform::setFileDialogService(previous); }
    std::optional<QString> saveFile(const platform::SaveFileRequest&) override { return std::nullopt; }
    // Records each request so tests can check the directory and filter offered, then returns the
    // canned answer; an empty answer plays the part of a cancelled dialog.
    std::optional<QString> openFile(const platform::OpenFileRequest& r) override
    {
        asked.push_back(r);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<platform::OpenFileRequest> asked;
    platform::FileDialogService* previous;
};

class ConversionWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        window = std::make_unique<frm資料轉檔>();
        window->show();
        EXPECT_TRUE(testing_support::waitActive(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the database fixture is torn down, so nothing in it
        // outlives the database it works on.
        window.reset();
        DatabaseTest::TearDown();
    }
    // Finds the button by its object name, so the names passed in must match the window's widget
    // names exactly.
    void click(const char* name) { window->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
    // The day and the time of the pinned clock.
    QString safetyCopy(const QString& serial = "") const
    {
        // The serial is appended before the extension, so safetyCopy("-2") gives
        // "1000413-100000-2.db" in the database's own directory.
        return QFileInfo(databasePath()).dir().filePath("1000413-100000" + serial + ".db");
    }

    std::unique_ptr<frm資料轉檔> window;
    QTemporaryDir dir;
    // Declared last, so it is destroyed first among the members and restores the previous dialog
    // service.
    FakeOpenDialog dialog;
};

TEST_F(ConversionWindowTest, OpensWithTheWarningAndChoosesTheOldFile)
{
    EXPECT_EQ(window->panel(1)->text(), "執行轉檔前請先確認其他電腦已經退出軟體!");
    EXPECT_EQ(window->percentLabel()->text(), "");
    dialog.answer = dir.filePath("old.mdb");
    click("cmd開啟舊資料庫檔案");
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].directory, QDir::homePath());
    EXPECT_EQ(dialog.asked[0].filter, "Microsoft Access 資料庫(*.mdb);;資料庫檔案(*.db)");
    EXPECT_EQ(window->pathBox()->text(), dir.filePath("old.mdb"));
    // A cancelled dialog must leave the path already chosen in place.
    dialog.answer.reset();
    click("cmd開啟舊資料庫檔案");
    EXPECT_EQ(window->pathBox()->text(), dir.filePath("old.mdb"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConversionWindowTest, AnEmptyPathIsRefusedAndTheWindowStays)
{
    // A path of only spaces counts as empty, so no safety copy is made.
    window->pathBox()->setText("   ");
    click("scmd開始");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "請選擇來源檔路徑!");
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(safetyCopy()));
}

// The program's own tables from an older file of ours: the safety copy holds the data as it
// was, every table takes the old rows, and the repair runs over them afterwards.
TEST_F(ConversionWindowTest, ARunCopiesConvertsRepairsReportsAndCloses)
{
    addCustomer(db(), "C001", "金龍");
    addOrder(db(), "100040001", "1000413", "C001", { { "送清", "N" }, { "已出數量", "3" } });
    db().exec("INSERT INTO 送貨資料 (送貨單號, 送貨日期, 客戶代號) VALUES ('100040001', '1000413', 'C001')");
    db().exec("INSERT INTO 送貨明細 (訂單單號, 數量, 送清, 送貨單號, 序) VALUES ('100040001', 5, 'N', '100040001', 1)");
    const QString old = dir.filePath("old.db");
    // The source snapshot is taken here, so C777, added next, exists only in the current database:
    // it must reach the safety copy but not the converted result.
    platform::vacuumInto(db(), old);
    addCustomer(db(), "C777", "轉檔前才有");
    // Clears any leftover copy so the first run takes the unnumbered name.
    QFile::remove(safetyCopy());

    // The surrounding spaces must be trimmed before the path is used.
    window->pathBox()->setText(" " + old + " ");
    click("scmd開始");

    EXPECT_EQ(messages.texts(), QStringList({ "資料轉檔完畢！\n\n轉檔前的資料已備份於: " + safetyCopy() }));
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->percentLabel()->text(), "100 %");
    EXPECT_EQ(window->progressBar()->value(), window->progressBar()->maximum());
    EXPECT_EQ(textAt(db(), "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001");
    // The order was left with three shipped; after the repair it reads five, the amount on its
    // delivery line.
    EXPECT_EQ(deliveryState(db(), "100040001").first, "5"); // repaired after the conversion

    platform::Db copy(safetyCopy());
    EXPECT_EQ(textAt(copy, "SELECT count(*) FROM 客戶資料 WHERE 客戶代號 = 'C777'"), "1");

    // A second run the same day (back from that day's copy) keeps the first copy as it was.
    window->show();
    window->pathBox()->setText(safetyCopy());
    click("scmd開始");
    // The unnumbered name is taken, so the second copy gets "-2" and the first keeps C777
    // untouched.
    EXPECT_EQ(messages.last().text, "資料轉檔完畢！\n\n轉檔前的資料已備份於: " + safetyCopy("-2"));
    EXPECT_EQ(textAt(copy, "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001,C777");
    EXPECT_EQ(textAt(db(), "SELECT group_concat(客戶代號) FROM 客戶資料"), "C001,C777");
}

TEST_F(ConversionWindowTest, AFailedSafetyCopyOrConversionChangesNothingAndSaysSo)
{
    addCustomer(db(), "C900", "舊的");
    QFile foreign(dir.filePath("old.mdb"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a database");
    foreign.close();
    window->pathBox()->setText(foreign.fileName());

    // An open transaction: the database cannot be copied while it is in the middle of one.
    db().exec("BEGIN");
    click("scmd開始");
    db().exec("ROLLBACK");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "資料庫轉檔錯誤");
    EXPECT_TRUE(messages.last().text.startsWith("無法製作安全備份，未執行轉檔!"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(safetyCopy()));

    window->show();
    // This time the copy succeeds but the source is not a database, so conversion fails and the
    // current data still holds only C900.
    click("scmd開始");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().title, "資料庫轉檔錯誤");
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(QFile::exists(safetyCopy()));
    EXPECT_EQ(textAt(db(), "SELECT group_concat(客戶代號) FROM 客戶資料"), "C900");
}

// What the conversion leaves behind is listed beside the safety copy, and the closing message
// names the list with its counts.
TEST_F(ConversionWindowTest, TheListOfWhatIsLeftBehindGoesBesideTheSafetyCopy)
{
    const QString old = dir.filePath("old.db");
    platform::vacuumInto(db(), old);
    {
        platform::Db oldDb(old);
        // The 結帳日 value is too long for its field and the extra table does not exist in the
        // current schema, giving the two report items counted below.
        oldDb.exec("INSERT INTO 客戶資料 (客戶代號, 結帳日) VALUES ('C001', '25日')");
        oldDb.exec("CREATE TABLE 舊帳冊 (代號 TEXT)");
    }
    window->pathBox()->setText(old);
    click("scmd開始");

    // The report shares the safety copy's base name, with a .txt extension.
    const QString report = QFileInfo(databasePath()).dir().filePath("1000413-100000.txt");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
        "資料轉檔完畢！\n\n轉檔前的資料已備份於: " + safetyCopy() + "\n\n未能照原樣轉入的資料 2 項已列於: " + report
            + "\n文字超過欄位長度，欄位保留預設值  1 項\n目前資料庫沒有的資料表，未轉入  1 項");
    QFile list(report);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(list.readAll());
    EXPECT_TRUE(text.contains("客戶資料\t第 1 筆 (C001)\t結帳日\t25日\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("來源檔: " + old + "\n")) << text.toStdString();
}

} // namespace
