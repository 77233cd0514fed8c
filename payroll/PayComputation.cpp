/*
 * Computes the pay run's figures outside any window. It parses seven-digit dates in the ROC
 * calendar, reads an employee's picker row, prices base pay and counts, and sums overtime, late
 * arrivals and leave for each employee and pay date with grouped SQL sums. The sums arrive in
 * micro-units and are turned back into Money with fromMicros. Rounding happens only where each
 * function applies it. SumOvertimeAndLate and SumLeave run their prepared queries, finish them,
 * and return text ready for the pay boxes.
 */
#include "payroll/PayComputation.h"

#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/PickerWindow.h"
#include "personnel/PersonnelPickers.h"
#include "platform/db/Db.h"

#include <QSqlQuery>

namespace payroll {

using platform::Money;

namespace {
    // Reads three year digits plus 1911, then the month and the day; year 113 becomes 2024. A
    // wrong length, any character that is not an ASCII digit, or an impossible date gives nullopt.
    std::optional<QDate> rocDate(const QString& text)
    {
        if (text.size() != 7)
            return std::nullopt;
        bool ok1 = false, ok2 = false, ok3 = false;
        const int y = text.left(3).toInt(&ok1), m = text.mid(3, 2).toInt(&ok2), d = text.mid(5, 2).toInt(&ok3);
        // toInt would accept a leading sign, so every character is checked as an ASCII digit.
        for (QChar c : text)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
        const QDate date(y + 1911, m, d);
        if (!ok1 || !ok2 || !ok3 || !date.isValid())
            return std::nullopt;
        return date;
    }

    // Days in the month of the day 30 days earlier. A pay date of 5 March falls back into February
    // and gives 28 or 29, while 31 March falls back to 1 March and gives 31.
    int daysOfMonthBefore(const QDate& date) { return date.addDays(-30).daysInMonth(); }

    // An index past the end of the list reads as empty text.
    Money of(const QStringList& pick, int k) { return Money::fromText(k < pick.size() ? pick[k] : QString()); }
} // namespace

int DueDaysOfPayDate(const QString& payDate)
{
    const QString t = payDate.trimmed();
    // A five-character year-month is read as the 1st of that month; any other unusable text gives
    // 0.
    const auto d = rocDate(t.size() == 5 ? t + QStringLiteral("01") : t);
    return d ? daysOfMonthBefore(*d) : 0;
}

bool payDateAccepted(const QString& payDate)
{
    // Unlike DueDaysOfPayDate, this does not trim the text, so surrounding spaces make it fail.
    if (payDate.size() != 7 && payDate.size() != 5)
        return false;
    return rocDate(payDate.size() == 5 ? payDate + QStringLiteral("01") : payDate).has_value();
}

ProposedPayDate proposePayDate(const QString& lastPayDate, const QDate& today)
{
    const int due = DueDaysOfPayDate(lastPayDate);
    // A usable last pay date is kept with its due days; otherwise the proposal is today's ROC year
    // and month with day 05.
    if (due > 0)
        return { lastPayDate, due };
    return { mod一般::RocDateOf(today).left(5) + QStringLiteral("05"), daysOfMonthBefore(today) };
}

EmployeePayParameters payParametersOfPick(const QStringList& pick)
{
    // Picker positions 0 to 2, 9, 11 to 16, 21, 23, 25 and 27 to 32 are not used here; the indices
    // follow the picker's column order.
    return { .月薪 = of(pick, 3),
        .日薪 = of(pick, 4),
        .時薪 = of(pick, 5),
        .全勤獎金 = of(pick, 6),
        .職務加給 = of(pick, 7),
        .加班費1 = of(pick, 8),
        .加班費2 = of(pick, 10),
        .扣勞保費 = of(pick, 17),
        .扣健保費 = of(pick, 18),
        .所得稅 = of(pick, 19),
        .事假 = of(pick, 20),
        .病假 = of(pick, 22),
        .遲到 = of(pick, 24),
        .曠職 = of(pick, 26) };
}

std::optional<QStringList> personnelPayRow(platform::Db& db, const QString& code)
{
    QSqlQuery& q
        = db.prepared(personnel::personnelPicker().select + QStringLiteral(" WHERE 員工代號 = ?"), { code.trimmed() });
    if (!q.next())
        return std::nullopt;
    QStringList row;
    // Always returns 33 trimmed columns, the picker's full width; finish frees the query's result
    // set.
    for (int i = 0; i < 33; ++i)
        row << platform::textOf(q.value(i)).trimmed();
    q.finish();
    return row;
}

std::optional<QStringList> LookupEmployeePayParameters(platform::Db& db, const QString& typed)
{
    if (!lookups::lookUp(db, personnel::personnelPicker(), typed))
        return std::nullopt;
    QStringList row;
    // Copies the 33 values that the lookup left in PickResult, without trimming them.
    for (int i = 0; i < 33; ++i)
        row << mod一般::PickResult[size_t(i)];
    return row;
}

QString basePay(
    const QString& basis, const QString& daysPresent, const QString& hoursWorked, const EmployeePayParameters& rates)
{
    const QString b = basis.trimmed();
    // Example: basis 時薪 with 7.5 hours at 200 gives 1500. Any basis other than 時薪 or 日薪 returns 月薪
    // unchanged.
    if (b == QStringLiteral("時薪"))
        return Money::fromText(hoursWorked).times(rates.時薪, 0).toString();
    if (b == QStringLiteral("日薪"))
        return Money::fromText(daysPresent).times(rates.日薪, 0).toString();
    return rates.月薪.toString();
}

QString priced(const QString& count, const Money& rate) { return Money::fromText(count).times(rate, 0).toString(); }

QString overtimeSumsSql()
{
    return QStringLiteral("SELECT 類別, sum(money_micros(加班時間)) FROM 加班資料 "
                          "WHERE 員工代號 = ? AND 發薪日期 = ? GROUP BY 類別");
}

QString lateSumsSql()
{
    return QStringLiteral(
        "SELECT count(*), sum(money_micros(遲到時間)) FROM 遲到資料 WHERE 員工代號 = ? AND 發薪日期 = ?");
}

QString leaveSumsSql()
{
    return QStringLiteral("SELECT 請假類別, sum(money_micros(請假工時1)), sum(money_micros(請假工時2)) "
                          "FROM 請假資料 WHERE 員工代號 = ? AND 發薪日期 = ? GROUP BY 請假類別");
}

OvertimeAndLate SumOvertimeAndLate(platform::Db& db, const QString& employee, const QString& payDate,
    const QString& overtime1Unit, const QString& overtime2Unit, const QString& lateUnit)
{
    OvertimeAndLate r;
    QSqlQuery& q = db.prepared(overtimeSumsSql(), { employee, payDate });
    Money minutes1, minutes2;
    while (q.next()) {
        const QString kind = q.value(0).toString().trimmed();
        // The SQL sums micro-units, and fromMicros turns them back into exact Money.
        const Money m = Money::fromMicros(q.value(1).toLongLong());
        // Other overtime categories are ignored, and a rate with no rows stays at zero.
        if (kind == QStringLiteral("加班費1"))
            minutes1 = m;
        else if (kind == QStringLiteral("加班費2"))
            minutes2 = m;
    }
    q.finish();
    auto overtime = [](const Money& minutes, const QString& unit) {
        // Example: 90 minutes shows as 90 for the unit 分, and otherwise as 90 / 60 = 1.5 hours.
        return unit.trimmed() == QStringLiteral("分") ? minutes.round(0).toString()
                                                      : minutes.dividedBy(Money(60), 2).toString();
    };
    r.overtime1 = overtime(minutes1, overtime1Unit);
    r.overtime2 = overtime(minutes2, overtime2Unit);
    QSqlQuery& l = db.prepared(lateSumsSql(), { employee, payDate });
    if (l.next()) {
        // With no late rows, count(*) is 0 and the sum is NULL, which toLongLong reads as 0.
        r.late = lateUnit.trimmed() == QStringLiteral("次")
            ? QString::number(l.value(0).toLongLong())
            : Money::fromMicros(l.value(1).toLongLong()).round(0).toString();
    }
    l.finish();
    return r;
}

LeaveFigures SumLeave(platform::Db& db, const QString& employee, const QString& payDate, const QString& personalUnit,
    const QString& sickUnit, const QString& absenceUnit, const QString& basis, const QString& dueDays, int dayHours)
{
    LeaveFigures r;
    r.personalUnit = personalUnit.trimmed();
    r.sickUnit = sickUnit.trimmed();
    r.absenceUnit = absenceUnit.trimmed();
    struct Sums {
        Money days, hours;
    };
    QMap<QString, Sums> byKind;
    QSqlQuery& q = db.prepared(leaveSumsSql(), { employee, payDate });
    // Each leave category keeps its summed days (請假工時1) and hours (請假工時2); GROUP BY gives one row
    // per category.
    while (q.next())
        byKind[q.value(0).toString()]
            = { Money::fromMicros(q.value(1).toLongLong()), Money::fromMicros(q.value(2).toLongLong()) };
    q.finish();
    // A dayHours of zero or less falls back to 8 hours a day.
    const Money hoursPerDay(dayHours > 0 ? dayHours : 8);
    auto dayTotal = [&](const char16_t* kind, int places) {
        const Sums s = byKind.value(QString::fromUtf16(kind));
        // Example at 8 hours a day: 1 day and 4 hours gives 1 + 4 / 8 = 1.5 days.
        return s.days.round(places) + s.hours.dividedBy(hoursPerDay, places);
    };
    auto shown = [&](const Money& total, QString& unit) {
        // 時 shows whole hours (1.5 days × 8 = 12). An empty unit is rewritten to 天 in the result,
        // and any other unit shows 0.
        if (unit == QStringLiteral("時"))
            return total.times(hoursPerDay, 0).toString();
        if (unit.isEmpty())
            unit = QStringLiteral("天");
        if (unit == QStringLiteral("天"))
            return total.toString();
        return QStringLiteral("0");
    };
    const Money personal = dayTotal(u"事假", 3), sick = dayTotal(u"病假", 3), absence = dayTotal(u"曠職", 3),
                annual = dayTotal(u"特休假", 3);
    r.personal = shown(personal, r.personalUnit);
    r.sick = shown(sick, r.sickUnit);
    r.absence = shown(absence, r.absenceUnit);
    r.annual = annual.toString();
    // Only the monthly basis gets days present: due days minus personal, sick, absence and annual
    // leave, for example 30 − 1.5 − 0 − 0 − 2 = 26.5.
    if (basis.trimmed() == QStringLiteral("月薪"))
        r.daysPresent = (Money::fromText(dueDays) - personal - sick - absence - annual).toString();
    QString note;
    // Each of the other leave kinds with a nonzero total goes into a note such as "婚假2天, 喪假1天",
    // and the trailing separator is chopped.
    for (const char16_t* kind : { u"婚假", u"產假", u"喪假", u"公假", u"無薪假" }) {
        const Money total = dayTotal(kind, 2);
        if (!total.isZero())
            note += QString::fromUtf16(kind) + total.toString() + QStringLiteral("天, ");
    }
    if (!note.isEmpty())
        r.note = note.chopped(2);
    return r;
}

PayTotals RecalcPayTotals(const QStringList& additionBoxes, const QStringList& deductionBoxes)
{
    Money a, d;
    for (const QString& t : additionBoxes)
        a += Money::fromText(t);
    for (const QString& t : deductionBoxes)
        d += Money::fromText(t);
    // Only the two sums are rounded, after summing; net is their difference and may be negative.
    a = a.round(0);
    d = d.round(0);
    return { a, d, a - d };
}

} // namespace payroll
