#pragma once
// The print routine every printing window shares. A window fills the criteria globals
// (PrintPanel does it from its boxes), describes its print as a PrintJob and calls
// PrintRoutine with the preview flag of the button pressed (0 prints, -1 previews).

#include "platform/report/RowSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform {
class Db;
}
namespace platform::report {
class Report;
}

namespace core {

// Lists and documents differ only in their messages.
enum class PrintKind { List, Document };

struct PrintPolicy {
    PrintKind kind = PrintKind::List;
    QString errorTitle = QStringLiteral("印表錯誤");
};

struct PrintJob {
    // The row check: the layout's own statement (or the work table it reads), bound values.
    QString checkSql;
    QVariantList checkParams;
    // Empties and refills the window's TEMPORARY work table; runs in one transaction first.
    std::function<void(platform::Db&)> fillWorkTable;
    // A failed fill is shown under this title (rolled back, nothing printed); empty: the
    // print's own title.
    QString fillErrorTitle {};
    // Sets the globals the layout reads beyond the criteria (after the company header).
    std::function<void()> setGlobals;
    // The chosen layout, created after the check (and after setGlobals).
    std::function<std::unique_ptr<platform::report::Report>()> layout;
    // Hand the checked rows to the layout with 取得欲列印陣列資料 (it must be an ArrayReport).
    bool arrayFeed = false;
    // Pads the handed rows per document (FixedLineForm::padded) before they are handed over.
    std::function<platform::report::ColumnTable(const platform::report::ColumnTable&)> prepareRows;
    QString title; // printer job and preview window title
};

// PreviewPrinted: previewed, and printed from the preview's own print button.
enum class PrintOutcome { Printed, Previewed, NoRows, Cancelled, Failed, PreviewPrinted };

PrintOutcome PrintRoutine(platform::Db& db, const PrintPolicy& policy, const PrintJob& job, qint16 preview);

// The message of an empty result: "查無任何資料!" for lists, "資料庫中沒有符合條件的資料!" for documents.
void showNoRows(PrintKind kind);

} // namespace core
