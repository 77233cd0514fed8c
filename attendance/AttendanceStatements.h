#pragma once
// The statements the attendance store and window run on their busy paths, with their values
// bound, so what checks their query plans reads exactly what the program runs.

#include "attendance/AttendanceKind.h"
#include "core/MasterStore.h"
#include "core/QueryPanel.h"

#include <QString>
#include <QStringList>

namespace attendance {

// The record order the window moves in and opens on: by date, then by number.
core::MasterPolicy attendanceRecordPolicy(const AttendanceKind& kind);
// The greatest number that begins with `date` (trimmed): a key range over the date.
core::QueryStatement nextNumberStatement(const AttendanceKind& kind, const QString& date);
// Another record of the employee, date and (overtime, leave) category of `values` (texts in the
// table's column order), other than `exceptNumber` when it is not empty.
core::QueryStatement duplicateStatement(
    const AttendanceKind& kind, const QStringList& values, const QString& exceptNumber = {});
// The 人事特休 row of the employee and ROC year: rowid, 特休天數, 已休天數.
core::QueryStatement balanceRowStatement(const QString& employee, const QString& year);

} // namespace attendance
