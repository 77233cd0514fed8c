// dBase memo columns: the text read from the .dbt beside the table, and a missing or damaged
// memo file refused by name before anything is written.

#include "conversion/DbaseFile.h"
#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"
#include "support/NamedCases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace conversion;
using namespace testing_support;

namespace {

// A customer file whose remark is a memo, as many old programs kept it.
const std::vector<DbaseField> memoCustomerFields = { { "CUST", 'C', 10 }, { "NAME", 'C', 20 }, { "COMPANY", 'C', 60 },
    { "DATE", 'D', 8 }, { "PAY", 'C', 15 }, { "NAM1", 'C', 10 }, { "NAM2", 'C', 10 }, { "RATE", 'N', 5, 2 },
    { "TEL1", 'C', 15 }, { "TEL2", 'C', 15 }, { "DDAY", 'C', 2 }, { "TEL3", 'C', 15 }, { "FAX", 'C', 15 },
    { "TNO", 'C', 10 }, { "ADD1", 'C', 40 }, { "ADD2", 'C', 40 }, { "ADD3", 'C', 40 }, { "REM", 'M', 10 } };

// Longer than a block, over several lines: the text runs on into the next block.
const QString longMemo = QString("燙金版存放於二號櫃。\r\n").repeated(30) + "完";

// Builds one row of the memo customer table with every field empty except the code (field 0), the
// company (field 2, the code plus a suffix) and the remark (field 17, REM, the last of the 18
// fields).
QStringList customerRow(const QString& code, const QString& remark)
{
    // A QStringList built with a count holds that many empty strings, so every field not set below
    // is written blank.
    QStringList row(int(memoCustomerFields.size()));
    row[0] = code;
    row[2] = code + "公司";
    row[17] = remark;
    return row;
}

void writeMemoFixture(const QString& path)
{
    // Writes four customers; the { 2 } passed after the rows leaves A3 (index 2) out of what is
    // read back, since the test below finds three records with A4's remark third.
    writeDbase(path, memoCustomerFields,
        { customerRow("A1", longMemo), customerRow("A2", ""), customerRow("A3", "刪除的備註"),
            customerRow("A4", "  月結 30 天  ") },
        { 2 });
}

class DbaseMemoTest : public DatabaseTest {
protected:
    // Declared before path and memoPath because members are built in declaration order: their
    // initialisers call filePath on this directory.
    QTemporaryDir dir;
    QString path = dir.filePath("cust.dbf");
    // The memo file shares the table's base name; the damage cases delete or edit it through this
    // path.
    QString memoPath = dir.filePath("cust.dbt");
};

TEST_F(DbaseMemoTest, memoColumnsReadTheirTextFromTheMemoFile)
{
    writeMemoFixture(path);
    SourceFailure failure;
    // readDbase reports trouble through `failure` rather than by throwing, and the assert prints
    // its detail.
    const DbaseTable table = readDbase(path, failure);
    ASSERT_FALSE(failure) << failure.detail.toStdString();
    const int rem = table.indexOf("REM");
    ASSERT_EQ(table.types.value(rem), 'M');
    // Three records, not four, because A3 was written as deleted.
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0][size_t(rem)].toString(), longMemo);
    EXPECT_EQ(table.records[1][size_t(rem)].toString(), "");
    EXPECT_EQ(table.records[2][size_t(rem)].toString(), "月結 30 天"); // trimmed as every text is

    // The import stores the memo as the remark (the long one is too wide for it and refused).
    const ImportParty customer = ImportParty::customer();
    const ImportCounts counts = runImport(db(), customer, readDbaseSource(path, customer, platform::today()));
    EXPECT_EQ(counts.refusedNames, QStringList({ "A1公司" }));
    // Column 19 of the stored row is the remark; A4 arrives with its memo trimmed of the spaces
    // around it.
    EXPECT_EQ(import_tests::storedRow(db(), customer, "A4").value(19), "月結 30 天");
}

// The byte offset of record `n` (0-based), field `f`, in a dBase file.
int fieldOffset(const QByteArray& bytes, int record, int field)
{
    // The header length lies in bytes 8 and 9 and the record length in bytes 10 and 11, both
    // little-endian; the added 1 skips each record's leading flag byte. Field descriptors are 32
    // bytes each from byte 32, with the field width at byte 16. For field 17 the widths of the
    // first 17 fields sum to 330, so REM starts 331 bytes into its record.
    const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    const int length = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    int at = header + record * length + 1;
    for (int i = 0; i < field; ++i)
        at += quint8(bytes[32 + i * 32 + 16]);
    return at;
}

void setMemoBlock(const QString& path, int record, const QByteArray& block)
{
    QByteArray bytes = readBytes(path);
    // The memo field is 10 bytes of text naming a block, right-justified with spaces, so "999" is
    // written as seven spaces then 999.
    bytes.replace(fieldOffset(bytes, record, 17), 10, block.rightJustified(10, ' '));
    writeBytes(path, bytes);
}

struct BadMemoCase {
    const char* name;
    // Receives both paths: some cases damage the table's memo references, others the memo file
    // itself.
    std::function<void(const QString& table, const QString& memo)> damage;
    const char* place; // part of the message's second line
};
// Names each parameter by its case name in the test output.
void PrintTo(const BadMemoCase& c, std::ostream* os) { *os << c.name; }

class DbaseBadMemoTest : public DbaseMemoTest, public ::testing::WithParamInterface<BadMemoCase> { };

TEST_P(DbaseBadMemoTest, isRefusedNamingTheMemoFileAndWritesNothing)
{
    writeMemoFixture(path);
    // The fixture is written sound first, so each case differs from a good file by its damage
    // alone.
    GetParam().damage(path, memoPath);
    const ImportParty customer = ImportParty::customer();
    try {
        runImport(db(), customer, readDbaseSource(path, customer, platform::today()));
        // Reached only if the import did not throw.
        ADD_FAILURE() << "imported";
    } catch (const ImportError& e) {
        // The message's first line is the general format error; the memo file's name and the
        // case's place must appear after it.
        const QString text = importErrorMessage(customer, e, platform::MsgIcon::Critical).text;
        EXPECT_EQ(text.section('\n', 0, 0), "客戶檔格式錯誤!");
        EXPECT_TRUE(text.contains("cust.dbt")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().place))) << text.toStdString();
    }
    // Checked whether or not the import threw: no customer may be stored.
    EXPECT_TRUE(import_tests::storedCodes(db(), customer).isEmpty());
}

// Places number records from 1 in file order, deleted rows included: index 3 (A4, after the
// deleted A3) is reported as record 4, and index 0 as record 1.
INSTANTIATE_TEST_SUITE_P(Cases, DbaseBadMemoTest,
    ::testing::Values(
        BadMemoCase { "missing", [](const QString&, const QString& memo) { QFile::remove(memo); }, "找不到備註檔" },
        BadMemoCase { "onlyPartOfItsHeader",
            [](const QString&, const QString& memo) { writeBytes(memo, readBytes(memo).left(100)); }, "已損壞" },
        BadMemoCase { "cutInsideTheFirstMemo",
            [](const QString&, const QString& memo) { writeBytes(memo, readBytes(memo).left(700)); },
            "第 1 筆資料的「REM」欄" },
        BadMemoCase { "aBlockBeyondTheFile",
            [](const QString& table, const QString&) { setMemoBlock(table, 3, "999"); }, "第 4 筆資料的「REM」欄" },
        BadMemoCase { "aBlockThatIsNoNumber",
            [](const QString& table, const QString&) { setMemoBlock(table, 0, "1x"); }, "第 1 筆資料的「REM」欄" },
        BadMemoCase { "undecodableText",
            [](const QString&, const QString& memo) {
                // Overwrites two bytes at offset 512 of the memo file so that the text there no
                // longer decodes; the message is expected to name Big5.
                QByteArray bytes = readBytes(memo);
                bytes[512] = char(0xA4);
                bytes[513] = ' ';
                writeBytes(memo, bytes);
            },
            "Big5 無法解讀" }),
    CaseName());

} // namespace
