#include "accounting/LedgerViews.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace accounting {

namespace {
    using platform::stored::micros;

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
        // The line gives this posting when `only` holds and, unless `postsCode` is empty, that
        // code is not blank or the amount is not 0.
        QString postsCode;
        QString only = QStringLiteral("1");
    };

    // The chart's name when the chart holds the code, else the line's own.
    QString nameOf(const QString& alias, const QString& lineName)
    {
        return QStringLiteral("CASE WHEN %1.會計科目 IS NULL THEN ifnull(%2, '') ELSE ifnull(%1.科目名稱, '') END")
            .arg(alias, lineName);
    }

    // A half of a line posts when it names an account or carries an amount (`amountMicros`).
    QString posts(const Arm& a, const QString& code, const QString& amountMicros)
    {
        if (a.postsCode.isEmpty())
            return QStringLiteral("1");
        return QStringLiteral("(trim(ifnull(%1, '')) <> '' OR %2 <> 0)").arg(code, amountMicros);
    }

    // 會計科目, 科目名稱, 日期, 傳票單號, 類別, 序, 序1, 說明, the amounts. The amount's count
    // of millionths is taken once, in a subquery: what the file keeps holds that long reading
    // once per arm, however often the columns read it.
    QString select(const Arm& a)
    {
        const QString inner
            = QStringLiteral("SELECT %1 AS 會計科目, %2 AS 科目名稱, %3 AS 日期, %4 AS 傳票單號, '%5' AS 類別, "
                             "%6 AS 序, %7 AS 序1, ifnull(%8, '') AS 說明, %9 AS 微, %10 AS 記帳代號 FROM %11 "
                             "LEFT JOIN main.會計科目資料 a ON a.會計科目 = %1 WHERE %12")
                  .arg(a.code, nameOf(QStringLiteral("a"), a.lineName), a.date, a.number, a.kind, a.lineNo)
                  .arg(a.order)
                  .arg(a.description, micros(a.amount), a.postsCode.isEmpty() ? QStringLiteral("''") : a.postsCode,
                      a.from, a.only);
        const QString value = platform::stored::value(QStringLiteral("微"));
        const QString amounts = a.debit
            ? QStringLiteral("%1 AS 借方金額, 0 AS 貸方金額, 微 AS 借方金額微, 0 AS 貸方金額微").arg(value)
            : QStringLiteral("0 AS 借方金額, %1 AS 貸方金額, 0 AS 借方金額微, 微 AS 貸方金額微").arg(value);
        return QStringLiteral("SELECT 會計科目, 科目名稱, 日期, 傳票單號, 類別, 序, 序1, 說明, %1 FROM (%2) WHERE %3")
            .arg(amounts, inner, posts(a, QStringLiteral("記帳代號"), QStringLiteral("微")));
    }

    // The posting columns the journal prints and sorts on, each amount in millionths only: a
    // statement of the program's own, with its own functions.
    QString journalSelect(const Arm& a)
    {
        const QString amountMicros = QStringLiteral("money_micros(%1)").arg(a.amount);
        return QStringLiteral("SELECT %1 AS 日期, %2 AS 傳票單號, '%3' AS 類別, %4 AS 序, %5 AS 序1, %6 AS 會計科目, "
                              "%7 AS 科目名稱, ifnull(%8, '') AS 說明, %9 AS 借方金額微, %10 AS 貸方金額微 FROM %11 "
                              "LEFT JOIN main.會計科目資料 a ON a.會計科目 = %6 WHERE %12 AND %13")
            .arg(a.date, a.number, a.kind, a.lineNo, QString::number(a.order), a.code,
                nameOf(QStringLiteral("a"), a.lineName), a.description, a.debit ? amountMicros : QStringLiteral("0"),
                a.debit ? QStringLiteral("0") : amountMicros, a.from, a.only)
            .arg(posts(a, a.postsCode, amountMicros));
    }

    QString transferFrom(const QString& schema)
    {
        return QStringLiteral("%1轉帳傳票作業明細 l INNER JOIN %1轉帳傳票作業 h ON h.ID = l.ID").arg(schema);
    }
    QString cashFrom(const QString& kind, const QString& schema)
    {
        return QStringLiteral("%2%1明細 l INNER JOIN %2%1資料 h ON h.傳票單號 = l.傳票單號").arg(kind, schema);
    }

    const QString Main = QStringLiteral("main.");

    Arm transferHalf(bool debit)
    {
        const QString code = debit ? QStringLiteral("l.借方代號") : QStringLiteral("l.貸方代號");
        const QString amount = debit ? QStringLiteral("l.借方金額") : QStringLiteral("l.貸方金額");
        return { code, debit ? QStringLiteral("l.借方科目") : QStringLiteral("l.貸方科目"),
            debit ? QStringLiteral("l.說明") : QStringLiteral("l.貸方說明"), amount, QStringLiteral("轉帳"),
            QStringLiteral("h.DATE"), QStringLiteral("h.ID"), QStringLiteral("l.NO"), debit ? 1 : 2, debit,
            transferFrom(Main), code };
    }

    // The line's own account: an expense debits it, a receipt credits it.
    Arm cashLine(bool expense)
    {
        const QString kind = expense ? QStringLiteral("現金支出") : QStringLiteral("現金收入");
        return { QStringLiteral("l.會計科目"), QStringLiteral("l.科目名稱"), QStringLiteral("l.說明"),
            QStringLiteral("l.金額"), expense ? QStringLiteral("現支") : QStringLiteral("現收"),
            QStringLiteral("h.異動日期"), QStringLiteral("h.傳票單號"), QStringLiteral("l.序"), expense ? 1 : 2,
            expense, cashFrom(kind, Main), QStringLiteral("l.會計科目") };
    }

    // The line's other side on cash, with the line's amount and description; it posts when
    // the line does.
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
        other.postsCode.clear();
        other.only = QStringLiteral("%1 = '%2'").arg(cash.code, CashAccount);
        return select(other);
    }

    QString cashBookSql()
    {
        return QStringList { select(cashLine(true)), select(cashLine(false)), transferCashSql(true),
            transferCashSql(false) }
            .join(QStringLiteral(" UNION ALL "));
    }

    // The monthly totals. A posting dated on a real calendar day counts in its month's row
    // (年月, the date's first five characters); any other non-Null date text counts in a row of
    // its own, keyed '#' and the date, so a range read from the totals is exact for every date
    // a posting can carry. A posting without a date lies in no range and is not counted.
    const QString MonthTotals = QStringLiteral("科目月計");

    // SQL of the last day ("28" to "31") of the ROC year-month `m` (SQL of five digits).
    QString monthEnd(const QString& m)
    {
        const QString year = QStringLiteral("(CAST(substr(%1, 1, 3) AS INTEGER) + 1911)").arg(m);
        return QStringLiteral("(CASE substr(%1, 4, 2) WHEN '02' THEN CASE WHEN %2 %% 4 = 0 AND (%2 %% 100 <> 0 "
                              "OR %2 %% 400 = 0) THEN '29' ELSE '28' END WHEN '04' THEN '30' WHEN '06' THEN '30' "
                              "WHEN '09' THEN '30' WHEN '11' THEN '30' ELSE '31' END)")
            .arg(m, year)
            .replace(QStringLiteral("%%"), QStringLiteral("%"));
    }

    QString isCalendarDay(const QString& d)
    {
        return QStringLiteral("(%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9]' AND substr(%1, 4, 2) BETWEEN '01' AND '12' "
                              "AND substr(%1, 6, 2) BETWEEN '01' AND %2)")
            .arg(d, monthEnd(QStringLiteral("substr(%1, 1, 5)").arg(d)));
    }

    QString totalsKey(const QString& d)
    {
        return QStringLiteral("CASE WHEN %1 THEN substr(%2, 1, 5) ELSE '#' || %2 END").arg(isCalendarDay(d), d);
    }

    // The voucher tables of a kind and the arms its lines post through.
    struct Kind {
        QString header, lines, key, date;
        std::vector<Arm> arms;
    };
    std::vector<Kind> kinds()
    {
        return { { QStringLiteral("轉帳傳票作業"), QStringLiteral("轉帳傳票作業明細"), QStringLiteral("ID"),
                     QStringLiteral("DATE"), { transferHalf(true), transferHalf(false) } },
            { QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細"), QStringLiteral("傳票單號"),
                QStringLiteral("異動日期"), { cashLine(true), cashSide(true) } },
            { QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細"), QStringLiteral("傳票單號"),
                QStringLiteral("異動日期"), { cashSide(false), cashLine(false) } } };
    }

    // The saved query of a kind's postings as rows of the totals, each with its line's and its
    // header's rowid (明細列, 傳票列): the triggers add and take out the rows of one line or
    // one header through it, and the file holds the amount's reading once per arm.
    QString totalsViewName(const Kind& k) { return MonthTotals + QStringLiteral("_") + k.lines; }

    QString totalsViewSql(const Kind& k)
    {
        QStringList rows;
        for (const Arm& a : k.arms)
            rows << QStringLiteral("SELECT 明細列, 傳票列, 年月, 會計科目, %1 AS 借方金額微, %2 AS 貸方金額微 FROM ("
                                   "SELECT l.rowid AS 明細列, h.rowid AS 傳票列, %3 AS 年月, %4 AS 會計科目, %5 AS 微, "
                                   "%6 AS 記帳代號 FROM %7 WHERE %8 IS NOT NULL AND %9) WHERE %10")
                        .arg(a.debit ? QStringLiteral("微") : QStringLiteral("0"),
                            a.debit ? QStringLiteral("0") : QStringLiteral("微"), totalsKey(a.date), a.code,
                            micros(a.amount), a.postsCode.isEmpty() ? QStringLiteral("''") : a.postsCode, a.from,
                            a.date, a.only)
                        .arg(posts(a, QStringLiteral("記帳代號"), QStringLiteral("微")));
        return rows.join(QStringLiteral(" UNION ALL "));
    }

    // Every write to a voucher, through any window, import or cascade, keeps the totals: a
    // line counts while it joins its header, so lines saved before or after their header,
    // a header's changed date or number and a deleted header all come out right.
    void registerTotalsTriggers(platform::SchemaRegistry& registry)
    {
        for (const Kind& k : kinds()) {
            registry.addView(totalsViewName(k), totalsViewSql(k));
            // Adds (sign "") or takes out (sign "-") the postings of the rows `which` selects.
            auto trigger = [&](const QString& name, const QString& when, const QString& table, const QString& sign,
                               const QString& which) {
                registry.addTrigger(MonthTotals + QStringLiteral("_") + table + QStringLiteral("_") + name,
                    QStringLiteral(
                        "%1 ON %2 FOR EACH ROW BEGIN INSERT INTO %3 (年月, 會計科目, 借方金額微, 貸方金額微, 筆數) "
                        "SELECT 年月, 會計科目, %4借方金額微, %4貸方金額微, %5 FROM %6 WHERE %7 "
                        "ON CONFLICT (年月, 會計科目) DO UPDATE SET 借方金額微 = 借方金額微 + excluded.借方金額微, "
                        "貸方金額微 = 貸方金額微 + excluded.貸方金額微, 筆數 = 筆數 + excluded.筆數; END")
                        .arg(when, table, MonthTotals, sign, sign + QStringLiteral("1"), totalsViewName(k), which));
            };
            const QString headerColumns = QStringLiteral("UPDATE OF %1, %2").arg(k.key, k.date);
            trigger(QStringLiteral("新增"), QStringLiteral("AFTER INSERT"), k.lines, {},
                QStringLiteral("明細列 = NEW.rowid"));
            trigger(QStringLiteral("刪除"), QStringLiteral("BEFORE DELETE"), k.lines, QStringLiteral("-"),
                QStringLiteral("明細列 = OLD.rowid"));
            trigger(QStringLiteral("修改前"), QStringLiteral("BEFORE UPDATE"), k.lines, QStringLiteral("-"),
                QStringLiteral("明細列 = OLD.rowid"));
            trigger(QStringLiteral("修改後"), QStringLiteral("AFTER UPDATE"), k.lines, {},
                QStringLiteral("明細列 = NEW.rowid"));
            trigger(QStringLiteral("新增"), QStringLiteral("AFTER INSERT"), k.header, {},
                QStringLiteral("傳票列 = NEW.rowid"));
            trigger(QStringLiteral("刪除"), QStringLiteral("BEFORE DELETE"), k.header, QStringLiteral("-"),
                QStringLiteral("傳票列 = OLD.rowid"));
            trigger(QStringLiteral("修改前"), QStringLiteral("BEFORE ") + headerColumns, k.header, QStringLiteral("-"),
                QStringLiteral("傳票列 = OLD.rowid"));
            trigger(QStringLiteral("修改後"), QStringLiteral("AFTER ") + headerColumns, k.header, {},
                QStringLiteral("傳票列 = NEW.rowid"));
        }
    }

    // The totals of every voucher on file, computed afresh with the program's own functions:
    // for a file made before they were kept, and whenever the triggers keeping them change.
    void fillTotals(platform::Db& db)
    {
        QStringList rows;
        for (const Kind& k : kinds())
            for (const Arm& a : k.arms) {
                const QString amountMicros = QStringLiteral("money_micros(%1)").arg(a.amount);
                rows << QStringLiteral("SELECT %1 AS 年月, %2 AS 會計科目, %3 AS 借方金額微, %4 AS 貸方金額微 "
                                       "FROM %5 WHERE %6 IS NOT NULL AND %7 AND %8")
                            .arg(totalsKey(a.date), a.code, a.debit ? amountMicros : QStringLiteral("0"),
                                a.debit ? QStringLiteral("0") : amountMicros, a.from, a.date, a.only,
                                posts(a, a.postsCode, amountMicros));
            }
        db.exec(QStringLiteral("INSERT INTO main.%1 (年月, 會計科目, 借方金額微, 貸方金額微, 筆數) "
                               "SELECT 年月, 會計科目, sum(借方金額微), sum(貸方金額微), count(*) FROM (%2) "
                               "GROUP BY 年月, 會計科目")
                    .arg(MonthTotals, rows.join(QStringLiteral(" UNION ALL "))));
    }

    bool isDigits(const QString& s, qsizetype length)
    {
        if (s.size() != length)
            return false;
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

    void execAll(platform::Db& db, const QStringList& statements)
    {
        for (const QString& s : statements)
            db.exec(s);
    }
} // namespace

void registerLedgerSchema(platform::SchemaRegistry& registry)
{
    using platform::ColumnType;
    registry.addDerivedTable(platform::TableDef(MonthTotals,
                          { { QStringLiteral("年月"), ColumnType::Text, 0 }, { QStringLiteral("會計科目"), ColumnType::Text, 0 },
                              { QStringLiteral("借方金額微"), ColumnType::Long, 0 },
                              { QStringLiteral("貸方金額微"), ColumnType::Long, 0 }, { QStringLiteral("筆數"), ColumnType::Long, 0 } },
                          { QStringLiteral("年月"), QStringLiteral("會計科目") }),
        fillTotals);
    registerTotalsTriggers(registry);
    registry.addView(QStringLiteral("科目餘額表"), postingsSql());
    registry.addView(QStringLiteral("日記帳"),
        QStringLiteral("SELECT 日期, 傳票單號, 類別, 序, 序1, 會計科目, 科目名稱, 說明, 借方金額, 貸方金額, "
                       "借方金額微, 貸方金額微 FROM 科目餘額表"));
    registry.addView(QStringLiteral("現金帳"), cashBookSql());
    registry.addView(QStringLiteral("各月餘額表"),
        QStringLiteral("SELECT substr(日期, 1, 5) AS 年月, 會計科目, %1 AS 借方金額, %2 AS 貸方金額, "
                       "sum(借方金額微) AS 借方金額微, sum(貸方金額微) AS 貸方金額微 FROM 科目餘額表 "
                       "GROUP BY substr(日期, 1, 5), 會計科目")
            .arg(platform::stored::value(QStringLiteral("sum(借方金額微)")),
                platform::stored::value(QStringLiteral("sum(貸方金額微)"))));
}

void rebuildMonthTotals(platform::Db& db)
{
    db.exec(QStringLiteral("DELETE FROM main.%1").arg(MonthTotals));
    fillTotals(db);
}

QStringList monthTotalsTables()
{
    QStringList tables { MonthTotals };
    for (const Kind& k : kinds())
        tables << k.header << k.lines;
    return tables;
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

namespace accounting {

PostingSums postingSums(const PostingPeriod& period, const QString& accountCondition, const QVariantList& accountParams)
{
    PostingSums out;
    const QString& from = period.from;
    const bool ends = period.to.has_value();
    const QString to = period.to.value_or(QString());
    const QString below = period.toExclusive ? QStringLiteral(" < ?") : QStringLiteral(" <= ?");
    auto inRange = [&](const QString& x) {
        QStringList c { QStringLiteral("1") };
        if (!from.isEmpty()) {
            c << x + QStringLiteral(" >= ?");
            out.params << from;
        }
        if (ends) {
            c << x + below;
            out.params << to;
        }
        return c.join(QStringLiteral(" AND "));
    };
    // A month's row counts when every calendar day of the month lies in the period.
    auto wholeMonth = [&](const QString& m) {
        QStringList c { QStringLiteral("1") };
        if (!from.isEmpty()) {
            c << m + QStringLiteral(" || '01' >= ?");
            out.params << from;
        }
        if (ends) {
            c << m + QStringLiteral(" || ") + monthEnd(m) + below;
            out.params << to;
        }
        return c.join(QStringLiteral(" AND "));
    };
    auto account = [&]() {
        out.params << accountParams;
        return QStringLiteral("(") + accountCondition + QStringLiteral(")");
    };

    // Each piece binds its values as it is written, so the pieces are appended one by one.
    // Month rows sort after the '#' rows; a month wholly in the period lies between the
    // bounds' first five characters, so only the period's months are read.
    QString sql = QStringLiteral("SELECT 會計科目, 借方金額微, 貸方金額微, 筆數 FROM main.%1 WHERE 年月 >= ? ").arg(MonthTotals);
    out.params << std::max(from.left(5), QStringLiteral("0"));
    if (ends) {
        sql += QStringLiteral("AND 年月 <= ? ");
        out.params << to.left(5);
    }
    sql += QStringLiteral("AND 筆數 <> 0 AND ");
    sql += wholeMonth(QStringLiteral("年月"));
    sql += QStringLiteral(" AND ");
    sql += account();
    sql += QStringLiteral(" UNION ALL SELECT 會計科目, 借方金額微, 貸方金額微, 筆數 FROM main.%1 "
                          "WHERE 年月 >= '#' AND 年月 < '$' AND 筆數 <> 0 AND ")
               .arg(MonthTotals);
    sql += inRange(QStringLiteral("substr(年月, 2)"));
    sql += QStringLiteral(" AND ");
    sql += account();

    // A bound that cuts a month leaves that month's postings in the period to the posting rows,
    // read along the vouchers' date indexes for that month alone.
    std::vector<QString> cutMonths;
    bool readAll = false;
    auto cut = [&](const QString& bound, bool lower) {
        if (bound.isEmpty() || isDigits(bound, 5))
            return; // cuts no month: every posting of a month lies on one side of it
        if (!isDigits(bound, 7)) {
            readAll = true;
            return;
        }
        const int month = bound.mid(3, 2).toInt();
        if (month < 1 || month > 12)
            return; // no calendar day carries it: its dates are all in rows of their own
        const int day = bound.mid(5, 2).toInt();
        const int last = QDate(bound.left(3).toInt() + 1911, month, 1).daysInMonth();
        const bool whole = lower ? day <= 1 : (period.toExclusive ? day > last : day >= last);
        if (!whole && std::find(cutMonths.begin(), cutMonths.end(), bound.left(5)) == cutMonths.end())
            cutMonths.push_back(bound.left(5));
    };
    cut(from, true);
    cut(to, false);
    QStringList windows;
    if (readAll)
        windows << QString();
    else
        for (const QString& m : cutMonths)
            windows << m;
    for (const QString& m : std::as_const(windows)) {
        sql += QStringLiteral(" UNION ALL SELECT 會計科目, 借方金額微, 貸方金額微, 1 FROM main.科目餘額表 WHERE ");
        if (!m.isEmpty()) {
            sql += QStringLiteral("日期 BETWEEN ? AND ? AND ");
            out.params << m + QStringLiteral("01") << m + QStringLiteral("31");
        }
        sql += inRange(QStringLiteral("日期"));
        sql += QStringLiteral(" AND ") + isCalendarDay(QStringLiteral("日期")) + QStringLiteral(" AND NOT (");
        sql += wholeMonth(QStringLiteral("substr(日期, 1, 5)"));
        sql += QStringLiteral(") AND ");
        sql += account();
    }
    out.sql = sql;
    return out;
}

} // namespace accounting

namespace accounting {

QString journalRowsSql()
{
    QStringList arms;
    for (const Kind& k : kinds())
        for (const Arm& a : k.arms)
            arms << journalSelect(a);
    return arms.join(QStringLiteral(" UNION ALL "));
}

} // namespace accounting
