#pragma once
// The bulk-mail list's data: every customer for the typed-code lookup, the customers of a code
// range or of a billing month for the grid, and the list of the flagged rows the two layouts
// read. The list is a TEMPORARY table of the connection (BillingViews.h): each print replaces
// it in one transaction, so two PCs printing at once each print their own rows.

#include "core/mod一般.h"

#include <QStringList>
#include <vector>

namespace platform {
class Db;
}

namespace receivables {

// The twelve columns of the customer picker, column first, ordered by code; one empty row when
// there is no customer. Throws DbError.
mod一般::ValueTable loadAllCustomers(platform::Db& db);

// The grid rows (客戶代號, 客戶簡稱, 電話1, 聯絡人, "Y"), trimmed, by code: the customers whose
// code lies from `from` to `to` (an empty `to`: no upper end), of those billed in `month`
// when it is not empty, each once. Throws DbError.
std::vector<QStringList> bulkMailCustomers(
    platform::Db& db, const QString& month, const QString& from, const QString& to);

// Replaces the list with the rows flagged "Y" (column 5): their code (column 1) and contact
// (column 4), in one transaction. Throws DbError; the list then keeps what it held.
void saveBulkMail(platform::Db& db, const std::vector<QStringList>& gridRows);

// The list joined with the customers, by code: the layouts' rows. A code no longer in the
// customer master never prints.
QString bulkMailListSql();

} // namespace receivables
