#pragma once
// Fixtures of the maintenance tests: the purchase and payment tables as far as the repair
// reads them (made here while the database has none of its own), and small readers.

#include "maintenance/檢核訂單資料.h"
#include "platform/db/Db.h"

namespace testing_support {

// The purchasing and payables tables with the columns the repair names, when they are missing.
inline void ensurePayablesTables(platform::Db& db)
{
    db.execScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS 採購資料 (採購單號 TEXT, 廠商代號 TEXT, 付款年月 TEXT);"
        "CREATE TABLE IF NOT EXISTS 採購明細 (採購單號 TEXT, 序 INTEGER);"
        "CREATE TABLE IF NOT EXISTS 廠商帳款 (廠商代號 TEXT, 付款年月 TEXT, 已付金額 REAL);"
        "CREATE TABLE IF NOT EXISTS 付款銷帳資料 (付款單號 TEXT, 廠商代號 TEXT);"
        "CREATE TABLE IF NOT EXISTS 付款銷帳明細 (付款年月 TEXT, 本次沖帳 REAL, 折讓金額 REAL, 序 INTEGER, 付款單號 TEXT)"));
    // Their views come with the tables.
    for (const maintenance::RepairView& v : maintenance::repairViews())
        db.exec(QStringLiteral("CREATE VIEW IF NOT EXISTS [%1] AS %2").arg(v.name, v.select));
}

inline void dropPayablesTables(platform::Db& db)
{
    db.execScript(QStringLiteral("DROP VIEW IF EXISTS 廠商帳款不符合; DROP VIEW IF EXISTS 已付金額不符合; DROP TABLE IF EXISTS 採購明細; DROP TABLE IF EXISTS 採購資料; "
                                 "DROP TABLE IF EXISTS 廠商帳款; DROP TABLE IF EXISTS 付款銷帳明細; "
                                 "DROP TABLE IF EXISTS 付款銷帳資料"));
}

inline QString textAt(platform::Db& db, const QString& sql, const QVariantList& params = {})
{
    const auto v = db.scalar(sql, params);
    return v ? (v->isNull() ? QStringLiteral("<null>") : v->toString()) : QStringLiteral("<none>");
}

inline int countOf(platform::Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table))->toInt();
}

} // namespace testing_support
