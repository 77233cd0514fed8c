/*
 * Covers invoice printing from the filling of the work table through to page models, plus the
 * print settings. addInvoiceWithLines seeds a C01 invoice with a given number of 100-dollar lines,
 * and printedFlag reads its 列印 flag back. Print tests call PrintInvoices through the fixture's
 * FakePreview and FakePrinterDialog. Parameterized suites check how lines pad out to forms of
 * four, which kinds of run mark an invoice printed, and which layout the OS setting and
 * company-name length choose. Layout tests load the company header and settings themselves and
 * feed work-table rows straight to a layout through layOut. They then inspect positions, ink and
 * golden pages; the settings tests check that a save replaces the single row.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "invoices/InvoicePrint.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/rpt發票列印作業.h"
#include "platform/report/PagePainter.h"
#include "sales/邊界設定.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include "support/PageInk.h"

#include <QTemporaryDir>
#include <functional>
#include <ostream>

using namespace platform::report;
using testing_support::addInvoiceCustomer;
using testing_support::FakePreview;
using testing_support::FakePrinterDialog;

namespace {

// An invoice of C01 with `lines` lines of 100 each.
void addInvoiceWithLines(platform::Db& db, const QString& number, int lines, const QString& voided = "N")
{
    // The totals scale with the line count: 合計 is 100 per line, 稅額 5 and 總計 105. Five lines give
    // 500, 25 and 525, the "$ 525" the form tests look for. Every invoice gets date 100-03-05,
    // time 09:30 and printed flag N.
    db.exec(QStringLiteral("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 統一編號, 課稅別, "
                           "作廢, 內稅, 合計, 稅額, 總計, 備註1, 列印) "
                           "VALUES (?, '100-03-05', '09:30', '1000304', 'C01', '12345678', '應稅', ?, '0', ?, ?, ?, "
                           "'第一行備註', 'N')"),
        { number, voided, 100 * lines, 5 * lines, 105 * lines });
    // Lines are numbered 序 1..lines and named 燙金1, 燙金2, and so on. With zero lines only the header
    // row is inserted.
    for (int i = 1; i <= lines; ++i)
        db.exec(QStringLiteral("INSERT INTO 發票明細 (品名代號, 發票品名, 數量, 單價, 金額, 序, 發票號碼) "
                               "VALUES ('P1', ?, 1, 100, 100, ?, ?)"),
            { QStringLiteral("燙金%1").arg(i), i, number });
}

QString printedFlag(platform::Db& db, const QString& number)
{
    // A missing row yields an empty optional. value_or turns it into a null QVariant, so the
    // helper returns textOf of null instead of dereferencing nothing.
    return platform::textOf(db.scalar(QStringLiteral("SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?"), { number })
            .value_or(QVariant()));
}

class InvoicePrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華印刷有限公司");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("金泰燙金");
        company.公司地址 = QStringLiteral("台北市中山路1號");
        company.電話 = QStringLiteral("02-2345678");
        company.統一編號 = QStringLiteral("87654321");
        core::saveCompanyData(db(), company);
    }
    invoices::InvoicePrintRequest range(const char* from, const char* to)
    {
        // Range requests fill only rangeFrom and rangeTo; given() fills only number. The print
        // reads the fields that match the scope.
        return { .scope = invoices::InvoiceScope::Range, .number = {}, .rangeFrom = from, .rangeTo = to };
    }
    invoices::InvoicePrintRequest given(const char* number)
    {
        return { .scope = invoices::InvoiceScope::Given, .number = number, .rangeFrom = {}, .rangeTo = {} };
    }
    // Previews the request and returns the one page model shown.
    PageModel previewed(const invoices::InvoicePrintRequest& request)
    {
        // A preview argument of -1 previews, so the run is expected to end Previewed, with exactly
        // one model shown.
        EXPECT_EQ(invoices::PrintInvoices(db(), request, -1), core::PrintOutcome::Previewed);
        EXPECT_EQ(preview.shown.size(), 1u);
        // Returns an empty model when nothing was shown, so later checks fail instead of indexing
        // an empty vector.
        return preview.shown.empty() ? PageModel {} : preview.shown.back();
    }
    FakePreview preview;
    FakePrinterDialog printer;
};

struct LinesCase {
    const char* name;
    int lines;
    int rows;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class InvoiceWorkRowsTest : public InvoicePrintTest, public ::testing::WithParamInterface<LinesCase> { };

TEST_P(InvoiceWorkRowsTest, everyInvoiceFillsWholeFormsOfFourNumberedWithoutGaps)
{
    addInvoiceWithLines(db(), "AB00000001", GetParam().lines);
    invoices::fillInvoiceWorkTable(db(), { "AB00000001" });
    // rowid order is insertion order, so the loop checks that 序 runs 1, 2, 3… with no gap. It also
    // checks that only rows past the real lines have a null name. Five lines give rows 1–5 named
    // and rows 6–8 blank.
    QSqlQuery q = db().exec(QStringLiteral("SELECT 序, 發票品名 FROM temp.發票明細報表 ORDER BY rowid"));
    int expected = 0;
    while (q.next()) {
        ++expected;
        EXPECT_EQ(q.value(0).toInt(), expected);
        EXPECT_EQ(q.value(1).isNull(), expected > GetParam().lines) << "row " << expected;
    }
    EXPECT_EQ(expected, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Lines, InvoiceWorkRowsTest,
    ::testing::Values(LinesCase { "noLine", 0, 4 }, LinesCase { "three", 3, 4 }, LinesCase { "four", 4, 4 },
        LinesCase { "five", 5, 8 }, LinesCase { "eight", 8, 8 }),
    CaseName());

TEST_F(InvoicePrintTest, aRangePrintsAndMarksOnlyItsValidInvoices)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    addInvoiceWithLines(db(), "AB00000002", 1, "Y");
    addInvoiceWithLines(db(), "AB00000003", 2);
    addInvoiceWithLines(db(), "AB00000004", 1);
    // The fake preview reports that its print button was used. The run therefore ends
    // PreviewPrinted, and the invoices it printed get marked.
    preview.answer = PreviewResult::Printed;
    EXPECT_EQ(invoices::PrintInvoices(db(), range("AB00000001", "AB00000003"), -1),
        core::PrintOutcome::PreviewPrinted);
    ASSERT_EQ(preview.shown.size(), 1u);
    // AB00000002 is void and AB00000004 lies past the range end, so only two forms are produced.
    EXPECT_EQ(preview.shown[0].pages.size(), 2u) << "one form for each valid invoice of the range";
    EXPECT_EQ(printedFlag(db(), "AB00000001"), "Y");
    EXPECT_EQ(printedFlag(db(), "AB00000002"), "N");
    EXPECT_EQ(printedFlag(db(), "AB00000003"), "Y");
    EXPECT_EQ(printedFlag(db(), "AB00000004"), "N");
}

TEST_F(InvoicePrintTest, aVoidInvoiceOrAnEmptyRangeFindsNothingAndMarksNothing)
{
    addInvoiceWithLines(db(), "AB00000001", 1, "Y");
    addInvoiceWithLines(db(), "AB00000005", 1);
    EXPECT_EQ(invoices::PrintInvoices(db(), given("AB00000001"), -1), core::PrintOutcome::NoRows);
    // No invoice lies between AB00000002 and AB00000004. With preview 0 the printer dialog would
    // be asked, but printer.asked stays 0, so NoRows returns before any dialog.
    EXPECT_EQ(invoices::PrintInvoices(db(), range("AB00000002", "AB00000004"), 0), core::PrintOutcome::NoRows);
    EXPECT_EQ(invoices::PrintInvoices(db(), range("AB00000009", "AB00000001"), 0), core::PrintOutcome::NoRows)
        << "a reversed range";
    ASSERT_EQ(messages.shown.size(), 3u);
    for (const platform::Message& m : messages.shown) {
        EXPECT_EQ(m.text, QStringLiteral("查無任何資料!"));
        EXPECT_EQ(m.title, QStringLiteral("訊息"));
        EXPECT_EQ(m.icon, platform::MsgIcon::Information);
    }
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(printer.asked, 0);
    EXPECT_EQ(printedFlag(db(), "AB00000005"), "N");
}

// preview is the argument passed to PrintInvoices, and previewAnswer is what the fake preview
// reports. dialogChoosesFile and unwritableFile set the fake dialog's path. outcome is the
// expected result, and marked is whether 列印 must become Y.
struct MarkCase {
    const char* name;
    qint16 preview;
    PreviewResult previewAnswer;
    bool dialogChoosesFile;
    bool unwritableFile;
    core::PrintOutcome outcome;
    bool marked;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class InvoiceMarkTest : public InvoicePrintTest, public ::testing::WithParamInterface<MarkCase> { };

TEST_P(InvoiceMarkTest, onlyPagesThatWentToAPrinterMarkTheInvoice)
{
    const MarkCase& c = GetParam();
    addInvoiceWithLines(db(), "AB00000001", 2);
    QTemporaryDir dir;
    preview.answer = c.previewAnswer;
    // Leaving the path unset makes the fake dialog cancel, as the dialogCancelled case expects. A
    // path under a missing directory makes the print fail.
    if (c.dialogChoosesFile)
        printer.path = c.unwritableFile ? QStringLiteral("/nonexistent-dir/x/invoice.pdf") : dir.filePath("invoice.pdf");
    EXPECT_EQ(invoices::PrintInvoices(db(), given("AB00000001"), c.preview), c.outcome);
    EXPECT_EQ(printedFlag(db(), "AB00000001"), c.marked ? "Y" : "N");
}

INSTANTIATE_TEST_SUITE_P(Runs, InvoiceMarkTest,
    ::testing::Values(
        MarkCase { "printerDialog", 0, PreviewResult::Closed, true, false, core::PrintOutcome::Printed, true },
        MarkCase { "previewPrintButton", -1, PreviewResult::Printed, false, false,
            core::PrintOutcome::PreviewPrinted, true },
        MarkCase { "previewClosed", -1, PreviewResult::Closed, false, false, core::PrintOutcome::Previewed, false },
        MarkCase { "dialogCancelled", 0, PreviewResult::Closed, false, false, core::PrintOutcome::Cancelled, false },
        MarkCase { "printerFails", 0, PreviewResult::Closed, true, true, core::PrintOutcome::Failed, false }),
    CaseName());

// ---------------------------------------------------------------- layout choice

struct ChoiceCase {
    const char* name;
    int nameLength;
    const char* osMode;
    const char* layout;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class InvoiceLayoutChoiceTest : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(InvoiceLayoutChoiceTest, theSettingAndTheNameLengthChooseTheLayout)
{
    // A name of nameLength copies of one character, so only its length can affect the choice.
    const QString name(GetParam().nameLength, QChar(u'燙'));
    EXPECT_EQ(invoices::invoiceLayoutName(QString::fromUtf8(GetParam().osMode), name),
        QString::fromUtf8(GetParam().layout));
}

INSTANTIATE_TEST_SUITE_P(Names, InvoiceLayoutChoiceTest,
    ::testing::Values(ChoiceCase { "nineteenPlain", 19, "1", "rpt發票列印作業" },
        ChoiceCase { "twentyLong", 20, "1", "rpt發票列印作業1" },
        ChoiceCase { "winXpNineteen", 19, "2", "rpt發票列印作業_xp" },
        ChoiceCase { "winXpTwenty", 20, "2", "rpt發票列印作業1_xp" },
        ChoiceCase { "emptySettingPlain", 5, "", "rpt發票列印作業" }),
    CaseName());

TEST(InvoiceCompanyName, aLongNameGetsABlankAfterItsNineteenthCharacter)
{
    // Nineteen characters stay unchanged. Twenty get a blank inserted after the nineteenth, giving
    // 21 characters.
    const QString nineteen(19, QChar(u'甲'));
    EXPECT_EQ(invoices::spacedCompanyName(nineteen), nineteen);
    const QString twenty = nineteen + QStringLiteral("乙");
    const QString spaced = invoices::spacedCompanyName(twenty);
    EXPECT_EQ(spaced.size(), 21);
    EXPECT_EQ(spaced, nineteen + QStringLiteral(" 乙"));
}

TEST_F(InvoicePrintTest, anEmptySettingsTableGivesTheDefaultsAndNoTimeHidesTheTime)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    PageModel m = previewed(given("AB00000001"));
    // The settings table is empty, yet after a print the globals hold 450, 200 and "1". The print
    // loads them, supplying defaults when there is no row.
    EXPECT_EQ(invoices::InvoiceTopMargin, "450");
    EXPECT_EQ(invoices::InvoiceLeftMargin, "200");
    EXPECT_EQ(invoices::InvoiceOsMode, "1");
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_TRUE(m.pages[0].hasText("09:30"));

    invoices::saveInvoiceSettings(db(), { .topMargin = "600", .leftMargin = "300", .osMode = "2", .noTime = "1" });
    // Clears the earlier run's model so previewed() counts only this run's.
    preview.shown.clear();
    m = previewed(given("AB00000001"));
    EXPECT_TRUE(invoices::InvoiceNoTime);
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_FALSE(m.pages[0].hasText("09:30"));
    // With noTime set to "1" the 09:30 time is left off the form, while the date still prints.
    EXPECT_TRUE(m.pages[0].hasText("100-03-05")) << "the date still prints";
}

TEST_F(InvoicePrintTest, aTwentyCharacterCompanyNamePrintsOnTheLongLayoutWithItsBlank)
{
    core::CompanyData company;
    // A twenty-character company name chooses the long layout. Its blank then appears after the
    // nineteenth 金.
    company.公司名稱 = QString(19, QChar(u'金')) + QStringLiteral("泰");
    core::saveCompanyData(db(), company);
    addInvoiceWithLines(db(), "AB00000001", 1);
    const PageModel m = previewed(given("AB00000001"));
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_TRUE(m.pages[0].hasText(QString(19, QChar(u'金')) + QStringLiteral(" 泰")));
    EXPECT_TRUE(m.pages[0].hasText("統號:")) << "the long layout's buyer row";
}

// ---------------------------------------------------------------- page models

// Feeds the rows of 發票列印作業查詢 for `numbers` to `layout`, as the print does.
PageModel layOut(platform::Db& db, invoices::InvoiceFormLayout& layout, const QStringList& numbers)
{
    // The work table is filled first, and then its query view is read in invoice-number and 序
    // order. run() builds the pages from the rows handed over.
    invoices::fillInvoiceWorkTable(db, numbers);
    const RowSet rows = RowSet::fromQuery(db, QStringLiteral("SELECT * FROM temp.發票列印作業查詢 ORDER BY 發票號碼, 序"));
    layout.setArrayColumns(rows.columns());
    layout.取得欲列印陣列資料(rows.byColumn());
    return layout.run();
}

std::vector<const PageText*> textsNamed(const Page& page, const QString& text)
{
    std::vector<const PageText*> found;
    for (const PageText& t : page.texts)
        if (t.text == text)
            found.push_back(&t);
    return found;
}

class InvoiceLayoutTest : public InvoicePrintTest {
protected:
    void SetUp() override
    {
        InvoicePrintTest::SetUp();
        // Layout tests skip PrintInvoices, so they load the company header and print settings that
        // the layouts read from globals.
        core::LoadCompanyHeader(db());
        invoices::LoadInvoicePrintSettings(db());
    }
};

TEST_F(InvoiceLayoutTest, aFormIsAHalfLetterPageWithItsFourLinesBelowTheHeader)
{
    addInvoiceWithLines(db(), "AB00000001", 4);
    invoices::rpt發票列印作業 layout;
    const PageModel m = layOut(db(), layout, { "AB00000001" });
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // 12240 by 7920 twips is 8.5 by 5.5 inches at 1440 twips an inch, which is half a letter
    // sheet.
    EXPECT_EQ(p.width, Twips(12240));
    EXPECT_EQ(p.height, Twips(7920));
    EXPECT_EQ(p.paperCode, PaperCode::UserDefined);
    // Line tops start at 2630 and step by 630 twips. Each name's left edge is the 200-twip default
    // left margin plus 180.
    const int tops[] = { 2630, 3260, 3890, 4520 };
    for (int i = 0; i < 4; ++i) {
        const auto name = textsNamed(p, QStringLiteral("燙金%1").arg(i + 1));
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->rect.top, Twips(tops[i])) << "line " << i + 1;
        EXPECT_EQ(name[0]->rect.left, Twips(200 + 180));
    }
}

TEST_F(InvoiceLayoutTest, blankLinesHideTheirCaptionsAndAmountsWhileTheTotalsPrint)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    // One real line of 1234.5 and a tax of 0. The three padding lines must show no captions or
    // amounts, while the totals still print.
    db().exec(QStringLiteral("UPDATE 發票明細 SET 金額 = 1234.5"));
    db().exec(QStringLiteral("UPDATE 發票列印作業 SET 稅額 = 0"));
    invoices::rpt發票列印作業 layout;
    const PageModel m = layOut(db(), layout, { "AB00000001" });
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    for (const char* caption : { "數量:", "單價:", "金額:" })
        EXPECT_EQ(textsNamed(p, QString::fromUtf8(caption)).size(), 1u) << caption << ": the one named line only";
    EXPECT_EQ(textsNamed(p, QStringLiteral("$ 1,234.5")).size(), 1u);
    EXPECT_EQ(textsNamed(p, QStringLiteral("$ 0")).size(), 1u) << "the tax of 0";
    // 元 appears once for the named line and once after each of the three totals: 合計, 稅額 and 總計.
    EXPECT_EQ(textsNamed(p, QStringLiteral("元")).size(), 1u + 3u) << "the named line's and the three totals'";
    EXPECT_TRUE(p.hasText("第一行備註"));
    EXPECT_TRUE(p.hasText("$ 105"));
}

TEST_F(InvoiceLayoutTest, fiveLinesGiveTwoFullFormsAndOneLineInvoicesOneFormEach)
{
    addInvoiceWithLines(db(), "AB00000001", 5);
    addInvoiceWithLines(db(), "AB00000002", 1);
    addInvoiceWithLines(db(), "AB00000003", 1);
    addInvoiceWithLines(db(), "AB00000004", 1);
    invoices::rpt發票列印作業 layout;
    const PageModel m = layOut(db(), layout, { "AB00000001", "AB00000002", "AB00000003", "AB00000004" });
    // The five-line invoice takes two forms, and each one-line invoice takes one: 2 + 3 = 5 pages.
    // The header, buyer and remark repeat on every page.
    ASSERT_EQ(m.pages.size(), 5u) << "two forms, then three, and no empty page";
    for (const Page& p : m.pages) {
        EXPECT_TRUE(p.hasText("金泰燙金"));
        EXPECT_TRUE(p.hasText("大華印刷有限公司"));
        EXPECT_TRUE(p.hasText("第一行備註"));
        EXPECT_EQ(textsNamed(p, QStringLiteral("備註:")).size(), 1u);
    }
    EXPECT_TRUE(m.pages[0].hasText("$ 525"));
    EXPECT_TRUE(m.pages[1].hasText("$ 525")) << "the second form carries the whole invoice's totals";
    EXPECT_TRUE(m.pages[1].hasText("燙金5"));
}

TEST_F(InvoiceLayoutTest, theXpFormsShowYuanAfterTheUnitPriceOnNamedLinesOnly)
{
    addInvoiceWithLines(db(), "AB00000001", 2);
    invoices::rpt發票列印作業_xp layout;
    const PageModel m = layOut(db(), layout, { "AB00000001" });
    ASSERT_EQ(m.pages.size(), 1u);
    int afterPrice = 0;
    // The xp form puts a 元 at left 200 + 3240. Its tops sit 210 below each line's top, at 2840
    // plus multiples of 630, so the two named lines give two matches.
    for (const PageText* t : textsNamed(m.pages[0], QStringLiteral("元")))
        if (t->rect.left == Twips(200 + 3240) && (t->rect.top - Twips(2630 + 210)).value() % 630 == 0)
            ++afterPrice;
    EXPECT_EQ(afterPrice, 2);
}

TEST_F(InvoiceLayoutTest, aCustomerMissingPrintsAnEmptyBuyerAndStoredEmptyMarginsTheDefaults)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    db().exec(QStringLiteral("DELETE FROM 客戶資料"));
    // Empty stored margins fall back to the defaults. The first line's top therefore stays 2630,
    // the same as with a top margin of 450.
    invoices::InvoiceTopMargin.clear();
    invoices::InvoiceLeftMargin.clear();
    invoices::rpt發票列印作業 layout;
    const PageModel m = layOut(db(), layout, { "AB00000001" });
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_FALSE(m.pages[0].hasText("大華印刷有限公司"));
    const auto name = textsNamed(m.pages[0], QStringLiteral("燙金1"));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0]->rect.top, Twips(2630));
}

struct GoldenCase {
    const char* name;
    std::function<std::unique_ptr<invoices::InvoiceFormLayout>()> make;
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class InvoiceGoldenTest : public InvoiceLayoutTest, public ::testing::WithParamInterface<GoldenCase> { };

TEST_P(InvoiceGoldenTest, anInvoiceOfFiveLinesAndOneWithout)
{
    addInvoiceWithLines(db(), "AB00000001", 5);
    // A zero-line invoice still gets one blank form after the five-line invoice's two.
    addInvoiceWithLines(db(), "AB00000002", 0);
    // The 21-character name is spaced by spacedCompanyName and set straight into the global the
    // forms read, so the long-name blank reaches the goldens.
    mod一般::CompanyName = invoices::spacedCompanyName(QStringLiteral("金泰燙金股份有限公司台北總公司營業部門分處"));
    auto layout = GetParam().make();
    testing_support::expectGolden(
        QStringLiteral("invoice_form_") + QString::fromUtf8(GetParam().name), layOut(db(), *layout, { "AB00000001", "AB00000002" }));
}

// Shared by the golden and quantity suites. Each factory makes a fresh layout for each test, so no
// state from one run reaches another.
const auto fourForms
    = ::testing::Values(GoldenCase { "plain", [] { return std::make_unique<invoices::rpt發票列印作業>(); } },
        GoldenCase { "long", [] { return std::make_unique<invoices::rpt發票列印作業1>(); } },
        GoldenCase { "xp", [] { return std::make_unique<invoices::rpt發票列印作業_xp>(); } },
        GoldenCase { "long_xp", [] { return std::make_unique<invoices::rpt發票列印作業1_xp>(); } });

INSTANTIATE_TEST_SUITE_P(Layouts, InvoiceGoldenTest, fourForms, CaseName());

class InvoiceFormTest : public InvoiceLayoutTest, public ::testing::WithParamInterface<GoldenCase> { };

// A quantity of ten digits is drawn narrower inside its box in the form's cell: its figures
// reach both ends of the box and leave the paper between it and the captions "數量:" before
// and "單價:" after it blank.
TEST_P(InvoiceFormTest, aTenDigitQuantityIsDrawnNarrowerInsideItsBox)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    // Ten digits print as 9,999,999,999, which is wider than the quantity box's normal text.
    db().exec(QStringLiteral("UPDATE 發票明細 SET 數量 = 9999999999"));
    auto layout = GetParam().make();
    const PageModel m = layOut(db(), *layout, { "AB00000001" });
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    const auto quantity = textsNamed(p, QStringLiteral("9,999,999,999"));
    const auto caption = textsNamed(p, QStringLiteral("數量:"));
    const auto next = textsNamed(p, QStringLiteral("單價:"));
    ASSERT_EQ(quantity.size(), 1u);
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    const QImage image = testing_support::inkImage(p);
    // The box comes from the text's rect. Ink must fall within the first 100 and the last 100
    // twips of it.
    const int left = quantity[0]->rect.left.value(), right = left + quantity[0]->rect.width.value();
    const int top = quantity[0]->rect.top.value(), height = quantity[0]->rect.height.value();
    EXPECT_GT(testing_support::inkIn(image, left, top, 100, height), 0) << "reaches the box's start";
    EXPECT_GT(testing_support::inkIn(image, right - 100, top, 100, height), 0) << "reaches the box's end";
    // The caption's end is its left edge plus the measured ink width of its text in its own font.
    // Gaps of 20 and 10 twips keep the caption's and figures' edges out of the blank-paper checks.
    const int captionEnd
        = caption[0]->rect.left.value() + qRound(inkWidth(pageFont(caption[0]->style), caption[0]->text));
    EXPECT_EQ(testing_support::inkIn(image, captionEnd + 20, top, left - captionEnd - 20, height), 0)
        << "paper between 數量: and the figures";
    EXPECT_EQ(testing_support::inkIn(image, right + 10, top, next[0]->rect.left.value() - right - 10, height), 0)
        << "paper between the figures and 單價:";
}

INSTANTIATE_TEST_SUITE_P(Layouts, InvoiceFormTest, fourForms, CaseName());

TEST_F(InvoiceLayoutTest, theXpFormsHandTheHalfSheetPaperCodeBack)
{
    addInvoiceWithLines(db(), "AB00000001", 1);
    // With a half-sheet paper code of 120, only the xp layouts report 120 at the end. The plain
    // layout and an xp layout with the code cleared report UserDefined.
    sales::HalfSheetPaperCode = QStringLiteral("120");
    invoices::rpt發票列印作業_xp xp;
    EXPECT_EQ(layOut(db(), xp, { "AB00000001" }).paperCodeAtEnd, 120);
    invoices::rpt發票列印作業 plain;
    EXPECT_EQ(layOut(db(), plain, { "AB00000001" }).paperCodeAtEnd, PaperCode::UserDefined);
    sales::HalfSheetPaperCode.clear();
    invoices::rpt發票列印作業_xp unset;
    EXPECT_EQ(layOut(db(), unset, { "AB00000001" }).paperCodeAtEnd, PaperCode::UserDefined);
}

TEST_F(InvoicePrintTest, anXpRunGoesToThePrinterOnceOnTheHalfSheetPaper)
{
    addInvoiceWithLines(db(), "AB00000001", 5); // two forms
    QTemporaryDir dir;
    printer.path = dir.filePath("invoices.pdf");
    sales::HalfSheetPaperCode = QStringLiteral("120");
    // Mode "2" sets the printer's paper to 120 once for the two-form run. Mode "1" sets no paper
    // code at all.
    for (const char* osMode : { "2", "1" }) {
        invoices::saveInvoiceSettings(db(), { .topMargin = "450", .leftMargin = "200", .osMode = osMode, .noTime = "0" });
        testing_support::FakePrinterPaper paper;
        EXPECT_EQ(invoices::PrintInvoices(db(), given("AB00000001"), 0), core::PrintOutcome::Printed);
        EXPECT_EQ(paper.codes, *osMode == '2' ? std::vector<int> { 120 } : std::vector<int> {}) << osMode;
    }
}

// ---------------------------------------------------------------- settings

TEST_F(InvoicePrintTest, settingsAreReplacedWholeAndAFailedSaveKeepsTheFormerRow)
{
    // An empty settings table loads as no settings, not as defaults.
    EXPECT_FALSE(invoices::loadInvoiceSettings(db()));
    invoices::saveInvoiceSettings(db(), {});
    // Saving twice leaves one row. The top margin is trimmed from " 500 " to "500", and an empty
    // left margin stays empty.
    invoices::saveInvoiceSettings(db(), { .topMargin = " 500 ", .leftMargin = "", .osMode = "2", .noTime = "1" });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 發票設定"))->toInt(), 1);
    auto s = invoices::loadInvoiceSettings(db());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->topMargin, "500");
    EXPECT_EQ(s->leftMargin, "");
    EXPECT_EQ(s->osMode, "2");
    EXPECT_EQ(s->noTime, "1");

    // The trigger aborts every insert. The save throws DbError, and the row saved before is still
    // read back.
    db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 發票設定 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(invoices::saveInvoiceSettings(db(), {}), platform::DbError);
    s = invoices::loadInvoiceSettings(db());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->topMargin, "500");
}

} // namespace
