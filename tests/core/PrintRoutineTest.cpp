/*
 * Tests PrintRoutine and setReportCriteria. PrintRoutine runs a job's checkSql with its parameters
 * and stops with a message when no rows come back. Otherwise it builds the job's layout and either
 * previews it (flag -1) or asks the printer dialog (flag 0), and reports the outcome.
 * setReportCriteria turns range boxes, typed texts, a scope and the shown key into the mod一般
 * globals that SqlConditions and the layouts read. rosterJob reads ReportFilter1 when it is
 * called, so each test sets the criteria before building the job. The fixture seeds a twelve-row
 * roster and a company name with surrounding spaces.
 */
#include "core/PrintRoutine.h"
#include "core/FixedLineForm.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/reportui/PrintServices.h"
#include "support/Fixtures.h"
#include "support/TestLayouts.h"

#include "support/FakePrintServices.h"
#include "support/NamedCases.h"
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using namespace core;
using testing_support::FakePreview;
using testing_support::FakePrinterDialog;

namespace {

class PrintRoutineTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Twelve rows; the preview test's range from C00003 covers the last ten of them.
        testing_support::makeRosterTable(db(), 12);
        core::CompanyData company;
        // The surrounding spaces are there so the preview test shows the header carrying the name
        // trimmed.
        company.公司名稱 = QStringLiteral("  燙金工作室 ");
        core::saveCompanyData(db(), company);
    }
    // The roster's print, as a window builds it from its criteria.
    PrintJob rosterJob()
    {
        // The conditions read the current criteria globals, and where() and params() give the SQL
        // tail and its bound values. Typed text therefore reaches the query as parameters, which
        // the quote test depends on.
        SqlConditions where;
        where.keyScope(QStringLiteral("代號"));
        where.contains(QStringLiteral("簡稱"), mod一般::ReportFilter1);
        PrintJob job;
        job.checkSql = QStringLiteral("select * from 測試客戶") + where.where() + QStringLiteral("order by 代號");
        job.checkParams = where.params();
        // A factory, so each run builds its own layout. The print date text is taken when the
        // layout is built.
        job.layout = [this] { return std::make_unique<testing_support::rpt測試名冊>(db(), mod一般::RocTodayText()); };
        job.title = QStringLiteral("客戶名冊");
        return job;
    }
    FakePreview preview;
    FakePrinterDialog printer;
};

// "X" to ten z's matches nothing, since every key C00001 to C00012 sorts below "X". The default
// kind then shows 查無任何資料! with an exclamation icon, and the Document kind shows the other text
// with an information icon. Neither opens a preview or the printer dialog, and the wait cursor is
// removed.
TEST_F(PrintRoutineTest, noRowsShowsTheListOrDocumentMessageAndOpensNothing)
{
    setReportCriteria({ { Criterion::ReportFrom }, { Criterion::ReportTo, 10, UpperBound::Key } },
        { QStringLiteral("X"), QString() });
    EXPECT_EQ(PrintRoutine(db(), {}, rosterJob(), -1), PrintOutcome::NoRows);
    EXPECT_EQ(PrintRoutine(db(), { PrintKind::Document }, rosterJob(), 0), PrintOutcome::NoRows);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("查無任何資料!"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(messages.shown[1].icon, platform::MsgIcon::Information);
    for (const auto& m : messages.shown)
        EXPECT_EQ(m.title, QStringLiteral("訊息"));
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(printer.asked, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The typed " C00003 " is trimmed, and the empty upper box becomes ten z's. The page shows the
// company header, the date of the pinned clock, and no row before C00003.
TEST_F(PrintRoutineTest, previewShowsTheLayoutWithTheCompanyHeaderAndTheRangeTyped)
{
    setReportCriteria({ { Criterion::ReportFrom }, { Criterion::ReportTo, 10, UpperBound::Key } },
        { QStringLiteral(" C00003 "), QString() });
    EXPECT_EQ(mod一般::ReportTo, QStringLiteral("zzzzzzzzzz"));
    EXPECT_EQ(PrintRoutine(db(), {}, rosterJob(), -1), PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    const Page& page = preview.shown[0].pages[0];
    EXPECT_TRUE(page.hasText(QStringLiteral("燙金工作室 客戶名冊資料表")));
    EXPECT_TRUE(page.hasText(QStringLiteral("100/4/13"))) << "the print date of the pinned clock";
    EXPECT_FALSE(page.hasText(QStringLiteral("C00002")));
    EXPECT_TRUE(page.hasText(QStringLiteral("10"))) << "C00003 to C00012";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The fake dialog cancels while it has no path, giving Cancelled. Once a path is set the print
// writes a non-empty PDF. The dialog was asked both times.
TEST_F(PrintRoutineTest, printGoesThroughThePrinterDialog)
{
    setReportCriteria({}, {}, PrintScope::All);
    EXPECT_EQ(PrintRoutine(db(), {}, rosterJob(), 0), PrintOutcome::Cancelled);
    QTemporaryDir dir;
    printer.path = dir.filePath(QStringLiteral("printed.pdf"));
    EXPECT_EQ(PrintRoutine(db(), {}, rosterJob(), 0), PrintOutcome::Printed);
    EXPECT_GT(QFileInfo(printer.path).size(), 0);
    EXPECT_EQ(printer.asked, 2);
    EXPECT_TRUE(messages.shown.empty());
}

// The key contains an apostrophe, inserted with a doubled quote. Single scope takes the shown key
// O'NEIL, and the row printing shows the quote reached the query intact.
TEST_F(PrintRoutineTest, aQuoteTypedIntoARangePrintsTheRowItMatches)
{
    db().exec(QStringLiteral("INSERT INTO 測試客戶 VALUES ('O''NEIL', '歐尼爾', '北區', '1000413', '1')"));
    setReportCriteria({}, {}, PrintScope::Single, QStringLiteral("O'NEIL"));
    EXPECT_EQ(PrintRoutine(db(), {}, rosterJob(), -1), PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(preview.shown[0].pages[0].hasText(QStringLiteral("歐尼爾")));
    EXPECT_TRUE(messages.shown.empty());
}

// A missing table fails with a Critical icon. An arrayFeed job run as a Document with the roster's
// layout fails with an Information icon. Both carry the title 印表錯誤, and no preview opens.
TEST_F(PrintRoutineTest, failuresShowPrintErrorWithTheKindsIcon)
{
    setReportCriteria({}, {}, PrintScope::All);
    PrintJob broken = rosterJob();
    broken.checkSql = QStringLiteral("select * from 沒有這個表");
    EXPECT_EQ(PrintRoutine(db(), {}, broken, -1), PrintOutcome::Failed);
    PrintJob notArrayFed = rosterJob();
    notArrayFed.arrayFeed = true;
    EXPECT_EQ(PrintRoutine(db(), { PrintKind::Document }, notArrayFed, -1), PrintOutcome::Failed);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("印表錯誤"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("印表錯誤"));
    EXPECT_EQ(messages.shown[1].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Nine lines padded by FixedLineForm(8) run over two pages. setGlobals sets DotMatrix before the
// layout is built.
TEST_F(PrintRoutineTest, arrayFeedHandsThePaddedRowsToTheDocument)
{
    db().exec(QStringLiteral("CREATE TEMP TABLE 測試單據 (單號, 日期, 品名, 數量, 總計)"));
    for (int i = 1; i <= 9; ++i)
        db().exec(QStringLiteral("INSERT INTO 測試單據 VALUES ('D1', '1000413', ?, ?, '500')"),
            { QStringLiteral("品%1").arg(i), i });
    PrintJob job;
    job.checkSql = QStringLiteral("select * from 測試單據 order by rowid");
    job.arrayFeed = true;
    job.prepareRows = [](const ColumnTable& rows) { return FixedLineForm(8).padded(rows, 0); };
    job.setGlobals = [] { mod一般::DotMatrix = true; };
    job.layout = [] { return std::make_unique<testing_support::rpt測試單據>(); };
    EXPECT_EQ(PrintRoutine(db(), { PrintKind::Document }, job, -1), PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    ASSERT_EQ(preview.shown[0].pages.size(), 2u);
    EXPECT_TRUE(preview.shown[0].pages[0].hasText(QStringLiteral("燙金工作室")));
    EXPECT_EQ(preview.shown[0].pages[1].height, Twips(7920));
}

// One parameterised case: the boxes, the texts typed into them and the scope, with the four
// globals expected afterwards.
struct CriteriaCase {
    const char* name;
    std::vector<RangeBox> boxes;
    QStringList typed;
    PrintScope scope;
    QString from, to, dateTo, filter;
};
// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const CriteriaCase& c, std::ostream* os) { *os << c.name; }
class PrintCriteriaTest : public ::testing::TestWithParam<CriteriaCase> { };

// Globals are reset first so values left by an earlier case cannot pass for this one's. The shown
// key " K01 " has spaces, so Single must trim it to "K01".
TEST_P(PrintCriteriaTest, fillTheGlobalsTheLayoutsRead)
{
    mod一般::ResetGlobals();
    const auto& c = GetParam();
    setReportCriteria(c.boxes, c.typed, c.scope, QStringLiteral(" K01 "));
    EXPECT_EQ(mod一般::ReportFrom, c.from);
    EXPECT_EQ(mod一般::ReportTo, c.to);
    EXPECT_EQ(mod一般::ReportDateTo, c.dateTo);
    EXPECT_EQ(mod一般::ReportFilter1, c.filter);
}

// Key from and to, with the upper key bounded by Key at width 10; date from and to, with the upper
// date bounded by Date at width 7; and one filter box.
const std::vector<RangeBox> keyAndDateBoxes { { Criterion::ReportFrom }, { Criterion::ReportTo, 10, UpperBound::Key },
    { Criterion::ReportDateFrom }, { Criterion::ReportDateTo, 7, UpperBound::Date, 7 }, { Criterion::ReportFilter1 } };

// Range with empty boxes gives "" to ten z's and a date limit of seven 9s. Single gives "-8" to
// the shown key, and All gives "-9" to "". The last case types "AB" into a 6-wide key box and
// expects "ABzzzz"; it has no date box, so dateTo stays "".
INSTANTIATE_TEST_SUITE_P(Cases, PrintCriteriaTest,
    ::testing::Values(CriteriaCase { "emptyBoxesPrintEverything", keyAndDateBoxes, { "", "", "", "", "" },
                          PrintScope::Range, "", "zzzzzzzzzz", "9999999", "" },
        CriteriaCase { "typedTextsAreTrimmed", keyAndDateBoxes, { " A ", " B ", "", " 1000101 ", " 金 " },
            PrintScope::Range, "A", "B", "1000101", "金" },
        CriteriaCase { "singleTakesTheShownKey", keyAndDateBoxes, { "A", "B", "", "", "" }, PrintScope::Single, "-8",
            "K01", "9999999", "" },
        CriteriaCase { "allEmptiesTheUpperKey", keyAndDateBoxes, { "A", "B", "", "", "" }, PrintScope::All, "-9", "",
            "9999999", "" },
        CriteriaCase { "typedUpperKeyPaddedToTheBox",
            { { Criterion::ReportFrom }, { Criterion::ReportTo, 6, UpperBound::Key, 6, true } }, { "", "AB" },
            PrintScope::Range, "", "ABzzzz", "", "" }),
    CaseName());

} // namespace
