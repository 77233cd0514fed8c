/*
 * Implements the attendance rules on platform::Money decimal arithmetic and the ROC date helpers
 * of mod一般. Time boxes become minutes and hours, record dates become pay dates, and leave days and
 * hours are summed or split at a given day length.
 */
#include "attendance/AttendanceRules.h"

#include "core/mod一般.h"

#include <QDate>

namespace attendance {

using platform::Money;

QString hoursOfMinutes(const Money& minutes) { return minutes.dividedBy(Money(60), 2).toString(); }

std::optional<OvertimeLength> overtimeLength(
    const QString& startHour, const QString& startMinute, const QString& endHour, const QString& endMinute)
{
    for (const QString* box : { &startHour, &startMinute, &endHour, &endMinute })
        if (box->isEmpty())
            return std::nullopt;
    auto minutesOf = [](const QString& h, const QString& m) {
        return Money::fromText(h).times(Money(60)) + Money::fromText(m);
    };
    // Each side is hour * 60 + minute. For example, 08:30 to 10:10 gives 610 - 510 = 100 minutes,
    // which becomes hours "1.67".
    const Money minutes = minutesOf(endHour, endMinute) - minutesOf(startHour, startMinute);
    return OvertimeLength { minutes.toString(), hoursOfMinutes(minutes) };
}

QString payDateAfter(const QString& rocDate)
{
    if (rocDate.size() != 7 || mod一般::CheckRocDate(rocDate) != 0)
        return {};
    // The ROC year plus 1911 is the Gregorian year. Starting from the 5th makes adding 30 days
    // always land in the next month (day 4 to 7), whatever the record's own day. For example,
    // 1100131 becomes 2021-01-05, then 2021-02-04, then "11002" + "05".
    const QDate fifth(rocDate.left(3).toInt() + 1911, rocDate.mid(3, 2).toInt(), 5);
    return mod一般::RocDateOf(fifth.addDays(30)).left(5) + QStringLiteral("05");
}

QString defaultPayDate() { return mod一般::RocTodayPlus30().left(5) + QStringLiteral("05"); }

bool isAnnualLeave(const QString& category)
{
    const QString c = category.trimmed();
    return c == u"特休假" || c == u"特休";
}

Money leaveDays(const QString& days, const QString& hours, int dayHours)
{
    return Money::fromText(days) + Money::fromText(hours).dividedBy(Money(dayHours), 3);
}

DaysAndHours daysAndHours(const Money& days, const Money& hours, int dayHours)
{
    // Integer division of the micros drops the fraction. For 15.5 hours at 8 a day, that gives 15
    // whole hours, so 1 more day and 7 + 0.5 = 7.5 hours.
    const qint64 wholeHours = hours.micros() / Money::microsPerUnit;
    const Money fraction = hours - Money(wholeHours);
    const Money allDays = days + Money(wholeHours / dayHours);
    const Money restHours = Money(wholeHours % dayHours) + fraction;
    return { allDays.toString(), restHours.toString() };
}

QString balanceText(const Money& value) { return value.round(3).toString(); }

} // namespace attendance
