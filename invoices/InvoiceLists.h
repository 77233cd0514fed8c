#pragma once
// The invoice lists by customer and by number: their statement (built from the print
// criteria and the 作廢要列印 tick), the descriptions of their layouts and criteria windows.

#include "core/CriteriaWindow.h"
#include "sales/DeliveryListLayout.h"

namespace platform {
class Db;
}

namespace invoices {

enum class InvoiceListOrder { ByCustomer, ByNumber };

// The invoices of the criteria globals (ReportDateFrom/To, ReportFrom/To and, by number,
// ReportFilter1/2) with their customer's short name; void ones only when `withVoid`.
sales::ListStatement invoiceListStatement(InvoiceListOrder order, bool withVoid);
sales::ListSpec invoiceListSpec(InvoiceListOrder order, bool withVoid);

// The customer whose code, or else short name, is `text`, as stored now; nullopt when none is.
std::optional<core::CodeAndName> findCustomer(platform::Db& db, const QString& text);

core::CriteriaWindowSpec invoiceListWindowSpec(InvoiceListOrder order);

} // namespace invoices
