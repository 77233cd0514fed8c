#pragma once
// Stand-ins for the preview window and the printer dialog, so prints run headless.

#include "platform/reportui/PrintServices.h"

#include <QPrinter>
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
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QString path;
    int asked = 0;
    platform::report::PrinterDialogService* previous;
};

} // namespace testing_support
