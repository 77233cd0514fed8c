#include "platform/reportui/PrintServices.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PageSettings.h"
#include "platform/reportui/PreviewWindow.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

namespace platform::report {

namespace {
    PrinterDialogService* printerDialogService = nullptr;
    PageSetupService* pageSetupService = nullptr;
    PreviewService* previewService = nullptr;
    PrinterPaperService* paperService = nullptr;
    DefaultPaperService* defaultPaperService = nullptr;

    struct CodeSize {
        int code;
        QPageSize::PageSizeId id;
    };
    constexpr CodeSize codeSizes[] = {
        { PaperCode::Letter, QPageSize::Letter },
        { PaperCode::Legal, QPageSize::Legal },
        { PaperCode::A3, QPageSize::A3 },
        { PaperCode::A4, QPageSize::A4 },
        { PaperCode::A5, QPageSize::A5 },
        { PaperCode::B4, QPageSize::B4 },
        { PaperCode::B5, QPageSize::B5 },
    };

    QPageSize pageSizeOf(const Page& page)
    {
        return QPageSize(QSizeF(page.width.value() / 20.0, page.height.value() / 20.0), QPageSize::Point, QString(),
            QPageSize::FuzzyMatch);
    }

    void applyPage(QPrinter& printer, const Page& page)
    {
        printer.setPageLayout(
            QPageLayout(pageSizeOf(page), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    }
} // namespace

PrinterDialogService* setPrinterDialogService(PrinterDialogService* s)
{
    return std::exchange(printerDialogService, s);
}
PageSetupService* setPageSetupService(PageSetupService* s) { return std::exchange(pageSetupService, s); }
PreviewService* setPreviewService(PreviewService* s) { return std::exchange(previewService, s); }
PrinterPaperService* setPrinterPaperService(PrinterPaperService* s) { return std::exchange(paperService, s); }
DefaultPaperService* setDefaultPaperService(DefaultPaperService* s) { return std::exchange(defaultPaperService, s); }

std::optional<int> runPaperCode(const PageModel& model)
{
    if (model.pages.empty() || model.paperCodeAtEnd == model.pages.front().paperCode)
        return std::nullopt;
    return model.paperCodeAtEnd;
}

namespace {
    // A code Qt knows gets its size; a form of the printer's own keeps the sheet the pages were laid on.
    void usePaper(QPrinter& printer, int paperCode, const Page& firstPage)
    {
        if (paperService) {
            paperService->usePaper(printer, paperCode, firstPage);
            return;
        }
        for (const auto& cs : codeSizes) {
            if (cs.code == paperCode) {
                printer.setPageLayout(
                    QPageLayout(QPageSize(cs.id), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
                return;
            }
        }
        applyPage(printer, firstPage);
    }
} // namespace

int paperCodeOf(const QPageSize& size)
{
    for (const auto& cs : codeSizes)
        if (cs.id == size.id())
            return cs.code;
    return PaperCode::UserDefined;
}

namespace {
    // Asking Qt goes to the print system (with a printer installed, to the print server for the
    // printer's description), and one print makes several page settings at once: a statement
    // and its sections, a roster and the sheet its widths come from. An answer serves for two
    // seconds, so a print asks once, and a printer made the default meanwhile serves the next.
    std::optional<QPageSize> askQt()
    {
        static std::optional<QPageSize> answer;
        static QElapsedTimer asked;
        if (!asked.isValid() || asked.hasExpired(2000)) {
            const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
            answer = printer.isNull() ? std::nullopt : std::make_optional(printer.defaultPageSize());
            asked.start();
        }
        return answer;
    }

    std::optional<QPageSize> defaultPaper()
    {
        return defaultPaperService ? defaultPaperService->defaultPaper() : askQt();
    }
} // namespace

// Without a printer's paper A4, not Qt's default page size: that follows the locale and gives
// Letter in a US one.
OwnPaper printersOwnPaper()
{
    const std::optional<QPageSize> paper = defaultPaper();
    if (!paper || !paper->isValid())
        return { PaperCode::A4, paperSizeOf(PaperCode::A4) };
    const int code = paperCodeOf(*paper);
    if (code != PaperCode::UserDefined)
        return { code, paperSizeOf(code) };
    // Read in millimetres: Qt rounds a size it converts to two decimals, which in inches is up
    // to 7 twips off and in millimetres less than one.
    const QSizeF mm = paper->size(QPageSize::Millimeter);
    return { code, { Twips(qRound(mm.width() * 1440 / 25.4)), Twips(qRound(mm.height() * 1440 / 25.4)) } };
}

bool printPages(QPrinter& printer, const PageModel& model, const QString& title)
{
    if (model.pages.empty())
        return false;
    printer.setDocName(title);
    printer.setFullPage(true);
    const std::optional<int> runPaper = runPaperCode(model);
    if (runPaper)
        usePaper(printer, *runPaper, model.pages.front());
    else
        applyPage(printer, model.pages.front());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 1440.0;
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            if (!runPaper)
                applyPage(printer, model.pages[i]);
            if (!printer.newPage())
                return false;
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, model.pages[i]);
        painter.restore();
    }
    return painter.end();
}

PrintResult printWithDialog(const PageModel& model, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!model.pages.empty())
        applyPage(printer, model.pages.front());
    bool chosen = false;
    if (printerDialogService) {
        chosen = printerDialogService->choosePrinter(printer);
    } else {
        QPrintDialog dialog(&printer);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen)
        return PrintResult::Cancelled;
    return printPages(printer, model, title) ? PrintResult::Printed : PrintResult::Failed;
}

PreviewResult showPreview(const PageModel& model, const QString& title)
{
    if (previewService)
        return previewService->showPreview(model, title);
    PreviewWindow window(model, title);
    window.exec();
    return window.result() == PreviewWindow::Printed ? PreviewResult::Printed : PreviewResult::Closed;
}

std::optional<int> printerSetup(int paperCode)
{
    if (pageSetupService)
        return pageSetupService->choosePaper(paperCode);
    QPrinter printer;
    for (const auto& cs : codeSizes)
        if (cs.code == paperCode)
            printer.setPageSize(QPageSize(cs.id));
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return paperCodeOf(printer.pageLayout().pageSize());
}

} // namespace platform::report
