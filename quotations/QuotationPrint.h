#pragma once
// The quotation window's print: the print panel as data, the work table the printed lines
// come from, and the print routine behind 列印, 預覽列印 and 預視.

#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"

#include <QString>

namespace platform {
class Db;
}

namespace quotations {

// `pic列印` of frm報價作業系統: 報價單 / 不印單價 / 不印金額 / 不印單價、金額 and
// 列印單筆 / 列印全部 / 列印範圍 over the quotation numbers.
core::PrintPanelSpec quotationPanelSpec();

// What the panel holds when 列印 or 預覽列印 is pressed, or what 預視 asks for.
struct QuotationPrintRequest {
    core::PrintScope scope = core::PrintScope::Single;
    QString single; // the caption of `lbl列印單筆`, or the number 預視 shows
    QString rangeFrom, rangeTo; // `txt列印範圍`(0) and (1), as typed
    int variant = 0; // 0 報價單, 1 不印單價, 2 不印金額, 3 不印單價、金額
};

// The work table 報價明細報表 and the saved query 報價單 over it, both TEMPORARY objects of
// the connection; created when missing.
void ensureQuotationWorkTable(platform::Db& db);
// Empties the work table and fills it with the lines of the chosen quotations, numbered 1, 2,
// ... and filled with blank lines up to a multiple of 15 (a whole page when there are none).
void fillQuotationWorkTable(platform::Db& db, const QuotationPrintRequest& request);

struct PrintQuery {
    QString sql;
    QVariantList params;
};
// The statement over 報價單 for the request's scope, ordered by 報價單號 and 序.
PrintQuery quotationPrintQuery(const QuotationPrintRequest& request);

// Fills the work table and previews (-1) or prints (0) the chosen variant; 列印 goes to the
// default printer without the printer dialog.
core::PrintOutcome PrintQuotation(platform::Db& db, const QuotationPrintRequest& request, qint16 preview);

} // namespace quotations
