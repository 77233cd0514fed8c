/*
 * Defines the memo table, its master policy, how a new code is made and how a memo is saved.
 * saveMemo works inside one transaction: an update deletes the old row first, and an add with an
 * empty code takes nextMemoCode of today. Either way it then inserts memoValues, which follow the
 * column order of memoTable.
 */
#include "maintenance/備忘錄.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Clock.h"

namespace maintenance {

using platform::ColumnType;
using platform::TableDef;

const TableDef& memoTable()
{
    // The static is built once, on the first call, and every later call returns the same
    // definition.
    static const TableDef t = [] {
        std::vector<platform::Column> columns = {
            { QStringLiteral("代號"), ColumnType::Text, 9 },
            { QStringLiteral("日期"), ColumnType::Text, 7 },
            { QStringLiteral("對象"), ColumnType::Text, 100 },
        };
        // The eleven 摘要 columns follow 代號, 日期 and 對象, the same order memoValues uses.
        for (int i = 1; i <= memoLineCount; ++i)
            columns.push_back({ QStringLiteral("摘要%1").arg(i), ColumnType::Text, 255 });
        return TableDef(QStringLiteral("備忘錄"), columns, { QStringLiteral("代號") });
    }();
    return t;
}

core::MasterPolicy memoPolicy()
{
    core::MasterPolicy p;
    p.table = &memoTable();
    p.keyColumn = QStringLiteral("代號");
    p.editRestoresDeleted = true;
    return p;
}

QString nextMemoCode(platform::Db& db, const QDate& day)
{
    const QString prefix = mod一般::RocDateOf(day);
    // A key range rather than LIKE, so the key's index answers it.
    const std::optional<QVariant> greatest = db.scalar(
        QStringLiteral("SELECT 代號 FROM 備忘錄 WHERE 代號 >= ? AND 代號 < ? ORDER BY 代號 DESC LIMIT 1"),
        { prefix, prefix + QChar(0xFFFF) });
    int serial = 1;
    if (greatest) {
        // Only the last two characters are parsed, and a non-digit stops the parse. With prefix P,
        // "P07" gives 7 and serial 8, so the code is "P08". "P1A" gives 1, so the code is "P02".
        const QString tail = platform::textOf(*greatest).right(2);
        int n = 0;
        for (const QChar c : tail) {
            if (c < u'0' || c > u'9')
                break;
            n = n * 10 + (c.unicode() - '0');
        }
        serial = n + 1;
    }
    // Two digits hold at most 99.
    if (serial > 99)
        throw core::SerialOverflowError(QStringLiteral("本日備忘錄代號已用完, 無法再新增!"));
    return prefix + QStringLiteral("%1").arg(serial, 2, 10, QLatin1Char('0'));
}

QVariantList memoValues(const Memo& memo)
{
    QVariantList v { memo.代號.trimmed(), memo.日期.trimmed(), memo.對象.trimmed() };
    for (int i = 0; i < memoLineCount; ++i)
        v << memo.摘要.value(i);
    return v;
}

QString saveMemo(platform::Db& db, const Memo& memo, const std::optional<QString>& oldCode)
{
    platform::Transaction tx(db);
    Memo stored = memo;
    // Deleting first lets an update keep its code without clashing with itself, and lets a changed
    // code replace the old row.
    if (oldCode)
        db.exec(QStringLiteral("DELETE FROM 備忘錄 WHERE 代號 = ?"), { oldCode->trimmed() });
    else if (stored.代號.trimmed().isEmpty())
        stored.代號 = nextMemoCode(db, platform::today());
    // This throws before the insert, and the transaction is never committed.
    if (stored.代號.trimmed().isEmpty())
        throw platform::DbError(QStringLiteral("「代號」欄位不可為空白!"));
    db.exec(memoTable().insertSql(), memoValues(stored));
    tx.commit();
    return stored.代號.trimmed();
}

} // namespace maintenance
