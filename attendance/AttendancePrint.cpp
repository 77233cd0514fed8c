/*
 * Builds the parameterised SQL that the attendance windows and printouts run, and assembles the
 * print job for a kind's chosen report. Values the clerk types are bound as parameters, and inside
 * LIKE patterns they are escaped. attendancePrintJob writes the criteria into the mod一般 globals
 * before it calls attendanceSelection. AttendanceListLayout's initialisation calls
 * attendanceSelection again, so the globals must stay unchanged until the printout has read them.
 */
#include "attendance/AttendancePrint.h"

#include "attendance/rpt加班明細表.h"
#include "attendance/rpt加班確認單.h"
#include "attendance/rpt請假單_xp.h"
#include "attendance/rpt請假明細表.h"
#include "attendance/rpt請假確認單.h"
#include "attendance/rpt遲到明細表.h"
#include "attendance/rpt遲到確認單.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/report/Report.h"

namespace attendance {

namespace {
    // A LIKE pattern in which "%" and "_" typed by the clerk match only themselves.
    QString escaped(const QString& text)
    {
        // Backslashes are doubled first, so the backslashes added for % and _ are not doubled
        // again; a_b%c becomes a\_b\%c.
        QString e = text;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        e.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        e.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        return e;
    }
    QString containsPattern(const QString& text) { return QLatin1Char('%') + escaped(text) + QLatin1Char('%'); }
    // Every LIKE names the backslash as its escape character, matching what escaped() inserts.
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
} // namespace

AttendanceQuery attendanceSearch(const AttendanceKind& kind, const QString& selectList, int criterion,
    const QString& text, const QString& from, const QString& to, const QString& category)
{
    QStringList where;
    QVariantList params;
    // Index 0 has no fixed column here, because the number column depends on the kind. An index
    // outside 0 to 3 yields an empty column and so no text condition.
    static const QStringList columns { QString(), QStringLiteral("員工代號"), QStringLiteral("員工姓名"),
        QStringLiteral("發薪日期") };
    const QString column = criterion == 0 ? kind.numberColumn() : columns.value(criterion);
    if (!column.isEmpty()) {
        where << column + like;
        params << containsPattern(text);
    }
    // Criterion 3, the pay date, and any other value skip the date range. The lower date is bound
    // even when it is empty.
    if (criterion >= 0 && criterion <= 2) {
        where << kind.dateColumn() + QStringLiteral(" >= ?");
        params << from;
        // An empty upper date has no upper end.
        if (!to.isEmpty()) {
            where << kind.dateColumn() + QStringLiteral(" <= ?");
            params << to;
        }
    }
    if (kind.kind == Kind::Overtime && !category.isEmpty() && category != u"全部") {
        where << QStringLiteral("類別 = ?");
        params << category;
    }
    QString sql = QStringLiteral("select %1 from %2").arg(selectList, kind.tableName());
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // Newest date first; within one date, the highest number first.
    sql += QStringLiteral(" order by %1 desc, %2 desc").arg(kind.dateColumn(), kind.numberColumn());
    return { sql, params };
}

QStringList reportNames(const AttendanceKind& kind)
{
    switch (kind.kind) {
    case Kind::Overtime:
        return { QStringLiteral("加班明細表"), QStringLiteral("加班確認單") };
    case Kind::Leave:
        return { QStringLiteral("請假單"), QStringLiteral("請假明細表"), QStringLiteral("請假確認單") };
    case Kind::LateArrival:
        break;
    }
    // Late arrivals, and any kind not listed above, reach this return.
    return { QStringLiteral("遲到明細表"), QStringLiteral("遲到確認單") };
}

AttendanceQuery attendanceSelection(const AttendanceKind& kind)
{
    QString sql = QStringLiteral("select * from %1 where %2 between ? and ?").arg(kind.tableName(), kind.dateColumn());
    QVariantList params { mod一般::ReportDateFrom, mod一般::ReportDateTo };
    const QString employee = mod一般::ReportFrom;
    // Overtime matches the beginning of the code or the name, the others any part of them.
    const QString pattern
        = kind.kind == Kind::Overtime ? escaped(employee) + QLatin1Char('%') : containsPattern(employee);
    sql += QStringLiteral(" and (員工代號") + like + QStringLiteral(" or 員工姓名") + like + QStringLiteral(")");
    params << pattern << pattern;
    if (kind.kind == Kind::Overtime && mod一般::ReportTo != u"全部") {
        sql += QStringLiteral(" and 類別 = ?");
        params << mod一般::ReportTo;
    } else if (kind.kind == Kind::Leave) {
        sql += QStringLiteral(" and 請假類別") + like;
        params << containsPattern(mod一般::ReportTo);
    }
    // The trailing space lets callers append an order clause directly.
    return { sql + QLatin1Char(' '), params };
}

namespace {
    // Any report index other than those tested here falls to the kind's confirmation sheet. Only
    // the leave slip is built without a print date.
    std::unique_ptr<platform::report::Report> layoutOf(
        platform::Db& db, const AttendanceKind& kind, int report, const QString& printDate)
    {
        switch (kind.kind) {
        case Kind::Overtime:
            if (report == 0)
                return std::make_unique<rpt加班明細表>(db, printDate);
            return std::make_unique<rpt加班確認單>(db, printDate);
        case Kind::Leave:
            if (report == 0)
                return std::make_unique<rpt請假單_xp>(db);
            if (report == 1)
                return std::make_unique<rpt請假明細表>(db, printDate);
            return std::make_unique<rpt請假確認單>(db, printDate);
        case Kind::LateArrival:
            break;
        }
        if (report == 0)
            return std::make_unique<rpt遲到明細表>(db, printDate);
        return std::make_unique<rpt遲到確認單>(db, printDate);
    }
} // namespace

core::PrintJob attendancePrintJob(
    platform::Db& db, const AttendanceKind& kind, const PrintChoice& choice, const QString& printDate)
{
    // The globals must be set before attendanceSelection runs, because it reads them. Only a leave
    // print sets DotMatrix; other kinds leave it as it was.
    mod一般::ReportDateFrom = choice.dateFrom;
    mod一般::ReportDateTo = choice.dateTo.isEmpty() ? QStringLiteral("9999999") : choice.dateTo;
    mod一般::ReportFrom = choice.employee;
    mod一般::ReportTo = choice.category;
    if (kind.kind == Kind::Leave)
        mod一般::DotMatrix = choice.dotMatrix;
    const AttendanceQuery selection = attendanceSelection(kind);
    core::PrintJob job;
    job.checkSql = selection.sql;
    job.checkParams = selection.params;
    // An out-of-range report index leaves the title empty, as QStringList::value returns an empty
    // string.
    job.title = reportNames(kind).value(choice.report);
    // The layout is created only when the lambda is called. It captures db and kind by reference,
    // so both must outlive the job; the report index and print date are copied.
    job.layout = [&db, &kind, report = choice.report, printDate] { return layoutOf(db, kind, report, printDate); };
    return job;
}

core::PrintOutcome printAttendance(
    platform::Db& db, const AttendanceKind& kind, const PrintChoice& choice, qint16 preview)
{
    // The headings print today's date as ROC text, and the print uses the default policy.
    const core::PrintJob job = attendancePrintJob(db, kind, choice, mod一般::RocTodayText());
    return core::PrintRoutine(db, core::PrintPolicy {}, job, preview);
}

} // namespace attendance
