// A layout that names no paper lies on the default printer's paper, and on A4 where no printer
// names one (whatever the locale); the layouts that name a paper keep it, and nothing any layout
// prints lies past the edge of its sheet.

#include "core/mod一般.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/reportui/PrintServices.h"
#include "sales/邊界設定.h"
#include "support/AllLayouts.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/SheetEdges.h"

#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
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

// The paper each layout lies on, by the print panel's choice of printer; a layout not listed
// names none and lies on the printer's own.
enum class Paper { Own, A4, Letter, HalfLetter };
struct NamedPaper {
    const char16_t* unit;
    Paper inkJet, dotMatrix;
};
const NamedPaper namedPapers[] = {
    // The invoice usage list is drawn for A4, the receivables ageing lists for Letter; their
    // payables twins name no paper.
    { u"rpt統一發票明細", Paper::A4, Paper::A4 },
    { u"rpt應收帳齡分析", Paper::Letter, Paper::Letter },
    { u"rpt應收帳齡分析_依年月", Paper::Letter, Paper::Letter },
    // The daily delivery list and the customer stock list name Letter.
    { u"rpt每日送貨明細", Paper::Letter, Paper::Letter },
    { u"rpt客戶庫存表", Paper::Letter, Paper::Letter },
    // The pre-printed invoice forms are cut to half letter, whatever the printer.
    { u"rpt發票列印作業", Paper::HalfLetter, Paper::HalfLetter },
    { u"rpt發票列印作業1", Paper::HalfLetter, Paper::HalfLetter },
    { u"rpt發票列印作業_xp", Paper::HalfLetter, Paper::HalfLetter },
    { u"rpt發票列印作業1_xp", Paper::HalfLetter, Paper::HalfLetter },
    // The documents take half-letter paper on the dot-matrix printer.
    { u"rpt送貨單_xp", Paper::Own, Paper::HalfLetter },
    { u"rpt送貨單1_xp", Paper::Own, Paper::HalfLetter },
    { u"rpt採購單_xp", Paper::Own, Paper::HalfLetter },
    { u"rpt請假單_xp", Paper::Own, Paper::HalfLetter },
    { u"rpt員工薪資表_xp", Paper::Own, Paper::HalfLetter },
    { u"rpt傳票", Paper::Own, Paper::HalfLetter },
    { u"rpt傳票1", Paper::Own, Paper::HalfLetter },
};

OwnPaper paperOf(const QString& unit, bool dotMatrix, const OwnPaper& own)
{
    Paper paper = Paper::Own;
    for (const NamedPaper& n : namedPapers)
        if (unit == QString::fromUtf16(n.unit))
            paper = dotMatrix ? n.dotMatrix : n.inkJet;
    switch (paper) {
    case Paper::Own:
        break;
    case Paper::A4:
        return { PaperCode::A4, { Twips(11906), Twips(16838) } };
    case Paper::Letter:
        return { PaperCode::Letter, { Twips(12240), Twips(15840) } };
    case Paper::HalfLetter:
        return { PaperCode::UserDefined, { Twips(12240), Twips(7920) } };
    }
    return own;
}

// The statements' section layouts print only inside the income statement and the balance sheet,
// at their margins: they are held to the sheet there, through the sub-report controls.
const QRegularExpression sectionLayout(
    QStringLiteral("^rpt(營業收入|營業費用|營業外收益|營業外費用|銷貨成本|資產|負債|股東權益|負債及股東)明細"));

// This machine's default printer, asked through Qt, in place of the test run's stand-in.
struct MachinesOwnPrinter {
    MachinesOwnPrinter()
        : previous(setDefaultPaperService(nullptr))
    {
    }
    ~MachinesOwnPrinter() { setDefaultPaperService(previous); }
    DefaultPaperService* previous;
};

// The controls of every section of `layout` (and of the layouts its sub-report controls hold,
// moved to where they stand) reaching past `sheetWidth` at the left margin plus their position.
void controlsPastTheSheet(Report& layout, Twips leftMargin, Twips sheetWidth, const QString& where, QStringList& past)
{
    std::vector<const Section*> sections = { &layout.reportHeader(), &layout.pageHeader(), &layout.detail(),
        &layout.pageFooter(), &layout.reportFooter() };
    for (const auto& g : layout.groups()) {
        sections.push_back(g->header.get());
        sections.push_back(g->footer.get());
    }
    for (const Section* s : sections) {
        // A detail set in columns stands again in each column to the right.
        const int across = s == &layout.detail() ? (layout.detailColumns - 1) * layout.detailColumnWidth.value() : 0;
        for (const Control& c : s->controls()) {
            const int left = leftMargin.value() + std::min(c.rect.left, c.rect.right()).value();
            const int right = leftMargin.value() + std::max(c.rect.left, c.rect.right()).value() + across;
            if (left < 0 || right > sheetWidth.value())
                past << QStringLiteral("%1, %2, %3 spans %4 to %5 on a sheet %6 wide")
                            .arg(where, s->name(), c.name())
                            .arg(left)
                            .arg(right)
                            .arg(sheetWidth.value());
            if (c.kind() != ControlKind::SubReport)
                continue;
            if (c.report())
                controlsPastTheSheet(
                    *c.report(), leftMargin + c.rect.left, sheetWidth, where + QStringLiteral(", ") + c.name(), past);
            else
                past << QStringLiteral("%1, %2, %3 holds no layout after the run").arg(where, s->name(), c.name());
        }
    }
}

class EveryLayout : public testing_support::DatabaseTest { };

// Every layout on each choice of printer, run on an empty database: one that prints no page
// there (a list of no rows) or cannot run without its print routine's rows is held to its page
// settings after its report start and to its controls; the reference printouts hold the same
// layouts with rows to their sheets (expectGolden).
TEST_F(EveryLayout, liesOnThePrintersOwnPaperUnlessItNamesOneAndKeepsToTheSheet)
{
    MachinesOwnPrinter machine;
    const OwnPaper own = printersOwnPaper();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_EQ(own.code, PaperCode::A4) << "no printer installed";
        EXPECT_EQ(own.size.width.value(), 11906);
        EXPECT_EQ(own.size.height.value(), 16838);
    }
    sales::HalfSheetPaperCode.clear();
    for (const bool dotMatrix : { false, true }) {
        for (const auto& entry : testing_support::allLayouts()) {
            const QString where
                = entry.unit + (dotMatrix ? QStringLiteral(" (點陣)") : QStringLiteral(" (噴墨、雷射)"));
            SCOPED_TRACE(where.toStdString());
            mod一般::DotMatrix = dotMatrix;
            const std::unique_ptr<Report> layout = entry.make(db());
            PageModel model;
            try {
                model = layout->run();
            } catch (const ReportError&) {
                layout->ActiveReport_ReportStart();
            } catch (const platform::DbError&) {
                layout->ActiveReport_ReportStart();
            }
            const OwnPaper paper = paperOf(entry.unit, dotMatrix, own);
            const PageSettings& settings = layout->pageSettings;
            EXPECT_EQ(settings.paperCode, paper.code);
            EXPECT_EQ(settings.paperWidth.value(), paper.size.width.value());
            EXPECT_EQ(settings.paperHeight.value(), paper.size.height.value());
            if (sectionLayout.match(entry.unit).hasMatch())
                continue;
            const bool landscape = settings.orientation == Orientation::Landscape;
            const Twips longSide = std::max(paper.size.width, paper.size.height);
            const Twips shortSide = std::min(paper.size.width, paper.size.height);
            for (const Page& page : model.pages) {
                EXPECT_EQ(page.paperCode, paper.code);
                EXPECT_EQ(page.landscape, landscape);
                EXPECT_EQ(page.width.value(), (landscape ? longSide : paper.size.width).value());
                EXPECT_EQ(page.height.value(), (landscape ? shortSide : paper.size.height).value());
                for (const QString& item : testing_support::pastTheSheet(page))
                    ADD_FAILURE() << item.toStdString();
            }
            QStringList past;
            controlsPastTheSheet(*layout, settings.leftMargin, settings.sheetWidth(), where, past);
            for (const QString& control : past)
                ADD_FAILURE() << control.toStdString();
        }
    }
}

} // namespace
