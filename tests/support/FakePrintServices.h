#pragma once
// Stand-ins for the preview window, the printer dialog and the default printer, so prints run
// headless and on a paper the test names.

#include "platform/reportui/PrintServices.h"

#include <QPrinter>
#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

struct FakePreview : platform::report::PreviewService {
    FakePreview() { previous = setPreviewService(this); }
    ~FakePreview() override { setPreviewService(previous); }
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        shown.push_back(m);
        return answer;
    }
    // Printed: the user pressed the preview's own print button.
    platform::report::PreviewResult answer = platform::report::PreviewResult::Closed;
    std::vector<platform::report::PageModel> shown;
    platform::report::PreviewService* previous;
};

// Answers the printer dialog by choosing a PDF file, or by cancelling when `path` is empty.
struct FakePrinterDialog : platform::report::PrinterDialogService {
    FakePrinterDialog() { previous = setPrinterDialogService(this); }
    ~FakePrinterDialog() override { setPrinterDialogService(previous); }
    bool choosePrinter(QPrinter& printer) override
    {
        ++asked;
        offered = printer.pageLayout().pageSize();
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QString path;
    int asked = 0;
    QPageSize offered; // the paper the dialog opened on
    platform::report::PrinterDialogService* previous;
};

// Takes the paper code a printer is put on for a whole run, and leaves the printer as it is.
struct FakePrinterPaper : platform::report::PrinterPaperService {
    FakePrinterPaper() { previous = setPrinterPaperService(this); }
    ~FakePrinterPaper() override { setPrinterPaperService(previous); }
    void usePaper(QPrinter&, int paperCode, const platform::report::Page&) override { codes.push_back(paperCode); }
    std::vector<int> codes;
    platform::report::PrinterPaperService* previous;
};

// A default printer naming `paper`, or no printer at all when it is empty.
struct FakeDefaultPrinter : platform::report::DefaultPaperService {
    explicit FakeDefaultPrinter(std::optional<QPageSize> named = std::nullopt)
        : paper(std::move(named))
    {
        previous = setDefaultPaperService(this);
    }
    ~FakeDefaultPrinter() override { setDefaultPaperService(previous); }
    std::optional<QPageSize> defaultPaper() override { return paper; }
    std::optional<QPageSize> paper;
    platform::report::DefaultPaperService* previous;
};

} // namespace testing_support
