#include "core/ValidInvoice.h"

#include "platform/db/Db.h"

namespace core {

QString validInvoiceCondition(const QString& table)
{
    // IS NOT keeps the column's own collation (a function around it would not) and lets Null
    // through as valid.
    const QString column = table.isEmpty() ? QStringLiteral("作廢") : table + QStringLiteral(".作廢");
    return column + QStringLiteral(" IS NOT 'Y'");
}

// Untrimmed, as the SQL compares what is stored: " Y" is no void flag to either.
bool isValidInvoiceFlag(const QString& voided) { return voided.compare(u"Y", Qt::CaseInsensitive) != 0; }

bool orderHasValidInvoice(platform::Db& db, const QString& order, const QString& except)
{
    QString sql = QStringLiteral("SELECT 1 FROM 發票列印作業 WHERE 訂單單號 = ? AND ") + validInvoiceCondition();
    QVariantList params { order.trimmed() };
    if (!except.isEmpty()) {
        sql += QStringLiteral(" AND 發票號碼 <> ?");
        params << except;
    }
    return db.exists(sql + QStringLiteral(" LIMIT 1"), params);
}

} // namespace core
