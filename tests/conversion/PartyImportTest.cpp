// The import run shared by every source: the code generator, the rows the target refuses, the
// one transaction of a run and the target it accepts.

#include "conversion/PartyImport.h"
#include "conversion/ImportTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace conversion;
using import_tests::addParty;
using import_tests::storedCodes;
using import_tests::storedRow;

namespace {

struct SuccessorCase {
    const char* name;
    QString code;
    QString expected;
};
void PrintTo(const SuccessorCase& c, std::ostream* os) { *os << c.name; }
class SuccessorCodeTest : public ::testing::TestWithParam<SuccessorCase> { };
// The expected values show the number growing past any integer width, so the successor is worked
// on the digits as text.
TEST_P(SuccessorCodeTest, countsOnFromTheFirstDigit) { EXPECT_EQ(successorCode(GetParam().code), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, SuccessorCodeTest,
    ::testing::Values(SuccessorCase { "keepsItsZeros", "C0099", "C0100" },
        SuccessorCase { "shortNumber", "A12", "A13" }, SuccessorCase { "widensWhenFull", "999", "1000" },
        SuccessorCase { "noDigitStays", "ABC", "ABC" }, SuccessorCase { "emptyStaysEmpty", "", "" },
        // The number runs to the first non-digit; what follows it only counts in the width.
        SuccessorCase { "textAfterTheNumber", "A1B", "A02" },
        SuccessorCase { "longerThanAnyInteger", "X99999999999999999999", "X100000000000000000000" }),
    CaseName());

// Builds a staged row with only code, full name and first phone. Every other field keeps the
// default that staging gives it.
StagedRow row(const QString& code, const QString& fullName, const QString& phone1 = {})
{
    StagedRow r;
    stage(r, Code, code);
    stage(r, FullName, fullName);
    stage(r, Phone1, phone1);
    return r;
}

class PartyImportTest : public testing_support::DatabaseTest {
protected:
    ImportParty customer = ImportParty::customer();
    ImportParty vendor = ImportParty::vendor();
};

TEST_F(PartyImportTest, nextCodeFollowsTheGreatestCodeUnlessThePhoneIsKnown)
{
    // With no stored parties the first generated code is 00001.
    EXPECT_EQ(NextPartyCode(db(), customer, {}, {}), "00001");
    addParty(db(), customer, "C0099", "甲", "02-1111", "02-2222");
    addParty(db(), customer, "C0010", "乙");
    // C0099 sorts above C0010, so the next code after it is C0100.
    EXPECT_EQ(NextPartyCode(db(), customer, "03-1", {}), "C0100");
    // The phone is matched after trimming spaces. A known phone yields an empty code, meaning no
    // code is given.
    EXPECT_EQ(NextPartyCode(db(), customer, " 02-1111 ", {}), "");
    // The second phone number is checked as well.
    EXPECT_EQ(NextPartyCode(db(), customer, {}, "02-2222"), "");
    // A quote in a number is a value like any other.
    EXPECT_EQ(NextPartyCode(db(), customer, "02'1", "x'"), "C0100");
    // The greatest code is the greatest text: 9 after 10, whose successor 10 is then refused.
    addParty(db(), vendor, "9", "丙");
    addParty(db(), vendor, "10", "丁");
    // The returned 10 already exists, so the generator does not check its result against stored
    // codes.
    EXPECT_EQ(NextPartyCode(db(), vendor, {}, {}), "10");
}

TEST_F(PartyImportTest, refusedRowsAreCountedAndListedInOrder)
{
    addParty(db(), customer, "C002", "已有公司");
    StagedSource source;
    // Refusals: C002 is already stored, one row has no code, c001 repeats C001 in another case,
    // and one name is too long. Only C001 and C004 are written.
    source.rows = { row("C001", "甲公司"), row("C002", "重複公司"), row("", "無代號公司"), row("c001", "大小寫公司"),
        // Fits its staged width of 100 but not the master's 50 characters.
        row("C003", QString(60, QChar(u'長'))), row("C004", "乙公司") };
    const ImportCounts counts = runImport(db(), customer, source);
    EXPECT_EQ(counts.total, 6);
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(counts.refused, 4);
    // Refused rows are listed by full name in source order.
    EXPECT_EQ(counts.refusedNames, QStringList({ "重複公司", "無代號公司", "大小寫公司", QString(60, QChar(u'長')) }));
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C002", "C001", "C004" }));
}

TEST_F(PartyImportTest, valuesAreStoredTrimmedWithTheTaxRateAsANumber)
{
    StagedSource source;
    StagedRow r = row(" C001 ", " 甲公司 ");
    // The tax rate is cut to its staged width, not rounded: 12.55 is staged as 12.5 and stored as
    // that number.
    stage(r, TaxRate, "12.55");
    source.rows = { r };
    runImport(db(), customer, source);
    const QStringList stored = storedRow(db(), customer, "C001");
    ASSERT_EQ(stored.size(), stagedFields);
    EXPECT_EQ(stored[FullName], "甲公司");
    EXPECT_EQ(stored[TaxRate], "12.5");
    // A field never staged is stored as empty text.
    EXPECT_EQ(stored[Terms], "");
}

TEST_F(PartyImportTest, aFailureThatIsNoRefusalRollsTheWholeRunBack)
{
    // The temporary trigger makes one insert fail with an error that is not a refusal. The import
    // then throws, and C001, written before it, must be gone too, since the run is one
    // transaction.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse_bad BEFORE INSERT ON 客戶資料 WHEN NEW.客戶代號 = 'BAD' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    StagedSource source;
    source.rows = { row("C001", "甲公司"), row("BAD", "壞公司"), row("C003", "丙公司") };
    EXPECT_THROW(runImport(db(), customer, source), platform::DbError);
    EXPECT_TRUE(storedCodes(db(), customer).isEmpty());
}

TEST_F(PartyImportTest, codesGeneratedInARunSeeTheRowsOfThatRun)
{
    addParty(db(), customer, "C0099", "甲", "02-1111");
    StagedSource source;
    source.generateCodes = true;
    // The first row gets C0100. The second is refused because its phone is already known. The
    // third gets C0101, so the generator sees C0100 written earlier in the same run.
    source.rows = { row("", "乙公司"), row("", "丙公司", "02-1111"), row("", "丁公司") };
    const ImportCounts counts = runImport(db(), customer, source);
    EXPECT_EQ(counts.refusedNames, QStringList({ "丙公司" }));
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C0099", "C0100", "C0101" }));
}

TEST_F(PartyImportTest, stagingCutsToWholeCharactersOfTheFieldWidth)
{
    StagedRow r;
    stage(r, Code, "  ABCDEFGHIJKL  ");
    stage(r, ClosingDay, "25日");
    stage(r, CreatedOn, "2011/04/13");
    stage(r, TaxRate, "10.25");
    // The trailing emoji is two UTF-16 units and is dropped whole, so a cut never keeps half of a
    // surrogate pair.
    stage(r, ShortName, QString(14, QChar(u'甲')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(r[Code], "ABCDEFGHIJ");
    EXPECT_EQ(r[ClosingDay], "25");
    EXPECT_EQ(r[CreatedOn], "2011/04");
    EXPECT_EQ(r[TaxRate], "10.2");
    EXPECT_EQ(r[ShortName], QString(14, QChar(u'甲')));
    // numberText keeps the leading number and turns text with no number into 0.
    EXPECT_EQ(numberText("5%"), "5");
    EXPECT_EQ(numberText("abc"), "0");
}

TEST_F(PartyImportTest, theTargetMustBeAnExistingDatabaseOfThisProgram)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("note.db");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    const QString empty = dir.filePath("empty.db");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath("missing.db");
    {
        // Another program's database: an SQLite file without our tables.
        platform::Db other(dir.filePath("other.db"));
        other.exec("CREATE TABLE x (a)");
    }
    // A text file, an empty file, a missing file, a folder, a foreign SQLite file and an empty
    // path must each be refused as a database-path error.
    for (const QString& path : { text, empty, missing, dir.path(), dir.filePath("other.db"), QString() }) {
        try {
            ImportTarget target(path, customer);
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const ImportError& e) {
            EXPECT_EQ(e.kind(), ImportError::Kind::DatabasePath) << path.toStdString();
        }
    }
    // Refusing a target must neither create the missing file nor write into the empty one.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    // A copy of our own database is a target; the program's own path is its open connection.
    db();
    QFile::copy(databasePath(), dir.filePath("copy.db"));
    ImportTarget copy(dir.filePath("copy.db"), customer);
    // A copy gets a connection of its own, while the program's own path reuses the open
    // connection, as the pointer comparisons show.
    EXPECT_NE(&copy.db(), &db());
    ImportTarget own(databasePath(), customer);
    EXPECT_EQ(&own.db(), &db());
}

TEST_F(PartyImportTest, messagesNameTheirKindWithThePlaceOnASecondLine)
{
    const auto m = importErrorMessage(
        vendor, ImportError(ImportError::Kind::SourceFormat, "第 3 行"), platform::MsgIcon::Exclamation);
    // The message names the party file and the kind of error, and the place follows on a second
    // line.
    EXPECT_EQ(m.text, "廠商檔格式錯誤!\n第 3 行");
    EXPECT_EQ(m.title, "轉檔錯誤");
    EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(
        importErrorMessage(customer, ImportError(ImportError::Kind::SourcePath, {}), platform::MsgIcon::Critical).text,
        "客戶檔路徑錯誤!");
    EXPECT_EQ(
        importErrorMessage(customer, ImportError(ImportError::Kind::DatabasePath, {}), platform::MsgIcon::Critical)
            .text,
        "資料庫路徑錯誤!");
    const auto other
        = importErrorMessage(customer, ImportError(ImportError::Kind::Other, "壞了"), platform::MsgIcon::Exclamation);
    // An Other error shows only its detail, and its icon is Critical whatever icon was asked for.
    EXPECT_EQ(other.text, "壞了");
    EXPECT_EQ(other.icon, platform::MsgIcon::Critical);
}

} // namespace
