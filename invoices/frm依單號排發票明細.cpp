/*
 * Binds the list ordered by number: the window and the layout both use the ByNumber spec, and the
 * layout also takes withVoid.
 */
#include "invoices/frm依單號排發票明細.h"

rpt依單號排發票明細::rpt依單號排發票明細(platform::Db& db, QString printDate, bool withVoid)
    : sales::DeliveryListLayout(db, invoices::invoiceListSpec(invoices::InvoiceListOrder::ByNumber, withVoid), std::move(printDate))
{
}

frm依單號排發票明細::frm依單號排發票明細(QWidget* parent)
    : core::CriteriaWindow(invoices::invoiceListWindowSpec(invoices::InvoiceListOrder::ByNumber), parent)
{
}
