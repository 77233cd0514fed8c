// Customers and vendors from dBase III files: the checked-in fixtures, their values, and the
// damaged, foreign and missing files that must write nothing.

#include "conversion/DbaseFile.h"
#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "platform/forms/Clock.h"
#include "platform/text/Big5.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"
#include "support/NamedCases.h"

#include <QDir>
#include <QFile>

using namespace conversion;
using namespace testing_support;
using import_tests::addParty;
using import_tests::storedCodes;
using import_tests::storedRow;

namespace {

// Each fixture the generator makes must match the checked-in file byte for byte. With
// VANTREL_UPDATE_FIXTURES set, the test rewrites the checked-in copy and skips the comparison.
TEST(ImportFixturesTest, checkedInFilesAreWhatTheGeneratorMakes)
{
    QTemporaryDir dir;
    for (const QString& name : importFixtureNames()) {
        const QString made = dir.filePath(name);
        makeImportFixture(name, made);
        if (qEnvironmentVariableIsSet("VANTREL_UPDATE_FIXTURES")) {
            QDir().mkpath(QFileInfo(importFixturePath(name)).absolutePath());
            writeBytes(importFixturePath(name), readBytes(made));
            continue;
        }
        EXPECT_EQ(readBytes(importFixturePath(name)), readBytes(made))
            << name.toStdString() << " differs; write it with VANTREL_UPDATE_FIXTURES=1 build/vantrel_tests "
            << "--gtest_filter='ImportFixturesTest.*'";
    }
}

class DbaseImportTest : public DatabaseTest {
protected:
    ImportParty customer = ImportParty::customer();
    ImportParty vendor = ImportParty::vendor();

    // Passes `platform::today()`, which the reader uses for an empty date (see CreatedOn below).
    ImportCounts importFile(const QString& path, const ImportParty& party)
    {
        return runImport(db(), party, readDbaseSource(path, party, platform::today()));
    }
};

TEST_F(DbaseImportTest, customersAreAddedInCodeOrderWithGeneratedCodes)
{
    // An existing row whose code and phone the fixture's rows meet: two rows are refused,
    // including "同電話公司".
    addParty(db(), customer, "C0099", "原有公司", "02-1111");
    const ImportCounts counts = importFile(importFixturePath("cust.dbf"), customer);
    EXPECT_EQ(counts.total, 4); // the deleted record is passed over
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(counts.refused, 2);
    EXPECT_EQ(counts.refusedNames, QStringList({ "同電話公司", "重複公司" }));

    // The fixture's rows are stored under C0100 and C0200, and no C0300 is stored.
    const QStringList generated = storedRow(db(), customer, "C0100");
    ASSERT_EQ(generated.size(), stagedFields);
    EXPECT_EQ(generated,
        QStringList({ "C0100", "甲", "甲公司", "0920512", "", "甲董", "甲聯", "5", "03-5555", "", "", "0911", "03-5556",
            "12345678", "新竹市", "送一", "送二", "", "", "備註甲" }));
    const QStringList dated = storedRow(db(), customer, "C0200");
    ASSERT_EQ(dated.size(), stagedFields);
    EXPECT_EQ(dated[CreatedOn], "1000413"); // an empty date is today
    EXPECT_EQ(dated[Terms], "現金");
    EXPECT_EQ(dated[TaxRate], "5");
    EXPECT_EQ(dated[ClosingDay], "10");
    EXPECT_TRUE(storedRow(db(), customer, "C0300").isEmpty());
}

TEST_F(DbaseImportTest, vendorsTakeNoTermsAndCloseOnThe31st)
{
    importFile(importFixturePath("vender.dbf"), vendor);
    // v001 sorts before V002 without regard to case.
    EXPECT_EQ(storedCodes(db(), vendor), QStringList({ "v001", "V002" }));
    const QStringList first = storedRow(db(), vendor, "v001");
    ASSERT_EQ(first.size(), stagedFields);
    EXPECT_EQ(first[Terms], "");
    EXPECT_EQ(first[ClosingDay], "31");
    // CreatedOn is a three-digit ROC year followed by month and day, e.g. 2003/05/12 becomes 092 +
    // 0512 = "0920512".
    EXPECT_EQ(first[CreatedOn], "0010101");
    // Before 1912 there is no ROC year.
    EXPECT_EQ(storedRow(db(), vendor, "V002")[CreatedOn], "");
}

TEST_F(DbaseImportTest, aCustomerFileWithoutClosingDayImportsEveryRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cust.dbf");
    // A customer table with no closing-day column and DATE as a character column. The single row
    // gives only four values, so the rest are blank.
    writeDbase(path,
        { { "CUST", 'C', 10 }, { "NAME", 'C', 10 }, { "COMPANY", 'C', 20 }, { "DATE", 'C', 10 }, { "PAY", 'C', 4 },
            { "NAM1", 'C', 4 }, { "NAM2", 'C', 4 }, { "RATE", 'N', 3 }, { "TEL1", 'C', 4 }, { "TEL2", 'C', 4 },
            { "TEL3", 'C', 4 }, { "FAX", 'C', 4 }, { "TNO", 'C', 4 }, { "ADD1", 'C', 4 }, { "ADD2", 'C', 4 },
            { "ADD3", 'C', 4 }, { "REM", 'C', 4 } },
        { { "A1", "甲", "甲公司", "2003/05/12" } });
    EXPECT_EQ(importFile(path, customer).written, 1);
    EXPECT_EQ(storedRow(db(), customer, "A1")[ClosingDay], "");
    EXPECT_EQ(storedRow(db(), customer, "A1")[CreatedOn], "0920512"); // a character date in a usual form
}

// A file the run must refuse, made from the customer fixture.
struct BadFileCase {
    const char* name;
    std::function<void(const QString& fixture, const QString& path)> make;
    QString message; // first line
    QString place; // part of the second line, when there is one
};
// Lets gtest print a case by its name.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

void changeBytes(const QString& from, const QString& to, const std::function<void(QByteArray&)>& change)
{
    QByteArray bytes = readBytes(from);
    change(bytes);
    writeBytes(to, bytes);
}

// The byte offset of record `n` (0-based) and field `f` in a dBase file.
int fieldOffset(const QByteArray& bytes, int record, int field)
{
    // Header length (bytes 8–9) and record length (bytes 10–11) are little-endian.
    const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    const int length = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    // The +1 skips each record's deletion-flag byte. Each field descriptor is 32 bytes starting at
    // offset 32, with its width at byte 16; e.g. record 2, field 2 lies at header + 2·length + 1 +
    // width(CUST) + width(NAME).
    int at = header + record * length + 1;
    for (int i = 0; i < field; ++i)
        at += quint8(bytes[32 + i * 32 + 16]);
    return at;
}

class DbaseBadFileTest : public DatabaseTest, public ::testing::WithParamInterface<BadFileCase> { };
TEST_P(DbaseBadFileTest, writesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cust.dbf");
    // `missingFile` writes nothing, so `path` does not exist.
    GetParam().make(importFixturePath("cust.dbf"), path);
    const ImportParty customer = ImportParty::customer();
    try {
        runImport(db(), customer, readDbaseSource(path, customer, platform::today()));
        ADD_FAILURE() << "imported";
    } catch (const ImportError& e) {
        const QString text = importErrorMessage(customer, e, platform::MsgIcon::Critical).text;
        EXPECT_EQ(text.section('\n', 0, 0), GetParam().message);
        EXPECT_TRUE(text.contains(GetParam().place)) << text.toStdString();
    }
    // The target starts empty here, so any stored code would mean a partial write.
    EXPECT_TRUE(import_tests::storedCodes(db(), customer).isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Cases, DbaseBadFileTest,
    ::testing::Values(BadFileCase { "missingFile", [](const QString&, const QString&) {}, "客戶檔路徑錯誤!", "" },
        BadFileCase { "aFolder", [](const QString&, const QString& p) { QDir().mkpath(p); }, "客戶檔路徑錯誤!", "" },
        BadFileCase { "cutShort",
            [](const QString& f, const QString& p) { changeBytes(f, p, [](QByteArray& b) { b.chop(300); }); },
            "客戶檔格式錯誤!", "不完整" },
        BadFileCase { "headerZeroed",
            [](const QString& f, const QString& p) {
                // Zeroes the whole 32-byte header, leaving the field descriptors as they were.
                changeBytes(f, p, [](QByteArray& b) { b.replace(0, 32, QByteArray(32, '\0')); });
            },
            "客戶檔格式錯誤!", "" },
        BadFileCase { "aForeignFileNamedDbf",
            [](const QString&, const QString& p) { writeBig5Lines(p, { "C001,甲,甲公司" }); }, "客戶檔格式錯誤!", "" },
        BadFileCase { "undecodableName",
            [](const QString& f, const QString& p) {
                changeBytes(f, p, [](QByteArray& b) {
                    // Overwrites two bytes inside the third record's COMPANY text so the name
                    // cannot be decoded; the message counts records from 1.
                    const int at = fieldOffset(b, 2, 2); // record 3, COMPANY
                    b[at + 4] = char(0xA4);
                    b[at + 5] = ' ';
                });
            },
            "客戶檔格式錯誤!", "第 3 筆資料的「COMPANY」欄" },
        BadFileCase { "noCodeColumn",
            [](const QString&, const QString& p) {
                // Without a CUST column, the message names CUST as the missing code column.
                writeDbase(p, { { "CODE", 'C', 10 }, { "NAME", 'C', 10 } }, { { "C1", "甲" } });
            },
            "客戶檔格式錯誤!", "CUST" },
        BadFileCase { "anotherColumnMissing",
            [](const QString&, const QString& p) {
                // Once CUST is there, a missing column gets its own first line instead of a format
                // error.
                writeDbase(p, { { "CUST", 'C', 10 }, { "NAME", 'C', 10 } }, { { "C1", "甲" } });
            },
            "客戶檔缺少欄位「COMPANY」!", "" },
        BadFileCase { "aDateThatIsNoDate",
            [](const QString&, const QString& p) {
                // A character DATE must hold a date in a form the reader knows; "明天" in the second
                // row is refused, and the message names the row, the field and the value.
                writeDbase(p,
                    { { "CUST", 'C', 10 }, { "NAME", 'C', 10 }, { "COMPANY", 'C', 20 }, { "DATE", 'C', 10 },
                        { "PAY", 'C', 4 }, { "NAM1", 'C', 4 }, { "NAM2", 'C', 4 }, { "RATE", 'N', 3 },
                        { "TEL1", 'C', 4 }, { "TEL2", 'C', 4 }, { "TEL3", 'C', 4 }, { "FAX", 'C', 4 },
                        { "TNO", 'C', 4 }, { "ADD1", 'C', 4 }, { "ADD2", 'C', 4 }, { "ADD3", 'C', 4 },
                        { "REM", 'C', 4 } },
                    { { "A1", "甲", "甲公司", "2003/05/12" }, { "A2", "乙", "乙公司", "明天" } });
            },
            "客戶檔格式錯誤!", "第 2 筆資料的「DATE」欄「明天」" }),
    CaseName());

TEST_F(DbaseImportTest, theFileChosenIsReadNotANeighbourWithTheDbfExtension)
{
    QTemporaryDir dir;
    QFile::copy(importFixturePath("cust.dbf"), dir.filePath("cust.dbf"));
    writeBig5Lines(dir.filePath("cust.txt"), { "C001,甲" });
    // A neighbouring .dbf is not picked up in place of the chosen text file.
    EXPECT_THROW(readDbaseSource(dir.filePath("cust.txt"), customer, platform::today()), ImportError);
    // And a table under another extension is read as it is named.
    QFile::copy(importFixturePath("cust.dbf"), dir.filePath("cust.bak"));
    // Four rows, as in the customer import, where the deleted record is passed over.
    EXPECT_EQ(readDbaseSource(dir.filePath("cust.bak"), customer, platform::today()).rows.size(), 4u);
}

TEST_F(DbaseImportTest, aFileWithoutRowsImportsNothingWhateverItsColumns)
{
    QTemporaryDir dir;
    // With no rows, the missing columns raise no error, as in the English source.
    writeDbase(dir.filePath("cust.dbf"), { { "CUST", 'C', 10 } }, {});
    EXPECT_EQ(importFile(dir.filePath("cust.dbf"), customer).total, 0);
}

} // namespace
