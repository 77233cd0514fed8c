/*
 * Builds the shared voucher database once, on the first call to voucherDatabase(), and supplies
 * the code, date and number helpers the benches use to name what it holds. The build writes cash
 * expense vouchers, then cash receipt vouchers, then transfer vouchers. Each kind's numbers
 * restart at 0001 every day, so the same number exists once in each kind's own tables. One serial
 * counter runs through all three kinds, so the account each line uses keeps moving from kind to
 * kind. If another database file has been made current since the build, voucherDatabase() selects
 * the shared file again before returning it.
 */
#include "VoucherBenchData.h"

#include "accounting/VoucherSpec.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>

namespace bench {

// Wraps a modulo 2000 onto codes 1000 to 2999, so benchAccountCode(2003) gives "1003".
QString benchAccountCode(int a) { return QStringLiteral("%1").arg(1000 + a % benchAccounts, 4, 10, QLatin1Char('0')); }
int voucherDays() { return int(voucherFirstDay.daysTo(voucherFirstDay.addYears(voucherYears))); }
QString voucherDayDate(int day) { return mod一般::RocDateOf(voucherFirstDay.addDays(day)); }
QString voucherNumber(int day, int k)
{
    return voucherDayDate(day) + QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0'));
}

namespace {
    // path is initialised from dir, so dir has to stay declared first; the temporary directory
    // lasts as long as this function-local static.
    struct Vouchers {
        QTemporaryDir dir;
        QString path = dir.filePath("Vantrel.db");
        Vouchers()
        {
            platform::useDatabaseFile(path);
            platform::Db& db = platform::database();
            // All inserts run in one transaction, committed at the end of the constructor.
            platform::Transaction tx(db);
            for (int a = 0; a < benchAccounts; ++a)
                db.prepared(QStringLiteral("INSERT OR IGNORE INTO 會計科目資料 VALUES (?, ?, '61', '費用', '借方')"),
                      { benchAccountCode(a), QStringLiteral("科目%1").arg(a) })
                    .finish();
            const QString transferHeader
                = QStringLiteral("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', NULL)");
            const QString transferLine = accounting::transferVoucherSpec().lines().insertSql();
            int serial = 0;
            for (const accounting::VoucherSpec* cash :
                { &accounting::cashExpenseVoucherSpec(), &accounting::cashReceiptVoucherSpec() }) {
                // The header total '7500' matches the line amounts: five lines of 1500 each.
                const QString header
                    = QStringLiteral("INSERT INTO %1 (傳票單號, 異動日期, 審單, 合計) VALUES (?, ?, NULL, '7500')")
                          .arg(cash->headerTable);
                const QString line = cash->lines().insertSql();
                // Each cash kind gets 27 vouchers a day, numbered 0001 to 0027.
                for (int d = 0; d < voucherDays(); ++d)
                    for (int k = 0; k < vouchersPerDayPerKind; ++k, ++serial) {
                        const QString number = voucherNumber(d, k);
                        db.prepared(header, { number, voucherDayDate(d) }).finish();
                        for (int n = 0; n < linesPerVoucher; ++n)
                            db.prepared(line,
                                  { benchAccountCode(serial * 7 + n), QStringLiteral("科目"), QStringLiteral("1500"),
                                      QStringLiteral("61"), QStringLiteral("費用"), QStringLiteral("摘要說明"), number,
                                      n + 1 })
                                .finish();
                    }
            }
            // Transfer vouchers take one extra a day, 28, so a day holds 27 + 27 + 28 = 82
            // vouchers in all.
            for (int d = 0; d < voucherDays(); ++d)
                for (int k = 0; k < vouchersPerDayPerKind + 1; ++k, ++serial) {
                    const QString number = voucherNumber(d, k);
                    db.prepared(transferHeader, { number, voucherDayDate(d) }).finish();
                    for (int n = 0; n < linesPerVoucher; ++n) {
                        const int a = serial * 7 + n;
                        db.prepared(transferLine,
                              { benchAccountCode(a), QStringLiteral("科目"), QStringLiteral("1500"), QString(),
                                  QString(), benchAccountCode(a + 11), QStringLiteral("科目"), QStringLiteral("1500"),
                                  QString(), QString(), number, n + 1 })
                            .finish();
                    }
                }
            tx.commit();
        }
    };
} // namespace

platform::Db& voucherDatabase()
{
    // Built only on the first call; later calls reuse the same file.
    static Vouchers vouchers;
    if (platform::database().path() != vouchers.path)
        platform::useDatabaseFile(vouchers.path);
    return platform::database();
}

} // namespace bench
