#pragma once
// The invoice side names the one rule of which invoices count under its own namespace.

#include "core/ValidInvoice.h"

namespace invoices {
using core::isValidInvoiceFlag;
using core::orderHasValidInvoice;
using core::validInvoiceCondition;
} // namespace invoices
