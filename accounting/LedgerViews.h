#pragma once
// The posting rows the books and statements are computed from, at print time, out of the
// three voucher kinds: the saved queries 科目餘額表 (one row per posting), 日記帳, 現金帳 and
// 各月餘額表 in the file, and the work tables of the ledger prints with the TEMPORARY views
// that read them (科目餘額表A, 總分類帳, 試算表), per connection so two PCs never mix rows.
//
// A transfer line gives its debit half and its credit half, each when it names an account or
// carries an amount; a cash-expense line debits its account and credits 1101, a cash-receipt
// line debits 1101 and credits its account, each side with the line's own amount and
// description. 類別 is 轉帳, 現支 or 現收; 序 the line number; 序1 1 for a line's debit posting
// and 2 for its credit posting. 科目名稱 is the chart's (one name per account); a code the
// chart lacks keeps the line's name, the cash side 現金. Amounts are exact numbers, never
// Null; beside 借方金額 and 貸方金額 every view carries 借方金額微 and 貸方金額微, the same
// amounts in integer millionths, so sums over them are exact (platform/text/Money.h).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace platform {
class Db;
class SchemaRegistry;
} // namespace platform

namespace accounting {

// The cash account every cash voucher line balances against.
inline const QString CashAccount = QStringLiteral("1101");

// 科目餘額表, 日記帳, 現金帳 and 各月餘額表, and the table 科目月計: per year-month and account
// the sums of the postings in millionths and their count (筆數), kept by triggers on the
// voucher tables so that balances over years read a few thousand rows, not every posting.
void registerLedgerSchema(platform::SchemaRegistry& registry);

// Empties 科目月計 and sums it afresh from every voucher of the three kinds, whatever it held.
// Throws DbError; the caller runs it in a transaction.
void rebuildMonthTotals(platform::Db& db);
// The tables the rebuild reads and writes.
QStringList monthTotalsTables();

// The postings dated from `from` to `to` (dates or year-months as text compared as text, as
// the posting rows are; without `to` the period has no end; `toExclusive` leaves `to` out).
struct PostingPeriod {
    QString from {};
    std::optional<QString> to {};
    bool toExclusive = false;
};
struct PostingSums {
    QString sql;
    QVariantList params;
};
// A SELECT of rows (會計科目, 借方金額微, 貸方金額微, 筆數) whose sums per account are exactly
// those of the postings of 科目餘額表 in `period` and `accountCondition` (a condition on
// 會計科目, its values in `accountParams`): whole months come from 科目月計, a month a bound
// cuts from the posting rows of that month.
PostingSums postingSums(const PostingPeriod& period, const QString& accountCondition = QStringLiteral("1"),
    const QVariantList& accountParams = {});

// Creates, when missing, the connection's work table 科目餘額表_tmp (會計科目, 期初餘額 and
// 期初餘額微) and the view 科目餘額表A over it: every posting with 說明 and 貸方說明 (both the
// posting's own description) and its account's 期初餘額 (Null without a row).
void ensureDetailLedgerWork(platform::Db& db);
// 總分類帳_tmp (會計科目, 期初餘額, 本期借方, 本期貸方, each amount also in millionths) and the
// view 總分類帳: one row per account of the table with 科目名稱, 期初餘額, 借方金額, 貸方金額,
// 餘額 (on the account's side) and 期初餘額1 (debit minus credit).
void ensureLedgerWork(platform::Db& db);
// 試算表_tmp (會計科目, 期初借方, 期初貸方, 本期借方, 本期貸方, in millionths) and the view
// 試算表: one row per account of the table, opening and closing figures netted to the
// debit or credit side, period figures gross; a code the chart lacks has an empty name.
void ensureTrialBalanceWork(platform::Db& db);

// The rows of 日記帳 with the columns the journal prints and sorts on (日期, 傳票單號, 類別, 序,
// 序1, 會計科目, 科目名稱, 說明, 借方金額微, 貸方金額微), for a SELECT over a date range.
QString journalRowsSql();

} // namespace accounting
