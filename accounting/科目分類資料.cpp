/*
 * Defines the account class tables, live and default with one shared column list, and the master
 * policy for editing classes. It also holds the ten built-in classes, their seeding and the class
 * lookup through the class picker. These classes' descriptions are what seedDefaultAccounts copies
 * into each default account.
 */
#include "accounting/科目分類資料.h"

#include "accounting/ChartPickers.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace accounting {

using platform::ColumnType;

namespace {
    std::vector<platform::Column> classColumns()
    {
        return {
            { QStringLiteral("分類代號"), ColumnType::Text, 10 },
            { QStringLiteral("分類說明"), ColumnType::Text, 20 },
        };
    }
} // namespace

const platform::TableDef& accountClassTable()
{
    static const platform::TableDef t(QStringLiteral("科目分類資料"), classColumns(), { QStringLiteral("分類代號") });
    return t;
}

const platform::TableDef& accountClassDefaultTable()
{
    static const platform::TableDef t(QStringLiteral("科目分類預設值"), classColumns(), { QStringLiteral("分類代號") });
    return t;
}

core::MasterPolicy accountClassPolicy()
{
    core::MasterPolicy p;
    p.table = &accountClassTable();
    p.keyColumn = QStringLiteral("分類代號");
    // An edit deletes and re-adds the row: one deleted meanwhile comes back.
    p.editRestoresDeleted = true;
    return p;
}

// The two-digit codes share their leading digits with the accounts they hold, e.g. class 21 holds
// accounts 2101 to 2121.
const std::vector<DefaultClass>& defaultClasses()
{
    static const std::vector<DefaultClass> classes = {
        { u"11", u"流動資產" },
        { u"14", u"固定資產" },
        { u"21", u"流動負債" },
        { u"23", u"長期負債" },
        { u"31", u"股東權益" },
        { u"41", u"營業收入" },
        { u"51", u"銷貨成本" },
        { u"61", u"營業費用" },
        { u"71", u"營業外收益" },
        { u"81", u"營業外費用" },
    };
    return classes;
}

// One INSERT per class in listed order; the table name is spliced in, the values bound.
void seedDefaultClasses(platform::Db& db, const QString& table)
{
    const QString sql = QStringLiteral("INSERT INTO [%1] (分類代號, 分類說明) VALUES (?, ?)").arg(table);
    for (const DefaultClass& c : defaultClasses())
        db.exec(sql, { QString::fromUtf16(c.code), QString::fromUtf16(c.description) });
}

bool LookupAccountClass(platform::Db& db, const QString& code)
{
    return lookups::lookUp(db, classPicker(), code);
}

} // namespace accounting
