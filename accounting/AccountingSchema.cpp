/*
 * Registers the bookkeeping tables with the schema registry. The class and account tables and
 * their default twins each get a seeding callback bound to the table's own name. The summary
 * phrases get an index on their text. One schema is registered per approved voucher kind, then the
 * ledger totals, triggers and views.
 */
#include "accounting/AccountingRegistration.h"
#include "accounting/LedgerViews.h"
#include "accounting/VoucherStore.h"
#include "accounting/摘要資料.h"
#include "accounting/會計科目資料.h"
#include "accounting/科目分類資料.h"
#include "platform/db/Schema.h"

namespace accounting {

void registerSchema(platform::SchemaRegistry& registry)
{
    // A new database starts with the default chart; an existing one is never reseeded.
    for (const platform::TableDef* t : { &accountClassTable(), &accountClassDefaultTable() })
        registry.addTable(*t, [name = t->name()](platform::Db& db) { seedDefaultClasses(db, name); });
    for (const platform::TableDef* t : { &accountTable(), &accountDefaultTable() })
        registry.addTable(*t, [name = t->name()](platform::Db& db) { seedDefaultAccounts(db, name); });
    registry.addTable(summaryPhraseTable());
    // The phrase picker searches and sorts on 摘要說明, which this index covers.
    registry.addIndex(QStringLiteral("摘要資料_摘要說明"), QStringLiteral("摘要資料"), { QStringLiteral("摘要說明") });
    for (const VoucherSpec* kind : approvedVoucherKinds())
        registerVoucherSchema(registry, *kind);
    // Its views and triggers read the voucher tables registered just above.
    registerLedgerSchema(registry);
}

} // namespace accounting
