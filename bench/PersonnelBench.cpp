// The personnel records over 200 employees with five rows in each detail table and 2,000
// employees in the master: moving with the display's reads (the row and its five markers), the
// next-code proposal, a save of a stored record with its cascades, a detail dialog's load and
// save of 20 rows, a search as the query panel runs it, and the roster to its page model.
// No figure printed names a person or an amount.

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "masters/員工資料.h"
#include "personnel/rpt人事名冊資料表.h"
#include "personnel/人事明細.h"
#include "personnel/人事資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Pads to four digits after E, so code(7) gives "E0007" and code(2000) gives "E2000". Every code
// up to 9999 has the same width, so text order matches numeric order.
QString code(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }

// The fixture is built once, and staff() keeps it static for the whole run. dir is declared before
// path, so path is taken from a directory that already exists; swapping the two members would
// break that.
struct Staff {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Staff()
    {
        // Points the process-wide connection at the new file before anything is written, so
        // platform::database() below and in every benchmark refers to this file.
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        // One transaction covers the 2,000 employee inserts and the 200 personnel inserts. It is
        // committed at tx.commit().
        platform::Transaction tx(db);
        const QString employee = masters::employeeTable().insertSql();
        for (int i = 1; i <= 2000; ++i) {
            QVariantList v;
            // The value list is sized from the table's own column list, so it has one entry per
            // column. All entries start empty; then the first two are overwritten with the code
            // and the name.
            for (size_t c = 0; c < masters::employeeTable().columns().size(); ++c)
                v << QString();
            v[0] = code(i);
            v[1] = QStringLiteral("員工%1").arg(i);
            db.exec(employee, v);
        }
        const QString insert = personnel::personnelTable().insertSql();
        for (int i = 1; i <= 200; ++i) {
            const QString c = code(i);
            // recordValues asks the lambda for each column by name. Only the code, the name and 月薪
            // get values; every other column gets an empty string. Only E0001–E0200 get a
            // personnel record, leaving 1,800 master employees without one.
            db.exec(insert, personnel::recordValues([&](const QString& column) {
                if (column == QStringLiteral("員工代號"))
                    return c;
                if (column == QStringLiteral("員工姓名"))
                    return QStringLiteral("員工%1").arg(i);
                if (column == QStringLiteral("月薪"))
                    return QStringLiteral("30000");
                return QString();
            }));
        }
        tx.commit();
        // The detail rows are saved after the commit, so each saveDetailRows call runs outside the
        // fixture's transaction. Every one of the 200 records gets five rows in each of the five
        // detail tables.
        for (int i = 1; i <= 200; ++i) {
            std::vector<QStringList> five(5, QStringList { QStringLiteral("x"), QStringLiteral("1") });
            personnel::saveDetailRows(db, personnel::familyRows(), code(i), five);
            personnel::saveDetailRows(db, personnel::educationRows(), code(i), five);
            personnel::saveDetailRows(db, personnel::experienceRows(), code(i), five);
            personnel::saveDetailRows(db, personnel::salaryChangeRows(), code(i), five);
            std::vector<QStringList> years;
            // The annual-leave rows are keyed by year 109 to 113, one row for each year, so the
            // five rows differ where the other detail tables hold five identical rows.
            for (int y = 0; y < 5; ++y)
                years.push_back({ QString::number(109 + y), QStringLiteral("7"), QStringLiteral("0"),
                    QStringLiteral("7"), QString() });
            personnel::saveDetailRows(db, personnel::annualLeaveRows(), code(i), years);
        }
    }
};

// The fixture is built on the first call. The global connection is switched back to it when
// another benchmark file's fixture has re-pointed it since.
Staff& staff()
{
    static Staff s;
    if (platform::database().path() != s.path)
        platform::useDatabaseFile(s.path);
    return s;
}

// Each iteration moves Next and then Previous, so current returns to the neighbourhood of
// code(100) instead of walking to an end. After every move it reads what the display reads: the
// record and its detail markers.
void BM_PersonnelNextAndPreviousShown(benchmark::State& state)
{
    staff();
    core::MasterStore store(platform::database(), personnel::personnelPolicy());
    QString current = code(100);
    for (auto _ : state) {
        for (core::Move m : { core::Move::Next, core::Move::Previous }) {
            current = store.move(m, current).code;
            benchmark::DoNotOptimize(store.load(current));
            benchmark::DoNotOptimize(personnel::detailMarkers(platform::database(), current));
        }
    }
}
BENCHMARK(BM_PersonnelNextAndPreviousShown)->Unit(benchmark::kMicrosecond);

void BM_PersonnelNextCode(benchmark::State& state)
{
    staff();
    core::MasterStore store(platform::database(), personnel::personnelPolicy());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.nextCode());
}
BENCHMARK(BM_PersonnelNextCode)->Unit(benchmark::kMicrosecond);

// Loads E0050 once. The first 44 values are passed through textOf, and the rest are written as
// null QVariant. Every iteration then saves the same record with the same list, so each iteration
// does the same work.
void BM_PersonnelSaveStored(benchmark::State& state)
{
    staff();
    core::MasterStore store(platform::database(), personnel::personnelPolicy());
    const QVariantList values = *store.load(code(50));
    QVariantList written;
    for (int i = 0; i < values.size(); ++i)
        written << (i < 44 ? QVariant(platform::textOf(values[i])) : QVariant());
    for (auto _ : state)
        store.update(code(50), false, written);
}
BENCHMARK(BM_PersonnelSaveStored)->Unit(benchmark::kMillisecond);

// Replaces E0060's education rows with 20 three-field rows before timing. Each iteration reads
// them back and saves them unchanged, so the count stays at 20.
void BM_PersonnelDialogLoadAndSave20(benchmark::State& state)
{
    staff();
    platform::Db& db = platform::database();
    std::vector<QStringList> twenty(20, QStringList { QStringLiteral("校"), QStringLiteral("科"), QStringLiteral("年") });
    personnel::saveDetailRows(db, personnel::educationRows(), code(60), twenty);
    for (auto _ : state) {
        const auto rows = personnel::loadDetailRows(db, personnel::educationRows(), code(60));
        personnel::saveDetailRows(db, personnel::educationRows(), code(60), rows);
    }
}
BENCHMARK(BM_PersonnelDialogLoadAndSave20)->Unit(benchmark::kMillisecond);

void BM_PersonnelSearch(benchmark::State& state)
{
    staff();
    platform::Db& db = platform::database();
    for (auto _ : state) {
        core::SqlConditions where;
        where.contains(QStringLiteral("員工姓名"), QStringLiteral("員工1"));
        where.add(masters::servingCondition(masters::Serving::Serving));
        // The %1 sits directly between the table name and order by, so the text from where() has
        // to supply the separating spaces itself.
        QSqlQuery q = db.exec(QStringLiteral("select 員工代號, 員工姓名, 身份證號, 聯絡電話, 行動電話, 轉帳帳號, 出生日期, "
                                             "員工代號 as H員工代號 from 人事資料%1order by 員工代號")
                                  .arg(where.where()),
            where.params());
        int n = 0;
        // Stepping through every row makes the whole result be fetched, not just the first row.
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PersonnelSearch)->Unit(benchmark::kMillisecond);

void BM_PersonnelRoster(benchmark::State& state)
{
    staff();
    // These report globals are set before the loop because the roster reads them. Every iteration
    // builds a new report object and lays it out to pages.
    mod一般::ReportFrom = QStringLiteral("-9");
    mod一般::ReportTo.clear();
    for (auto _ : state) {
        rpt人事名冊資料表 roster(platform::database(), QStringLiteral("100/4/13"), masters::Serving::All);
        benchmark::DoNotOptimize(roster.run());
    }
}
BENCHMARK(BM_PersonnelRoster)->Unit(benchmark::kMillisecond);

} // namespace
