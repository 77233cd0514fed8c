/*
 * Computes the income-statement and balance-sheet figures and the SELECTs their sections print
 * from, all over the per-account posting sums of postingSums joined to the chart of accounts on
 * 會計科目. Periods are year-month ranges, and every amount is summed in millionths before it becomes
 * Money. The income side groups the classes 41, 51, 61, 71 and 81 and nets them down to net
 * income; the balance side groups on the first character of the class, 1, 2 or 3, and adds profit
 * to equity. The equity globals must be set before balanceSectionStatement, which binds their
 * values into its SQL.
 */
#include "accounting/StatementFigures.h"

#include "accounting/LedgerViews.h"
#include "platform/db/Db.h"

#include <QSqlError>

namespace accounting {

using platform::Money;

QString StatementMonthFrom;
QString StatementMonthTo;
// Read by balanceSectionStatement for the 累積盈虧 (3211) and 本期損益 (3213) lines of the equity section.
Money EquityAccumulatedProfit;
Money EquityCurrentProfit;
Money EquityProfitTotal;

void ResetStatementGlobals()
{
    StatementMonthFrom.clear();
    StatementMonthTo.clear();
    EquityAccumulatedProfit = EquityCurrentProfit = EquityProfitTotal = Money();
}

namespace {
    // The posting rows and the monthly totals carry every amount in exact millionths too.
    const QString debitLessCredit = QStringLiteral("借方金額微 - 貸方金額微");
    const QString creditLessDebit = QStringLiteral("貸方金額微 - 借方金額微");

    // The postings whose year-month (the date's first five characters) lies in [from, to],
    // summed per account and joined to the chart, as a FROM clause; its values are appended to
    // `params`, so it comes before any other placeholder of the statement.
    QString postingsWithChart(const QString& from, const QString& to, QVariantList& params)
    {
        // Appending "99" turns the year-month into an upper bound on dates: with to "11305" the
        // bound is "1130599", at or above every date of that month as text. An empty to leaves the
        // period without an end.
        PostingPeriod months { from };
        if (!to.isEmpty())
            months.to = to + QStringLiteral("99");
        const PostingSums sums = postingSums(months);
        // Appended before the caller adds its own values, because the FROM clause's placeholders
        // precede those of any later WHERE.
        params << sums.params;
        return QStringLiteral("FROM (%1) 科目餘額表 LEFT JOIN 會計科目資料 ON 科目餘額表.會計科目 = 會計科目資料.會計科目 ")
            .arg(sums.sql);
    }

    Money moneyOf(const QVariant& micros) { return Money::fromMicros(micros.toLongLong()); }

    // Debit and credit sums of the postings in the months, per `key` (SQL over the chart's
    // columns) of the chart rows `where` keeps.
    struct ClassSums {
        Money debit, credit;
    };
    QHash<QString, ClassSums> sumsBy(
        platform::Db& db, const QString& key, const QString& where, const QString& from, const QString& to)
    {
        QVariantList params;
        // The LEFT JOIN keeps postings whose code the chart lacks, but their Null 分類代號 fails each
        // `where` passed here, so they drop out.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 AS 鍵, sum(借方金額微), sum(貸方金額微) ").arg(key)
                + postingsWithChart(from, to, params) + QStringLiteral("WHERE %1 GROUP BY 鍵").arg(where),
            params);
        QHash<QString, ClassSums> sums;
        while (q.next())
            sums.insert(q.value(0).toString(), { moneyOf(q.value(1)), moneyOf(q.value(2)) });
        // Checked after the loop, so a query that stopped early throws instead of returning
        // partial sums.
        if (q.lastError().isValid()) // a sum that overflowed ends the rows early
            platform::throwQueryError(q.lastError(), q.lastQuery());
        return sums;
    }

    QHash<QString, ClassSums> incomeClassSums(platform::Db& db, const QString& from, const QString& to)
    {
        return sumsBy(db, QStringLiteral("分類代號"), QStringLiteral("分類代號 IN ('41', '51', '61', '71', '81')"), from, to);
    }

    IncomeFigures figuresOf(const QHash<QString, ClassSums>& sums)
    {
        auto debitSide = [&sums](const char* code) {
            // QHash::value gives a default-constructed ClassSums for a class with no postings.
            const ClassSums s = sums.value(QLatin1String(code));
            return s.debit - s.credit;
        };
        auto creditSide = [&sums](const char* code) {
            const ClassSums s = sums.value(QLatin1String(code));
            return s.credit - s.debit;
        };
        IncomeFigures f;
        f.revenue = creditSide("41");
        f.costOfSales = debitSide("51");
        f.expenses = debitSide("61");
        f.otherIncome = creditSide("71");
        f.otherExpenses = debitSide("81");
        // E.g. class 41 credit 1000 and debit 50, with 51 netting 400, 61 300, 71 20 and 81 10:
        // revenue 950, gross profit 550, operating income 250, net income 250 + 20 - 10 = 260.
        f.grossProfit = f.revenue - f.costOfSales;
        f.operatingIncome = f.grossProfit - f.expenses;
        f.netIncome = f.operatingIncome + f.otherIncome - f.otherExpenses;
        return f;
    }

    // Debit and credit sums per first character of the class of the postings in [from, to].
    QHash<QString, ClassSums> sideSums(platform::Db& db, const QString& from, const QString& to)
    {
        return sumsBy(db, QStringLiteral("substr(分類代號, 1, 1)"), QStringLiteral("substr(分類代號, 1, 1) IN ('1', '2', '3')"),
            from, to);
    }
} // namespace

IncomeFigures IncomeStatementTotals(platform::Db& db, const QString& from, const QString& to)
{
    return figuresOf(incomeClassSums(db, from, to));
}

QString monthBefore(const QString& month)
{
    // Year-months are three year digits then two month digits: "11301" steps back to "11212" and
    // "11305" to "11304", with year and month zero-padded.
    if (month.right(2) == QLatin1String("01"))
        return QStringLiteral("%1").arg(month.left(3).toInt() - 1, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    return month.left(3) + QStringLiteral("%1").arg(month.right(2).toInt() - 1, 2, 10, QLatin1Char('0'));
}

ProfitParts PeriodProfitParts(platform::Db& db, const QString& from, const QString& to)
{
    ProfitParts parts;
    // When from and to are equal, accumulated stays default. Otherwise, for from 11301 and to
    // 11305, accumulated is the net income of 11301 to 11304 and current that of 11305 alone.
    if (from.trimmed() != to.trimmed())
        parts.accumulated = figuresOf(incomeClassSums(db, from, monthBefore(to))).netIncome;
    parts.current = figuresOf(incomeClassSums(db, to, to)).netIncome;
    return parts;
}

BalanceFigures BalanceSheetTotals(platform::Db& db, const QString& from, const QString& to, const ProfitParts& profit)
{
    const auto sums = sideSums(db, from, to);
    BalanceFigures f;
    const ClassSums a = sums.value(QStringLiteral("1"));
    const ClassSums l = sums.value(QStringLiteral("2"));
    const ClassSums e = sums.value(QStringLiteral("3"));
    // Each side is netted to its normal side. Income postings fall outside classes 1 to 3, so
    // equity takes the period's profit from `profit` instead.
    f.assets = a.debit - a.credit;
    f.liabilities = l.credit - l.debit;
    f.equity = e.credit - e.debit + profit.accumulated + profit.current;
    f.liabilitiesAndEquity = f.liabilities + f.equity;
    return f;
}

LiabilityEquityFigures LiabilityEquityTotals(
    platform::Db& db, const QString& from, const QString& to, const Money& profitTotal)
{
    const auto sums = sideSums(db, from, to);
    const ClassSums l = sums.value(QStringLiteral("2"));
    const ClassSums e = sums.value(QStringLiteral("3"));
    // The same netting as BalanceSheetTotals, with the profit passed in as one total.
    return { l.credit - l.debit, e.credit - e.debit + profitTotal };
}

SectionStatement incomeStatementCheck(const QString& from, const QString& to)
{
    SectionStatement s;
    // LIMIT 1 stops at the first matching row: the check only asks whether the section has
    // anything to print.
    s.sql = QStringLiteral("SELECT 1 ") + postingsWithChart(from, to, s.params)
        + QStringLiteral("WHERE 分類代號 IN ('41', '51', '61', '71', '81') LIMIT 1");
    return s;
}

SectionStatement balanceSheetCheck(const QString& from, const QString& to)
{
    SectionStatement s;
    s.sql = QStringLiteral("SELECT 1 ") + postingsWithChart(from, to, s.params)
        + QStringLiteral("WHERE substr(分類代號, 1, 1) IN ('1', '2', '3') LIMIT 1");
    return s;
}

SectionStatement incomeSectionStatement(const QString& classCode, bool contraNegative, const QString& from, const QString& to)
{
    // 41 and 71 are credit classes, so their natural amount is credit minus debit; the other
    // classes use debit minus credit.
    const bool creditClass = classCode == u"41" || classCode == u"71";
    const bool namesFromPostings = classCode == u"41" || classCode == u"51";
    // E.g. a class 41 account whose chart side is 借方, with debit 30 and credit 0, prints -30 as
    // the natural amount but +30 when namesFromPostings is set and contraNegative is false.
    const QString natural = QStringLiteral("sum(%1)").arg(creditClass ? creditLessDebit : debitLessCredit);
    // Unticked, an account prints on its own side: a contra account shows a positive amount.
    const QString amount = namesFromPostings && !contraNegative
        ? QStringLiteral("CASE WHEN 會計科目資料.借貸 = '借方' THEN sum(%1) ELSE sum(%2) END")
              .arg(debitLessCredit, creditLessDebit)
        : natural;
    // The postings' code (and the chart's name, which the postings carry for a charted code).
    const QString code = namesFromPostings ? QStringLiteral("科目餘額表.會計科目") : QStringLiteral("會計科目資料.會計科目");
    const QString name = namesFromPostings ? QStringLiteral("ifnull(會計科目資料.科目名稱, '')")
                                           : QStringLiteral("會計科目資料.科目名稱");
    // 借貸 joins the grouping only when the CASE reads it, so that each group has a single side.
    const QString grouping = namesFromPostings ? QStringLiteral("%1, %2, 會計科目資料.借貸").arg(code, name)
                                               : QStringLiteral("%1, %2").arg(code, name);
    SectionStatement s;
    const QString postings = postingsWithChart(from, to, s.params);
    // Added after the FROM's values because the WHERE's placeholder follows them.
    s.params << classCode;
    // HAVING drops accounts whose debits and credits cancel; ORDER BY 1 sorts on the account code.
    s.sql = QStringLiteral("SELECT %1 AS 會計科目, %2 AS 科目名稱, %3 AS 金額 ").arg(code, name, amount) + postings
        + QStringLiteral("WHERE 會計科目資料.分類代號 = ? GROUP BY ") + grouping
        + QStringLiteral(" HAVING sum(%1) <> 0 ORDER BY 1").arg(debitLessCredit);
    return s;
}

SectionStatement balanceSectionStatement(QChar side, const QString& from, const QString& to)
{
    // Side 1 nets debit minus credit, while sides 2 and 3 net credit minus debit.
    const QString amount = side == u'1' ? debitLessCredit : creditLessDebit;
    SectionStatement s;
    const QString postings = postingsWithChart(from, to, s.params);
    s.params << QString(side);
    const QString lines = QStringLiteral(
        "SELECT sum(%1) AS 金額, 會計科目資料.會計科目 AS 會計科目, 會計科目資料.科目名稱 AS 科目名稱, "
        "會計科目資料.分類代號 AS 分類代號, 會計科目資料.科目分類 AS 科目分類, 0 AS 順序 ")
                              .arg(amount)
        + postings + QStringLiteral("WHERE substr(會計科目資料.分類代號, 1, 1) = ? ")
        + QStringLiteral("GROUP BY 會計科目資料.會計科目, 會計科目資料.科目名稱, 會計科目資料.分類代號, 會計科目資料.科目分類 "
                         "HAVING sum(%1) <> 0 ")
              .arg(debitLessCredit);
    QString all = lines;
    // The added rows have class 31 and 順序 1, so each sorts after a posting row of the same class
    // and code. The HAVING applies only to the posting lines, so these rows print even with a zero
    // amount.
    if (side == u'3') {
        // The computed lines enter as bound values; each prints while the chart holds its account.
        all += QStringLiteral(
            "UNION ALL SELECT ?, '3213', '本期損益', '31', '股東權益', 1 FROM 會計科目資料 WHERE 會計科目 = '3213' "
            "UNION ALL SELECT ?, '3211', '累積盈虧', '31', '股東權益', 1 FROM 會計科目資料 WHERE 會計科目 = '3211' ");
        // Bound in placeholder order, 3213 then 3211, after the postings' values and the side. The
        // globals are read now, so they must be set before this call.
        s.params << EquityCurrentProfit.micros() << EquityAccumulatedProfit.micros();
    }
    s.sql = QStringLiteral("SELECT 金額, 會計科目, 科目名稱, 分類代號, 科目分類 FROM (%1) ORDER BY 分類代號, 會計科目, 順序").arg(all);
    return s;
}

SectionStatement balanceClassList(QChar side)
{
    // One row per distinct class of the side, with a Null amount and a single space as account
    // code and name.
    return { QStringLiteral("SELECT DISTINCT NULL AS 金額, 分類代號, 科目分類, ' ' AS 會計科目, ' ' AS 科目名稱 "
                            "FROM 會計科目資料 WHERE substr(分類代號, 1, 1) = ? ORDER BY 分類代號"),
        { QString(side) } };
}

} // namespace accounting
