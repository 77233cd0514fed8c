/*
 * Tests the delivery-note print end to end: filling the temporary work table that pads each note
 * to whole pages, the preview pages that fill yields, paper handling for dot-matrix and ink-jet
 * runs, scope selection, column fit, fonts in the printed PDF, the panel's request, and the
 * half-sheet paper setup. Most tests store notes through the DeliveryNoteTestData helpers on the
 * fixture's database. They then run PrintDeliveryNotes or the work-table fill and read back the
 * page model, the work table, or files written through fake print services.
 * sales::HalfSheetPaperCode is global state shared between tests, so both fixtures clear it before
 * relying on it.
 */
#include "sales/DeliveryNotePrint.h"
#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "platform/report/PdfWriter.h"
#include "sales/DeliveryNotePanel.h"
#include "sales/DeliveryNoteTestData.h"
#include "sales/OrderTestData.h"
#include "sales/rpt送貨單_xp.h"
#include "sales/邊界設定.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/PageInk.h"
#include "support/PdfFiles.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using sales::DeliveryNoteRequest;
using testing_support::addDeliveryNote;
using testing_support::addNoteLine;

namespace {

class DeliveryNotePrintTest : public testing_support::DatabaseTest {
protected:
    // Clears the global half-sheet code, which several tests set, so each test starts with none.
    // Then stores customer C01 and the company row whose address, phone and fax appear in every
    // note's header.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sales::HalfSheetPaperCode.clear();
        testing_support::addCustomer(db(), QStringLiteral("C01"), QStringLiteral("大華"));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        company.公司地址 = QStringLiteral("台北市民生路2號");
        company.電話 = QStringLiteral("02-1111");
        company.傳真 = QStringLiteral("02-1112");
        core::saveCompanyData(db(), company);
    }
    // A note of `lines` lines on orders O0001, O0002, ...
    void addNote(const QString& number, int lines, const QString& remark = QStringLiteral("請點收"))
    {
        // Date 1000105 is what the header later shows as 100/01/05. Lines are numbered 1 to lines,
        // so lines = 0 stores a header alone.
        addDeliveryNote(db(), number, QStringLiteral("C01"), QStringLiteral("1000105"), remark);
        for (int i = 1; i <= lines; ++i)
            addNoteLine(db(), number, i, QStringLiteral("O%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    // Builds a request for every stored note. Callers pick 8-row pages (shortSpacing) or 5-row
    // pages, and dot-matrix or ink-jet.
    static DeliveryNoteRequest all(bool shortSpacing, bool dotMatrix = true)
    {
        DeliveryNoteRequest r;
        r.scope = core::PrintScope::All;
        r.shortSpacing = shortSpacing;
        r.dotMatrix = dotMatrix;
        return r;
    }
    // The preview of `request`, or no pages when nothing was shown.
    PageModel preview(const DeliveryNoteRequest& request)
    {
        // Only the first model the fake caught during the run is kept. An empty model means the
        // run showed nothing, as when the scope selects no notes.
        testing_support::FakePreview shown;
        sales::PrintDeliveryNotes(db(), request, -1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    std::vector<int> workRowsPerNote()
    {
        std::vector<int> counts;
        // Gives one row count per note, in note-number order, read from the temp work table left
        // by the last fill.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT count(*), max(序) FROM temp.送貨明細報表 GROUP BY 送貨單號 ORDER BY 送貨單號"));
        while (q.next()) {
            EXPECT_EQ(q.value(0).toInt(), q.value(1).toInt()) << "序 runs 1 to n";
            counts.push_back(q.value(0).toInt());
        }
        return counts;
    }
};

TEST_F(DeliveryNotePrintTest, everyNoteIsFilledUpToWholePagesOfItsLines)
{
    addNote(QStringLiteral("D00000001"), 3);
    addNote(QStringLiteral("D00000002"), 8);
    addNote(QStringLiteral("D00000003"), 9);
    addNote(QStringLiteral("D00000004"), 0);
    struct Case {
        const char* name;
        bool shortSpacing;
        std::vector<int> rows;
    };
    // Worked example at 8 rows a page: 3 lines pad to 8, 8 lines stay at 8, 9 lines need two pages
    // so 16, and a note with no lines still gets one page of 8. At 5 rows the same notes give 5,
    // 10, 10, 5.
    for (const Case& c :
        { Case { "縮短間距 8 lines", true, { 8, 8, 16, 8 } }, Case { "5 lines", false, { 5, 10, 10, 5 } } }) {
        // The second fill yields only its own case's counts, so a fill replaces the table's
        // previous rows rather than adding to them.
        platform::Transaction t(db());
        sales::fillDeliveryNoteWorkTable(db(), all(c.shortSpacing));
        t.commit();
        // After the loop the table holds the 5-row fill, so rows 4 and 5 of D00000001 are the two
        // blank rows checked next.
        EXPECT_EQ(workRowsPerNote(), c.rows) << c.name;
    }
    // Blank rows keep the note's number and nothing else; real lines hold their values as text.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM temp.送貨明細報表 WHERE 送貨單號 = 'D00000001' "
                                   "AND 序 > 3 AND coalesce(訂單單號, 品名, 客戶單號, 尺寸, 數量, 模數, 備註) IS NULL"))
            ->toInt(),
        2);
    // addNoteLine stores the remark as '', and the work table keeps it as an empty string, not
    // NULL.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT 備註 FROM temp.送貨明細報表 WHERE 送貨單號 = 'D00000001' AND 序 = 1"))
                  ->toString(),
        QString(""));
    // The work table and its query belong to this connection only.
    EXPECT_FALSE(db().exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name IN ('送貨明細報表', '送貨單')")));
}

TEST_F(DeliveryNotePrintTest, twoNotesPageByPageWithContinuationMarksAndPageNumbers)
{
    addNote(QStringLiteral("D00000001"), 3);
    addNote(QStringLiteral("D00000002"), 9, QStringLiteral("第二張"));
    const PageModel model = preview(all(true));
    // At 8 rows a page, D00000001 takes one page and the nine lines of D00000002 take two, hence
    // three pages.
    ASSERT_EQ(model.pages.size(), 3u);
    const auto& first = model.pages[0];
    EXPECT_TRUE(first.hasText(QStringLiteral("D00000001")));
    EXPECT_TRUE(first.hasText(QStringLiteral("請點收")));
    EXPECT_FALSE(first.hasText(QStringLiteral("接下頁")));
    // Address, phone and fax come from the company row saved in SetUp, joined with full-width
    // spaces.
    EXPECT_TRUE(first.hasText(QStringLiteral("台北市民生路2號　TEL：02-1111　FAX：02-1112")));
    EXPECT_TRUE(first.hasText(QStringLiteral("100/01/05")));
    // The customer 大華 from SetUp prints as 大華公司. The driver is the one addDeliveryNote always
    // stores.
    EXPECT_TRUE(first.hasText(QStringLiteral("大華公司")));
    EXPECT_TRUE(first.hasText(QStringLiteral("王司機")));
    for (int p : { 1, 2 }) {
        const auto& page = model.pages[size_t(p)];
        EXPECT_TRUE(page.hasText(QStringLiteral("D00000002"))) << p;
        EXPECT_FALSE(page.hasText(QStringLiteral("D00000001"))) << p;
        EXPECT_TRUE(page.hasText(QStringLiteral("第二張"))) << p;
        // Only the first of D00000002's two pages carries the continuation mark; its last page
        // does not.
        EXPECT_EQ(page.hasText(QStringLiteral("接下頁")), p == 1) << p;
    }
    // 頁次 counts within each note: 1; 1, 2.
    const auto pageNumber = [&](size_t p) {
        const auto texts = model.pages[p].textsInReadingOrder();
        const auto at = std::find(texts.begin(), texts.end(), QStringLiteral("頁　　次:"));
        return at + 1 < texts.end() ? *(at + 1) : QString();
    };
    EXPECT_EQ(pageNumber(0), QStringLiteral("1"));
    EXPECT_EQ(pageNumber(1), QStringLiteral("1"));
    EXPECT_EQ(pageNumber(2), QStringLiteral("2"));
    // Rows 1 to 8 fill the note's first page, so order O0009 sits alone on its second page.
    EXPECT_TRUE(model.pages[2].hasText(QStringLiteral("O0009")));
    EXPECT_FALSE(model.pages[2].hasText(QStringLiteral("O0008")));
}

TEST_F(DeliveryNotePrintTest, withoutShortSpacingFiveLinesGoOnAPage)
{
    addNote(QStringLiteral("D00000001"), 3);
    addNote(QStringLiteral("D00000002"), 9);
    const PageModel model = preview(all(false));
    // At 5 rows a page, D00000002's nine lines split 5 + 4, so O0005 ends page 1 and that page is
    // marked as continued.
    ASSERT_EQ(model.pages.size(), 3u);
    EXPECT_TRUE(model.pages[1].hasText(QStringLiteral("O0005")));
    EXPECT_FALSE(model.pages[1].hasText(QStringLiteral("O0006")));
    EXPECT_TRUE(model.pages[1].hasText(QStringLiteral("接下頁")));
}

TEST_F(DeliveryNotePrintTest, quantitiesAndMouldsPrintThroughTheirMasks)
{
    addDeliveryNote(db(), QStringLiteral("D00000001"), QStringLiteral("C01"));
    struct Line {
        const char* quantity;
        const char* moulds;
    };
    // Quantities and moulds are stored as text. The entries of 0 must print blank.
    const Line lines[] = { { "1200", "3" }, { "12.5", "0" }, { "0", "12" } };
    int n = 0;
    for (const Line& l : lines) {
        ++n;
        addNoteLine(db(), QStringLiteral("D00000001"), n, QStringLiteral("O%1").arg(n), QString::fromUtf8(l.quantity),
            QString::fromUtf8(l.moulds));
    }
    const PageModel model = preview(all(true));
    ASSERT_EQ(model.pages.size(), 1u);
    const auto& page = model.pages[0];
    // 1200 gains a thousands separator, 12.5 keeps its decimal, and the default date 1000413
    // prints as 100/04/13.
    for (const char* shown : { "1,200", "12.5", "3", "12", "100/04/13" })
        EXPECT_TRUE(page.hasText(QString::fromUtf8(shown))) << shown;
    // The page also shows 100/04/13, so hasText compares whole texts. This check fails only if
    // some item reads exactly 0.
    EXPECT_FALSE(page.hasText(QStringLiteral("0"))) << "a quantity or moulds of 0 prints empty";
}

TEST_F(DeliveryNotePrintTest, aNoteWithoutLinesPrintsOnePageOfEmptyLines)
{
    addNote(QStringLiteral("D00000001"), 0);
    const PageModel model = preview(all(false));
    // Even with no lines, padding gives one page, which carries the note number and the form's
    // fixed text.
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].hasText(QStringLiteral("D00000001")));
    EXPECT_TRUE(model.pages[0].hasText(QStringLiteral("客")));
}

TEST_F(DeliveryNotePrintTest, dotMatrixPrintsOnHalfLetterAndGivesTheChosenPaperBack)
{
    addNote(QStringLiteral("D00000001"), 3);
    sales::HalfSheetPaperCode = QStringLiteral("9");
    PageModel model = preview(all(true, true));
    ASSERT_EQ(model.pages.size(), 1u);
    // Dot-matrix pages are a custom 12240 × 7920 twip sheet, that is 8.5 × 5.5 inches at 1440
    // twips an inch.
    EXPECT_EQ(model.pages[0].paperCode, PaperCode::UserDefined);
    EXPECT_EQ(model.pages[0].width, Twips(12240));
    EXPECT_EQ(model.pages[0].height, Twips(7920));
    // paperCodeAtEnd is the paper left set after the run; here the run ends on A4.
    EXPECT_EQ(model.paperCodeAtEnd, PaperCode::A4);

    model = preview(all(true, false));
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].paperCode, PaperCode::A4) << "噴墨、雷射 keeps the printer's paper, A4 without one";
    EXPECT_EQ(model.paperCodeAtEnd, PaperCode::A4);

    // With no half-sheet code stored, the run ends still set to the custom size.
    sales::HalfSheetPaperCode.clear();
    model = preview(all(true, true));
    EXPECT_EQ(model.paperCodeAtEnd, PaperCode::UserDefined) << "nothing to give back";
}

// On 噴墨、雷射 a note lies on the printer's own paper, A4 where none is installed: the printer
// dialog opens on A4, and the printed file and the PDF written from the preview are A4 sheets.
TEST_F(DeliveryNotePrintTest, anInkJetNoteGoesToTheDialogThePrinterAndThePdfOnA4)
{
    addNote(QStringLiteral("D00000001"), 3);
    // The fake dialog prints into this temporary directory, which is removed when the test ends.
    QTemporaryDir dir;
    testing_support::FakePrinterDialog dialog;
    dialog.path = dir.filePath(QStringLiteral("printed.pdf"));
    ASSERT_EQ(sales::PrintDeliveryNotes(db(), all(true, false), 0), core::PrintOutcome::Printed);
    EXPECT_EQ(dialog.offered.id(), QPageSize::A4) << dialog.offered.name().toStdString();
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    ASSERT_TRUE(writePdf(preview(all(true, false)), written, QStringLiteral("送貨單")));
    for (const QString& file : { dialog.path, written }) {
        const QSizeF points = testing_support::pdfPageSize(file);
        // 595 × 842 points is A4 at 72 points an inch; rounding absorbs fractional page sizes.
        EXPECT_EQ(qRound(points.width()), 595) << file.toStdString();
        EXPECT_EQ(qRound(points.height()), 842) << file.toStdString();
    }
}

TEST_F(DeliveryNotePrintTest, aDotMatrixRunGoesToThePrinterOnceOnTheChosenHalfSheetPaper)
{
    addNote(QStringLiteral("D00000001"), 9); // two pages
    QTemporaryDir dir;
    testing_support::FakePrinterDialog dialog;
    dialog.path = dir.filePath(QStringLiteral("notes.pdf"));
    for (const bool dotMatrix : { true, false }) {
        // A fresh recorder is made on each pass, so codes holds only that run's paper changes: a
        // single 120 for both dot-matrix pages, and none for ink-jet.
        testing_support::FakePrinterPaper paper;
        sales::HalfSheetPaperCode = QStringLiteral("120");
        sales::PrintDeliveryNotes(db(), all(true, dotMatrix), 0);
        EXPECT_EQ(paper.codes, dotMatrix ? std::vector<int> { 120 } : std::vector<int> {}) << dotMatrix;
    }
}

TEST_F(DeliveryNotePrintTest, scopesSelectByDeliveryNumberAsText)
{
    for (const char* number : { "D00000001", "D00000002", "D00000003" })
        addNote(QString::fromUtf8(number), 1);
    struct Case {
        const char* name;
        core::PrintScope scope;
        const char *single, *from, *to;
        int pages;
    };
    // In the second case the lower bound's leading space must be dropped. Otherwise " D00000002"
    // would sort before D00000001 as text and the range would give three pages. Since bounds
    // compare as text, E sorts after every D number and selects nothing.
    const Case cases[] = {
        { "列印單筆", core::PrintScope::Single, "D00000002", "", "", 1 },
        { "列印範圍 both bounds included", core::PrintScope::Range, "", " D00000002", "D00000003 ", 2 },
        { "列印範圍 empty upper box runs to the end", core::PrintScope::Range, "", "D00000002", "", 2 },
        { "列印範圍 nothing from the lower bound", core::PrintScope::Range, "", "E", "", 0 },
        { "列印全部", core::PrintScope::All, "", "", "", 3 },
    };
    for (const Case& c : cases) {
        DeliveryNoteRequest r;
        r.scope = c.scope;
        r.single = QString::fromUtf8(c.single);
        r.rangeFrom = QString::fromUtf8(c.from);
        r.rangeTo = QString::fromUtf8(c.to);
        EXPECT_EQ(int(preview(r).pages.size()), c.pages) << c.name;
    }
    // Only the E case finds nothing, so exactly one message is shown across all five runs.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
}

TEST_F(DeliveryNotePrintTest, longProductNamesTakeTwoRowsOnTheTallForm)
{
    addDeliveryNote(db(), QStringLiteral("D00000001"), QStringLiteral("C01"));
    const QString seventeen = QString(17, QChar(u'燙'));
    const QString eighteen = QString(18, QChar(u'金'));
    addNoteLine(db(), QStringLiteral("D00000001"), 1, QStringLiteral("O1"), QStringLiteral("1"), QStringLiteral("1"),
        seventeen);
    addNoteLine(
        db(), QStringLiteral("D00000001"), 2, QStringLiteral("O2"), QStringLiteral("1"), QStringLiteral("1"), eighteen);
    const PageModel model = preview(all(false));
    ASSERT_EQ(model.pages.size(), 1u);
    // Returns the height of the first text equal to the given one, or -1 twips when there is none.
    const auto heightOf = [&](const QString& text) {
        for (const PageText& t : model.pages[0].texts)
            if (t.text == text)
                return t.rect.height;
        return Twips(-1);
    };
    // On the 5-row form one row is 360 twips; the 18-character name needs more and its box grows
    // to 540.
    EXPECT_EQ(heightOf(seventeen), Twips(360));
    EXPECT_EQ(heightOf(eighteen), Twips(540));
}

// On both forms a quantity or mould count of ten digits is drawn narrower inside its box, and a
// product name of 17 characters stays on its one row: each reaches the end of its box and
// leaves the next column, between the rules, without ink.
TEST_F(DeliveryNotePrintTest, wideFiguresAndLongNamesStayInsideTheirColumns)
{
    addDeliveryNote(db(), QStringLiteral("D00000001"), QStringLiteral("C01"));
    const QString name = QStringLiteral("雙面燙金鐳射防偽標籤貼紙二十四入裝");
    // The quantity prints with separators (9,999,999,999) and the moulds without. Each line's
    // other figure is 0 and prints blank, and the size is empty, so the neighbouring columns hold
    // no ink.
    addNoteLine(db(), QStringLiteral("D00000001"), 1, QStringLiteral("O1"), QStringLiteral("9999999999"),
        QStringLiteral("0"), name, QString());
    addNoteLine(db(), QStringLiteral("D00000001"), 2, QStringLiteral("O2"), QStringLiteral("0"),
        QStringLiteral("9999999999"), QStringLiteral("紙盒"), QString());
    struct Wide {
        QString text;
        bool right; // right-aligned: it would spill to the left
    };
    const Wide wide[]
        = { { QStringLiteral("9,999,999,999"), true }, { QStringLiteral("9999999999"), true }, { name, false } };
    for (const bool shortSpacing : { true, false }) {
        const PageModel model = preview(all(shortSpacing));
        ASSERT_EQ(model.pages.size(), 1u);
        const Page& page = model.pages[0];
        // inkIn is positive where the given twip rectangle of this rasterised page holds ink.
        const QImage image = testing_support::inkImage(page);
        for (const Wide& w : wide) {
            const auto t = std::find_if(
                page.texts.begin(), page.texts.end(), [&](const PageText& p) { return p.text == w.text; });
            ASSERT_NE(t, page.texts.end()) << w.text.toStdString();
            const int left = t->rect.left.value(), right = left + t->rect.width.value();
            const int top = t->rect.top.value(), height = t->rect.height.value();
            const std::string what = w.text.toStdString() + (shortSpacing ? " (8 lines)" : " (5 lines)");
            // A single row is 315 twips on the 8-row form and 360 on the 5-row form.
            EXPECT_EQ(height, shortSpacing ? 315 : 360) << what << ": one row";
            EXPECT_GT(testing_support::inkIn(image, left, top, 150, height), 0) << what << ": reaches its start";
            EXPECT_GT(testing_support::inkIn(image, right - 150, top, 150, height), 0) << what << ": reaches its end";
            // Past the rule at the box's edge lies the next column, empty on this line.
            const int beyond = w.right ? left - 40 : right + 10;
            EXPECT_EQ(testing_support::inkIn(image, beyond, top, 30, height), 0) << what << ": spills over the rule";
        }
    }
}

TEST_F(DeliveryNotePrintTest, bothFormsMatchTheirReferencePrintouts)
{
    addNote(QStringLiteral("D00000001"), 3);
    addNote(QStringLiteral("D00000002"), 9, QStringLiteral("第二張"));
    // rpt送貨單_xp is the 8-row form and rpt送貨單1_xp the 5-row form; both previews hold the same two
    // notes.
    testing_support::expectGolden(QStringLiteral("rpt送貨單_xp"), preview(all(true)));
    testing_support::expectGolden(QStringLiteral("rpt送貨單1_xp"), preview(all(false)));
}

// The company name and the form's title are in 標楷體: a printed note carries TW-Kai, so a name
// with 啟 prints in Taiwan's standard form at the head of every note, and nothing of it in UKai.
TEST_F(DeliveryNotePrintTest, aPrintedNoteCarriesTheTaiwanKaiFace)
{
    // Skips rather than fails on machines without the TW-Kai face.
    if (!QFontDatabase::families().contains(QStringLiteral("TW-Kai")))
        GTEST_SKIP() << "fonts-cns11643-kai is not installed";
    // Loads the row SetUp saved and renames the company so the heading contains 啟.
    core::CompanyData company = core::loadCompanyData(db()).value();
    company.公司名稱 = QStringLiteral("啟明燙金工作室");
    core::saveCompanyData(db(), company);
    addNote(QStringLiteral("D00000001"), 3);
    QTemporaryDir dir;
    testing_support::FakePrinterDialog dialog;
    dialog.path = dir.filePath(QStringLiteral("note.pdf"));
    // Prints through the fake dialog to note.pdf, whose embedded fonts and text are then read.
    ASSERT_EQ(sales::PrintDeliveryNotes(db(), all(true), 0), core::PrintOutcome::Printed);

    const QStringList fonts = testing_support::embeddedFonts(dialog.path);
    EXPECT_FALSE(fonts.filter(QStringLiteral("TW-Kai")).isEmpty()) << fonts.join(' ').toStdString();
    EXPECT_TRUE(fonts.filter(QStringLiteral("UKai")).isEmpty()) << fonts.join(' ').toStdString();
    const QString text = testing_support::pdfText(dialog.path);
    for (const char* heading : { "啟明燙金工作室", "送貨簽認單" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading << ": " << text.left(300).toStdString();
}

TEST_F(DeliveryNotePrintTest, thePanelHandsItsChoicesToThePrint)
{
    QWidget page;
    core::PrintPanel panel(sales::deliveryNotePanelSpec(), &page);
    sales::addDeliveryNoteOptions(panel);
    // Entering print mode with a note number puts that number in the single box and zzzzzzzzz in
    // box 1, which becomes the range's upper bound.
    panel.enterPrintMode(QStringLiteral("D00000002"));
    EXPECT_EQ(panel.box(1)->text(), QStringLiteral("zzzzzzzzz"));
    sales::DeliveryNoteRequest r = sales::deliveryNoteRequest(panel);
    EXPECT_EQ(r.scope, core::PrintScope::Single);
    EXPECT_EQ(r.single, QStringLiteral("D00000002"));
    EXPECT_FALSE(r.shortSpacing);
    EXPECT_TRUE(r.dotMatrix);

    // Switching to Range reuses the entered number as the lower bound. The checkbox is looked up
    // by object name, so renaming it breaks this test.
    panel.chooseScope(core::PrintScope::Range);
    panel.setDotMatrix(false);
    panel.findChild<QCheckBox*>(QStringLiteral("chk縮短間距"))->setChecked(true);
    r = sales::deliveryNoteRequest(panel);
    EXPECT_EQ(r.scope, core::PrintScope::Range);
    EXPECT_EQ(r.rangeFrom, QStringLiteral("D00000002"));
    EXPECT_EQ(r.rangeTo, QStringLiteral("zzzzzzzzz"));
    EXPECT_TRUE(r.shortSpacing);
    EXPECT_FALSE(r.dotMatrix);
}

// Fixture for the half-sheet paper dialog flow, with the page-setup service replaced by a scripted
// fake.
class HalfSheetPaperSetupTest : public testing_support::DatabaseTest {
protected:
    struct FakeSetup : platform::report::PageSetupService {
        // Installs itself on construction and restores the previous service on destruction. As a
        // fixture member, it spans the whole test.
        FakeSetup() { previous = platform::report::setPageSetupService(this); }
        ~FakeSetup() override { platform::report::setPageSetupService(previous); }
        // Records the code the dialog was opened on and returns the scripted answer; an empty
        // answer acts as a cancelled dialog.
        std::optional<int> choosePaper(int code) override
        {
            offered = code;
            return answer;
        }
        std::optional<int> answer;
        int offered = 0;
        platform::report::PageSetupService* previous;
    };
    // Returns every 半張紙 value in 邊界設定, one per row, so a stray second row would show up.
    QStringList stored()
    {
        QStringList codes;
        QSqlQuery q = db().exec(QStringLiteral("SELECT 半張紙 FROM 邊界設定"));
        while (q.next())
            codes << q.value(0).toString();
        return codes;
    }
    FakeSetup setup;
};

TEST_F(HalfSheetPaperSetupTest, aConfirmedChoiceReplacesTheOneRowACancelledOneStoresNothing)
{
    sales::HalfSheetPaperCode.clear();
    // The stored code carries spaces, yet the dialog still opens on 13.
    sales::SaveHalfSheetPaperCode(db(), QStringLiteral(" 13 "));
    setup.answer = 11;
    EXPECT_TRUE(sales::HalfSheetPaperSetup(db()));
    EXPECT_EQ(setup.offered, 13) << "the dialog starts on the stored paper";
    // Confirming 11 leaves exactly one row and also updates the global code.
    EXPECT_EQ(stored(), QStringList { QStringLiteral("11") });
    EXPECT_EQ(sales::HalfSheetPaperCode, QStringLiteral("11"));

    setup.answer.reset();
    // A cancelled dialog returns false and changes neither the table nor the global code.
    EXPECT_FALSE(sales::HalfSheetPaperSetup(db()));
    EXPECT_EQ(stored(), QStringList { QStringLiteral("11") });
    EXPECT_EQ(sales::HalfSheetPaperCode, QStringLiteral("11"));
}

TEST_F(HalfSheetPaperSetupTest, withNothingStoredTheSetUpStartsOnThePrintersOwnPaper)
{
    struct Case {
        const char* name;
        std::optional<QPageSize> named;
        int offered;
    };
    const Case cases[] = {
        { "no printer: A4", std::nullopt, PaperCode::A4 },
        { "Letter", QPageSize(QPageSize::Letter), PaperCode::Letter },
        { "B5", QPageSize(QPageSize::B5), PaperCode::B5 },
    };
    setup.answer.reset();
    // Each pass installs its own default printer and clears the global code, so the dialog opens
    // on that printer's page size, or A4 when there is no printer.
    for (const Case& c : cases) {
        testing_support::FakeDefaultPrinter printer(c.named);
        sales::HalfSheetPaperCode.clear();
        EXPECT_FALSE(sales::HalfSheetPaperSetup(db()));
        EXPECT_EQ(setup.offered, c.offered) << c.name;
    }
    // Every dialog was cancelled, so the table stays empty.
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
