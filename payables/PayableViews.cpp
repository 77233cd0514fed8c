#include "payables/PayableViews.h"

#include "payables/付款銷帳資料.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"

namespace payables {

namespace {
    using platform::stored::micros;
    using platform::stored::value;

    // The exact sum of an amount column over a group, in millionths.
    QString summed(const QString& column) { return QStringLiteral("sum(%1)").arg(micros(column)); }

    // Per vendor and payment month, in one pass: 應付 and 已付 and, when asked, 折讓, in
    // millionths; a month only payment lines name is no month of the vendor's.
    QString monthSumsSql(bool withDiscounts)
    {
        QString sources = QStringLiteral("SELECT 廠商代號 AS 廠商代號, 付款年月 AS 付款年月, %1 AS 應付, 0 AS 已付, "
                                         "0 AS 折讓, 1 AS 有帳 FROM 採購資料 WHERE 付款年月 <> '' "
                                         "UNION ALL SELECT 廠商代號, 付款年月, 0, %2, 0, 1 FROM 廠商帳款")
                              .arg(micros(QStringLiteral("總計")), micros(QStringLiteral("已付金額")));
        if (withDiscounts)
            sources += QStringLiteral(" UNION ALL SELECT h.廠商代號, l.付款年月, 0, 0, %1, 0 FROM 付款銷帳明細 AS l "
                                      "INNER JOIN 付款銷帳資料 AS h ON h.付款單號 = l.付款單號")
                           .arg(micros(QStringLiteral("l.折讓金額")));
        return QStringLiteral("SELECT 廠商代號, 付款年月, sum(應付) AS 應付, sum(已付) AS 已付, sum(折讓) AS 折讓 "
                              "FROM (%1) GROUP BY 廠商代號, 付款年月 HAVING max(有帳) = 1")
            .arg(sources);
    }

    QString payablesViewSql()
    {
        // 已付金額 is the account's, discounts included, so 應付 − 已付 = 未付 on every line; 折讓
        // shows how much of it was discounted rather than paid.
        return QStringLiteral(
            "SELECT 合.付款年月 AS 付款年月, 合.廠商代號 AS 廠商代號, ifnull(廠商資料.廠商簡稱, '') AS 廠商簡稱, "
            "ifnull(廠商資料.電話1, '') AS 電話1, %1 AS 應付金額, %2 AS 已付金額, %3 AS 折讓, %4 AS 未付金額 "
            "FROM (%5) AS 合 LEFT JOIN 廠商資料 ON 廠商資料.廠商代號 = 合.廠商代號")
            .arg(value(QStringLiteral("合.應付")), value(QStringLiteral("合.已付")), value(QStringLiteral("合.折讓")),
                value(QStringLiteral("(合.應付 - 合.已付)")), monthSumsSql(true));
    }

    QString monthlyPaymentViewSql()
    {
        // The sums are named in a grouped subquery: the file holds each amount's reading once.
        return QStringLiteral(
            "SELECT 付款年月, 廠商代號, 廠商簡稱, 電話1, 聯絡人, %1 AS 合計, %2 AS 稅額, %3 AS 總計 FROM ("
            "SELECT 採購資料.付款年月 AS 付款年月, 採購資料.廠商代號 AS 廠商代號, "
            "ifnull(廠商資料.廠商簡稱, '') AS 廠商簡稱, ifnull(廠商資料.電話1, '') AS 電話1, "
            "ifnull(廠商資料.聯絡人, '') AS 聯絡人, %4 AS 合計微, %5 AS 稅額微, %6 AS 總計微 "
            "FROM 採購資料 LEFT JOIN 廠商資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號 "
            "WHERE 採購資料.付款年月 <> '' GROUP BY 採購資料.付款年月, 採購資料.廠商代號)")
            .arg(value(QStringLiteral("合計微")), value(QStringLiteral("稅額微")), value(QStringLiteral("總計微")),
                summed(QStringLiteral("採購資料.合計")), summed(QStringLiteral("採購資料.稅額")),
                summed(QStringLiteral("採購資料.總計")));
    }

    QString vendorPayablesViewSql()
    {
        return QStringLiteral(
            "SELECT 採購資料.付款年月 AS 付款年月, 採購資料.廠商代號 AS 廠商代號, "
            "ifnull(廠商資料.廠商簡稱, '') AS 廠商簡稱, ifnull(廠商資料.廠商全銜, '') AS 廠商全銜, "
            "ifnull(廠商資料.發票稅率, '') AS 發票稅率, 採購資料.採購日期 AS 採購日期, 採購明細.採購單號 AS 採購單號, "
            "採購明細.序 AS 序, ifnull(採購明細.物料代號, '') AS 物料代號, ifnull(採購明細.物料名稱, '') AS 物料名稱, "
            "ifnull(採購明細.數量, '') AS 數量, ifnull(採購明細.單位, '') AS 單位, ifnull(採購明細.單價, '') AS 單價, "
            "%1 AS 小計 "
            "FROM 採購明細 INNER JOIN 採購資料 ON 採購資料.採購單號 = 採購明細.採購單號 "
            "LEFT JOIN 廠商資料 ON 廠商資料.廠商代號 = 採購資料.廠商代號")
            .arg(platform::stored::amount(QStringLiteral("採購明細.小計")));
    }

    QString paymentListViewSql()
    {
        // One row per payment with its vendor's short name; a payment whose vendor is gone stays,
        // without a name. The amounts are numbers, 0 when empty.
        return QStringLiteral("SELECT 付款銷帳資料.付款單號 AS 付款單號, 付款銷帳資料.日期 AS 日期, "
                              "付款銷帳資料.廠商代號 AS 廠商代號, 廠商資料.廠商簡稱 AS 廠商簡稱, "
                              "付款銷帳資料.支票號碼 AS 支票號碼, ifnull(付款銷帳資料.支票金額, 0) AS 支票金額, "
                              "付款銷帳資料.到期日 AS 到期日, 付款銷帳資料.付款銀行 AS 付款銀行, "
                              "ifnull(付款銷帳資料.現金, 0) AS 現金, ifnull(付款銷帳資料.合計, 0) AS 合計, "
                              "ifnull(付款銷帳資料.付款未銷, 0) AS 付款未銷, 付款銷帳資料.備註 AS 備註 "
                              "FROM 付款銷帳資料 LEFT JOIN 廠商資料 ON 廠商資料.廠商代號 = 付款銷帳資料.廠商代號");
    }
} // namespace

QString openMonthsViewSql()
{
    // The months of a vendor: its account rows, and the months of its orders without an account
    // row (the first such order of the month).
    const QString months = QStringLiteral(
        "SELECT a1.廠商代號 AS 廠商代號, a1.付款年月 AS 付款年月 FROM 廠商帳款 AS a1 "
        "UNION ALL SELECT o1.廠商代號, o1.付款年月 FROM 採購資料 AS o1 WHERE o1.付款年月 <> '' "
        "AND NOT EXISTS (SELECT 1 FROM 廠商帳款 AS a3 WHERE a3.廠商代號 = o1.廠商代號 AND a3.付款年月 = o1.付款年月) "
        "AND NOT EXISTS (SELECT 1 FROM 採購資料 AS o2 WHERE o2.廠商代號 = o1.廠商代號 AND o2.付款年月 = o1.付款年月 "
        "AND o2.採購單號 < o1.採購單號)");
    const QString payable = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM 採購資料 AS o "
                                           "WHERE o.廠商代號 = k.廠商代號 AND o.付款年月 = k.付款年月)")
                                .arg(micros(QStringLiteral("o.總計")));
    const QString paid = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM 廠商帳款 AS a "
                                        "WHERE a.廠商代號 = k.廠商代號 AND a.付款年月 = k.付款年月)")
                             .arg(micros(QStringLiteral("a.已付金額")));
    // Each figure reads its sums once: a subquery without FROM names them and is never merged
    // into the expression that reads its columns more than once.
    return QStringLiteral(
        "SELECT k.廠商代號 AS 廠商代號, k.付款年月 AS 付款年月, "
        "(SELECT %1 FROM (SELECT %4 AS p)) AS 應付金額, (SELECT %2 FROM (SELECT %5 AS a)) AS 已付金額, "
        "(SELECT %3 FROM (SELECT %4 AS p, %5 AS a)) AS 未付金額 FROM (%6) AS k")
        .arg(value(QStringLiteral("p")), value(QStringLiteral("a")), value(QStringLiteral("(p - a)")), payable, paid,
            months);
}

QString owedVendorCondition(const QString& vendor)
{
    // The months of 採購未付明細 for one vendor, read along the indexes and stopping at the first
    // month not paid to the cent: each month of orders against its account row, newest first
    // (the open months are the recent ones); then the account rows of months without orders and
    // the one without a month (against the orders without one, as the view has it). An account
    // row whose month is Null meets no order and no account in the view: never owed.
    return QStringLiteral(
        "((SELECT 1 FROM 採購資料 AS o WHERE o.廠商代號 = %1 AND o.付款年月 <> '' GROUP BY o.付款年月 "
        "HAVING sum(money_micros(o.總計)) <> ifnull((SELECT money_micros(a.已付金額) FROM 廠商帳款 AS a "
        "WHERE a.廠商代號 = %1 AND a.付款年月 = o.付款年月), 0) ORDER BY o.付款年月 DESC LIMIT 1) IS NOT NULL "
        "OR EXISTS (SELECT 1 FROM 廠商帳款 AS a WHERE a.廠商代號 = %1 AND (a.付款年月 = '' OR a.付款年月 <> '' "
        "AND NOT EXISTS (SELECT 1 FROM 採購資料 AS o WHERE o.廠商代號 = a.廠商代號 AND o.付款年月 = a.付款年月)) "
        "AND (SELECT ifnull(sum(money_micros(o.總計)), 0) FROM 採購資料 AS o WHERE o.廠商代號 = a.廠商代號 "
        "AND o.付款年月 = a.付款年月) <> money_micros(a.已付金額)))")
        .arg(vendor);
}

void registerPayablesSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(paymentTable());
    registry.addTable(paymentLineTable());
    // The vendor master's cascade and delete check, and a vendor's lines when its accounts are
    // recomputed (through the payments naming it, then their lines by the key).
    registry.addIndex(
        QStringLiteral("付款銷帳資料_廠商代號"), QStringLiteral("付款銷帳資料"), { QStringLiteral("廠商代號") });
    // The bank master's cascade and delete check, and the notes-payable list by bank.
    registry.addIndex(
        QStringLiteral("付款銷帳資料_銀行代號"), QStringLiteral("付款銷帳資料"), { QStringLiteral("銀行代號") });
    // The searches and lists by payment date (in number order) and the cheques by due date.
    registry.addIndex(QStringLiteral("付款銷帳資料_日期"), QStringLiteral("付款銷帳資料"),
        { QStringLiteral("日期"), QStringLiteral("付款單號") });
    registry.addIndex(
        QStringLiteral("付款銷帳資料_到期日"), QStringLiteral("付款銷帳資料"), { QStringLiteral("到期日") });
    // A vendor's payment months: the open months of one vendor and of one month.
    registry.addIndex(QStringLiteral("採購資料_廠商代號_付款年月"), QStringLiteral("採購資料"),
        { QStringLiteral("廠商代號"), QStringLiteral("付款年月"), QStringLiteral("採購單號") });
    // The owed vendors: a vendor's payment months and their totals, read from the index.
    registry.addIndex(QStringLiteral("採購資料_廠商代號_付款年月_總計"), QStringLiteral("採購資料"),
        { QStringLiteral("廠商代號"), QStringLiteral("付款年月"), QStringLiteral("總計") });
    // The monthly summary and the vendor detail read the orders of a range of payment months.
    registry.addIndex(QStringLiteral("採購資料_付款年月"), QStringLiteral("採購資料"),
        { QStringLiteral("付款年月"), QStringLiteral("廠商代號") });

    registry.addView(QStringLiteral("採購未付明細"), openMonthsViewSql());
    registry.addView(QStringLiteral("付款銷帳明細表"), paymentListViewSql());
    registry.addView(QStringLiteral("每月付款"), monthlyPaymentViewSql());
    registry.addView(QStringLiteral("廠商應付明細"), vendorPayablesViewSql());
    registry.addView(QStringLiteral("應付帳齡分析"), payablesViewSql());
}

} // namespace payables
