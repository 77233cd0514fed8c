#pragma once
// Printing the uniform invoices onto the pre-printed half-letter forms: the print settings of
// 發票設定, the work table 發票明細報表 with the saved query 發票列印作業查詢 over it, the choice
// of layout and the marking of what really went to the printer.

#include "core/PrintRoutine.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform
namespace platform::report {
class Report;
}

namespace invoices {

// Read by the invoice layouts; set by every invoice print. Margins in twips, as text.
extern QString InvoiceTopMargin; // "450"
extern QString InvoiceLeftMargin; // "200"
extern QString InvoiceOsMode; // "2": the _xp layouts
extern bool InvoiceNoTime; // the invoice's time is not printed

const platform::TableDef& invoiceSettingsTable(); // 發票設定

// One row of 發票設定, as stored (trimmed texts).
struct InvoiceSettings {
    QString topMargin = QStringLiteral("450"); // 上邊界
    QString leftMargin = QStringLiteral("200"); // 左邊界
    QString osMode = QStringLiteral("1"); // 作業系統: "1" Win 2000, "2" Win XP
    QString noTime = QStringLiteral("0"); // 不印時間: "1" hides the time
};

// The first row; nullopt when the table is empty. Throws DbError.
std::optional<InvoiceSettings> loadInvoiceSettings(platform::Db& db);
// Replaces the table's rows with `s` in one transaction; a failure keeps the former row.
void saveInvoiceSettings(platform::Db& db, const InvoiceSettings& s);
// The four globals from the stored row, or their defaults.
void LoadInvoicePrintSettings(platform::Db& db);

// The print panel's options, and the invoice just saved.
enum class InvoiceScope { Single = 0, All = 1, Range = 2, Given = 3 };

struct InvoicePrintRequest {
    InvoiceScope scope = InvoiceScope::Single;
    QString number; // Single and Given: the invoice
    QString rangeFrom, rangeTo; // Range: `txt列印範圍`(0) and (1); an empty upper box has no end
};

// The valid invoices of the request (core/ValidInvoice.h), in number order.
QStringList invoicesInScope(platform::Db& db, const InvoicePrintRequest& request);

// The work table and its query, TEMPORARY objects of the connection; created when missing.
void ensureInvoiceWorkTable(platform::Db& db);
// Empties the work table and copies the lines of `numbers`, each invoice padded with blank
// lines to a multiple of four (four for an invoice without lines), 序 from 1.
void fillInvoiceWorkTable(platform::Db& db, const QStringList& numbers);
// Sets 列印 "Y" on the valid invoices among `numbers`, in one transaction; the count marked.
int MarkInvoicesPrinted(platform::Db& db, const QStringList& numbers);

// The layout for the settings and the company name's length; names of 20 characters or more
// take the "1" layouts, whose name box holds two lines.
QString invoiceLayoutName(const QString& osMode, const QString& companyName);
// A long company name with a blank after its 19th character; a shorter one as it is.
QString spacedCompanyName(const QString& companyName);
std::unique_ptr<platform::report::Report> makeInvoiceLayout(const QString& name);

// Prints (preview 0, with the printer dialog) or previews (-1) the request's invoices and
// marks them printed once their pages went to a printer. NoRows after "查無任何資料!".
core::PrintOutcome PrintInvoices(platform::Db& db, const InvoicePrintRequest& request, qint16 preview);

} // namespace invoices
