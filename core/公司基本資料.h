#pragma once
// The single row of the company's own data, printed in every heading.

#include <QString>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace core {

const platform::TableDef& companyTable(); // 公司基本資料

struct CompanyData {
    QString 公司名稱;
    QString 請款名稱;
    QString 公司地址;
    QString 電話;
    QString 傳真;
    QString 統一編號;
    QString 稅籍編號;
    QString 啟用日期;
    QString 系統設定;
};

// The first row, fields untrimmed with Null as empty; nullopt when the table is empty.
std::optional<CompanyData> loadCompanyData(platform::Db& db);
// Writes the first row (adding it to an empty table), every field trimmed, in one transaction.
void saveCompanyData(platform::Db& db, const CompanyData& data);

// Loads the company header globals (CompanyName ... CompanyFooter) the print routines use.
void LoadCompanyHeader(platform::Db& db);

} // namespace core
