#pragma once
// The printer dialog, the printer set-up dialog, the preview window and the default printer as
// replaceable services (like platform::MessageService), so a headless test can answer them.

#include "platform/report/PageModel.h"

#include <QPageSize>
#include <QString>
#include <optional>

class QPrinter;

namespace platform::report {

enum class PrintResult { Printed, Cancelled, Failed };
enum class PreviewResult { Closed, Printed };

class PrinterDialogService {
public:
    virtual ~PrinterDialogService() = default;
    // Lets the user pick a printer into `printer`; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

class PageSetupService {
public:
    virtual ~PageSetupService() = default;
    // The paper code the user chose, starting from `paperCode`; nullopt when cancelled.
    virtual std::optional<int> choosePaper(int paperCode) = 0;
};

// Puts a paper code on the printer (the old driver's paper numbers: 1 Letter, 9 A4, a form of
// the printer's own beyond them).
class PrinterPaperService {
public:
    virtual ~PrinterPaperService() = default;
    virtual void usePaper(QPrinter& printer, int paperCode, const Page& firstPage) = 0;
};

// The paper of the default printer, where a layout that names none lies (printersOwnPaper in
// PageSettings.h).
class DefaultPaperService {
public:
    virtual ~DefaultPaperService() = default;
    // The paper the default printer names; nullopt when no printer is installed or it names none.
    virtual std::optional<QPageSize> defaultPaper() = 0;
};

class PreviewService {
public:
    virtual ~PreviewService() = default;
    // Shows the pages modally and returns when the user closes the preview.
    virtual PreviewResult showPreview(const PageModel& model, const QString& title) = 0;
};

// Each returns the previous service; nullptr = the Qt dialogs and the preview window.
PrinterDialogService* setPrinterDialogService(PrinterDialogService*);
PageSetupService* setPageSetupService(PageSetupService*);
PreviewService* setPreviewService(PreviewService*);
PrinterPaperService* setPrinterPaperService(PrinterPaperService*);
// nullptr = ask Qt (QPrinterInfo::defaultPrinter()).
DefaultPaperService* setDefaultPaperService(DefaultPaperService*);

// The paper a run prints on as a whole: the code a layout handed back at its end when it differs
// from the first page's (a half-sheet form on the dot-matrix printer's own paper), else none and
// every page keeps its own size.
std::optional<int> runPaperCode(const PageModel& model);

// Shows the printer dialog, then prints every page on the chosen printer.
PrintResult printWithDialog(const PageModel& model, const QString& title);
// Prints every page, each at its own paper size or the whole run on runPaperCode; false when the
// printer fails.
bool printPages(QPrinter& printer, const PageModel& model, const QString& title);
PreviewResult showPreview(const PageModel& model, const QString& title);
// The printer set-up dialog; the chosen paper code, nullopt when cancelled.
std::optional<int> printerSetup(int paperCode);

// Paper codes and Qt's page sizes, both ways (256 for any size without a code).
int paperCodeOf(const QPageSize& size);

} // namespace platform::report
