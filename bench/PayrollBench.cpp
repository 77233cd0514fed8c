// Payroll over 200 employees, ten years of attendance (500,000 overtime rows, 40,000 late
// arrivals, 20,000 leave records, each charged to the 5th of the next month) and 24,000 pay
// records (ten years of monthly pay). A month's pay run of every employee (lookup, both
// attendance sums, the totals and the save), navigation, one save, a half-year search, and one
// pay date's payslips and a year's annual report to their page models. No figure printed names
// a person.

#include "attendance/AttendanceStore.h"
#include "core/mod一般.h"
#include "payroll/PayComputation.h"
#include "payroll/PayPrints.h"
#include "payroll/rpt員工薪資表_xp.h"
#include "payroll/rpt薪資狀況表_年報.h"
#include "payroll/發薪資料.h"
#include "personnel/人事資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/report/RowSet.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace attendance;

// i = 1 gives "E0001".
QString code(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }
constexpr int employees = 200;
// 2,500 working days are about ten years of weekdays; months counts pay dates.
constexpr int workingDays = 2500;
constexpr int months = 120;

// The pay date charged with the attendance of a day: the 5th of the next month.
QString payDateAfter(const QDate& day)
{
    // Keeps the first five characters of the date one month after day and puts "05" after them, so
    // every day of a month is charged to the same pay date.
    return mod一般::RocDateOf(day.addMonths(1)).left(5) + QStringLiteral("05");
}

QString payDateOfMonth(int month) // 0 = January of ROC year 100
{
    // Month 60 falls five years after month 0, and months 72 to 83 are the twelve pay dates of the
    // seventh year.
    return mod一般::RocDateOf(QDate(2011, 1, 5).addMonths(month));
}

// The baseline record: "100" in every number column and empty text elsewhere, then key = pay date
// + employee code, the pay date, the code and "月薪" in the first four columns; every employee gets
// the same figures.
QStringList payRecord(const QString& payDate, int employee)
{
    const auto& cols = payroll::payRecordTable().columns();
    QStringList v;
    for (size_t i = 0; i < cols.size(); ++i)
        v << (payroll::isNumberColumn(int(i)) ? QStringLiteral("100") : QString());
    v[0] = payDate + code(employee);
    v[1] = payDate;
    v[2] = code(employee);
    v[3] = QStringLiteral("月薪");
    return v;
}

// Builds the data once in a temporary directory: 200 employees, attendance rows for 2,500 weekdays
// and 120 months of pay records, all in one transaction.
struct Payroll {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Payroll()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        const QString personnel = personnel::personnelTable().insertSql();
        // Personnel values by column name; a column not in the map gets an empty string from
        // QMap::value.
        const QMap<QString, QString> rates = { { "日月薪", "月薪" }, { "月薪", "30000" }, { "全勤獎金", "2000" },
            { "職務加給", "3000" }, { "加班費1", "200" }, { "加班費1_1", "時" }, { "加班費2", "5" }, { "加班費2_1", "分" },
            { "扣勞保費", "700" }, { "扣健保費", "450" }, { "所得稅", "300" }, { "事假", "1000" }, { "事假單位", "天" },
            { "病假", "500" }, { "病假單位", "天" }, { "遲到", "10" }, { "遲到單位", "分" }, { "曠職", "1200" },
            { "曠職單位", "天" }, { "轉帳帳號", "0123456789" } };
        for (int i = 1; i <= employees; ++i)
            db.exec(personnel, personnel::recordValues([&](const QString& column) {
                if (column == QStringLiteral("員工代號"))
                    return code(i);
                if (column == QStringLiteral("員工姓名"))
                    return QStringLiteral("員工%1").arg(i);
                return rates.value(column);
            }));
        int k = 0;
        // d advances every day and k only on weekdays, so the loop ends after exactly 2,500
        // working days, about 9.6 years.
        for (QDate d(2011, 1, 3); k < workingDays; d = d.addDays(1)) {
            // dayOfWeek 6 and 7 are Saturday and Sunday; continue still runs d's step.
            if (d.dayOfWeek() > 5)
                continue;
            const QString day = mod一般::RocDateOf(d);
            const QString pay = payDateAfter(d);
            // One overtime row per employee per working day, 200 × 2,500 = 500,000, keyed by day +
            // three-digit employee number.
            for (int i = 1; i <= employees; ++i)
                db.prepared(overtimeTable().insertSql(),
                    { day + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i), day,
                        pay, QStringLiteral("加班費1"), QStringLiteral("18"), QStringLiteral("00"), QStringLiteral("19"),
                        QStringLiteral("30"), QStringLiteral("1.5"), QStringLiteral("90"), QString() });
            for (int j = 0; j < 16; ++j) {
                // 16 late arrivals a day: with k = 0, j = 0..15 gives employees 1, 14, 27, … 196,
                // and as 13 and 200 share no factor the 16 are distinct; 16 × 2,500 = 40,000.
                const int i = (k * 7 + j * 13) % employees + 1;
                db.prepared(lateArrivalTable().insertSql(),
                    { day + QStringLiteral("%1").arg(j + 1, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i),
                        day, pay, QStringLiteral("10"), QString() });
            }
            for (int j = 0; j < 8; ++j) {
                // 8 leave records a day, 20,000 in all, with category j % 9 of leaveCategories().
                const int i = (k * 11 + j * 17) % employees + 1;
                db.prepared(leaveTable().insertSql(),
                    { day + QStringLiteral("%1").arg(j + 1, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i),
                        day, pay, leaveCategories().value(j % 9), QStringLiteral("0"), QStringLiteral("4"), QString() });
            }
            ++k;
        }
        const QString insert = payroll::payRecordTable().insertSql();
        // 120 pay dates × 200 employees = 24,000 pay records.
        for (int m = 0; m < months; ++m)
            for (int i = 1; i <= employees; ++i) {
                QVariantList values;
                for (const QString& v : payRecord(payDateOfMonth(m), i))
                    values << v;
                db.prepared(insert, values);
            }
        tx.commit();
        // Written after the commit, outside the transaction.
        payroll::saveItemNames(db, true, { QStringLiteral("交通費") });
        db.exec("INSERT INTO 公司基本資料 (公司名稱) VALUES (?)", { QStringLiteral("甲公司") });
    }
};

// Builds the data on the first call only and points the global database back at its file if
// another was switched in.
Payroll& data()
{
    static Payroll p;
    if (platform::database().path() != p.path)
        platform::useDatabaseFile(p.path);
    return p;
}

// One employee's pay as the window computes it on choosing the employee.
QStringList payOf(platform::Db& db, const QString& payDate, int employee)
{
    // The employee's pick feeds both attendance sums, whose counts and priced amounts then
    // overwrite the baseline record before the totals are recomputed.
    const std::optional<QStringList> pick = payroll::LookupEmployeePayParameters(db, code(employee));
    const payroll::EmployeePayParameters rates = payroll::payParametersOfPick(*pick);
    const payroll::OvertimeAndLate o
        = payroll::SumOvertimeAndLate(db, code(employee), payDate, pick->value(9), pick->value(11), pick->value(25));
    const payroll::LeaveFigures f = payroll::SumLeave(db, code(employee), payDate, pick->value(21), pick->value(23),
        pick->value(27), pick->value(2), QString::number(payroll::DueDaysOfPayDate(payDate)), 8);
    // Overtime, late and personal-leave columns take the counts and their priced amounts; all
    // other figures stay "100".
    QStringList v = payRecord(payDate, employee);
    v[payroll::payColumn("加班費1時")] = o.overtime1;
    v[payroll::payColumn("加班費1元")] = payroll::priced(o.overtime1, rates.加班費1);
    v[payroll::payColumn("遲到1")] = o.late;
    v[payroll::payColumn("遲到2")] = payroll::priced(o.late, rates.遲到);
    v[payroll::payColumn("事假1")] = f.personal;
    v[payroll::payColumn("事假2")] = payroll::priced(f.personal, rates.事假);
    QStringList add, sub;
    // Additions and deductions are read from these columns; RecalcPayTotals gives both totals and
    // the net, stored as text.
    for (const char* c : { "本薪", "全勤獎金", "職務加給", "加班費1元", "加班費2元", "加項1元", "其他加項" })
        add << v[payroll::payColumn(QString::fromUtf8(c))];
    for (const char* c : { "所得稅", "勞保費", "健保費", "事假2", "病假2", "遲到2", "曠職2", "借支", "其他減項" })
        sub << v[payroll::payColumn(QString::fromUtf8(c))];
    const payroll::PayTotals t = payroll::RecalcPayTotals(add, sub);
    v[payroll::payColumn("加項合計")] = t.additions.toString();
    v[payroll::payColumn("減項合計")] = t.deductions.toString();
    v[payroll::payColumn("實發金額")] = t.net.toString();
    return v;
}

void BM_PayrollMonthRunOf200(benchmark::State& state)
{
    data();
    platform::Db& db = platform::database();
    const QString payDate = payDateOfMonth(60);
    payroll::PayRecordStore store(db);
    for (auto _ : state) {
        // The delete of the pay date's records runs with timing paused, so each iteration saves
        // 200 records into an emptied date and only lookups, sums and saves are timed.
        state.PauseTiming();
        db.exec("DELETE FROM 發薪資料 WHERE 發薪日期 = ?", { payDate });
        state.ResumeTiming();
        for (int i = 1; i <= employees; ++i)
            store.save(payOf(db, payDate, i));
    }
}
BENCHMARK(BM_PayrollMonthRunOf200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PayrollNextAndPreviousShown(benchmark::State& state)
{
    data();
    payroll::PayRecordStore store(platform::database());
    // Starts at employee E0100 on the pay date of month 30.
    QString number = payDateOfMonth(30) + code(100);
    for (auto _ : state) {
        number = *store.move(payroll::PayMove::Next, number);
        benchmark::DoNotOptimize(store.load(number));
        number = *store.move(payroll::PayMove::Previous, number);
        benchmark::DoNotOptimize(store.load(number));
    }
}
BENCHMARK(BM_PayrollNextAndPreviousShown)->Unit(benchmark::kMicrosecond);

void BM_PayrollSaveEdit(benchmark::State& state)
{
    data();
    payroll::PayRecordStore store(platform::database());
    const QString payDate = payDateOfMonth(40);
    const QStringList values = payRecord(payDate, 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.save(values, values[0]));
}
BENCHMARK(BM_PayrollSaveEdit)->Unit(benchmark::kMillisecond);

void BM_PayrollHalfYearSearch(benchmark::State& state)
{
    data();
    // Pay dates of months 54 to 59, half a year.
    const payroll::PayStatement q = payroll::BuildPaySearchQuery(payDateOfMonth(54), payDateOfMonth(59), QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::report::RowSet::fromQuery(platform::database(), q.sql, q.params).rowCount());
}
BENCHMARK(BM_PayrollHalfYearSearch)->Unit(benchmark::kMillisecond);

void BM_PayrollPayslipsOfAPayDate(benchmark::State& state)
{
    data();
    // Custom item names are loaded before the layout; the settings below are shared mod一般 values
    // that stay set afterwards.
    payroll::LoadCustomItemNames(platform::database());
    mod一般::DotMatrix = true;
    mod一般::ReportDateFrom = payDateOfMonth(70);
    mod一般::ReportFrom = QString();
    mod一般::ReportTo = QString();
    for (auto _ : state) {
        rpt員工薪資表_xp layout(platform::database());
        benchmark::DoNotOptimize(layout.run().pages.size());
    }
}
BENCHMARK(BM_PayrollPayslipsOfAPayDate)->Unit(benchmark::kMillisecond);

void BM_PayrollAnnualReport(benchmark::State& state)
{
    data();
    payroll::LoadCustomItemNames(platform::database());
    // Months 72 to 83, twelve pay dates.
    mod一般::ReportDateFrom = payDateOfMonth(72);
    mod一般::ReportDateTo = payDateOfMonth(83);
    mod一般::ReportFrom = QString();
    for (auto _ : state) {
        rpt薪資狀況表_年報 layout(platform::database(), QStringLiteral("114/3/20"));
        benchmark::DoNotOptimize(layout.run().pages.size());
    }
}
BENCHMARK(BM_PayrollAnnualReport)->Unit(benchmark::kMillisecond);

} // namespace
