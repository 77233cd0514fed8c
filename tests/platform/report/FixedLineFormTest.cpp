/*
 * Checks how a document's lines are padded to whole pages of eight and where pages break, then
 * prints padded documents through the test form rpt測試單據 and reads back the resulting PageModel.
 * document builds the columns, FixedLineForm(8).padded fills each document out with blank lines,
 * and printForm hands the padded table to the form before run lays out the pages. The later tests
 * set mod一般 globals such as CompanyName and DotMatrix before printing. The last test also writes
 * PDFs and opens a PreviewWindow over the roster's pages.
 */
#include "core/FixedLineForm.h"
#include "core/mod一般.h"
#include "platform/report/PdfWriter.h"
#include "platform/reportui/PreviewWindow.h"
#include "support/Fixtures.h"
#include "support/PdfFiles.h"
#include "support/TestLayouts.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using testing_support::rpt測試單據;

namespace {

// One document of `lines` lines: 單號 D1, date 1000413, 品名 "品n", 數量 n, 總計 9,999.
ColumnTable document(int lines)
{
    // Column 0 holds the key, 單號. Each pass adds one value to every column, so all five stay the
    // same length.
    ColumnTable rows(5);
    for (int i = 0; i < lines; ++i) {
        rows[0].push_back(QStringLiteral("D1"));
        rows[1].push_back(QStringLiteral("1000413"));
        rows[2].push_back(QStringLiteral("品%1").arg(i + 1));
        rows[3].push_back(QString::number(i + 1));
        rows[4].push_back(QStringLiteral("9999"));
    }
    return rows;
}

PageModel printForm(const ColumnTable& rows)
{
    rpt測試單據 form;
    // Column 0 is the key by which padded groups lines into documents. The form sees only the
    // padded table, so a document of 9 lines reaches it as 16 rows.
    form.取得欲列印陣列資料(core::FixedLineForm(8).padded(rows, 0));
    return form.run();
}

TEST(FixedLineFormTest, paddingFillsEveryDocumentToWholePages)
{
    ColumnTable rows = document(3);
    // Three D1 lines then nine D2 lines. Padded to multiples of 8, that is 8 + 16 = 24 rows, with
    // D1's blanks at indexes 3 to 7 and D2's at 17 to 23.
    for (int i = 0; i < 9; ++i) {
        rows[0].push_back(QStringLiteral("D2"));
        for (size_t c = 1; c < rows.size(); ++c)
            rows[c].push_back(QStringLiteral("x"));
    }
    const ColumnTable padded = core::FixedLineForm(8).padded(rows, 0);
    ASSERT_EQ(padded[0].size(), 24u);
    EXPECT_EQ(padded[0][7].toString(), QStringLiteral("D1")) << "a blank line keeps its document's key";
    EXPECT_TRUE(padded[2][7].isNull());
    EXPECT_EQ(padded[0][8].toString(), QStringLiteral("D2"));
    EXPECT_EQ(padded[2][16].toString(), QStringLiteral("x"));
    EXPECT_TRUE(padded[2][17].isNull());
    // A document already eight lines long gains no blank lines.
    EXPECT_EQ(core::FixedLineForm(8).padded(document(8), 0)[0].size(), 8u);
}

TEST(FixedLineFormTest, breaksAfterEveryEighthLineButTheLast)
{
    const core::FixedLineForm form(8);
    // Index 7 ends the first eight lines and breaks. Index 15, equal to the second argument, ends
    // the table and does not.
    EXPECT_FALSE(form.breaksAfter(6, 15));
    EXPECT_TRUE(form.breaksAfter(7, 15));
    EXPECT_FALSE(form.breaksAfter(15, 15));
}

class FixedLineDocumentTest : public testing_support::DatabaseTest { };

TEST_F(FixedLineDocumentTest, nineLinesGiveSixteenSlotsOnTwoPagesWithMarksThenTotals)
{
    mod一般::CompanyName = QStringLiteral("測試公司");
    // Nine lines pad to 16, so 品1 to 品8 fill the first page and 品9 opens the second.
    const PageModel model = printForm(document(9));
    ASSERT_EQ(model.pages.size(), 2u);
    const Page& first = model.pages[0];
    const Page& second = model.pages[1];
    for (const Page* page : { &first, &second }) {
        EXPECT_EQ(page->boxes.size(), 1u) << "the totals area closes each page";
        EXPECT_TRUE(page->hasText(QStringLiteral("D1")));
        EXPECT_TRUE(page->hasText(QStringLiteral("100/04/13")));
        // 11906 by 16838 twips is A4.
        EXPECT_EQ(page->width.value(), 11906);
        EXPECT_EQ(page->height.value(), 16838) << "the printer's own paper without DotMatrix, A4 without a printer";
    }
    EXPECT_TRUE(first.hasText(QStringLiteral("品8")));
    EXPECT_TRUE(second.hasText(QStringLiteral("品9")));
    EXPECT_FALSE(second.hasText(QStringLiteral("品10")));
    // The continuation marks print only on a page that another page follows, and the total prints
    // only on the last page.
    for (const char* mark : { "續", "下", "頁" }) {
        EXPECT_TRUE(first.hasText(QString::fromUtf8(mark)));
        EXPECT_FALSE(second.hasText(QString::fromUtf8(mark)));
    }
    EXPECT_FALSE(first.hasText(QStringLiteral("9,999")));
    EXPECT_TRUE(second.hasText(QStringLiteral("9,999")));
}

TEST_F(FixedLineDocumentTest, dotMatrixPrintsEveryPageOnHalfLetter)
{
    mod一般::DotMatrix = true;
    // Twenty lines pad to 24 rows, which is three pages. 12240 by 7920 twips is 8.5 by 5.5 inches
    // at 1440 twips an inch.
    const PageModel model = printForm(document(20));
    ASSERT_EQ(model.pages.size(), 3u);
    for (const Page& page : model.pages) {
        EXPECT_EQ(page.paperCode, PaperCode::UserDefined);
        EXPECT_EQ(page.width, Twips(12240));
        EXPECT_EQ(page.height, Twips(7920));
    }
}

TEST_F(FixedLineDocumentTest, printsToPdfWithTheChineseFacesEmbeddedAndPreviews)
{
    mod一般::CompanyName = QStringLiteral("燙金工作室");
    testing_support::makeRosterTable(db(), 60);
    mod一般::ReportFrom = mod一般::PrintScopeAll;
    testing_support::rpt測試名冊 roster(db(), QStringLiteral("100/4/13"));
    QTemporaryDir dir;
    const QString rosterPdf = dir.filePath(QStringLiteral("roster.pdf"));
    const QString formPdf = dir.filePath(QStringLiteral("form.pdf"));
    QString error;
    const PageModel rosterModel = roster.run();
    ASSERT_TRUE(writePdf(rosterModel, rosterPdf, QStringLiteral("名冊"), &error)) << error.toStdString();
    ASSERT_TRUE(writePdf(printForm(document(9)), formPdf, QStringLiteral("單據"), &error)) << error.toStdString();

    const QString text = testing_support::pdfText(rosterPdf);
    EXPECT_TRUE(text.contains(QStringLiteral("燙金工作室 客戶名冊資料表"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100/04/13")));
    EXPECT_TRUE(testing_support::pdfText(formPdf).contains(QStringLiteral("送貨簽認單")));
    const QStringList fonts = testing_support::embeddedFonts(rosterPdf);
    // TW-Kai-98_1 (or UKaiTW where TW-Kai is not installed) and UMingTW.
    for (const char* face : { "Kai", "UMing" })
        EXPECT_FALSE(fonts.filter(QString::fromLatin1(face)).isEmpty())
            << face << ": " << fonts.join(' ').toStdString();
    // A path under a directory that does not exist makes writePdf return false.
    EXPECT_FALSE(writePdf(rosterModel, dir.filePath(QStringLiteral("missing/dir/x.pdf")), {}, &error));

    PreviewWindow preview(rosterModel, QStringLiteral("名冊"));
    preview.show();
    auto* page = preview.findChild<QLabel*>(QStringLiteral("lblPage"));
    ASSERT_NE(page, nullptr);
    // The preview opens on its first page and counts every page of the model. btnNext then moves
    // pageIndex from 0 to 1.
    EXPECT_EQ(page->text(), QStringLiteral("第 1 頁，共 %1 頁").arg(rosterModel.pages.size()));
    preview.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    EXPECT_EQ(preview.pageIndex(), 1);
    EXPECT_FALSE(preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().isNull());
}

} // namespace
