/*
 * Holds the four hand-over texts shared by the order window and the windows it opens, and clears
 * them together.
 */
#include "sales/OrderHandOver.h"

namespace sales {

QString OrderForDelivery;
QString OrderForDeliveryDone;
QString OrderForInvoice;
QString InvoiceNumberForOrder;

void ResetOrderHandOver()
{
    for (QString* s : { &OrderForDelivery, &OrderForDeliveryDone, &OrderForInvoice, &InvoiceNumberForOrder })
        s->clear();
}

} // namespace sales
