/*
 * Defines the summary-phrase table (a five-character code as key, the phrase and a remark) and the
 * master policy that MasterStore edits it by. NextSummaryPhraseCode proposes codes with that
 * policy, starting from 00001.
 */
#include "accounting/摘要資料.h"

#include "platform/db/Schema.h"

namespace accounting {

using platform::ColumnType;

const platform::TableDef& summaryPhraseTable()
{
    static const platform::TableDef t(QStringLiteral("摘要資料"),
        {
            { QStringLiteral("代號"), ColumnType::Text, 5 },
            { QStringLiteral("摘要說明"), ColumnType::Text, 50 },
            { QStringLiteral("備註"), ColumnType::Text, 50 },
        },
        { QStringLiteral("代號") });
    return t;
}

core::MasterPolicy summaryPhrasePolicy()
{
    core::MasterPolicy p;
    p.table = &summaryPhraseTable();
    p.keyColumn = QStringLiteral("代號");
    p.firstCode = QStringLiteral("00001");
    // An edit deletes and re-adds the row: one deleted meanwhile comes back.
    p.editRestoresDeleted = true;
    return p;
}

QString NextSummaryPhraseCode(platform::Db& db)
{
    return core::MasterStore(db, summaryPhrasePolicy()).nextCode();
}

} // namespace accounting
