/*
 * Defines the product-name table, keyed by 品名代號 with a double 單價, and the master policy over it.
 * The policy sets only the table and the key and declares no referencing tables.
 */
#include "masters/品名資料.h"

#include "platform/db/Schema.h"

namespace masters {

using platform::ColumnType;

const platform::TableDef& productNameTable()
{
    // A function-local static is built on the first call and lives to program end, so the pointer
    // the policy stores stays valid.
    static const platform::TableDef t(QStringLiteral("品名資料"),
        {
            { QStringLiteral("品名代號"), ColumnType::Text, 20 },
            { QStringLiteral("發票品名"), ColumnType::Text, 50 },
            { QStringLiteral("單價"), ColumnType::Double },
            { QStringLiteral("備註"), ColumnType::Text, 50 },
        },
        { QStringLiteral("品名代號") });
    return t;
}

core::MasterPolicy productNamePolicy()
{
    core::MasterPolicy p;
    p.table = &productNameTable();
    p.keyColumn = QStringLiteral("品名代號");
    // Invoice lines keep their own copies: no table names a product.
    return p;
}

} // namespace masters
