#pragma once
// A customer's cheque banks: read in their order, replaced as a whole list.

#include "core/mod一般.h"

#include <QStringList>

namespace platform {
class Db;
}

namespace masters {

// The customer's rows as fetched: [field][row] with 銀行名稱, 客戶代號, 序, in 序 order.
mod一般::ValueTable loadCustomerBanks(platform::Db& db, const QString& customer);
// Replaces the customer's banks by `names`, numbered 1 to n in their order, in one
// transaction. Throws DbError; the former rows stay on failure.
void saveCustomerBanks(platform::Db& db, const QString& customer, const QStringList& names);

} // namespace masters
