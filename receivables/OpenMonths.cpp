#include "receivables/OpenMonths.h"

#include "platform/db/StoredSql.h"

namespace receivables {

namespace {
    // An amount in millionths: in the file's own views with SQLite's functions, in the program's
    // statements with its own.
    QString micros(const QString& x, SqlFor where)
    {
        return where == SqlFor::File ? platform::stored::micros(x) : QStringLiteral("money_micros(%1)").arg(x);
    }

    // 應收 in millionths from the summed 小計 and the rate: the tax rounded once, to whole units.
    // `subtotals` is repeated: give a column.
    QString billedWithTax(const QString& subtotals, const QString& rate, SqlFor where = SqlFor::File)
    {
        const QString tax = where == SqlFor::File
            ? platform::stored::wholePercent(subtotals, rate)
            : QStringLiteral("money_percent(%1, ifnull(%2, 0), 0)").arg(subtotals, rate);
        return QStringLiteral("(%1 + %2)").arg(subtotals, tax);
    }
    // 小計 and 已收 of a customer's month, in millionths, named so.
    QString monthOfCustomerSums(const QString& customer, const QString& month, SqlFor where)
    {
        // Orders without a billing month ('' or Null) bill nothing; the customer and the month of
        // an account row match by IS, so the rows without one are one customer or month.
        const QString lines = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM 訂單資料 AS 單 INNER JOIN 訂單批價 AS 價 "
                                             "ON 價.訂單單號 = 單.訂單單號 WHERE 單.客戶代號 IS %2 AND 單.請款年月 = %3 "
                                             "AND 單.請款年月 <> '')")
                                  .arg(micros(QStringLiteral("價.小計"), where), customer, month);
        const QString received = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM 客戶帳款 AS 收 "
                                                "WHERE 收.客戶代號 IS %2 AND 收.請款年月 IS %3)")
                                     .arg(micros(QStringLiteral("收.已收金額"), where), customer, month);
        return lines + QStringLiteral(" AS 小計, ") + received + QStringLiteral(" AS 已收");
    }
} // namespace

QString openMonthsViewSql()
{
    // The months of a customer: its account rows (the first of a repeated one, the rows without
    // a month, Null, being one month as in the sums) and the months of its priced orders without
    // an account row (the first such order of the month).
    const QString months = QStringLiteral(
        "SELECT a1.客戶代號 AS 客戶代號, a1.請款年月 AS 請款年月 FROM 客戶帳款 AS a1 "
        "WHERE NOT EXISTS (SELECT 1 FROM 客戶帳款 AS a2 WHERE a2.客戶代號 = a1.客戶代號 "
        "AND a2.請款年月 IS a1.請款年月 AND a2.rowid < a1.rowid) "
        "UNION ALL SELECT o1.客戶代號, o1.請款年月 FROM 訂單資料 AS o1 "
        "WHERE o1.請款年月 <> '' AND EXISTS (SELECT 1 FROM 訂單批價 WHERE 訂單批價.訂單單號 = o1.訂單單號) "
        "AND NOT EXISTS (SELECT 1 FROM 客戶帳款 AS a3 WHERE a3.客戶代號 = o1.客戶代號 AND a3.請款年月 = o1.請款年月) "
        "AND NOT EXISTS (SELECT 1 FROM 訂單資料 AS o2 WHERE o2.客戶代號 = o1.客戶代號 AND o2.請款年月 = o1.請款年月 "
        "AND o2.訂單單號 < o1.訂單單號 AND EXISTS (SELECT 1 FROM 訂單批價 WHERE 訂單批價.訂單單號 = o2.訂單單號))");
    // Orders without a billing month ('' or Null) are not billed yet: an account row without one
    // bills nothing and shows only what it received, as the sums and the statements count it.
    using platform::stored::value;
    const QString subtotals = QStringLiteral(
        "(SELECT ifnull(sum(%1), 0) FROM 訂單資料 AS o INNER JOIN 訂單批價 ON 訂單批價.訂單單號 = o.訂單單號 "
        "WHERE o.客戶代號 = k.客戶代號 AND o.請款年月 = k.請款年月 AND o.請款年月 <> '')")
                                  .arg(micros(QStringLiteral("訂單批價.小計"), SqlFor::File));
    const QString received = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM 客戶帳款 AS a "
                                            "WHERE a.客戶代號 = k.客戶代號 AND a.請款年月 IS k.請款年月)")
                                 .arg(micros(QStringLiteral("a.已收金額"), SqlFor::File));
    const QString rate = QStringLiteral("(SELECT 發票稅率 FROM 客戶資料 WHERE 客戶資料.客戶代號 = k.客戶代號)");
    // Each figure reads its sums once: a subquery without FROM names them (it is never merged
    // into the expressions that read its columns), and 應收 is named once more (b) so the file
    // holds its text once per figure.
    const QString billed = billedWithTax(QStringLiteral("s"), QStringLiteral("t"));
    return QStringLiteral("SELECT k.客戶代號 AS 客戶代號, k.請款年月 AS 請款年月, "
                          "(SELECT %1 FROM (SELECT %4 AS b FROM (SELECT %5 AS s, %7 AS t))) AS 應收金額, "
                          "(SELECT %2 FROM (SELECT %6 AS a)) AS 已收金額, "
                          "(SELECT %3 FROM (SELECT %4 AS b, a FROM (SELECT %5 AS s, %6 AS a, %7 AS t))) AS 未收金額 "
                          "FROM (%8) AS k")
        .arg(value(QStringLiteral("b")), value(QStringLiteral("a")), value(QStringLiteral("b - a")), billed, subtotals,
            received, rate, months);
}

QString customerMonthsSql(SqlFor where)
{
    // Each arm reads its rows by the month (a month range given from outside reaches both:
    // neither is grouped) and sums each month through the customer's indexes. DISTINCT keeps a
    // repeated account row, and the several orders of a month, once.
    return QStringLiteral("SELECT DISTINCT 月.客戶代號 AS 客戶代號, 月.請款年月 AS 請款年月, %1 FROM 客戶帳款 AS 月 "
                          "UNION ALL SELECT DISTINCT 單月.客戶代號, 單月.請款年月, %2 FROM 訂單資料 AS 單月 "
                          "WHERE 單月.請款年月 <> '' AND NOT EXISTS (SELECT 1 FROM 客戶帳款 AS 帳 "
                          "WHERE 帳.客戶代號 IS 單月.客戶代號 AND 帳.請款年月 = 單月.請款年月) "
                          "AND EXISTS (SELECT 1 FROM 訂單批價 AS 有價 WHERE 有價.訂單單號 = 單月.訂單單號)")
        .arg(monthOfCustomerSums(QStringLiteral("月.客戶代號"), QStringLiteral("月.請款年月"), where),
            monthOfCustomerSums(QStringLiteral("單月.客戶代號"), QStringLiteral("單月.請款年月"), where));
}

QString allowancesSql(SqlFor where)
{
    return QStringLiteral("SELECT 頭.客戶代號 AS 客戶代號, 讓明細.請款年月 AS 請款年月, sum(%1) AS 折讓 "
                          "FROM 收款銷帳明細 AS 讓明細 INNER JOIN 收款銷帳資料 AS 頭 ON 頭.銷帳單號 = 讓明細.銷帳單號 "
                          "GROUP BY 頭.客戶代號, 讓明細.請款年月")
        .arg(micros(QStringLiteral("讓明細.折讓金額"), where));
}

QString wholeHistoryMonthSumsSql()
{
    return QStringLiteral(
        "SELECT 客戶代號, 請款年月, sum(小計) AS 小計, sum(已收) AS 已收, sum(折讓) AS 折讓 FROM ("
        "SELECT 單.客戶代號 AS 客戶代號, 單.請款年月 AS 請款年月, money_micros(價.小計) AS 小計, 0 AS 已收, "
        "0 AS 折讓, 1 AS 有帳 FROM 訂單資料 AS 單 INNER JOIN 訂單批價 AS 價 ON 價.訂單單號 = 單.訂單單號 "
        "WHERE 單.請款年月 <> '' "
        "UNION ALL SELECT 客戶代號, 請款年月, 0, money_micros(已收金額), 0, 1 FROM 客戶帳款 "
        "UNION ALL SELECT 頭.客戶代號, 讓明細.請款年月, 0, 0, money_micros(讓明細.折讓金額), 0 "
        "FROM 收款銷帳明細 AS 讓明細 INNER JOIN 收款銷帳資料 AS 頭 ON 頭.銷帳單號 = 讓明細.銷帳單號) "
        "GROUP BY 客戶代號, 請款年月 HAVING max(有帳) = 1");
}

QString billedOfMonthSql(const QString& subtotals, const QString& rate, SqlFor where)
{
    return billedWithTax(subtotals, rate, where);
}

QString owingCustomersSql()
{
    // A customer owes when one of its months is open. Its account rows are tried newest first
    // (open months are mostly the recent ones, and the first open one answers), then the months
    // of its orders without an account row, which bill and have received nothing.
    const auto balance = [](const QString& month) {
        return QStringLiteral("(SELECT %1 - 已收 FROM (SELECT %2))")
            .arg(billedWithTax(QStringLiteral("小計"), QStringLiteral("客.發票稅率"), SqlFor::Program),
                monthOfCustomerSums(QStringLiteral("客.客戶代號"), month, SqlFor::Program));
    };
    return QStringLiteral(
        "SELECT 客.客戶代號 FROM 客戶資料 AS 客 WHERE (SELECT 1 FROM 客戶帳款 AS 月 WHERE 月.客戶代號 = 客.客戶代號 "
        "AND %1 <> 0 ORDER BY 月.客戶代號 DESC, 月.請款年月 DESC LIMIT 1) IS NOT NULL "
        "OR EXISTS (SELECT 1 FROM 訂單資料 AS 單月 WHERE 單月.客戶代號 = 客.客戶代號 AND 單月.請款年月 <> '' "
        "AND NOT EXISTS (SELECT 1 FROM 客戶帳款 AS 帳 WHERE 帳.客戶代號 = 單月.客戶代號 "
        "AND 帳.請款年月 = 單月.請款年月) AND %2 <> 0)")
        .arg(balance(QStringLiteral("月.請款年月")), balance(QStringLiteral("單月.請款年月")));
}

} // namespace receivables
