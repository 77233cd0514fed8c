#pragma once
// The data routines of the five books: the statements the windows check and the layouts
// read, the fills of the connection's work tables, and the cash book's balance brought
// forward. Dates are seven-character ROC dates yyyMMdd compared as text; an empty start
// selects from the earliest date, an end of "9999999" (an empty end box) to the last.

#include "platform/text/Money.h"

#include <QString>
#include <QVariantList>

namespace platform {
class Db;
}

namespace accounting {

// Voucher dates and account codes of a print, as the criteria globals hold them. An empty
// first code starts at the lowest code; an upper code that is all "z" (an empty box) has no
// upper end, so codes holding Chinese characters are not lost.
struct LedgerCriteria {
    QString dateFrom, dateTo;
    QString accountFrom {}, accountTo {};
};

// The criteria from ReportDateFrom, ReportDateTo, ReportFrom and ReportTo.
LedgerCriteria criteriaFromGlobals();

struct LedgerStatement {
    QString sql;
    QVariantList params;
};

// 日記帳 in the range with 類別1 (its last two characters) and key值 (number and kind), by
// date, number, kind and line.
LedgerStatement journalStatement(const LedgerCriteria& c);
// 現金帳 in the range by date, kind, number and line.
LedgerStatement cashBookStatement(const LedgerCriteria& c);
// 科目餘額表A with the account's 借貸, postings of the ranges with an account and an amount,
// by account, date, number, kind and line.
LedgerStatement detailLedgerStatement(const LedgerCriteria& c);
// 總分類帳 in the account range, accounts with a code, by code.
LedgerStatement generalLedgerStatement(const LedgerCriteria& c);
// 試算表 in the account range without 3213 and without all-zero rows, by code.
LedgerStatement trialBalanceStatement(const LedgerCriteria& c);

// Each empties the connection's work table and fills it for the criteria (the account range
// too: the rest would never be read). Throw DbError; callers run them in one transaction.
//
// 科目餘額表_tmp: the opening balance of every account with postings before the start, on the
// account's side; balance-sheet accounts (codes beginning 1, 2, 3) over all earlier dates,
// the others from the first day of the start's year.
void FillDetailLedgerWork(platform::Db& db, const LedgerCriteria& c);
// 總分類帳_tmp: the same opening balances, then each account's period debits and credits.
void FillLedgerWork(platform::Db& db, const LedgerCriteria& c);
// 試算表_tmp: each account's debits and credits before the start (all history, every class)
// and within the period, gross.
void FillTrialBalanceWork(platform::Db& db, const LedgerCriteria& c);

// The cash received less the cash paid of every 現金帳 row dated before `dateFrom`; 0 for an
// empty start. Throws DbError.
platform::Money CashOpeningBalance(platform::Db& db, const QString& dateFrom);

// The titles a book's failures are shown under.
inline const QString FillErrorTitle = QStringLiteral("處理資料錯誤");
inline const QString QueryErrorTitle = QStringLiteral("查詢錯誤");

} // namespace accounting
