#pragma once
// The pay run's figures without a window: the pay date's due days, the employee's rates,
// base pay, the overtime, leave and late arrivals charged to a pay date (summed exactly in the
// database over its index), their pricing, and the three totals. Every figure is exact money;
// rounding happens only where a rule names it, half away from zero.

#include "platform/text/Money.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace platform {
class Db;
}

namespace payroll {

// Days (28 to 31) of the calendar month holding the day 30 days before the pay date
// (yyyMMdd, or yyyMM read as its first day); 0 for a text that is neither.
int DueDaysOfPayDate(const QString& payDate);

// The pay date's Enter: a seven-character date, or a five-character year-month. Anything else
// (empty, month 13, four characters) is refused with "「發薪日期」輸入錯誤!".
bool payDateAccepted(const QString& payDate);

// What a new record starts with: the remembered pay date when it is one (its due days), else
// the 5th of today's month with the days of the month 30 days before today.
struct ProposedPayDate {
    QString payDate;
    int dueDays = 0;
};
ProposedPayDate proposePayDate(const QString& lastPayDate, const QDate& today);

// The employee's rates and fixed amounts held for the computations.
struct EmployeePayParameters {
    platform::Money 月薪, 日薪, 時薪, 全勤獎金, 職務加給, 加班費1, 加班費2, 扣勞保費, 扣健保費, 所得稅, 事假, 病假,
        遲到, 曠職;
};
// From the personnel picker's row (PickResult elements 0..32).
EmployeePayParameters payParametersOfPick(const QStringList& pick);
// The row of the employee in 人事資料 in the picker's column order; nullopt when none.
// Throws DbError.
std::optional<QStringList> personnelPayRow(platform::Db& db, const QString& code);

// The personnel picker's direct lookup: the first employee (leavers included) whose code or
// name equals the trimmed text; the row in the picker's order (33 elements). Throws DbError.
std::optional<QStringList> LookupEmployeePayParameters(platform::Db& db, const QString& typed);

// Base pay of the basis: 時薪 hours × 時薪 and 日薪 days × 日薪, both rounded to whole units;
// any other basis takes 月薪 as it stands.
QString basePay(
    const QString& basis, const QString& daysPresent, const QString& hoursWorked, const EmployeePayParameters& rates);

// A count box priced at its rate, rounded to whole units.
QString priced(const QString& count, const platform::Money& rate);

// What a pay run sums per employee and pay date (bound in that order): overtime minutes per
// rate, the count and minutes of late arrivals, leave days and hours per category.
QString overtimeSumsSql();
QString lateSumsSql();
QString leaveSumsSql();

struct OvertimeAndLate {
    QString overtime1 = QStringLiteral("0"), overtime2 = QStringLiteral("0"), late = QStringLiteral("0");
};
// Overtime at the two rates (minutes for the unit 分, else hours = minutes / 60 to 2 places)
// and late arrivals (records for the unit 次, else whole minutes) charged to the pay date.
// Throws DbError.
OvertimeAndLate SumOvertimeAndLate(platform::Db& db, const QString& employee, const QString& payDate,
    const QString& overtime1Unit, const QString& overtime2Unit, const QString& lateUnit);

struct LeaveFigures {
    QString personal = QStringLiteral("0"), sick = QStringLiteral("0"), absence = QStringLiteral("0"),
            annual = QStringLiteral("0");
    QString personalUnit, sickUnit, absenceUnit; // an empty unit becomes 天
    std::optional<QString> daysPresent; // monthly basis only
    std::optional<QString> note; // when another kind of leave was taken
};
// The leave charged to the pay date. A kind's day total is its days plus hours / dayHours
// (3 places for the priced kinds and annual leave, 2 for the kinds of the note). The unit 時
// shows the day total × dayHours in whole hours, 天 (or empty) the day total, any other unit 0.
// Throws DbError.
LeaveFigures SumLeave(platform::Db& db, const QString& employee, const QString& payDate, const QString& personalUnit,
    const QString& sickUnit, const QString& absenceUnit, const QString& basis, const QString& dueDays, int dayHours);

// The sums of the eleven addition and the fourteen deduction boxes, each rounded to whole
// units (only these two are rounded), and the net pay, which may be negative.
struct PayTotals {
    platform::Money additions, deductions, net;
};
PayTotals RecalcPayTotals(const QStringList& additionBoxes, const QStringList& deductionBoxes);

// A number's plain decimal text ("1.5", "30000", "0").
inline QString numberText(const platform::Money& m) { return m.toString(); }

} // namespace payroll
