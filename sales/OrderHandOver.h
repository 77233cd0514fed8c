#pragma once
// What the order window hands to delivery entry and invoice issuing when it opens them.

#include <QString>

namespace sales {

extern QString OrderForDelivery; // the order number to deliver
extern QString OrderForDeliveryDone; // that order's 送清 text
extern QString OrderForInvoice; // the order number to invoice
extern QString InvoiceNumberForOrder; // that order's 發票號碼 text

void ResetOrderHandOver();

} // namespace sales
