/*
 * Builds the birthday list's criteria window from a spec: two four-character month-day boxes and a
 * print job. The job first copies the boxes into ReportDateFrom and ReportDateTo, then calls
 * birthdayQuery, which reads those globals, so the statement always matches the range just typed.
 */
#include "personnel/frm壽星明細表.h"

#include "core/mod一般.h"
#include "personnel/rpt壽星明細表.h"
#include "platform/db/Database.h"

namespace {

core::CriteriaWindowSpec birthdaySpec()
{
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm壽星明細表");
    s.caption = QStringLiteral("壽星明細表");
    s.boxes = {
        { QStringLiteral("txt出生月日_起"), QStringLiteral("出生月日:"), 4, core::CriteriaKind::MonthDayFrom },
        { QStringLiteral("txt出生月日_末"), QString(), 4, core::CriteriaKind::MonthDayTo },
    };
    s.dateError = QStringLiteral("「出生月日」日期輸入錯誤!");
    s.job = [](core::CriteriaWindow& w) {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt出生月日_起"));
        mod一般::ReportDateTo = w.text(QStringLiteral("txt出生月日_末"));
        const masters::RosterQuery q = personnel::birthdayQuery();
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // Taken once when the job is built and captured by value, so the layout prints this date
        // and not a later one.
        const QString printDate = mod一般::RocTodayText();
        job.layout = [printDate] { return std::make_unique<rpt壽星明細表>(platform::database(), printDate); };
        job.title = QStringLiteral("壽星明細表");
        return job;
    };
    return s;
}

} // namespace

frm壽星明細表::frm壽星明細表(QWidget* parent)
    : core::CriteriaWindow(birthdaySpec(), parent)
{
}
