#pragma once
// Searching and printing the attendance tables: the query panel's statement, the print
// criteria as the print panel hands them over, the selection every list and sheet of a kind
// runs (built from the criteria globals), and the print routines PrintOvertime, PrintLeave
// and PrintLateArrivals as one routine over the kind.

#include "attendance/AttendanceKind.h"
#include "core/PrintRoutine.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace platform {
class Db;
}
namespace platform::report {
class Report;
}

namespace attendance {

struct AttendanceQuery {
    QString sql;
    QVariantList params;
};
// The query panel: criterion 0 the number, 1 the employee code, 2 the employee name (each
// containing `text`, dated `from` to `to`, an empty `to` without an upper end), 3 the pay date
// containing `text` (no dates); overtime's `category` other than "全部" narrows to that rate.
// Newest date first, then the greatest number.
AttendanceQuery attendanceSearch(const AttendanceKind& kind, const QString& selectList, int criterion,
    const QString& text, const QString& from, const QString& to, const QString& category = {});

// The print panel's choices.
struct PrintChoice {
    QString dateFrom, dateTo; // trimmed; an empty upper date prints up to "9999999"
    QString employee; // part of the code or name (overtime: their beginning)
    QString category; // overtime: 加班費1 / 加班費2 / 全部; leave: part of the category, empty for all
    int report = 0; // the chosen sopt選擇報表 option
    bool dotMatrix = false; // leave sheet on the dot-matrix printer
};

// The report options of a kind's print panel.
QStringList reportNames(const AttendanceKind& kind);

// The rows a kind's lists print, from the criteria globals (ReportDateFrom, ReportDateTo,
// ReportFrom, ReportTo), without an order.
AttendanceQuery attendanceSelection(const AttendanceKind& kind);

// Sets the criteria globals from the choice (and DotMatrix), then describes the print of the
// chosen report. `printDate` is the date the headings print ("100/4/15").
core::PrintJob attendancePrintJob(platform::Db& db, const AttendanceKind& kind, const PrintChoice& choice,
    const QString& printDate);

// PrintOvertime / PrintLeave / PrintLateArrivals: 0 prints after the printer dialog, -1 previews.
core::PrintOutcome printAttendance(
    platform::Db& db, const AttendanceKind& kind, const PrintChoice& choice, qint16 preview);

} // namespace attendance
