#pragma once
// The attendance rules that need no window and no database: the overtime length from start
// and end times, the pay-date defaults, and the days of a leave record. The pay run uses the
// same rules when it counts a pay date's overtime, leave and late arrivals.

#include "platform/text/Money.h"

#include <QString>
#include <optional>

namespace attendance {

struct OvertimeLength {
    QString minutes; // whole minutes as text, negative when the end lies before the start
    QString hours; // minutes / 60 rounded to 2 decimals, shortest text ("1.5", "1.67", "2")
};
// From the four time boxes (hour and minute texts, read by val()); nullopt unless all four
// hold text. There is no wrap past midnight: 22:00 to 01:00 gives -1260.
std::optional<OvertimeLength> overtimeLength(
    const QString& startHour, const QString& startMinute, const QString& endHour, const QString& endMinute);
// Minutes as the hours text: minutes / 60 rounded half away from zero to 2 decimals, shortest.
QString hoursOfMinutes(const platform::Money& minutes);

// The pay date of a record dated `rocDate` (yyyMMdd): the 5th of the following month; empty
// for a text that is no date.
QString payDateAfter(const QString& rocDate);
// The pay date a new record starts with: the 5th of the month in which today plus 30 days falls.
QString defaultPayDate();

// A leave category that books into the annual-leave balance: "特休假", or a typed "特休".
bool isAnnualLeave(const QString& category);
// The days of a leave record: days + (hours / dayHours rounded to 3 decimals), not rounded
// again. dayHours is the workshop's hours to a day (8 unless its settings say otherwise).
platform::Money leaveDays(const QString& days, const QString& hours, int dayHours);
// A group's days and hours as the leave lists print them: the whole hours carry whole days
// out at dayHours a day, the rest of the hours and their fraction stay hours (0.5 days with
// 10 hours print 1.5 天 2 時; 15.5 hours 1 天 7.5 時).
struct DaysAndHours {
    QString days;
    QString hours;
};
DaysAndHours daysAndHours(const platform::Money& days, const platform::Money& hours, int dayHours);

// A number's shortest text rounded to 3 decimals, as the balance columns hold them.
QString balanceText(const platform::Money& value);

} // namespace attendance
