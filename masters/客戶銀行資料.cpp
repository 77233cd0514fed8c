/*
 * Reads one customer's cheque banks into per-column arrays in 序 order, and replaces them as a
 * whole. A save deletes every row for the customer, then inserts the given names numbered from 1,
 * inside one transaction.
 */
#include "masters/客戶銀行資料.h"

#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace masters {

mod一般::ValueTable loadCustomerBanks(platform::Db& db, const QString& customer)
{
    // Three columns, matching the SELECT; a customer without banks gives three empty columns.
    mod一般::ValueTable fields(3);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT 銀行名稱, 客戶代號, 序 FROM 客戶銀行資料 WHERE 客戶代號 = ? ORDER BY 序"), { customer });
    while (q.next())
        for (int f = 0; f < 3; ++f)
            fields[size_t(f)].push_back(q.value(f));
    return fields;
}

void saveCustomerBanks(platform::Db& db, const QString& customer, const QStringList& names)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM 客戶銀行資料 WHERE 客戶代號 = ?"), { customer });
    const QString insert = customerBankTable().insertSql();
    // Parameters follow the table's column order (銀行名稱, 客戶代號, 序). Names are trimmed, but blank
    // names are still inserted; ["甲", "乙"] gives 序 1 and 2.
    for (int i = 0; i < names.size(); ++i)
        db.exec(insert, { names[i].trimmed(), customer, i + 1 });
    // The delete and inserts take effect together only here.
    tx.commit();
}

} // namespace masters
