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
        if (c.accountTo.isEmpty() || core::isOpenUpperKey(c.accountTo)) {
            // Every account: the voucher dates' indexes lead, not a walk along the codes.
            if (c.accountFrom.isEmpty())
                return QStringLiteral("+") + column + QStringLiteral(" >= ?");
            return column + QStringLiteral(" >= ?");
        }
        params << c.accountTo;
        return column + QStringLiteral(" BETWEEN ? AND ?");
    }

    // The side-signed balance of each account's postings in `period` whose account meets
    // `condition`: debit less credit on a 借方 account, credit less debit on any other (a code
    // the chart lacks too).
    QString openingBalances(const PostingPeriod& period, const QString& condition, const QVariantList& conditionParams,
        QVariantList& params)
    {
        const PostingSums sums = postingSums(period, condition, conditionParams);
        params << sums.params;
        return QStringLiteral("SELECT p.會計科目 AS 會計科目, CASE WHEN a.借貸 = '借方' THEN sum(p.借方金額微) - "
                              "sum(p.貸方金額微) ELSE sum(p.貸方金額微) - sum(p.借方金額微) END AS b "
                              "FROM (%1) p LEFT JOIN main.會計科目資料 a ON a.會計科目 = p.會計科目 GROUP BY p.會計科目")
            .arg(sums.sql);
    }

    // Balance-sheet accounts carry all history; the others open on the first day of the
    // start's year. `insertHead` selects from the balances (會計科目, b) as an open subquery.
    void insertOpeningBalances(platform::Db& db, const QString& insertHead, const LedgerCriteria& c)
    {
        QVariantList rangeParams;
        const QString range = accountRange(QStringLiteral("會計科目"), c, rangeParams);
        QVariantList params;
        db.exec(insertHead
                + openingBalances({ {}, c.dateFrom, true },
                    QStringLiteral("substr(會計科目, 1, 1) IN ('1', '2', '3') AND ") + range, rangeParams, params)
                + QStringLiteral(")"),
            params);
        params.clear();
        db.exec(insertHead
                + openingBalances({ c.dateFrom.left(3) + QStringLiteral("0101"), c.dateFrom, true },
                    QStringLiteral("substr(會計科目, 1, 1) NOT IN ('1', '2', '3') AND ") + range, rangeParams, params)
                + QStringLiteral(")"),
            params);
    }

    // Each account's debit and credit sums of the postings in `period` within the criteria's
    // account range, as (會計科目, debit, credit) rows in millionths.
    PostingSums periodSums(const PostingPeriod& period, const LedgerCriteria& c)
    {
        QVariantList rangeParams;
        const QString range = accountRange(QStringLiteral("會計科目"), c, rangeParams);
        PostingSums sums = postingSums(period, range, rangeParams);
        sums.sql = QStringLiteral("SELECT 會計科目, sum(借方金額微) AS d, sum(貸方金額微) AS c FROM (%1) GROUP BY 會計科目")
                       .arg(sums.sql);
        return sums;
    }
} // namespace

LedgerCriteria criteriaFromGlobals()
{
    return { mod一般::ReportDateFrom, mod一般::ReportDateTo, mod一般::ReportFrom, mod一般::ReportTo };
}

LedgerStatement journalStatement(const LedgerCriteria& c)
{
    // The rows of 日記帳 with only the columns the journal prints: a year is some 300,000 rows,
    // and the saved query computes every column of each of them.
    return { QStringLiteral("SELECT 日期, 傳票單號, 會計科目, 科目名稱, 說明, 借方金額微, 貸方金額微, "
                            "substr(類別, -2) AS 類別1, trim(傳票單號) || trim(類別) AS key值 FROM (%1) "
                            "WHERE 日期 BETWEEN ? AND ? ORDER BY 日期, 傳票單號, 類別, 序, 序1")
                 .arg(journalRowsSql()),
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
    const PostingSums period = periodSums({ c.dateFrom, c.dateTo }, c);
    db.exec(QStringLiteral("INSERT INTO temp.總分類帳_tmp (會計科目, 期初餘額微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, 0, d, c FROM (%1)")
                .arg(period.sql),
        period.params);
}

void FillTrialBalanceWork(platform::Db& db, const LedgerCriteria& c)
{
    ensureTrialBalanceWork(db);
    db.exec(QStringLiteral("DELETE FROM temp.試算表_tmp"));
    const PostingSums opening = periodSums({ {}, c.dateFrom, true }, c);
    db.exec(QStringLiteral("INSERT INTO temp.試算表_tmp (會計科目, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, d, c, 0, 0 FROM (%1)")
                .arg(opening.sql),
        opening.params);
    const PostingSums period = periodSums({ c.dateFrom, c.dateTo }, c);
    db.exec(QStringLiteral("INSERT INTO temp.試算表_tmp (會計科目, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微) "
                           "SELECT 會計科目, 0, 0, d, c FROM (%1)")
                .arg(period.sql),
        period.params);
}

platform::Money CashOpeningBalance(platform::Db& db, const QString& dateFrom)
{
    // The cash book moves as the cash account does, but for a cash voucher's line on the cash
    // account itself: its two postings cancel, while the book shows the line (an expense
    // paying out, a receipt taking in).
    const PostingSums cash = postingSums({ {}, dateFrom, true }, QStringLiteral("會計科目 = ?"), { CashAccount });
    QVariantList params = cash.params;
    params << CashAccount << dateFrom << CashAccount << dateFrom;
    const auto balance = db.scalar(
        QStringLiteral("SELECT (SELECT ifnull(sum(借方金額微) - sum(貸方金額微), 0) FROM (%1)) "
                       "+ (SELECT ifnull(sum(money_micros(l.金額)), 0) FROM main.現金收入明細 l "
                       "INNER JOIN main.現金收入資料 h ON h.傳票單號 = l.傳票單號 WHERE l.會計科目 = ? AND h.異動日期 < ?) "
                       "- (SELECT ifnull(sum(money_micros(l.金額)), 0) FROM main.現金支出明細 l "
                       "INNER JOIN main.現金支出資料 h ON h.傳票單號 = l.傳票單號 WHERE l.會計科目 = ? AND h.異動日期 < ?)")
            .arg(cash.sql),
        params);
    return balance && !balance->isNull() ? platform::Money::fromMicros(balance->toLongLong()) : platform::Money();
}

} // namespace accounting
