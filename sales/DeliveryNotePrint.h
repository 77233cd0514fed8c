#pragma once
// The delivery window's note print: the print panel as data, the print routine behind 列印
// and 預覽列印, and the work table the notes are read from.

#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"

#include <QString>

namespace platform {
class Db;
}

namespace sales {

// The panel `pic列印` of frm送貨作業系統: 列印單筆 / 列印全部 / 列印範圍 over the delivery
// numbers, 送貨單 / 不印車數, 點陣 / 噴墨、雷射. The window adds `chk縮短間距` "縮短間距" and
// `scmd設定` "設定" (HalfSheetPaperSetup) to the panel's extra area.
core::PrintPanelSpec deliveryNotePanelSpec();

// What the panel holds when 列印 or 預覽列印 is pressed.
struct DeliveryNoteRequest {
    core::PrintScope scope = core::PrintScope::Single;
    QString single; // the caption of `lbl列印單筆`, as shown
    QString rangeFrom, rangeTo; // `txt列印範圍`(0) and (1), as typed
    bool shortSpacing = false; // `chk縮短間距`: 8 lines per page, else 5
    bool dotMatrix = true; // `sopt印表機` 點陣
};

// Copies the chosen notes into the work table, each filled up to whole pages, and prints or
// previews them (preview 0 prints, -1 previews) on rpt送貨單_xp or rpt送貨單1_xp.
core::PrintOutcome PrintDeliveryNotes(platform::Db& db, const DeliveryNoteRequest& request, qint16 preview);

// The work table 送貨明細報表 and the saved query 送貨單 over it, both TEMPORARY objects of
// the connection (a view in the file cannot read a temporary table); created when missing.
void ensureDeliveryNoteWorkTable(platform::Db& db);
// Empties the work table and fills it with the notes of `request`: every line, then blank
// lines up to a multiple of the lines per page (a whole page for a note without lines).
void fillDeliveryNoteWorkTable(platform::Db& db, const DeliveryNoteRequest& request);
// The print statement over 送貨單 for the request's scope, with its bound values.
struct NoteQuery {
    QString sql;
    QVariantList params;
};
NoteQuery deliveryNoteQuery(const DeliveryNoteRequest& request);

} // namespace sales
