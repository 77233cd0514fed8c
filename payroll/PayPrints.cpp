/*
 * Builds each payroll statement as SQL text plus a list of bound values in placeholder order. User
 * text reaches LIKE only through escaped() and the shared suffix in `like`, so its wildcards match
 * themselves. The salary-status and insurance statements share one WHERE builder that appends its
 * four values to the params before anything else is added, so every later placeholder must follow
 * it in the SQL. Criteria come from the mod一般 Report* globals, except for the search, which takes
 * its arguments directly.
 */
#include "payroll/PayPrints.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/report/RowSet.h"

namespace payroll {

namespace {
    // LIKE patterns in which "%", "_" and "\" typed by the user match only themselves.
    QString escaped(const QString& text)
    {
        // Puts a backslash before each wildcard and each backslash, e.g. "50%_a" becomes
        // "50\%\_a"; the ESCAPE clause in `like` names that same backslash.
        QString out;
        for (QChar c : text) {
            if (c == u'%' || c == u'_' || c == u'\\')
                out += u'\\';
            out += c;
        }
        return out;
    }
    // An empty text gives "%%", which matches any non-null value, so an empty box filters nothing.
    QString contains(const QString& text) { return u'%' + escaped(text) + u'%'; }
    QString beginsWith(const QString& text) { return escaped(text) + u'%'; }
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");

    // Pay dates of the range and the employee text anywhere in the code or the name.
    QString rangeAndEmployee(QVariantList& params, const QString& pattern)
    {
        // Four values in the order of the four placeholders below: the two dates, then the same
        // pattern for the code and for the name.
        params << mod一般::ReportDateFrom << mod一般::ReportDateTo << pattern << pattern;
        // Ends with a blank so callers can append "and", "Order by" or "Group by" directly.
        return QStringLiteral("where 發薪日期 between ? and ? and (員工代號") + like + QStringLiteral(" or 員工姓名") + like
            + QStringLiteral(") ");
    }

    // A sum of stored amounts, exact: each value in millionths, summed as integers.
    QString exactSum(const QString& column, const QString& as)
    {
        // %2 names the result column; the annual report passes the column's own name, so the sums
        // keep the stored column names.
        return QStringLiteral("money_value(sum(money_micros(%1))) as %2").arg(column, as);
    }
    QString exactSumOfVal(const QString& column)
    {
        // val() is applied before the sum and no alias is added, so the same text can be reused in
        // both the select list and the having clause.
        return QStringLiteral("money_value(sum(money_micros(val(%1))))").arg(column);
    }
} // namespace

PayStatement BuildPaySearchQuery(const QString& dateFrom, const QString& dateTo, const QString& employee)
{
    // Cut to 10 characters first, then trimmed, so leading blanks count towards the 10.
    const QString e = employee.left(10).trimmed();
    PayStatement s;
    s.sql = QStringLiteral("select 發薪資料.薪資單號, 發薪資料.發薪日期, 發薪資料.員工代號 || '  ' || 人事資料.員工姓名 as 員工, "
                           "人事資料.轉帳帳號, 發薪資料.實發金額, 發薪資料.薪資單號 as H薪資單號 "
                           "from 人事資料 INNER JOIN 發薪資料 ON 人事資料.員工代號 = 發薪資料.員工代號 "
                           "where 發薪資料.發薪日期 between ? and ? and (發薪資料.員工代號")
        + like + QStringLiteral(" or 人事資料.員工姓名") + like
        + QStringLiteral(") order by 發薪資料.發薪日期 desc, 發薪資料.員工代號");
    // Both employee placeholders get the same contains pattern; the dates are trimmed but
    // otherwise compared as text.
    s.params = { dateFrom.trimmed(), dateTo.trimmed(), contains(e), contains(e) };
    return s;
}

QStringList employeeComboItems(platform::Db& db)
{
    // The first item is empty so the list can show no employee.
    QStringList items { QString() };
    for (const QStringList& row : employeeCodesAndNames(db)) {
        const QString& code = row.value(0);
        // Pads with blanks to 12 characters, e.g. "A01" gets 9 blanks before the name; a code of
        // 12 or more characters gets none because of qMax.
        items << code + QString(qMax(0, 12 - int(code.size())), u' ') + row.value(1);
    }
    return items;
}

QList<QStringList> employeeCodesAndNames(platform::Db& db)
{
    const platform::report::RowSet rows
        = platform::report::RowSet::fromQuery(db, QStringLiteral("Select 員工代號, 員工姓名 From 人事資料 Order By 員工代號"));
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << QStringList { rows.value(r, 0).toString(), rows.value(r, 1).toString() };
    return out;
}

PayStatement payslipQuery()
{
    PayStatement s;
    // The pay date is matched with LIKE, so a partial date matches every pay date that contains
    // it; codes are compared as text from ReportFrom.
    s.sql = QStringLiteral("select * from 員工薪資表 where 發薪日期") + like + QStringLiteral(" and 員工代號 >= ?");
    s.params = { contains(mod一般::ReportDateFrom), mod一般::ReportFrom };
    // An empty last code leaves the range open upwards, as the rosters do.
    if (!mod一般::ReportTo.isEmpty()) {
        s.sql += QStringLiteral(" and 員工代號 <= ?");
        s.params << mod一般::ReportTo;
    }
    s.sql += QStringLiteral(" order by 發薪日期, 員工代號");
    return s;
}

const QStringList& annualSumColumns()
{
    // Built once on first call; the annual select sums the columns in this order.
    static const QStringList columns = { "本薪", "職務加給", "全勤獎金", "加班費1元", "加班費2元", "其他加項", "加項1元",
        "加項2元", "加項3元", "加項4元", "加項5元", "加項合計", "所得稅", "勞保費", "健保費", "事假2", "病假2", "遲到2", "曠職2",
        "借支", "其他減項", "減項1元", "減項2元", "減項3元", "減項4元", "減項5元", "減項合計", "實發金額" };
    return columns;
}

PayStatement salaryStatusQuery(SalaryReport kind)
{
    PayStatement s;
    // Built before the SQL so the four WHERE values come first in params for every kind.
    const QString where = rangeAndEmployee(s.params, contains(mod一般::ReportFrom));
    // The annual kind returns here with one grouped row per employee; the other two differ only in
    // their ordering.
    if (kind == SalaryReport::Annual) {
        QStringList sums;
        for (const QString& c : annualSumColumns())
            sums << exactSum(c, c);
        s.sql = QStringLiteral("Select 員工代號, 員工姓名, ") + sums.join(QStringLiteral(", "))
            + QStringLiteral(" From 員工薪資表 ") + where + QStringLiteral("Group by 員工代號, 員工姓名 Order by 員工代號");
        return s;
    }
    s.sql = QStringLiteral("Select * From 員工薪資表 ") + where
        + (kind == SalaryReport::Monthly ? QStringLiteral("Order by 發薪日期, 員工代號")
                                         : QStringLiteral("Order by 員工代號, 發薪日期"));
    return s;
}

PayStatement transferQuery(int accounts)
{
    PayStatement s;
    s.sql = QStringLiteral("Select * From 員工薪資表 Where 發薪日期 = ? ");
    s.params = { mod一般::ReportDateFrom };
    // Any value other than 0 or 1 adds no account filter, so every record of the date is listed.
    if (accounts == 0)
        s.sql += QStringLiteral("and 轉帳帳號 <> '' ");
    else if (accounts == 1)
        s.sql += QStringLiteral("and (轉帳帳號 = '' or 轉帳帳號 is null) ");
    s.sql += QStringLiteral("order by 員工代號");
    return s;
}

PayStatement insuranceQuery(bool detail)
{
    PayStatement s;
    // beginsWith instead of contains: here the employee text must start the code or name.
    const QString where = rangeAndEmployee(s.params, beginsWith(mod一般::ReportFrom));
    if (detail) {
        s.sql = QStringLiteral("Select * From 員工薪資表 ") + where
            + QStringLiteral("and (val(勞保費) <> 0 or val(健保費) <> 0 or val(所得稅) <> 0) Order by 發薪日期, 員工代號");
        return s;
    }
    // Each sum expression is built once and used twice, in the select list and in the having
    // clause, so the grouped rows are filtered on the same sums they show.
    const QString labour = exactSumOfVal(QStringLiteral("勞保費")), health = exactSumOfVal(QStringLiteral("健保費")),
                  tax = exactSumOfVal(QStringLiteral("所得稅"));
    s.sql = QStringLiteral("Select 員工代號, 員工姓名, %1 as 勞保費, %2 as 健保費, %3 as 所得稅 From 員工薪資表 ")
                .arg(labour, health, tax)
        + where
        + QStringLiteral("group by 員工代號, 員工姓名 having %1 <> 0 or %2 <> 0 or %3 <> 0 order by 員工代號")
              .arg(labour, health, tax);
    return s;
}

} // namespace payroll
