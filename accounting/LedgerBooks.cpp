#include "accounting/LedgerBooks.h"

#include "accounting/LedgerViews.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"

namespace accounting {

namespace {
    // The account range as a condition on `column`, with its values appended to `params`.
    QString accountRange(const QString& column, const LedgerCriteria& c, QVariantList& params)
    {
        params << c.accountFrom;
        if (c.accountTo.isEmpty() || core::isOpenUpperKey(c.accountTo))
            return column + QStringLiteral(" >= ?");
        params << c.accountTo;
        return column + QStringLiteral(" BETWEEN ? AND ?");
    }

    // The side-signed balance of each account's postings that `where` selects: debit less
    // credit on a 借方 account, credit less debit on any other (a code the chart lacks too).
    QString openingBalances(const QString& where)
    {
        return QStringLiteral("SELECT p.會計科目 AS 會計科目, CASE WHEN a.借貸 = '借方' THEN sum(p.借方金額微) - "
                              "sum(p.貸方金額微) ELSE sum(p.貸方金額微) - sum(p.借方金額微) END AS b "
                              "FROM main.科目餘額表 p LEFT JOIN main.會計科目資料 a ON a.會計科目 = p.會計科目 "
                              "WHERE %1 GROUP BY p.會計科目")
            .arg(where);
    }

    // Balance-sheet accounts carry all history; the others open on the first day of the
    // start's year. `insertHead` selects from the balances (會計科目, b) as an open subquery.
    void insertOpeningBalances(platform::Db& db, const QString& insertHead, const LedgerCriteria& c)
    {
        QVariantList params { c.dateFrom };
        const QString range = accountRange(QStringLiteral("p.會計科目"), c, params);
        db.exec(insertHead
                + openingBalances(
                    QStringLiteral("p.日期 < ? AND substr(p.會計科目, 1, 1) IN ('1', '2', '3') AND ") + range)
                + QStringLiteral(")"),
            params);
        params = { c.dateFrom.left(3) + QStringLiteral("0101"), c.dateFrom };
        const QString range2 = accountRange(QStringLiteral("p.會計科目"), c, params);
        db.exec(insertHead
                + openingBalances(QStringLiteral("p.日期 >= ? AND p.日期 < ? "
                                                 "AND substr(p.會計科目, 1, 1) NOT IN ('1', '2', '3') AND ")
                    + range2)
                + QStringLiteral(")"),
            params);
    }
} // namespace

LedgerCriteria criteriaFromGlobals()
{
    return { mod一般::ReportDateFrom, mod一般::ReportDateTo, mod一般::ReportFrom, mod一般::ReportTo };
}

LedgerStatement journalStatement(const LedgerCriteria& c)
{
    return { QStringLiteral(
                 "SELECT *, substr(類別, -2) AS 類別1, trim(傳票單號) || trim(類別) AS key值 FROM main.日記帳 "
                 "WHERE 日期 BETWEEN ? AND ? ORDER BY 日期, 傳票單號, 類別, 序, 序1"),
        { c.dateFrom, c.dateTo } };
}

LedgerStatement cashBookStatement(const LedgerCriteria& c)
{
    return { QStringLiteral(
                 "SELECT * FROM main.現金帳 WHERE 日期 BETWEEN ? AND ? ORDER BY 日期, 類別, 傳票單號, 序, 序1"),
        { c.dateFrom, c.dateTo } };
}

LedgerStatement detailLedgerStatement(const LedgerCriteria& c)
{
    LedgerStatement s;
    const QString range = accountRange(QStringLiteral("p.會計科目"), c, s.params);
    s.params << c.dateFrom << c.dateTo;
    s.sql
        = QStringLiteral("SELECT p.*, k.借貸 AS 借貸 FROM temp.科目餘額表A p "
                         "LEFT JOIN main.會計科目資料 k ON k.會計科目 = p.會計科目 WHERE %1 AND p.日期 BETWEEN ? AND ? "
                         "AND p.會計科目 <> '' AND (p.借方金額微 <> 0 OR p.貸方金額微 <> 0) "
                         "ORDER BY p.會計科目, p.日期, p.傳票單號, p.類別, p.序, p.序1")
              .arg(range);
    return s;
}

LedgerStatement generalLedgerStatement(const LedgerCriteria& c)
{
    LedgerStatement s;
    const QString range = accountRange(QStringLiteral("會計科目"), c, s.params);
    s.sql = QStringLiteral("SELECT * FROM temp.總分類帳 WHERE %1 AND 會計科目 <> '' ORDER BY 會計科目").arg(range);
    return s;
}

LedgerStatement trialBalanceStatement(const LedgerCriteria& c)
{
    LedgerStatement s;
    const QString range = accountRange(QStringLiteral("會計科目"), c, s.params);
    s.sql = QStringLiteral("SELECT * FROM temp.試算表 WHERE %1 AND trim(會計科目) <> '3213' "
                           "AND (期初借方微 <> 0 OR 期初貸方微 <> 0 OR 本期借方微 <> 0 OR 本期貸方微 <> 0 "
                           "OR 期末借方微 <> 0 OR 期末貸方微 <> 0) ORDER BY 會計科目")
                .arg(range);
    return s;
}

void FillDetailLedgerWork(platform::Db& db, const LedgerCriteria& c)
{
    ensureDetailLedgerWork(db);
    db.exec(QStringLiteral("DELETE FROM temp.科目餘額表_tmp"));
    insertOpeningBalances(db,
        QStringLiteral("INSERT INTO temp.科目餘額表_tmp (會計科目, 期初餘額微, 期初餘額) "
                       "SELECT 會計科目, b, money_value(b) FROM ("),
        c);
}

void FillLedgerWork(platform::Db& db, const LedgerCriteria& c)
{
    ensureLedgerWork(db);
    db.exec(QStringLiteral("DELETE FROM temp.總分類帳_tmp"));
    insertOpeningBalances(db,
        QStringLiteral("INSERT INTO temp.總分類帳_tmp (會計科目, 期初餘額微, 本期借方微, 本期貸方微) "
                       "SELECT 會計科目, b, 0, 0 FROM ("),
        c);
    QVariantList params { c.dateFrom, c.dateTo };
    const QString range = accountRange(QStringLiteral("會計科目"), c, params);
    db.exec(QStringLiteral("INSERT INTO temp.總分類帳_tmp (會計科目, 期初餘額微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, 0, sum(借方金額微), sum(貸方金額微) FROM main.科目餘額表 "
                           "WHERE 日期 BETWEEN ? AND ? AND %1 GROUP BY 會計科目")
                .arg(range),
        params);
}

void FillTrialBalanceWork(platform::Db& db, const LedgerCriteria& c)
{
    ensureTrialBalanceWork(db);
    db.exec(QStringLiteral("DELETE FROM temp.試算表_tmp"));
    QVariantList opening { c.dateFrom };
    const QString range = accountRange(QStringLiteral("會計科目"), c, opening);
    db.exec(QStringLiteral("INSERT INTO temp.試算表_tmp (會計科目, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, sum(借方金額微), sum(貸方金額微), 0, 0 FROM main.科目餘額表 "
                           "WHERE 日期 < ? AND %1 GROUP BY 會計科目")
                .arg(range),
        opening);
    QVariantList period { c.dateFrom, c.dateTo };
    const QString range2 = accountRange(QStringLiteral("會計科目"), c, period);
    db.exec(QStringLiteral("INSERT INTO temp.試算表_tmp (會計科目, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, 0, 0, sum(借方金額微), sum(貸方金額微) FROM main.科目餘額表 "
                           "WHERE 日期 BETWEEN ? AND ? AND %1 GROUP BY 會計科目")
                .arg(range2),
        period);
}

platform::Money CashOpeningBalance(platform::Db& db, const QString& dateFrom)
{
    const auto balance = db.scalar(
        QStringLiteral("SELECT sum(貸方金額微) - sum(借方金額微) FROM main.現金帳 WHERE 日期 < ?"), { dateFrom });
    return balance && !balance->isNull() ? platform::Money::fromMicros(balance->toLongLong()) : platform::Money();
}

} // namespace accounting
