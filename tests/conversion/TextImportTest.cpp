// Customers and vendors from Big5 text: what the export writes reads back, the staged values of
// the checked-in file, and the files that must write nothing.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "maintenance/資料工具.h"
#include "platform/text/Big5.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"
#include "support/NamedCases.h"

#include <QDir>

using namespace conversion;
using namespace testing_support;
using import_tests::storedCodes;
using import_tests::storedRow;

namespace {

// The fixture database and the customer party that every test here imports into.
class TextImportTest : public DatabaseTest {
protected:
    ImportParty customer = ImportParty::customer();
};

TEST_F(TextImportTest, anExportedTableReadsBackFieldForField)
{
    // full fills all twenty fields, with a tax rate of 5.5 and a remark holding a comma. sparse
    // leaves everything empty but the code, the short name and a zero tax rate.
    const QStringList full = { "C001", "甲", "甲公司", "1000413", "現金", "王大", "李小", "5.5", "02-1", "02-2", "25",
        "0912", "02-3", "12345678", "台北市", "送一", "送二", "送三", "a@b.tw", "a,b" };
    const QStringList sparse
        = { "C002", "乙", "", "", "", "", "", "0", "", "", "", "", "", "", "", "", "", "", "", "" };
    for (const QStringList& values : { full, sparse }) {
        QVariantList row;
        for (const QString& v : values)
            row << v;
        // The tax rate is bound as a double, while every other value stays a string.
        row[TaxRate] = values[TaxRate].toDouble();
        db().exec(customer.table().insertSql(), row);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("客戶.txt");
    // The table is exported and then emptied, so the import writes into a table holding neither
    // row, and both rows count as written.
    maintenance::exportTable(db(), customer.party.table(), path);
    db().exec("DELETE FROM 客戶資料");

    const ImportCounts counts = runImport(db(), customer, readTextSource(path, customer));
    EXPECT_EQ(counts.written, 2);
    QStringList expected = full;
    expected[19] = "a"; // the export writes a "," unquoted: the remark ends there
    EXPECT_EQ(storedRow(db(), customer, "C001"), expected);
    EXPECT_EQ(storedRow(db(), customer, "C002"), sparse);
}

TEST_F(TextImportTest, valuesAreTakenAsFoundAndCutToTheirFields)
{
    // The checked-in file is read once as it is, with CRLF line ends, and once rewritten with LF
    // only; both runs must give the same stored values.
    for (const QByteArray& eol : { QByteArray("\r\n"), QByteArray("\n") }) {
        db().exec("DELETE FROM 客戶資料");
        QTemporaryDir dir;
        const QString path = dir.filePath("客戶.txt");
        if (eol == "\r\n") {
            QFile::copy(importFixturePath("客戶.txt"), path);
        } else {
            QByteArray lf = readBytes(importFixturePath("客戶.txt"));
            lf.replace("\r\n", "\n");
            writeBytes(path, lf);
        }
        const ImportCounts counts = runImport(db(), customer, readTextSource(path, customer));
        EXPECT_EQ(counts.total, 3); // the empty line is passed over
        EXPECT_EQ(counts.refusedNames, QStringList({ "無代號公司" })); // an empty code gets none
        EXPECT_EQ(storedRow(db(), customer, "T001"),
            QStringList({ "T001", "甲", "甲公司", "2011/04", "現金", "王大", "李小", "5", "02-1", "02-2", "25", "0912",
                "02-3", "123", "台北市", "送一", "送二", "送三", "a@b.tw", "備註" }));
        const QStringList second = storedRow(db(), customer, "T002");
        ASSERT_EQ(second.size(), stagedFields);
        EXPECT_EQ(second[TaxRate], "12.5");
        EXPECT_EQ(second[CreatedOn], "0920512");
        EXPECT_EQ(second[19], ""); // the twenty-first column is not read
    }
}

// One file that must make the import fail: its bytes, the first line of the resulting message, and
// a piece of text that must appear in it to name the place.
struct BadTextCase {
    const char* name;
    QByteArray bytes; // empty: no file
    QString message;
    QString place;
};
// Lets gtest print each case by its name.
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }

// One good Big5 line of twenty columns: code, 名 and 公司 are three columns, and seventeen more
// commas add seventeen empty ones. The line ends in CRLF.
QByteArray twentyColumns(const QString& code)
{
    return platform::toBig5(code + ",名,公司" + QString(17, ',')) + "\r\n";
}

class TextBadFileTest : public DatabaseTest, public ::testing::WithParamInterface<BadTextCase> { };
// The import must throw ImportError, and the message built from it is checked. The customer table
// must still be empty afterwards, so good lines before the bad one were not written either.
TEST_P(TextBadFileTest, writesNothingAndNamesTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("客戶.txt");
    if (!GetParam().bytes.isEmpty())
        writeBytes(path, GetParam().bytes);
    const ImportParty customer = ImportParty::customer();
    try {
        runImport(db(), customer, readTextSource(path, customer));
        ADD_FAILURE() << "imported";
    } catch (const ImportError& e) {
        const QString text = importErrorMessage(customer, e, platform::MsgIcon::Critical).text;
        EXPECT_EQ(text.section('\n', 0, 0), GetParam().message);
        EXPECT_TRUE(text.contains(GetParam().place)) << text.toStdString();
    }
    EXPECT_TRUE(storedCodes(db(), customer).isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Cases, TextBadFileTest,
    ::testing::Values(BadTextCase { "missingFile", {}, "客戶檔路徑錯誤!", "" },
        BadTextCase { "nineteenColumnsInLine3",
            twentyColumns("A1") + twentyColumns("A2") + platform::toBig5("A3,名,公司" + QString(16, ',')) + "\r\n",
            "客戶檔格式錯誤!", "第 3 行只有 19 欄" },
        BadTextCase { "leadByteBeforeABlankInLine3",
            twentyColumns("A1") + twentyColumns("A2") + QByteArray("A3,\xA4 ,") + QByteArray(17, ',') + "\r\n",
            "客戶檔格式錯誤!", "第 3 行第 2 欄" },
        BadTextCase {
            "utf8ByteOrderMark", QByteArray("\xEF\xBB\xBF") + twentyColumns("A1"), "客戶檔格式錯誤!", "UTF-8" }),
    CaseName());

// A folder path must throw when read, with the SourcePath kind.
TEST_F(TextImportTest, aFolderIsNoSourceFile)
{
    try {
        readTextSource(QDir::homePath(), customer);
        ADD_FAILURE() << "read a folder";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.kind(), ImportError::Kind::SourcePath);
    }
}

} // namespace
