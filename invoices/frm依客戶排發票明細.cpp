/*
 * The list ordered by customer: the window and the layout share the ByCustomer spec, and the
 * layout also takes withVoid.
 */
#include "invoices/frm依客戶排發票明細.h"

rpt依客戶排發票明細::rpt依客戶排發票明細(platform::Db& db, QString printDate, bool withVoid)
    : sales::DeliveryListLayout(db, invoices::invoiceListSpec(invoices::InvoiceListOrder::ByCustomer, withVoid), std::move(printDate))
{
}

frm依客戶排發票明細::frm依客戶排發票明細(QWidget* parent)
    : core::CriteriaWindow(invoices::invoiceListWindowSpec(invoices::InvoiceListOrder::ByCustomer), parent)
{
}
