#pragma once
// Which uniform invoices count as issued: an invoice is valid unless its 作廢 is "Y". A Null
// or empty 作廢 (rows that older data or a hand repair left without the flag) counts as valid,
// so an unset flag can neither hide an issued invoice from a check nor from a count. Every
// place that asks whether an invoice or an order's invoices count uses this one rule. It lives
// here, not beside the invoice windows, because the order window asks it too.

#include <QString>

namespace platform {
class Db;
}

namespace core {

// The SQL condition that holds for a valid row of `table` (發票列印作業 or an alias of it in
// the statement; empty: the column unqualified). It compares as the 作廢 column does, so "y"
// is void too. Only built-in SQL, so it may stand in a view as well.
QString validInvoiceCondition(const QString& table = QStringLiteral("發票列印作業"));

// The same rule for a 作廢 as a window or caller holds it.
bool isValidInvoiceFlag(const QString& voided);

// True when `order` (trimmed) has a valid invoice other than the one numbered `except` (empty:
// none is excepted). Inside a save's transaction the answer holds until the commit. Throws
// DbError.
bool orderHasValidInvoice(platform::Db& db, const QString& order, const QString& except = {});

} // namespace core
