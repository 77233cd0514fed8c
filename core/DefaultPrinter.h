#pragma once
// Printing straight to the default printer, without the printer dialog (the quotation
// window's 列印). The printer is a replaceable service like the platform's print services, so
// a headless test can take the pages.

#include "core/PrintRoutine.h"

namespace platform::report {
struct PageModel;
}

namespace core {

class DefaultPrinterService {
public:
    virtual ~DefaultPrinterService() = default;
    // Prints every page on the default printer; false when the printer fails.
    virtual bool print(const platform::report::PageModel& model, const QString& title) = 0;
};
// Returns the previous service; nullptr = the system's default printer.
DefaultPrinterService* setDefaultPrinterService(DefaultPrinterService*);

// PrintRoutine, with 列印 (preview 0) going to the default printer instead of the dialog.
PrintOutcome PrintRoutineOnDefaultPrinter(
    platform::Db& db, const PrintPolicy& policy, const PrintJob& job, qint16 preview);

} // namespace core
