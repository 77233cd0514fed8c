/*
 * Seeds and reads 物料資料 rows for the stock tests. addMaterial inserts a row with every column set,
 * a cost of '0' and empty text in the unnamed columns, and stockOf reads back one material's
 * stock.
 */
#pragma once
// Small fixtures of the materials area: materials with their stock and vendor.

#include "platform/db/Db.h"
#include "support/Rows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace testing_support {

inline void addMaterial(platform::Db& db, const QString& code, const QString& name, const QString& stock = "0",
    const QString& vendorCode = "", const QString& vendorName = "", const QString& safety = "0")
{
    db.exec("INSERT INTO 物料資料 (物料代號, 物料名稱, 成本, 單位, 庫存, 安全存量, 規格, 廠商代號, 廠商簡稱, 說明1, 說明2) "
            "VALUES (?, ?, '0', '', ?, ?, '', ?, ?, '', '')",
        { code, name, stock, safety, vendorCode, vendorName });
}

// Returns "(none)" when no row has the code, so a missing material is told apart from empty stock
// text.
inline QString stockOf(platform::Db& db, const QString& code)
{
    const auto v = db.scalar("SELECT 庫存 FROM 物料資料 WHERE 物料代號 = ?", { code });
    return v ? v->toString() : QStringLiteral("(none)");
}

} // namespace testing_support
