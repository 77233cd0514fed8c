#pragma once
// What a customer owes per billing month: the saved query 訂單未銷明細 and the owing customers.
//
// A month is billed what its statement bills: the exact sum of 小計 over the priced lines of the
// customer's orders of that 請款年月, plus its tax at the customer's 發票稅率 rounded to whole
// units half away from zero; received is the month's 客戶帳款.已收金額. An account row without a
// billing month is a month that bills nothing (orders without one are not billed yet) but keeps
// what it received, in the view, the sums and the statements alike. The view is built for one
// customer at a time (every step from an index); the owing customers are found customer by
// customer, each stopping at its first open month.

#include <QString>

namespace receivables {

// Where a statement runs: stored in the file (a view, read by any SQLite client: SQLite's own
// functions only) or run by the program (its own SQL functions).
enum class SqlFor { File, Program };

// The text of the view 訂單未銷明細 (客戶代號, 請款年月, 應收金額, 已收金額, 未收金額).
QString openMonthsViewSql();
// SELECT of the codes of the customers (of 客戶資料) with a month whose 未收金額 is not 0, the
// same months as the view.
QString owingCustomersSql();
// Every month of the view, one row per customer and month: 客戶代號, 請款年月, 小計 (the priced
// lines' sum) and 已收, in millionths. A condition on 請款年月 from outside is read along indexes.
QString customerMonthsSql(SqlFor where = SqlFor::File);
// 客戶代號, 請款年月 and the 折讓 written off against that month, in millionths.
QString allowancesSql(SqlFor where = SqlFor::File);
// The same rows with 折讓 from one grouped pass over every price line, account row and
// allowance, with the program's functions: it costs the whole history, month range or not.
QString wholeHistoryMonthSumsSql();
// 應收 in millionths of the summed 小計 `subtotals` (a column: it is repeated) at the rate `rate`.
QString billedOfMonthSql(const QString& subtotals, const QString& rate, SqlFor where = SqlFor::File);

} // namespace receivables
