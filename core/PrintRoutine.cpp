/*
 * Runs one print job from the row check to the printed or previewed pages, turning database and
 * report errors into messages. run takes the steps in order: fill the work table in its own
 * transaction, query the check rows, stop with a message when there are none, load the company
 * header, set the job's globals, then build the Report and run it into a PageModel. PrintRoutine
 * and PrintRoutineOnDefaultPrinter differ only in whether a non-preview print goes through the
 * print dialog or straight to the default printer. The default printer is a file-level service
 * pointer swapped by setDefaultPrinterService; with none set, a high-resolution QPrinter is used.
 */
#include "core/PrintRoutine.h"

#include "core/DefaultPrinter.h"

#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/report/ArrayReport.h"
#include "platform/report/ReportError.h"
#include "platform/reportui/PrintServices.h"

#include <QPrinter>
#include <utility>

namespace core {

using namespace platform::report;

void showNoRows(PrintKind kind)
{
    // List jobs get an exclamation icon and a different text; all other kinds get an information
    // icon.
    if (kind == PrintKind::List)
        platform::showMessage(
            { QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), platform::MsgIcon::Exclamation });
    else
        platform::showMessage(
            { QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), platform::MsgIcon::Information });
}

namespace {
    DefaultPrinterService* defaultPrinter = nullptr;

    bool printOnDefaultPrinter(const PageModel& model, const QString& title)
    {
        if (defaultPrinter)
            return defaultPrinter->print(model, title);
        // Used only when no service has been installed.
        QPrinter printer(QPrinter::HighResolution);
        return printPages(printer, model, title);
    }

    void showError(const PrintPolicy& policy, const QString& text)
    {
        // List jobs show errors as critical; other kinds use the information icon.
        const auto icon = policy.kind == PrintKind::List ? platform::MsgIcon::Critical : platform::MsgIcon::Information;
        platform::showMessage({ text, policy.errorTitle, icon });
    }

    // The checked rows when there are any. The work table is filled in its own transaction,
    // rolled back when filling fails.
    RowSet checkRows(platform::Db& db, const PrintJob& job)
    {
        if (job.fillWorkTable) {
            try {
                platform::Transaction t(db);
                job.fillWorkTable(db);
                t.commit();
            } catch (const platform::DbError& e) {
                // Without a fillErrorTitle the DbError passes on unchanged. With one, run shows
                // the message under that title.
                if (job.fillErrorTitle.isEmpty())
                    throw;
                throw ReportError(e.message(), job.fillErrorTitle);
            }
        }
        return RowSet::fromQuery(db, job.checkSql, job.checkParams);
    }

    PageModel layOut(const PrintJob& job, const RowSet& rows)
    {
        if (!job.layout)
            throw ReportError(QStringLiteral("沒有選擇報表"));
        std::unique_ptr<Report> report = job.layout();
        // An array-fed job needs a layout derived from ArrayReport. prepareRows, when set, turns
        // the by-column rows into the array the layout prints; otherwise the rows are handed over
        // as they are.
        if (job.arrayFeed) {
            auto* arrayFed = dynamic_cast<ArrayReport*>(report.get());
            if (!arrayFed)
                throw ReportError(QStringLiteral("報表不接受陣列資料"));
            if (job.prepareRows) {
                arrayFed->setArrayColumns(rows.columns());
                arrayFed->取得欲列印陣列資料(job.prepareRows(rows.byColumn()));
            } else {
                arrayFed->takeRows(rows);
            }
        }
        return report->run();
    }
} // namespace

DefaultPrinterService* setDefaultPrinterService(DefaultPrinterService* service)
{
    // Returns the previous service so the caller can put it back.
    return std::exchange(defaultPrinter, service);
}

namespace {
PrintOutcome run(platform::Db& db, const PrintPolicy& policy, const PrintJob& job, qint16 preview, bool withoutDialog)
{
    platform::BusyCursor busy;
    try {
        const RowSet rows = checkRows(db, job);
        if (rows.rowCount() == 0) {
            // The busy cursor is restored before every message or dialog, so the user never
            // interacts while it shows.
            busy.restore();
            showNoRows(policy.kind);
            return PrintOutcome::NoRows;
        }
        // The header and the job's globals are set only after rows are found, and before layOut,
        // so the layout can read them.
        LoadCompanyHeader(db);
        if (job.setGlobals)
            job.setGlobals();
        const PageModel model = layOut(job, rows);
        busy.restore();
        if (preview != 0) {
            if (showPreview(model, job.title) == PreviewResult::Printed)
                return PrintOutcome::PreviewPrinted;
            return PrintOutcome::Previewed;
        }
        if (withoutDialog) {
            if (printOnDefaultPrinter(model, job.title))
                return PrintOutcome::Printed;
            showError(policy, QStringLiteral("無法列印到預設的印表機"));
            return PrintOutcome::Failed;
        }
        switch (printWithDialog(model, job.title)) {
        case PrintResult::Printed:
            return PrintOutcome::Printed;
        case PrintResult::Cancelled:
            return PrintOutcome::Cancelled;
        case PrintResult::Failed:
            break;
        }
        showError(policy, QStringLiteral("無法列印到所選的印表機"));
        return PrintOutcome::Failed;
    } catch (const platform::DbError& e) {
        busy.restore();
        showError(policy, e.message());
    } catch (const ReportError& e) {
        busy.restore();
        if (e.title().isEmpty()) {
            showError(policy, e.message());
        } else {
            PrintPolicy named = policy;
            named.errorTitle = e.title();
            showError(named, e.message());
        }
    }
    // Both error paths end here, so every caught error yields Failed.
    return PrintOutcome::Failed;
}

} // namespace

PrintOutcome PrintRoutine(platform::Db& db, const PrintPolicy& policy, const PrintJob& job, qint16 preview)
{
    return run(db, policy, job, preview, false);
}

PrintOutcome PrintRoutineOnDefaultPrinter(platform::Db& db, const PrintPolicy& policy, const PrintJob& job, qint16 preview)
{
    return run(db, policy, job, preview, true);
}

} // namespace core
