#pragma once
// The delivery window's own print options on the shared print panel, and the request its
// 列印 / 預覽列印 hand to PrintDeliveryNotes.

#include "sales/DeliveryNotePrint.h"

namespace core {
class PrintPanel;
}

namespace sales {

// Adds `chk縮短間距` "縮短間距" (not ticked) and `scmd設定` "設定" (HalfSheetPaperSetup) to the
// panel's extra area.
void addDeliveryNoteOptions(core::PrintPanel& panel);

// The panel's scope, `lbl列印單筆`, range boxes, spacing and printer choice.
DeliveryNoteRequest deliveryNoteRequest(const core::PrintPanel& panel);

} // namespace sales
