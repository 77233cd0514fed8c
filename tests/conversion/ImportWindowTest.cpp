// The two import windows: opened from the import menu, their file choosers, a run's counters,
// list and closing message, and a failed run that leaves the target as it was.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "conversion/MdbSource.h"
#include "conversion/frm客戶基本資料_轉檔.h"
#include "conversion/frm廠商基本資料_轉檔.h"
#include "maintenance/frm資料匯入.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"
#include "support/JetWriter.h"
#include "support/Deadlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace testing_support;
using import_tests::addParty;
using import_tests::storedCodes;

namespace {

// Installs itself as the file dialog service for its lifetime and restores the previous service
// when destroyed, so it must be created before the window that asks. Each open request is recorded
// and answered with `answer`, where nullopt plays the cancelled dialog; save requests are always
// answered with nullopt.
struct FakeOpenDialog : platform::FileDialogService {
    FakeOpenDialog() { previous = platform::setFileDialogService(this); }
    ~FakeOpenDialog() override { platform::setFileDialogService(previous); }
    std::optional<QString> saveFile(const platform::SaveFileRequest&) override { return std::nullopt; }
    std::optional<QString> openFile(const platform::OpenFileRequest& r) override
    {
        asked.push_back(r);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<platform::OpenFileRequest> asked;
    // Kept for the destructor; fakes nested in one scope restore each other in reverse order.
    platform::FileDialogService* previous;
};

// Finds a child by object name; a missing child records a non-fatal failure naming it and returns
// nullptr, which the caller then uses.
template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ImportWindowTest : public DatabaseTest {
protected:
    // The text of the label named `name`, such as a counter.
    QString text(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
    // The texts of the named list widget's items, in list order.
    QStringList listed(QWidget* w, const char* name)
    {
        QStringList items;
        auto* list = child<QListWidget>(w, name);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
};

TEST_F(ImportWindowTest, theImportMenuOpensTheWindowOfEachParty)
{
    // Registers the windows so the menu can open them and findOpenWindow can find them by unit
    // name.
    platform::registerAllWindows();
    for (int option : { 0, 1 }) {
        frm資料匯入 menu;
        menu.option(option)->setChecked(true);
        QString opened;
        // Queued before OkClicked, so it runs only once an event loop turns after the window is
        // opened. It records the object name and title of whichever import window is open and
        // closes it, letting the call return.
        QTimer::singleShot(0, [&] {
            for (const char* unit : { "frm客戶基本資料_轉檔", "frm廠商基本資料_轉檔" })
                if (QWidget* w = platform::findOpenWindow(QString::fromUtf8(unit))) {
                    opened = w->objectName() + "|" + w->windowTitle();
                    w->close();
                }
        });
        menu.OkClicked();
        // Option 0 opens the customer import and option 1 the vendor import.
        EXPECT_EQ(opened,
            option == 0 ? "frm客戶基本資料_轉檔|匯入「客戶基本資料」" : "frm廠商基本資料_轉檔|匯入「廠商基本資料」");
    }
}

TEST_F(ImportWindowTest, opensAtTheHomeFolderAndTheProgramsDatabase)
{
    frm廠商基本資料_轉檔 window;
    // A new window starts on option 0, with the source path at the home folder, the target at the
    // program's database, and every counter at 0.
    EXPECT_TRUE(window.option(0)->isChecked());
    EXPECT_EQ(child<QLineEdit>(&window, "txt舊資料庫路徑")->text(), QDir::toNativeSeparators(QDir::homePath()));
    EXPECT_EQ(child<QLineEdit>(&window, "txt新資料庫路徑")->text(), QDir::toNativeSeparators(databasePath()));
    for (const char* counter : { "lbl資料總筆數", "lbl已轉檔筆數", "lbl重複筆數" })
        EXPECT_EQ(text(&window, counter), "0");
    EXPECT_NE(window.findChild<QListWidget*>("lst重複廠商名稱"), nullptr);
}

TEST_F(ImportWindowTest, eachSourceKindOffersItsFilterAndACancelChangesNothing)
{
    FakeOpenDialog dialog;
    frm客戶基本資料_轉檔 window;
    auto* source = child<QLineEdit>(&window, "txt舊資料庫路徑");
    source->setText("keep");
    // One filter for each source option, 0 to 3; options 1 and 3 share the Access filter.
    const QString expected[] = { "客戶資料(cust.dbf)", "Microsoft Access 資料庫(*.mdb);;資料庫檔案(*.db)",
        "客戶資料(客戶.txt) (*.txt)", "Microsoft Access 資料庫(*.mdb);;資料庫檔案(*.db)" };
    for (int option = 0; option < 4; ++option) {
        window.option(option)->setChecked(true);
        child<QPushButton>(&window, "cmd開啟舊資料庫檔案")->click();
        // Each click must ask exactly one more time, so the last request belongs to this option.
        ASSERT_EQ(dialog.asked.size(), size_t(option + 1));
        EXPECT_EQ(dialog.asked.back().filter, expected[option]) << option;
    }
    // `answer` stays nullopt through the loop, so every cancelled choice leaves the source path as
    // it was.
    EXPECT_EQ(source->text(), "keep");
    // Given an answer, the target chooser writes it into its field with native separators.
    dialog.answer = "/data/cust.dbf";
    child<QPushButton>(&window, "cmd開啟新資料庫檔案")->click();
    EXPECT_EQ(child<QLineEdit>(&window, "txt新資料庫路徑")->text(), QDir::toNativeSeparators("/data/cust.dbf"));
    EXPECT_EQ(dialog.asked.back().filter.section(";;", 0, 0), "Microsoft Access 資料庫(*.mdb)");
}

TEST_F(ImportWindowTest, aRunShowsItsCountsAndTheRefusedNames)
{
    // C0099 is already stored, so the fixture row with that code is refused as a duplicate.
    addParty(db(), conversion::ImportParty::customer(), "C0099", "原有公司", "02-1111");
    frm客戶基本資料_轉檔 window;
    // The spaces around the path are expected to be trimmed, because the run succeeds.
    child<QLineEdit>(&window, "txt舊資料庫路徑")->setText("  " + importFixturePath("cust.dbf") + "  ");
    child<QPushButton>(&window, "cmd開始")->click();
    // Four rows in the fixture: two imported and two refused.
    EXPECT_EQ(text(&window, "lbl資料總筆數"), "4");
    EXPECT_EQ(text(&window, "lbl已轉檔筆數"), "2");
    EXPECT_EQ(text(&window, "lbl重複筆數"), "2");
    // The refused names are listed in the order they are met.
    EXPECT_EQ(listed(&window, "lst重複客戶名稱"), QStringList({ "同電話公司", "重複公司" }));
    // A run shows exactly one message, the closing one.
    ASSERT_EQ(messages.shown.size(), 1u);
    // The refused rows are also listed, with why, in a text file beside the target.
    const QString report = QFileInfo(databasePath()).dir().filePath("1000413-100000-客戶匯入.txt");
    EXPECT_EQ(messages.last().text, "轉檔完畢!\n\n未匯入的資料 2 筆已列於: " + report);
    QFile list(report);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(list.readAll()).split('\n');
    EXPECT_EQ(
        lines.mid(1, 2), QStringList({ "來源檔: " + importFixturePath("cust.dbf"), "資料庫: " + databasePath() }));
    EXPECT_EQ(lines.mid(5),
        QStringList({ "未匯入: 2 筆", "第 2 筆\t\t同電話公司\t沒有代號", "第 3 筆\tC0099\t重複公司\t代號已存在", "" }));
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    // Both buttons are enabled again after the run.
    EXPECT_TRUE(child<QPushButton>(&window, "cmd開始")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&window, "cmd離開")->isEnabled());
}

TEST_F(ImportWindowTest, aFailedRunSaysWhyAndWritesNothing)
{
    QTemporaryDir dir;
    frm客戶基本資料_轉檔 window;
    auto* source = child<QLineEdit>(&window, "txt舊資料庫路徑");
    auto* target = child<QLineEdit>(&window, "txt新資料庫路徑");
    struct Case {
        int option;
        QString source, target, message;
        platform::MsgIcon icon;
    };
    const QString notADatabase = dir.filePath("note.db");
    writeBytes(notADatabase, "text");
    // A folder as source, a missing text file, a target that does not exist, a target that is no
    // database, and a text file given as a dBase table.
    const Case cases[] = {
        // The starting path, a folder.
        { 0, QDir::homePath(), databasePath(), "客戶檔路徑錯誤!", platform::MsgIcon::Critical },
        { 2, dir.filePath("missing.txt"), databasePath(), "客戶檔路徑錯誤!", platform::MsgIcon::Critical },
        { 0, importFixturePath("cust.dbf"), dir.filePath("new.db"), "資料庫路徑錯誤!", platform::MsgIcon::Critical },
        { 0, importFixturePath("cust.dbf"), notADatabase, "資料庫路徑錯誤!", platform::MsgIcon::Critical },
        // A text file is no dBase table.
        { 0, importFixturePath("客戶.txt"), databasePath(), "客戶檔格式錯誤!", platform::MsgIcon::Critical },
    };
    for (const Case& c : cases) {
        // Cleared for each case so that exactly one message per case can be asserted.
        messages.shown.clear();
        window.option(c.option)->setChecked(true);
        source->setText(c.source);
        target->setText(c.target);
        window.StartClicked();
        ASSERT_EQ(messages.shown.size(), 1u) << c.source.toStdString();
        EXPECT_EQ(messages.last().text.section('\n', 0, 0), c.message) << c.source.toStdString();
        EXPECT_EQ(messages.last().title, "轉檔錯誤");
        EXPECT_EQ(messages.last().icon, c.icon);
        // No case may count an imported row.
        EXPECT_EQ(text(&window, "lbl已轉檔筆數"), "0");
    }
    // The missing target was not created, and the file that is no database was not overwritten.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.db")));
    EXPECT_EQ(readBytes(notADatabase), "text");
    EXPECT_TRUE(storedCodes(db(), conversion::ImportParty::customer()).isEmpty());
}

// An .mdb whose pages were swapped, so that the library reading it warns in its own words: the
// clerk, choosing the English source and starting by the keyboard, is told in the program's
// words that the file (and, where it was one, which table) is damaged; the library's words are
// in the report beside the target.
TEST_F(ImportWindowTest, aDamagedMdbIsToldInTheProgramsWordsAndTheLibrarysGoToTheReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    // Twenty text columns of width 40 and 30 generated rows fill enough pages for swaps to land
    // inside CUST's data.
    JetTable cust { .name = "CUST" };
    for (const char* name : { "ID", "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE", "TEL1", "TEL2", "PAYDATE",
             "MPHONE", "FAX", "TNO", "ADD1", "ADD3", "ADD4", "ADD5", "EMAIL", "REM" })
        cust.columns.push_back({ .name = name, .width = 40 });
    cust.generatedRows = 30;
    // Each value carries its row and column numbers, so every cell differs.
    cust.generate = [](qint64 i, std::vector<QVariant>& row) {
        for (size_t c = 0; c < row.size(); ++c)
            row[c] = QStringLiteral("%1-%2 燙金").arg(i).arg(c);
    };
    // A second table, so the catalogue lists more than one.
    const JetTable vender { .name = "VENDER", .columns = { { .name = "ID" } }, .rows = { { "V001" } } };
    const QByteArray whole = jet4Bytes({ cust, vender });
    const conversion::ImportParty customer = conversion::ImportParty::customer();

    // The first swap of two pages that makes the library warn, over the list of tables or over
    // CUST; a reader that hangs over one costs the search three seconds, not ten.
    const int limit = conversion::sourceReadingTimeLimit();
    // Restored at the end of the search, before the window reads the file under the normal limit.
    conversion::setSourceReadingTimeLimit(3000);
    std::optional<conversion::ImportError> refusal;
    const qsizetype pages = whole.size() / jet4PageSize;
    // Tries every pair of pages after page 0, in order, and stops at the first swap whose refusal
    // fits; n pages give n(n-1)/2 pairs at most.
    for (qsizetype a = 1; a < pages && !refusal; ++a)
        for (qsizetype b = a + 1; b < pages && !refusal; ++b) {
            QByteArray swapped = whole;
            swapped.replace(a * jet4PageSize, jet4PageSize, whole.mid(b * jet4PageSize, jet4PageSize));
            swapped.replace(b * jet4PageSize, jet4PageSize, whole.mid(a * jet4PageSize, jet4PageSize));
            writeBytes(path, swapped);
            try {
                // A swap that reads without error, or fails in some other way, is simply passed
                // over.
                conversion::readDatabase(path, customer, &conversion::readEnglishSource);
            } catch (const conversion::ImportError& e) {
                // Kept only when the detail names the whole file or the CUST table and the
                // library's diagnosis contains a warning, in either capitalisation.
                if ((e.detail() == "檔案已損壞" || e.detail() == "檔案已損壞: 資料表「CUST」")
                    && e.diagnosis().contains("arning"))
                    refusal = e;
            }
        }
    conversion::setSourceReadingTimeLimit(limit);
    ASSERT_TRUE(refusal) << "no swap of two pages made the library warn";

    // A text snapshot of every row of every table, compared after the failed run.
    const QString before = import_tests::everyTable(db());
    frm客戶基本資料_轉檔 window;
    window.show();
    // The window must be active before the key events below can reach it.
    ASSERT_TRUE(testing_support::waitActive(&window));
    window.option(3)->setFocus();
    // Space on the focused radio button checks it.
    QTest::keyClick(window.option(3), Qt::Key_Space);
    ASSERT_TRUE(window.option(3)->isChecked());
    auto* source = child<QLineEdit>(&window, "txt舊資料庫路徑");
    source->setFocus();
    // Ctrl+A selects the path already in the field, so the typed path replaces it.
    QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(source, QDir::toNativeSeparators(path));
    auto* start = child<QPushButton>(&window, "cmd開始");
    start->setFocus();
    // Space on the focused button clicks it, starting the run.
    QTest::keyClick(start, Qt::Key_Space);

    const QString report = QFileInfo(databasePath()).dir().filePath("1000413-100000-客戶匯入.txt");
    ASSERT_EQ(messages.shown.size(), 1u);
    // The detail found during the search becomes the message's second line, followed by where the
    // report was written.
    EXPECT_EQ(messages.last().text,
        "客戶檔格式錯誤!\n" + refusal->detail() + "\n\n詳細情形已記錄於: " + QDir::toNativeSeparators(report));
    EXPECT_EQ(messages.last().title, "轉檔錯誤");
    // A damaged Access file is shown with the Exclamation icon, while the path and format errors
    // above use Critical.
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(import_tests::everyTable(db()), before);
    EXPECT_EQ(text(&window, "lbl已轉檔筆數"), "0");

    QFile list(report);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(list.readAll());
    // The report opens with the not-run heading and the source path, then holds the program's
    // message followed by the library's diagnosis.
    EXPECT_TRUE(written.startsWith("匯入「客戶基本資料」未執行\n來源檔: " + QDir::toNativeSeparators(path)))
        << written.toStdString();
    EXPECT_TRUE(
        written.contains("客戶檔格式錯誤!\n" + refusal->detail() + "\n\n讀取程式的訊息:\n" + refusal->diagnosis()))
        << written.toStdString();
}

} // namespace
