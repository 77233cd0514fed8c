#pragma once
// Ten years of vouchers shared by the voucher and ledger benches: 30,000 vouchers and 150,000
// lines a year spread over the three kinds (transfer, cash expense, cash receipt), five lines
// each, on 2,000 accounts (codes 1000 to 2999, on the debit side), from 1 January 2015 (ROC
// 104). Built once per bench run in a temporary database.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace bench {

constexpr int voucherYears = 10;
constexpr int vouchersPerDayPerKind = 27; // about 30,000 a year over the three kinds
constexpr int linesPerVoucher = 5;
constexpr int benchAccounts = 2000;
inline const QDate voucherFirstDay(2015, 1, 1);

QString benchAccountCode(int a);
int voucherDays();
QString voucherDayDate(int day); // ROC yyyMMdd of the day counted from voucherFirstDay
QString voucherNumber(int day, int k);

// The database with the vouchers, made current (platform::database()).
platform::Db& voucherDatabase();

} // namespace bench
