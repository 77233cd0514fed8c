#pragma once
// What a customer owes per billing month: the saved query 訂單未銷明細 and the owing customers.
//
// A month is billed what its statement bills: the exact sum of 小計 over the priced lines of the
// customer's orders of that 請款年月, plus its tax at the customer's 發票稅率 rounded to whole
// units half away from zero; received is the month's 客戶帳款.已收金額. An account row without a
// billing month is a month that bills nothing (orders without one are not billed yet) but keeps
// what it received, in the view, the sums and the statements alike. The view is built for one
// customer at a time (every step from an index); the owing customers are found in one pass over
// all months, for the picker.

#include <QString>

namespace receivables {

// Where a statement runs: stored in the file (a view, read by any SQLite client: SQLite's own
// functions only) or run by the program (its own SQL functions).
enum class SqlFor { File, Program };

// The text of the view 訂單未銷明細 (客戶代號, 請款年月, 應收金額, 已收金額, 未收金額).
QString openMonthsViewSql();
// SELECT of the customer codes with a month whose 未收金額 is not 0, the same months as the view.
QString owingCustomersSql();
// Per customer and billing month of the open-months view, in one pass: 小計 (the priced lines'
// sum), 已收 and, when asked, 折讓, all in millionths.
QString monthSumsSql(bool withAllowances, SqlFor where = SqlFor::File);
// 應收 in millionths of a row of monthSumsSql() named `sums`, at the rate column `rate`.
QString billedOfMonthSql(const QString& sums, const QString& rate, SqlFor where = SqlFor::File);

} // namespace receivables
