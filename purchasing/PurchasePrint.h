#pragma once
// The purchase order window's print: the print panel as data, the work table the printed
// lines come from with its saved query 採購單, and the print routine behind 列印 and 預覽列印.

#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"

#include <QString>

namespace platform {
class Db;
}

namespace purchasing {

// True while the last purchase order print ran with 不列印單價; read by rpt採購單_xp.
extern bool HideUnitPrice;

// `pic列印` of frm採購作業系統: 列印單筆 / 列印範圍 over the order numbers (列印全部 is hidden
// by the window), 採購單 / 不列印單價, 點陣 / 噴墨、雷射.
core::PrintPanelSpec purchasePanelSpec();

// What the panel holds when 列印 or 預覽列印 is pressed.
struct PurchasePrintRequest {
    core::PrintScope scope = core::PrintScope::Single;
    QString single; // the caption of `lbl列印單筆`
    QString rangeFrom, rangeTo; // `txt列印範圍`(0) and (1), as typed
    bool hideUnitPrice = false; // 不列印單價 chosen
    bool dotMatrix = true; // 點陣 chosen
};

// The work table 採購明細報表 and the saved query 採購單 over it, both TEMPORARY objects of the
// connection; created when missing.
void ensurePurchaseWorkTable(platform::Db& db);
// Empties the work table and fills it with the lines of the chosen orders, numbered 1, 2, ...
// and filled with blank lines up to a multiple of 8 (a whole page when there are none).
void fillPurchaseWorkTable(platform::Db& db, const PurchasePrintRequest& request);

struct PrintQuery {
    QString sql;
    QVariantList params;
};
// The statement over 採購單 for the request's scope, ordered by 採購單號 and 序.
PrintQuery purchasePrintQuery(const PurchasePrintRequest& request);

// Fills the work table and previews (-1) or prints (0) the orders on rpt採購單_xp.
core::PrintOutcome PrintPurchaseOrders(platform::Db& db, const PurchasePrintRequest& request, qint16 preview);

} // namespace purchasing
