/*
 * Reads and writes the company's single row and copies its trimmed fields into the mod一般 header
 * globals. companyTable lists the columns in the same order that fieldsOf lists the CompanyData
 * members. Loading reads by column position and saving binds by parameter position, so both rely
 * on that match. Saving updates the lowest-rowid row, or inserts one into an empty table, inside
 * one transaction.
 */
#include "core/公司基本資料.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <array>

namespace core {

using platform::ColumnType;
using platform::TableDef;

const TableDef& companyTable()
{
    static const TableDef t(QStringLiteral("公司基本資料"),
        {
            { QStringLiteral("公司名稱"), ColumnType::Text, 50 },
            { QStringLiteral("請款名稱"), ColumnType::Text, 50 },
            { QStringLiteral("公司地址"), ColumnType::Text, 100 },
            { QStringLiteral("電話"), ColumnType::Text, 20 },
            { QStringLiteral("傳真"), ColumnType::Text, 20 },
            { QStringLiteral("統一編號"), ColumnType::Text, 15 },
            { QStringLiteral("稅籍編號"), ColumnType::Text, 15 },
            { QStringLiteral("啟用日期"), ColumnType::Text, 7 },
            { QStringLiteral("系統設定"), ColumnType::Text, 50 },
        });
    return t;
}

namespace {
    // These pointers must stay in companyTable's column order. A field added to one list needs the
    // same place in the other.
    std::array<QString*, 9> fieldsOf(CompanyData& d)
    {
        return { &d.公司名稱, &d.請款名稱, &d.公司地址, &d.電話, &d.傳真, &d.統一編號, &d.稅籍編號, &d.啟用日期,
            &d.系統設定 };
    }
} // namespace

std::optional<CompanyData> loadCompanyData(platform::Db& db)
{
    // Selecting by the table's own column names keeps q.value(i) aligned with fieldsOf.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 公司基本資料 ORDER BY rowid LIMIT 1")
                              .arg(companyTable().columnNames().join(QLatin1String(", "))));
    if (!q.next())
        return std::nullopt;
    CompanyData d;
    int i = 0;
    for (QString* field : fieldsOf(d))
        *field = platform::textOf(q.value(i++));
    return d;
}

void saveCompanyData(platform::Db& db, const CompanyData& data)
{
    // The copy exists because fieldsOf takes a non-const object.
    CompanyData d = data;
    QVariantList values;
    for (QString* field : fieldsOf(d))
        values << field->trimmed();
    platform::Transaction tx(db);
    // Only the first row by rowid is ever written; any further rows stay untouched.
    const auto first = db.scalar(QStringLiteral("SELECT rowid FROM 公司基本資料 ORDER BY rowid LIMIT 1"));
    if (first) {
        // The rowid follows the nine column values, so it fills the rowid = ? placeholder of the
        // update.
        values << *first;
        db.exec(companyTable().updateSqlWhere(QStringLiteral("rowid = ?")), values);
    } else {
        db.exec(companyTable().insertSql(), values);
    }
    tx.commit();
}

void LoadCompanyHeader(platform::Db& db)
{
    // An empty table gives empty globals instead of keeping values from before.
    const CompanyData d = loadCompanyData(db).value_or(CompanyData {});
    mod一般::CompanyName = d.公司名稱.trimmed();
    mod一般::CompanyAddress = d.公司地址.trimmed();
    mod一般::CompanyPhone = d.電話.trimmed();
    mod一般::CompanyFax = d.傳真.trimmed();
    mod一般::CompanyTaxId = d.統一編號.trimmed();
    mod一般::CompanyFooter = d.系統設定.trimmed();
}

} // namespace core
