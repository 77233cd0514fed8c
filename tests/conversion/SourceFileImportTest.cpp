// The database sources read from real files: another database of this program, and the
// program's own database given as the source.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "conversion/frm客戶基本資料_轉檔.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"
#include "support/JetWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace conversion;
using namespace testing_support;
using import_tests::addParty;
using import_tests::storedCodes;
using import_tests::storedRow;

namespace {

// Each test works on the fixture's database through db() and a fresh temporary folder, dir, which
// holds the source files it writes. customer is the party every import here targets unless a test
// picks the vendor.
class SourceFileImportTest : public DatabaseTest {
protected:
    ImportParty customer = ImportParty::customer();
    QTemporaryDir dir;

    // Another database of this program holding these customers, in this order.
    QString otherDatabase(const QStringList& codes)
    {
        // The file is always named other.db, so a second call within one test would reuse the same
        // path.
        const QString path = dir.filePath("other.db");
        platform::Db other(path);
        // The schema goes in before any row, so addParty finds the party's table in the new file.
        platform::SchemaRegistry::instance().apply(other);
        // Rows are added in the order given, so a test can tell code order from insertion order.
        // Each name is the code followed by 公司; for example, C003 gets C003公司.
        for (const QString& c : codes)
            addParty(other, customer, c, c + "公司");
        return path;
    }

    std::unique_ptr<SourceDatabase> open(const QString& path)
    {
        // A failure fails the test and prints its detail, but the source is still returned,
        // possibly null, so callers check for nullptr themselves.
        SourceFailure failure;
        auto source = SourceDatabase::open(path, failure);
        EXPECT_FALSE(failure) << failure.detail.toStdString();
        return source;
    }

    // Drives the conversion window as a clerk would: it checks the option, fills the old and new
    // database paths, and presses start. Exactly one message is expected. When none was shown, an
    // empty Message comes back, so the caller's checks fail instead of reading past the end.
    platform::Message runWindow(int option, const QString& source, const QString& target)
    {
        frm客戶基本資料_轉檔 window;
        window.option(option)->setChecked(true);
        window.findChild<QLineEdit*>("txt舊資料庫路徑")->setText(source);
        window.findChild<QLineEdit*>("txt新資料庫路徑")->setText(target);
        // Cleared so that only the messages of this run are counted.
        messages.shown.clear();
        window.StartClicked();
        EXPECT_EQ(messages.shown.size(), 1u);
        return messages.shown.empty() ? platform::Message {} : messages.last();
    }
};

// C002 is already in the target, so it is the one source row refused, reported by its source name
// C002公司. C001 and C003 are stored after it in that order, although the source was written C003,
// C001, C002: the source is read in code order.
TEST_F(SourceFileImportTest, theSameTableOfAnotherDatabaseComesInCodeOrder)
{
    addParty(db(), customer, "C002", "已有");
    const auto source = open(otherDatabase({ "C003", "C001", "C002" }));
    ASSERT_NE(source, nullptr);
    const ImportCounts counts = runImport(db(), customer, readSameTableSource(*source, customer));
    EXPECT_EQ(counts.total, 3);
    EXPECT_EQ(counts.refusedNames, QStringList({ "C002公司" }));
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C002", "C001", "C003" }));
}

TEST_F(SourceFileImportTest, englishTablesOfAnMdbFileAreReadByName)
{
    using testing_support::JetColumn;
    using testing_support::JetType;
    std::vector<JetColumn> columns;
    // Every column is text of width 120, so any cutting or reformatting seen in the stored row
    // comes from the import, not the file.
    for (const char* name : { "ID", "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE", "TEL1", "TEL2", "PAYDATE",
             "MPHONE", "FAX", "TNO", "ADD1", "ADD2", "ADD3", "ADD4", "ADD5", "EMAIL", "REM" })
        columns.push_back({ .name = name, .type = JetType::Text, .width = 120 });
    // Each cell starts as its column's name in lower case, so the stored row shows which source
    // column fed which field. ID, NAME, DATE, RATE and PAYDATE then get realistic values.
    auto row = [&](const QString& id, const QString& name) {
        std::vector<QVariant> r;
        for (const auto& c : columns)
            r.push_back(c.name.toLower());
        r[0] = id;
        r[2] = name;
        r[3] = "2003/05/12";
        r[7] = "10.25";
        r[10] = "25日";
        return r;
    };
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(testing_support::writeJet4(path,
        { { .name = "CUST",
              .columns = columns,
              .rows = { row("C003", "丙公司"), row("C001", "甲公司"), row("C002", "乙公司") } },
            { .name = "VENDER", .columns = columns, .rows = { row("V001", "甲廠") } } }));
    addParty(db(), customer, "C002", "已有");
    const auto source = open(path);
    ASSERT_NE(source, nullptr);
    const ImportCounts counts = runImport(db(), customer, readEnglishSource(*source, customer));
    EXPECT_EQ(counts.refusedNames, QStringList({ "乙公司" }));
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C002", "C001", "C003" }));
    // Traced from the row: DATE 2003/05/12 is stored as 2003/05, RATE 10.25 as 10.2, and PAYDATE
    // 25日 as 25. ADD2 has no place in the stored row, while ADD1 and ADD3 to ADD5 do.
    EXPECT_EQ(storedRow(db(), customer, "C001"),
        QStringList({ "C001", "sname", "甲公司", "2003/05", "make", "nam1", "nam2", "10.2", "tel1", "tel2", "25",
            "mphone", "fax", "tno", "add1", "add3", "add4", "add5", "email", "rem" }));
    // VENDER is read from the same file with the same placeholder values. Yet the vendor's Terms
    // stays empty and its ClosingDay is 31, although PAYDATE says 25日, so the vendor mapping
    // differs from the customer's.
    const ImportParty vendor = ImportParty::vendor();
    runImport(db(), vendor, readEnglishSource(*source, vendor));
    const QStringList stored = storedRow(db(), vendor, "V001");
    ASSERT_EQ(stored.size(), stagedFields);
    EXPECT_EQ(stored[Terms], "");
    EXPECT_EQ(stored[ClosingDay], "31");
}

// Option 1 reads the program's own customer table. With the target as its own source, both
// existing rows are already present, so both are refused, the message counts 2 unimported rows,
// and the stored codes are unchanged.
TEST_F(SourceFileImportTest, theTargetAsItsOwnSourceRefusesEveryRow)
{
    addParty(db(), customer, "C001", "甲");
    addParty(db(), customer, "C002", "乙");
    const platform::Message shown = runWindow(1, databasePath(), databasePath());
    EXPECT_TRUE(shown.text.startsWith("轉檔完畢!\n\n未匯入的資料 2 筆已列於: ")) << shown.text.toStdString();
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C001", "C002" }));
}

TEST_F(SourceFileImportTest, wrongSourcesAndTargetsWarnAndWriteNothing)
{
    const QString other = otherDatabase({ "C001" });
    writeBytes(dir.filePath("note.db"), "text");
    // The head of an Access 2007 file: its definition page names the ACE engine, not Jet.
    QByteArray ace(4096, '\0');
    ace.replace(0, 19, QByteArray("\0\1\0\0Standard ACE DB", 19));
    writeBytes(dir.filePath("new.accdb"), ace);
    // A readable Jet file holding only VENDER, so it fails on the missing customer table under
    // both options rather than on its format.
    const QString vendorsOnly = dir.filePath("vendors.mdb");
    ASSERT_TRUE(testing_support::writeJet4(vendorsOnly,
        { { .name = "VENDER",
            .columns = { { .name = "ID", .type = testing_support::JetType::Text, .width = 10 } },
            .rows = { { QVariant("V001") } } } }));
    struct Case {
        int option;
        QString source, target, message, lacks;
    };
    // Option 3 looks for CUST and option 1 for 客戶資料. The last two cases have a good source and
    // fail on the target: one that does not exist and a text file.
    const Case cases[] = {
        // The program's own database has no CUST.
        { 3, databasePath(), databasePath(), "客戶檔格式錯誤!", "缺少資料表「CUST」" },
        { 3, vendorsOnly, databasePath(), "客戶檔格式錯誤!", "缺少資料表「CUST」" },
        { 1, vendorsOnly, databasePath(), "客戶檔格式錯誤!", "缺少資料表「客戶資料」" },
        { 3, dir.filePath("new.accdb"), databasePath(), "客戶檔格式錯誤!", ".accdb" },
        { 1, dir.filePath("note.db"), databasePath(), "客戶檔格式錯誤!", "不是 Access .mdb 檔" },
        // Only a source that is not there, or is a folder, is a wrong path.
        { 3, dir.filePath("missing.mdb"), databasePath(), "資料庫路徑錯誤!", {} },
        { 1, QDir::homePath(), databasePath(), "資料庫路徑錯誤!", {} },
        { 1, other, dir.filePath("new.db"), "資料庫路徑錯誤!", {} },
        { 1, other, dir.filePath("note.db"), "資料庫路徑錯誤!", {} },
    };
    // The first line must be the case's warning. The rest must contain lacks; an empty lacks
    // matches any text, because QString::contains of an empty string is true.
    for (const Case& c : cases) {
        const platform::Message shown = runWindow(c.option, c.source, c.target);
        EXPECT_EQ(shown.text.section('\n', 0, 0), c.message) << c.source.toStdString();
        EXPECT_TRUE(shown.text.section('\n', 1).contains(c.lacks))
            << c.source.toStdString() << ": " << shown.text.toStdString();
        EXPECT_EQ(shown.icon, platform::MsgIcon::Exclamation) << c.source.toStdString();
        EXPECT_EQ(shown.title, "轉檔錯誤");
    }
    // After every case, the missing target was not created, the text file given as a target is
    // unchanged byte for byte, and nothing reached the fixture's database.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.db")));
    EXPECT_EQ(readBytes(dir.filePath("note.db")), "text");
    EXPECT_TRUE(storedCodes(db(), customer).isEmpty());
}

} // namespace
