#include "accounting/LedgerViews.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QStringList>

namespace accounting {

namespace {
    // One posting side of a voucher line, as the columns every posting view begins with.
    struct Arm {
        QString code; // SQL of the account code
        QString lineName; // SQL of the name the line carries
        QString description;
        QString amount; // SQL of the stored amount text
        QString kind; // 轉帳, 現支, 現收
        QString date, number, lineNo;
        int order; // 序1
        bool debit;
        QString from; // lines l joined to their header h
        QString where; // the line gives this posting
    };

    // The chart's name when the chart holds the code, else the line's own.
    QString nameOf(const QString& alias, const QString& lineName)
    {
        return QStringLiteral("CASE WHEN %1.會計科目 IS NULL THEN ifnull(%2, '') ELSE ifnull(%1.科目名稱, '') END")
            .arg(alias, lineName);
    }

    QString amounts(const QString& amount, bool debit)
    {
        const QString micros = QStringLiteral("money_micros(%1)").arg(amount);
        const QString value = QStringLiteral("money_value(%1)").arg(micros);
        if (debit)
            return QStringLiteral("%1 AS 借方金額, 0 AS 貸方金額, %2 AS 借方金額微, 0 AS 貸方金額微").arg(value, micros);
        return QStringLiteral("0 AS 借方金額, %1 AS 貸方金額, 0 AS 借方金額微, %2 AS 貸方金額微").arg(value, micros);
    }

    // 會計科目, 科目名稱, 日期, 傳票單號, 類別, 序, 序1, 說明, the amounts.
    QString select(const Arm& a)
    {
        return QStringLiteral("SELECT %1 AS 會計科目, %2 AS 科目名稱, %3 AS 日期, %4 AS 傳票單號, '%5' AS 類別, "
                              "%6 AS 序, %7 AS 序1, ifnull(%8, '') AS 說明, %9 FROM %10 "
                              "LEFT JOIN main.會計科目資料 a ON a.會計科目 = %1 WHERE %11")
            .arg(a.code, nameOf(QStringLiteral("a"), a.lineName), a.date, a.number, a.kind, a.lineNo)
            .arg(a.order)
            .arg(a.description, amounts(a.amount, a.debit), a.from, a.where);
    }

    // A half of a line posts when it names an account or carries an amount.
    QString posts(const QString& code, const QString& amount)
    {
        return QStringLiteral("(trim(ifnull(%1, '')) <> '' OR money_micros(%2) <> 0)").arg(code, amount);
    }

    const QString transferFrom = QStringLiteral("main.轉帳傳票作業明細 l INNER JOIN main.轉帳傳票作業 h ON h.ID = l.ID");
    QString cashFrom(const QString& kind)
    {
        return QStringLiteral("main.%1明細 l INNER JOIN main.%1資料 h ON h.傳票單號 = l.傳票單號").arg(kind);
    }

    Arm transferHalf(bool debit)
    {
        const QString code = debit ? QStringLiteral("l.借方代號") : QStringLiteral("l.貸方代號");
        const QString amount = debit ? QStringLiteral("l.借方金額") : QStringLiteral("l.貸方金額");
        return { code, debit ? QStringLiteral("l.借方科目") : QStringLiteral("l.貸方科目"),
            debit ? QStringLiteral("l.說明") : QStringLiteral("l.貸方說明"), amount, QStringLiteral("轉帳"),
            QStringLiteral("h.DATE"), QStringLiteral("h.ID"), QStringLiteral("l.NO"), debit ? 1 : 2, debit,
            transferFrom, posts(code, amount) };
    }

    // The line's own account: an expense debits it, a receipt credits it.
    Arm cashLine(bool expense)
    {
        const QString kind = expense ? QStringLiteral("現金支出") : QStringLiteral("現金收入");
        return { QStringLiteral("l.會計科目"), QStringLiteral("l.科目名稱"), QStringLiteral("l.說明"),
            QStringLiteral("l.金額"), expense ? QStringLiteral("現支") : QStringLiteral("現收"), QStringLiteral("h.異動日期"),
            QStringLiteral("h.傳票單號"), QStringLiteral("l.序"), expense ? 1 : 2, expense, cashFrom(kind),
            posts(QStringLiteral("l.會計科目"), QStringLiteral("l.金額")) };
    }

    // The line's other side on cash, with the line's amount and description.
    Arm cashSide(bool expense)
    {
        Arm a = cashLine(expense);
        a.code = QStringLiteral("'%1'").arg(CashAccount);
        a.lineName = QStringLiteral("'現金'");
        a.order = expense ? 2 : 1;
        a.debit = !expense;
        return a;
    }

    QString postingsSql()
    {
        const QStringList arms = { select(transferHalf(true)), select(transferHalf(false)), select(cashLine(true)),
            select(cashSide(true)), select(cashSide(false)), select(cashLine(false)) };
        return arms.join(QStringLiteral(" UNION ALL "));
    }

    // A transfer half on cash, seen from the line's other half: that half's account, name and
    // description, the cash half's amount on the other side, so the cash book moves exactly as
    // the cash account does.
    QString transferCashSql(bool cashDebit)
    {
        Arm other = transferHalf(!cashDebit);
        Arm cash = transferHalf(cashDebit);
        other.amount = cash.amount;
        other.debit = !cashDebit;
        other.order = cashDebit ? 1 : 2;
        other.where = QStringLiteral("%1 = '%2'").arg(cash.code, CashAccount);
        return select(other);
    }

    QString cashBookSql()
    {
        return QStringList { select(cashLine(true)), select(cashLine(false)), transferCashSql(true),
            transferCashSql(false) }
            .join(QStringLiteral(" UNION ALL "));
    }

    void execAll(platform::Db& db, const QStringList& statements)
    {
        for (const QString& s : statements)
            db.exec(s);
    }
} // namespace

void registerLedgerSchema(platform::SchemaRegistry& registry)
{
    registry.addView(QStringLiteral("科目餘額表"), postingsSql());
    registry.addView(QStringLiteral("日記帳"),
        QStringLiteral("SELECT 日期, 傳票單號, 類別, 序, 序1, 會計科目, 科目名稱, 說明, 借方金額, 貸方金額, "
                       "借方金額微, 貸方金額微 FROM 科目餘額表"));
    registry.addView(QStringLiteral("現金帳"), cashBookSql());
    registry.addView(QStringLiteral("各月餘額表"),
        QStringLiteral("SELECT substr(日期, 1, 5) AS 年月, 會計科目, money_value(sum(借方金額微)) AS 借方金額, "
                       "money_value(sum(貸方金額微)) AS 貸方金額, sum(借方金額微) AS 借方金額微, "
                       "sum(貸方金額微) AS 貸方金額微 FROM 科目餘額表 GROUP BY substr(日期, 1, 5), 會計科目"));
}

void ensureDetailLedgerWork(platform::Db& db)
{
    execAll(db,
        { QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 科目餘額表_tmp (會計科目 TEXT COLLATE NOCASE PRIMARY KEY, "
                         "期初餘額 NUMERIC, 期初餘額微 INTEGER)"),
            QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS 科目餘額表A AS SELECT p.會計科目 AS 會計科目, "
                           "p.科目名稱 AS 科目名稱, p.日期 AS 日期, p.傳票單號 AS 傳票單號, p.類別 AS 類別, p.序 AS 序, "
                           "p.序1 AS 序1, p.借方金額 AS 借方金額, p.貸方金額 AS 貸方金額, p.說明 AS 說明, "
                           "p.說明 AS 貸方說明, t.期初餘額 AS 期初餘額, p.借方金額微 AS 借方金額微, "
                           "p.貸方金額微 AS 貸方金額微, t.期初餘額微 AS 期初餘額微 FROM main.科目餘額表 p "
                           "LEFT JOIN temp.科目餘額表_tmp t ON t.會計科目 = p.會計科目") });
}

void ensureLedgerWork(platform::Db& db)
{
    execAll(db,
        { QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 總分類帳_tmp (會計科目 TEXT COLLATE NOCASE, "
                         "期初餘額微 INTEGER, 本期借方微 INTEGER, 本期貸方微 INTEGER)"),
            QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS 總分類帳 AS SELECT t.會計科目 AS 會計科目, "
                           "CASE WHEN a.會計科目 IS NULL THEN '' ELSE ifnull(a.科目名稱, '') END AS 科目名稱, "
                           "money_value(t.o) AS 期初餘額, money_value(t.d) AS 借方金額, money_value(t.c) AS 貸方金額, "
                           "money_value(CASE WHEN a.借貸 = '借方' THEN t.o + t.d - t.c ELSE t.o + t.c - t.d END) AS 餘額, "
                           "money_value(CASE WHEN a.借貸 = '借方' THEN t.o ELSE -t.o END) AS 期初餘額1, "
                           "t.o AS 期初餘額微, t.d AS 借方金額微, t.c AS 貸方金額微, "
                           "CASE WHEN a.借貸 = '借方' THEN t.o + t.d - t.c ELSE t.o + t.c - t.d END AS 餘額微, "
                           "CASE WHEN a.借貸 = '借方' THEN t.o ELSE -t.o END AS 期初餘額1微 "
                           "FROM (SELECT 會計科目, sum(期初餘額微) AS o, sum(本期借方微) AS d, sum(本期貸方微) AS c "
                           "FROM temp.總分類帳_tmp GROUP BY 會計科目) t "
                           "LEFT JOIN main.會計科目資料 a ON a.會計科目 = t.會計科目") });
}

void ensureTrialBalanceWork(platform::Db& db)
{
    // Opening and closing figures stand on one side: a net debit in the debit column, a net
    // credit in the credit column; the period's debits and credits stay gross.
    execAll(db,
        { QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 試算表_tmp (會計科目 TEXT COLLATE NOCASE, 期初借方微 INTEGER, "
                         "期初貸方微 INTEGER, 本期借方微 INTEGER, 本期貸方微 INTEGER)"),
            QStringLiteral(
                "CREATE TEMP VIEW IF NOT EXISTS 試算表 AS SELECT 會計科目, 科目名稱, money_value(期初借方微) AS 期初借方, "
                "money_value(期初貸方微) AS 期初貸方, money_value(本期借方微) AS 本期借方, "
                "money_value(本期貸方微) AS 本期貸方, money_value(期末借方微) AS 期末借方, "
                "money_value(期末貸方微) AS 期末貸方, 期初借方微, 期初貸方微, 本期借方微, 本期貸方微, 期末借方微, 期末貸方微 "
                "FROM (SELECT 會計科目, 科目名稱, max(o, 0) AS 期初借方微, max(-o, 0) AS 期初貸方微, d AS 本期借方微, "
                "c AS 本期貸方微, max(o + d - c, 0) AS 期末借方微, max(c - d - o, 0) AS 期末貸方微 "
                "FROM (SELECT t.會計科目 AS 會計科目, "
                "CASE WHEN a.會計科目 IS NULL THEN '' ELSE ifnull(a.科目名稱, '') END AS 科目名稱, "
                "sum(t.期初借方微) - sum(t.期初貸方微) AS o, sum(t.本期借方微) AS d, sum(t.本期貸方微) AS c "
                "FROM temp.試算表_tmp t LEFT JOIN main.會計科目資料 a ON a.會計科目 = t.會計科目 GROUP BY t.會計科目))") });
}

} // namespace accounting
