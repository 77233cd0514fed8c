#pragma once
// The saved queries the billing prints read, and the bulk-mail work table.
//
// 每月請款: one row per customer and billing month over every order with a 請款年月, the
// orders' 合計, 稅額 and 總計 summed exactly. 請款明細: one row per priced line (訂單批價) of an
// order with a 請款年月 — exactly the lines 訂單未銷明細 sums — so a statement's total equals
// that month's 應收金額. 應收帳齡分析: one row per row of 訂單未銷明細 with the customer's name
// and telephone and the allowances written off against that month.

#include <QString>

namespace platform {
class Db;
class SchemaRegistry;
} // namespace platform

namespace receivables {

QString monthlyBillingViewSql(); // 每月請款
QString billingDetailViewSql(); // 請款明細
QString receivablesViewSql(); // 應收帳齡分析
// The rows of 應收帳齡分析 from one grouped pass over the whole history (the program's functions):
// cheaper than the view's month-by-month reading once the months asked are most of them.
QString receivablesFromWholeHistorySql();

void registerBillingSchema(platform::SchemaRegistry& registry);

// The bulk-mail list lives in a TEMPORARY table of the connection, so two PCs printing at
// once each print their own list. Created when missing.
void createBulkMailTable(platform::Db& db);

} // namespace receivables
