// The paper a run goes to the printer on: each page's own size, or the whole run on the code a
// layout handed back at its end.
#include "platform/report/PageSettings.h"
#include "platform/reportui/PrintServices.h"
#include "support/FakePrintServices.h"
#include "support/NamedCases.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

Page sheet(int code, int width, int height)
{
    Page p;
    p.paperCode = code;
    p.width = Twips(width);
    p.height = Twips(height);
    p.texts.push_back({});
    return p;
}

// Two half-letter pages, 8.5 × 5.5 inches, each carrying pageCode, with endCode as the code the
// layout hands back at its end.
PageModel run(int pageCode, int endCode)
{
    PageModel m;
    m.pages = { sheet(pageCode, 12240, 7920), sheet(pageCode, 12240, 7920) };
    m.paperCodeAtEnd = endCode;
    return m;
}

struct RunCase {
    const char* name;
    int pageCode, endCode;
    std::optional<int> runPaper;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class PrintRunPaper : public testing::TestWithParam<RunCase> { };

TEST_P(PrintRunPaper, theStandInPrinterReceivesTheHandedBackCodeOnce)
{
    const RunCase& c = GetParam();
    const PageModel model = run(c.pageCode, c.endCode);
    // By the cases, Letter handed back over Letter pages gives no run paper, while user-defined
    // pages take whatever code is handed back, 120 or A4.
    EXPECT_EQ(runPaperCode(model), c.runPaper);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("run.pdf")));
    // Records each code the printer is sent; a run with a paper must send it exactly once, a run
    // without one none.
    testing_support::FakePrinterPaper paper;
    ASSERT_TRUE(printPages(printer, model, QStringLiteral("run")));
    EXPECT_EQ(paper.codes, c.runPaper ? std::vector<int> { *c.runPaper } : std::vector<int> {});
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintRunPaper,
    testing::Values(RunCase { "nothingHandedBack", PaperCode::Letter, PaperCode::Letter, std::nullopt },
        RunCase { "halfSheetOnThePrintersOwnForm", PaperCode::UserDefined, 120, 120 },
        RunCase { "halfSheetOnA4", PaperCode::UserDefined, PaperCode::A4, PaperCode::A4 }),
    CaseName());

TEST(PrintRunPaperOnPrinter, aKnownCodeSetsItsSizeAndAFormOfThePrintersOwnKeepsTheSheet)
{
    QTemporaryDir dir;
    // A4 comes to 595 × 842 points; code 120 keeps the pages' own 12240 × 7920 twips, which at 20
    // twips to the point is 612 × 396. The tolerance of one point covers A4's fractional size.
    for (const auto& [code, expected] : { std::pair { int(PaperCode::A4), QSizeF(595, 842) },
             std::pair { 120, QSizeF(612, 396) } }) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("%1.pdf").arg(code)));
        ASSERT_TRUE(printPages(printer, run(PaperCode::UserDefined, code), QStringLiteral("run")));
        const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Point);
        EXPECT_NEAR(size.width(), expected.width(), 1.0) << code;
        EXPECT_NEAR(size.height(), expected.height(), 1.0) << code;
    }
}

} // namespace
