#include "accounting/StatementFigures.h"

#include "platform/db/Db.h"

namespace accounting {

using platform::Money;

QString StatementMonthFrom;
QString StatementMonthTo;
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
    const QString postingsWithChart = QStringLiteral(
        "FROM 科目餘額表 LEFT JOIN 會計科目資料 ON 科目餘額表.會計科目 = 會計科目資料.會計科目 ");
    // The posting rows and the monthly totals carry every amount in exact millionths too.
    const QString debitLessCredit = QStringLiteral("借方金額微 - 貸方金額微");
    const QString creditLessDebit = QStringLiteral("貸方金額微 - 借方金額微");

    // Postings whose year-month (the date's first five characters) lies in [from, to]. Said
    // as a range of whole dates, so the date index of the vouchers serves it.
    QString postingMonths(const QString& from, const QString& to, QVariantList& params)
    {
        params << from;
        if (to.isEmpty())
            return QStringLiteral("日期 >= ? ");
        params << to + QStringLiteral("99");
        return QStringLiteral("日期 >= ? AND 日期 <= ? ");
    }

    Money moneyOf(const QVariant& micros) { return Money::fromMicros(micros.toLongLong()); }

    // Debit and credit sums per class code of the postings in the months.
    struct ClassSums {
        Money debit, credit;
    };
    QHash<QString, ClassSums> incomeClassSums(platform::Db& db, const QString& monthCondition, const QVariantList& params)
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 分類代號, sum(借方金額微), sum(貸方金額微) ")
                + postingsWithChart + QStringLiteral("WHERE 分類代號 IN ('41', '51', '61', '71', '81') AND ")
                + monthCondition + QStringLiteral("GROUP BY 分類代號"),
            params);
        QHash<QString, ClassSums> sums;
        while (q.next())
            sums.insert(q.value(0).toString(), { moneyOf(q.value(1)), moneyOf(q.value(2)) });
        return sums;
    }

    IncomeFigures figuresOf(const QHash<QString, ClassSums>& sums)
    {
        auto debitSide = [&sums](const char* code) {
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
        f.grossProfit = f.revenue - f.costOfSales;
        f.operatingIncome = f.grossProfit - f.expenses;
        f.netIncome = f.operatingIncome + f.otherIncome - f.otherExpenses;
        return f;
    }

    // Debit and credit sums per first character of the class of the postings in [from, to]. The
    // monthly totals give the same sums; the postings' date range lets the vouchers' date
    // indexes pick a year out of ten instead of grouping every month ever posted.
    QHash<QString, ClassSums> sideSums(platform::Db& db, const QString& from, const QString& to)
    {
        QVariantList params;
        const QString months = postingMonths(from, to, params);
        QSqlQuery q = db.exec(QStringLiteral("SELECT substr(分類代號, 1, 1) AS 邊, sum(借方金額微), sum(貸方金額微) ")
                + postingsWithChart + QStringLiteral("WHERE substr(分類代號, 1, 1) IN ('1', '2', '3') AND ") + months
                + QStringLiteral("GROUP BY 邊"),
            params);
        QHash<QString, ClassSums> sums;
        while (q.next())
            sums.insert(q.value(0).toString(), { moneyOf(q.value(1)), moneyOf(q.value(2)) });
        return sums;
    }
} // namespace

IncomeFigures IncomeStatementTotals(platform::Db& db, const QString& from, const QString& to)
{
    QVariantList params;
    const QString months = postingMonths(from, to, params);
    return figuresOf(incomeClassSums(db, months, params));
}

QString monthBefore(const QString& month)
{
    if (month.right(2) == QLatin1String("01"))
        return QStringLiteral("%1").arg(month.left(3).toInt() - 1, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    return month.left(3) + QStringLiteral("%1").arg(month.right(2).toInt() - 1, 2, 10, QLatin1Char('0'));
}

ProfitParts PeriodProfitParts(platform::Db& db, const QString& from, const QString& to)
{
    ProfitParts parts;
    if (from.trimmed() != to.trimmed()) {
        QVariantList params;
        const QString months = postingMonths(from, monthBefore(to), params);
        parts.accumulated = figuresOf(incomeClassSums(db, months, params)).netIncome;
    }
    QVariantList params;
    const QString month = postingMonths(to, to, params);
    parts.current = figuresOf(incomeClassSums(db, month, params)).netIncome;
    return parts;
}

BalanceFigures BalanceSheetTotals(platform::Db& db, const QString& from, const QString& to, const ProfitParts& profit)
{
    const auto sums = sideSums(db, from, to);
    BalanceFigures f;
    const ClassSums a = sums.value(QStringLiteral("1"));
    const ClassSums l = sums.value(QStringLiteral("2"));
    const ClassSums e = sums.value(QStringLiteral("3"));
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
    return { l.credit - l.debit, e.credit - e.debit + profitTotal };
}

SectionStatement incomeStatementCheck(const QString& from, const QString& to)
{
    SectionStatement s;
    s.sql = QStringLiteral("SELECT 1 ") + postingsWithChart
        + QStringLiteral("WHERE 分類代號 IN ('41', '51', '61', '71', '81') AND ") + postingMonths(from, to, s.params)
        + QStringLiteral("LIMIT 1");
    return s;
}

SectionStatement balanceSheetCheck(const QString& from, const QString& to)
{
    SectionStatement s;
    s.sql = QStringLiteral("SELECT 1 ") + postingsWithChart
        + QStringLiteral("WHERE substr(分類代號, 1, 1) IN ('1', '2', '3') AND ") + postingMonths(from, to, s.params)
        + QStringLiteral("LIMIT 1");
    return s;
}

SectionStatement incomeSectionStatement(const QString& classCode, bool contraNegative, const QString& from, const QString& to)
{
    const bool creditClass = classCode == u"41" || classCode == u"71";
    const bool namesFromPostings = classCode == u"41" || classCode == u"51";
    const QString natural = QStringLiteral("sum(%1)").arg(creditClass ? creditLessDebit : debitLessCredit);
    // Unticked, an account prints on its own side: a contra account shows a positive amount.
    const QString amount = namesFromPostings && !contraNegative
        ? QStringLiteral("CASE WHEN 會計科目資料.借貸 = '借方' THEN sum(%1) ELSE sum(%2) END")
              .arg(debitLessCredit, creditLessDebit)
        : natural;
    const QString names = namesFromPostings ? QStringLiteral("科目餘額表.會計科目, 科目餘額表.科目名稱")
                                            : QStringLiteral("會計科目資料.會計科目, 會計科目資料.科目名稱");
    const QString grouping = namesFromPostings ? names + QStringLiteral(", 會計科目資料.借貸") : names;
    SectionStatement s;
    s.params << classCode;
    const QString where = QStringLiteral("WHERE 會計科目資料.分類代號 = ? AND ") + postingMonths(from, to, s.params);
    s.sql = QStringLiteral("SELECT %1 AS 會計科目, %2 AS 科目名稱, %3 AS 金額 ")
                .arg(names.section(QLatin1String(", "), 0, 0), names.section(QLatin1String(", "), 1, 1), amount)
        + postingsWithChart + where + QStringLiteral("GROUP BY ") + grouping
        + QStringLiteral(" HAVING sum(%1) <> 0 ORDER BY 1").arg(debitLessCredit);
    return s;
}

SectionStatement balanceSectionStatement(QChar side, const QString& from, const QString& to)
{
    const QString amount = side == u'1' ? debitLessCredit : creditLessDebit;
    SectionStatement s;
    s.params << QString(side);
    const QString months = postingMonths(from, to, s.params);
    const QString lines = QStringLiteral(
        "SELECT sum(%1) AS 金額, 會計科目資料.會計科目 AS 會計科目, 會計科目資料.科目名稱 AS 科目名稱, "
        "會計科目資料.分類代號 AS 分類代號, 會計科目資料.科目分類 AS 科目分類, 0 AS 順序 ")
                              .arg(amount)
        + postingsWithChart + QStringLiteral("WHERE substr(會計科目資料.分類代號, 1, 1) = ? AND %1").arg(months)
        + QStringLiteral("GROUP BY 會計科目資料.會計科目, 會計科目資料.科目名稱, 會計科目資料.分類代號, 會計科目資料.科目分類 "
                         "HAVING sum(%1) <> 0 ")
              .arg(debitLessCredit);
    QString all = lines;
    if (side == u'3') {
        // The computed lines enter as bound values; each prints while the chart holds its account.
        all += QStringLiteral(
            "UNION ALL SELECT ?, '3213', '本期損益', '31', '股東權益', 1 FROM 會計科目資料 WHERE 會計科目 = '3213' "
            "UNION ALL SELECT ?, '3211', '累積盈虧', '31', '股東權益', 1 FROM 會計科目資料 WHERE 會計科目 = '3211' ");
        s.params << EquityCurrentProfit.micros() << EquityAccumulatedProfit.micros();
    }
    s.sql = QStringLiteral("SELECT 金額, 會計科目, 科目名稱, 分類代號, 科目分類 FROM (%1) ORDER BY 分類代號, 會計科目, 順序").arg(all);
    return s;
}

SectionStatement balanceClassList(QChar side)
{
    return { QStringLiteral("SELECT DISTINCT NULL AS 金額, 分類代號, 科目分類, ' ' AS 會計科目, ' ' AS 科目名稱 "
                            "FROM 會計科目資料 WHERE substr(分類代號, 1, 1) = ? ORDER BY 分類代號"),
        { QString(side) } };
}

} // namespace accounting
