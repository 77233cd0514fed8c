// Attendance over 200 employees and ten years of working days: 500,000 overtime rows, 40,000
// late arrivals and 20,000 leave records. Navigation and the next number, an overtime save
// with its duplicate test, a leave save with its annual-leave booking, the default query of a
// month, a personnel save rewriting one employee's 2,800 attendance rows, and a month's
// overtime confirmation sheet to its page model. No figure printed names a person.

#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceStore.h"
#include "attendance/rpt加班確認單.h"
#include "RawTwin.h"
#include "core/MasterStore.h"
#include "core/mod一般.h"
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

// Employee codes are zero-padded to four digits: 1 gives "E0001" and 200 gives "E0200".
QString code(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }
// 200 employees over 2500 days gives 500,000 overtime rows; with 16 late arrivals and 8 leaves a
// day, that gives 40,000 and 20,000.
constexpr int employees = 200;
constexpr int workingDays = 2500;

struct Attendance {
    QTemporaryDir dir;
    // dir is declared before path, so the temporary directory exists when path is initialised from
    // it.
    QString path = dir.filePath("Vantrel.db");
    std::vector<QString> days; // ROC dates of the working days, oldest first
    Attendance()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        // The whole load runs in one transaction, committed once at the end.
        platform::Transaction tx(db);
        const QString personnel = personnel::personnelTable().insertSql();
        for (int i = 1; i <= employees; ++i)
            db.exec(personnel, personnel::recordValues([&](const QString& column) {
                if (column == QStringLiteral("員工代號"))
                    return code(i);
                if (column == QStringLiteral("員工姓名"))
                    return QStringLiteral("員工%1").arg(i);
                return QString();
            }));
        // Each employee gets a 14-day annual-leave row for each ROC year from 100 to 110, 11 rows
        // each.
        for (int i = 1; i <= employees; ++i)
            for (int y = 100; y < 111; ++y)
                db.exec("INSERT INTO 人事特休 (員工代號, 年度, 特休天數, 已休天數, 剩餘天數, 說明) VALUES (?, ?, '14', '0', '14', '')",
                    { code(i), QString::number(y) });
        // The walk starts on 2011-01-03, a Monday, and keeps only Monday to Friday until 2500
        // dates are collected. It therefore ends in 2020, before any ROC 110 date.
        for (QDate d(2011, 1, 3); int(days.size()) < workingDays; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                days.push_back(mod一般::RocDateOf(d));
        for (int k = 0; k < workingDays; ++k) {
            const QString& day = days[size_t(k)];
            // The pay date is the 28th of the same month: left(5) is the ROC year and month.
            const QString pay = day.left(5) + QStringLiteral("28");
            for (int i = 1; i <= employees; ++i)
                db.prepared(overtimeTable().insertSql(),
                    { day + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i), day,
                        pay, QStringLiteral("加班費1"), QStringLiteral("18"), QStringLiteral("00"), QStringLiteral("19"),
                        QStringLiteral("30"), QStringLiteral("1.5"), QStringLiteral("90"), QString() });
            for (int j = 0; j < 16; ++j) {
                // Because 13 times 15 is 195, below 200, the 16 picks of a day are distinct. On
                // day 0 they are employees 1, 14, 27 and so on.
                const int i = (k * 7 + j * 13) % employees + 1;
                db.prepared(lateArrivalTable().insertSql(),
                    { day + QStringLiteral("%1").arg(j + 1, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i),
                        day, pay, QStringLiteral("10"), QString() });
            }
            for (int j = 0; j < 8; ++j) {
                // With 17 times 7 = 119 below 200, the eight leaves of a day go to distinct
                // employees. Since j stays below 9, j % 9 is just j, so only the first eight
                // categories occur.
                const int i = (k * 11 + j * 17) % employees + 1;
                db.prepared(leaveTable().insertSql(),
                    { day + QStringLiteral("%1").arg(j + 1, 3, 10, QLatin1Char('0')), code(i), QStringLiteral("員工%1").arg(i),
                        day, pay, leaveCategories().value(j % 9), QStringLiteral("0"), QStringLiteral("4"), QString() });
            }
        }
        tx.commit();
    }
};

Attendance& data()
{
    // The fixture is built once per process by the first benchmark that asks for it.
    static Attendance a;
    // Another benchmark file may have switched the shared database, so the fixture's file is
    // selected again when needed.
    if (platform::database().path() != a.path)
        platform::useDatabaseFile(a.path);
    return a;
}

// Walks overtime records by 加班日期, keyed by 加班單號.
core::MasterPolicy navigationPolicy()
{
    core::MasterPolicy p;
    p.table = &overtimeTable();
    p.keyColumn = QStringLiteral("加班單號");
    p.orderColumns = { QStringLiteral("加班日期") };
    return p;
}

void BM_AttendanceNextNumber(benchmark::State& state)
{
    const QString day = data().days[1200];
    AttendanceStore store(platform::database(), AttendanceKind::overtime());
    bench::RawStatements raw(platform::database().handle());
    // The twin looks up the greatest number in [day, day with its last character raised by one).
    // For day "1050913" that range is "1050913" to "1050914", which holds every number built from
    // that day.
    const std::string sql = "SELECT 加班單號 FROM 加班資料 WHERE 加班單號 >= ? AND 加班單號 < ? ORDER BY 加班單號 DESC LIMIT 1";
    std::string from = day.toStdString();
    std::string to = from;
    to.back() = char(to.back() + 1);
    // Times the store's nextNumber alongside the raw statement; UseManualTime below means the
    // iteration times come from this helper.
    bench::runWithTwin(
        state, benchmark::kMicrosecond, platform::database().handle(),
        [&] { benchmark::DoNotOptimize(store.nextNumber(day)); },
        [&] {
            // The statement is reset before binding and after stepping, so the cached statement
            // starts clean on each call.
            bench::RawStatement& s = raw(sql).reset().bind(1, from).bind(2, to);
            if (s.step())
                benchmark::DoNotOptimize(s.text(0));
            s.reset();
        });
}
BENCHMARK(BM_AttendanceNextNumber)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_AttendanceNextAndPreviousShown(benchmark::State& state)
{
    // This is employee 100's overtime on day 1200, the middle of the data.
    QString number = data().days[1200] + QStringLiteral("100");
    core::MasterStore walk(platform::database(), navigationPolicy());
    AttendanceStore store(platform::database(), AttendanceKind::overtime());
    // Next followed by Previous returns to the starting number, so every iteration walks the same
    // pair.
    for (auto _ : state) {
        number = walk.move(core::Move::Next, number).code;
        benchmark::DoNotOptimize(store.load(number));
        number = walk.move(core::Move::Previous, number).code;
        benchmark::DoNotOptimize(store.load(number));
    }
}
BENCHMARK(BM_AttendanceNextAndPreviousShown)->Unit(benchmark::kMicrosecond);

void BM_AttendanceNewest(benchmark::State& state)
{
    // Called only to build or reselect the fixture database.
    data();
    core::MasterStore walk(platform::database(), navigationPolicy());
    for (auto _ : state)
        benchmark::DoNotOptimize(walk.greatestCode());
}
BENCHMARK(BM_AttendanceNewest)->Unit(benchmark::kMicrosecond);

void BM_OvertimeSaveWithDuplicateTest(benchmark::State& state)
{
    data();
    AttendanceStore store(platform::database(), AttendanceKind::overtime());
    int i = 0;
    for (auto _ : state) {
        // The empty number lets save assign one. The date 1100415 lies after the last bench day,
        // so no bench row shares it, and the employee rotates each iteration.
        QStringList v { QString(), code(i % employees + 1), QStringLiteral("員工"), QStringLiteral("1100415"),
            QStringLiteral("1100505"), QStringLiteral("加班費2"), QStringLiteral("18"), QStringLiteral("00"),
            QStringLiteral("19"), QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("60"), QString() };
        const QString number = store.save(v);
        // The remove is excluded from timing and keeps the table at its fixture size between
        // saves.
        state.PauseTiming();
        store.remove(number);
        ++i;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OvertimeSaveWithDuplicateTest)->Unit(benchmark::kMillisecond);

void BM_LeaveSaveWithBooking(benchmark::State& state)
{
    data();
    AttendanceStore store(platform::database(), AttendanceKind::leave());
    int i = 0;
    // A Saturday: the bench data books leaves on working days only, so no save meets one of
    // them as a duplicate however many iterations run.
    for (auto _ : state) {
        QStringList v { QString(), code(i % employees + 1), QStringLiteral("員工"), QStringLiteral("1090418"),
            QStringLiteral("1090505"), QStringLiteral("特休假"), QStringLiteral("1"), QStringLiteral("4"), QString() };
        const QString number = store.save(v);
        state.PauseTiming();
        store.remove(number);
        ++i;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveSaveWithBooking)->Unit(benchmark::kMillisecond);

void BM_OvertimeDefaultMonthQuery(benchmark::State& state)
{
    const QString last = data().days.back();
    // The range runs from the first of the last bench day's month through that day.
    const QString from = last.left(5) + QStringLiteral("01");
    const QString select = QStringLiteral("加班單號, 員工代號 || '  ' || 員工姓名 as 員工, 加班日期, 發薪日期, 類別, "
                                          "開始時 || '：' || 開始分 as 開始, 結束時 || '：' || 結束分 as 結束, 加班時間, "
                                          "加班單號 as H加班單號");
    const AttendanceQuery q = attendanceSearch(AttendanceKind::overtime(), select, 0, QString(), from, last, QStringLiteral("全部"));
    for (auto _ : state) {
        const auto rows = platform::report::RowSet::fromQuery(platform::database(), q.sql, q.params);
        benchmark::DoNotOptimize(rows.rowCount());
    }
    // The row count is taken once after timing by running the query again.
    state.counters["rows"] = double(platform::report::RowSet::fromQuery(platform::database(), q.sql, q.params).rowCount());
}
BENCHMARK(BM_OvertimeDefaultMonthQuery)->Unit(benchmark::kMillisecond);

void BM_PersonnelSaveRewritesAttendance(benchmark::State& state)
{
    data();
    core::MasterStore personnelStore(platform::database(), personnel::personnelPolicy());
    const QString employee = code(17);
    const QVariantList values = personnel::recordValues([&](const QString& column) {
        if (column == QStringLiteral("員工代號"))
            return employee;
        if (column == QStringLiteral("員工姓名"))
            return QStringLiteral("員工17");
        return QString();
    });
    for (auto _ : state)
        personnelStore.update(employee, false, values);
    // The counter is the employee's rows across the three attendance tables, about 2,800.
    state.counters["rows"] = double(platform::database()
                                        .scalar("SELECT (SELECT count(*) FROM 加班資料 WHERE 員工代號 = ?) + (SELECT count(*) FROM "
                                                "遲到資料 WHERE 員工代號 = ?) + (SELECT count(*) FROM 請假資料 WHERE 員工代號 = ?)",
                                            { employee, employee, employee })
                                        ->toInt());
}
BENCHMARK(BM_PersonnelSaveRewritesAttendance)->Unit(benchmark::kMillisecond);

void BM_OvertimeMonthConfirmationSheet(benchmark::State& state)
{
    const QString last = data().days.back();
    PrintChoice choice;
    choice.dateFrom = last.left(5) + QStringLiteral("01");
    choice.dateTo = last;
    choice.category = QStringLiteral("全部");
    choice.report = 1;
    // The print job runs once outside timing; each iteration then builds and runs the confirmation
    // sheet alone.
    attendancePrintJob(platform::database(), AttendanceKind::overtime(), choice, QStringLiteral("110/4/15"));
    size_t pages = 0;
    for (auto _ : state) {
        rpt加班確認單 sheet(platform::database(), QStringLiteral("110/4/15"));
        pages = sheet.run().pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_OvertimeMonthConfirmationSheet)->Unit(benchmark::kMillisecond);

} // namespace
