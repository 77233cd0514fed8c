// A layout that names no paper lies on the default printer's paper, and on A4 where no printer
// names one (whatever the locale).

#include "platform/report/Report.h"
#include "support/FakePrintServices.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::report;

struct PrinterCase {
    const char* name;
    std::optional<QPageSize> named; // by the default printer; none: no printer installed
    int code, width, height; // portrait, twips
};
void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class DefaultPrinterPaper : public testing::TestWithParam<PrinterCase> { };

TEST_P(DefaultPrinterPaper, isWhereALayoutNamingNoPaperLies)
{
    const PrinterCase& c = GetParam();
    testing_support::FakeDefaultPrinter printer(c.named);
    Report layout;
    layout.detail().height = Twips(400);
    layout.detail().addLabel(
        QStringLiteral("lbl紙"), QStringLiteral("紙"), { Twips(0), Twips(0), Twips(600), Twips(300) });
    const PageModel model = layout.run();
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].paperCode, c.code);
    EXPECT_EQ(model.pages[0].width.value(), c.width);
    EXPECT_EQ(model.pages[0].height.value(), c.height);
    EXPECT_EQ(model.paperCodeAtEnd, c.code);
}

INSTANTIATE_TEST_SUITE_P(Printers, DefaultPrinterPaper,
    testing::Values(PrinterCase { "noPrinterGivesA4", std::nullopt, PaperCode::A4, 11906, 16838 },
        PrinterCase { "aPrinterNamingNoPaperGivesA4", QPageSize(), PaperCode::A4, 11906, 16838 },
        PrinterCase { "letter", QPageSize(QPageSize::Letter), PaperCode::Letter, 12240, 15840 },
        PrinterCase { "a3", QPageSize(QPageSize::A3), PaperCode::A3, 16838, 23811 },
        // 100 × 150 mm, a size without a code.
        PrinterCase { "anOddSizeIsUserDefined",
            QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Form"), QPageSize::ExactMatch),
            PaperCode::UserDefined, 5669, 8504 }),
    CaseName());

} // namespace
