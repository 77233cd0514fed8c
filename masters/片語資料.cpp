/*
 * Defines the phrase table and its policy, the fixed category list, and how a new phrase code is
 * proposed. nextPhraseCode fetches the category's greatest code in text order, and
 * proposePhraseCode turns it into the category prefix plus the next serial.
 */
#include "masters/片語資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace masters {

using platform::ColumnType;

const platform::TableDef& phraseTable()
{
    static const platform::TableDef t(QStringLiteral("片語資料"),
        {
            { QStringLiteral("代號"), ColumnType::Text, 6 },
            { QStringLiteral("類別"), ColumnType::Text, 7 },
            { QStringLiteral("內容"), ColumnType::Text, 50 },
            { QStringLiteral("備註"), ColumnType::Text, 50 },
        },
        { QStringLiteral("代號") });
    return t;
}

core::MasterPolicy phrasePolicy()
{
    core::MasterPolicy p;
    p.table = &phraseTable();
    p.keyColumn = QStringLiteral("代號");
    // An edit deletes and re-adds the row: one deleted meanwhile comes back.
    p.editRestoresDeleted = true;
    return p;
}

const QStringList& phraseCategories()
{
    // Each entry starts with a two-digit number and a dash, so its first three characters form the
    // code prefix.
    static const QStringList categories = { QStringLiteral("01-單位"), QStringLiteral("02-小品名"),
        QStringLiteral("03-燙金種類"), QStringLiteral("04-燙金材料"), QStringLiteral("05-上光種類"),
        QStringLiteral("06-機台"), QStringLiteral("07-物料規格"), QStringLiteral("08-成品規格"),
        QStringLiteral("09-報價項目"), QStringLiteral("10-報價內容"), QStringLiteral("11-備註"),
        QStringLiteral("12-燙版儲位"), QStringLiteral("13-項目") };
    return categories;
}

QString proposePhraseCode(const QString& category, const std::optional<QString>& lastCode)
{
    // The prefix is the trimmed category's first three characters: "03-燙金種類" gives "03-".
    const QString prefix = category.trimmed().left(3);
    qint64 serial = 0;
    if (lastCode) {
        // A code shorter than three characters is taken whole.
        const QString tail = lastCode->right(3);
        int digits = 0;
        // Only the leading digits of the tail count. "03-012" gives 12 and yields "03-013";
        // "03-1A5" gives 1 and yields "03-002".
        while (digits < tail.size() && tail[digits] >= u'0' && tail[digits] <= u'9')
            ++digits;
        // A tail with no leading digit reads as 0, so the proposal is "…001".
        serial = tail.left(digits).toLongLong();
    }
    // Zero-padded to at least three digits; serial 999 gives "1000", four digits.
    return prefix + QStringLiteral("%1").arg(serial + 1, 3, 10, QLatin1Char('0'));
}

QString nextPhraseCode(platform::Db& db, const QString& category)
{
    // The last code of the category in text order is the greatest.
    const auto last = db.scalar(
        QStringLiteral("SELECT 代號 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號 DESC LIMIT 1"), { category.trimmed() });
    // No phrase in the category yet, so the serial starts at 001.
    if (!last)
        return proposePhraseCode(category, std::nullopt);
    // Trimming drops padding the stored code may carry before its last three characters are read.
    return proposePhraseCode(category, platform::textOf(*last).trimmed());
}

} // namespace masters
