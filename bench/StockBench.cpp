// Materials and stock over 5,000 materials and 120,000 receipts and issues over ten years
// with 480,000 lines: moving through materials and documents with display, the code proposal,
// the next number, one document's load, a material's edit save with its line renames, a
// 10-line issue save with its back-out, a code search over the default range, the picker for
// a vendor, a year's summary and a detail list of about 1,000 pages laid out to page models.

#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "stock/MovementLists.h"
#include "stock/StockMovementStore.h"
#include "stock/StockQueries.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int materials = 5000;
constexpr int months = 120;
constexpr int perMonth = 500; // documents of each kind a month
constexpr int linesPerDocument = 4;

// The code is zero-padded to five digits, so text order matches number order: materialCode(42) is
// "M00042", and the last material, 4999, is "M04999".
QString materialCode(int m) { return QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0')); }
// vendorCode(7) is "V007". Material m is given vendor m % 100, so each of the 100 vendors supplies
// 50 materials.
QString vendorCode(int v) { return QStringLiteral("V%1").arg(v, 3, 10, QLatin1Char('0')); }
// Months from January 2002 (ROC 091).
QString yyyMM(int month) { return QStringLiteral("%1%2").arg(91 + month / 12, 3, 10, QLatin1Char('0')).arg(month % 12 + 1, 2, 10, QLatin1Char('0')); }
// A number is the yyyMM month followed by a four-digit serial: documentNumber(13, 7) is "09202" +
// "0007" = "092020007".
QString documentNumber(int month, int serial) { return yyyMM(month) + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0')); }
// The day is serial % 28 + 1, so it runs from 1 to 28 and is valid in every month; serial 29 gives
// day 02.
QString documentDate(int month, int serial) { return yyyMM(month) + QStringLiteral("%1").arg(serial % 28 + 1, 2, 10, QLatin1Char('0')); }

// path is initialised from dir, so dir has to stay declared first. The temporary file lasts as
// long as this object does.
struct Stock {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Stock()
    {
        // Makes the new file current before platform::database() is read on the next line.
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        // All seeding runs in one transaction, committed at the end of the constructor.
        platform::Transaction tx(db);
        for (int m = 0; m < materials; ++m)
            db.prepared(QStringLiteral("INSERT INTO 物料資料 VALUES (?, ?, '12.5', '張', '100', '10', '', ?, ?, '', '')"),
                  { materialCode(m), QStringLiteral("物料%1").arg(m), vendorCode(m % 100),
                      QStringLiteral("廠商%1").arg(m % 100) })
                .finish();
        int line = 0;
        // Receipts and issues get the same numbers and dates, each written through its own kind's
        // header and line statements.
        for (const stock::MovementKind* kind : { &stock::MovementKind::receipt(), &stock::MovementKind::issue() }) {
            const QString header = kind->header().insertSql();
            const QString lines = kind->lines().insertSql();
            for (int month = 0; month < months; ++month)
                for (int s = 1; s <= perMonth; ++s) {
                    const QString number = documentNumber(month, s);
                    db.prepared(header, { number, documentDate(month, s), QString() }).finish();
                    for (int k = 1; k <= linesPerDocument; ++k) {
                        // line keeps counting across both kinds. Because 7 and 5000 share no
                        // factor, any 5000 consecutive lines touch each material exactly once, so
                        // every material ends up with 96 of the 480,000 lines.
                        const int m = (line++ * 7) % materials;
                        // The values are code, name, quantity "3", unit, the line number k and the
                        // owning document number.
                        db.prepared(lines, { materialCode(m), QStringLiteral("物料%1").arg(m), QStringLiteral("3"),
                                               QStringLiteral("張"), k, number })
                            .finish();
                    }
                }
        }
        tx.commit();
    }
};

platform::Db& stockDatabase()
{
    // Seeded only on the first call. When some other database file has been made current since
    // then, the seeded file is selected again.
    static Stock data;
    if (platform::database().path() != data.path)
        platform::useDatabaseFile(data.path);
    return platform::database();
}

void BM_MaterialNextPreviousWithDisplay(benchmark::State& state)
{
    core::MasterStore s(stockDatabase(), stock::materialPolicy());
    // Starts in the middle of the codes, at M02500.
    QString current = materialCode(materials / 2);
    for (auto _ : state) {
        // Each iteration moves forward once and back once, loading after each move, so one timing
        // covers two moves and two loads.
        current = s.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = s.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_MaterialNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_MaterialCodeProposal(benchmark::State& state)
{
    core::MasterStore s(stockDatabase(), stock::materialPolicy());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextCode());
}
BENCHMARK(BM_MaterialCodeProposal)->Unit(benchmark::kMicrosecond);

void BM_IssueNextPreviousWithDisplay(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    core::MasterStore numbers(db, stock::movementPolicy(stock::MovementKind::issue()));
    stock::StockMovementStore s(db, stock::MovementKind::issue());
    // Starts at month 60, serial 250, which is "096010250".
    QString current = documentNumber(60, 250);
    for (auto _ : state) {
        // Moves come from a MasterStore with the issue policy, while loads come from the movement
        // store.
        current = numbers.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = numbers.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_IssueNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_IssueNextNumber(benchmark::State& state)
{
    stock::StockMovementStore s(stockDatabase(), stock::MovementKind::issue());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(QDate(2011, 4, 13)));
}
BENCHMARK(BM_IssueNextNumber)->Unit(benchmark::kMicrosecond);

void BM_IssueLoad(benchmark::State& state)
{
    stock::StockMovementStore s(stockDatabase(), stock::MovementKind::issue());
    int i = 0;
    for (auto _ : state) {
        i += 7919;
        // Steps by 7919 documents each time: the first call loads month (7919 / 500) % 120 = 15
        // with serial 7919 % 500 + 1 = 420.
        benchmark::DoNotOptimize(s.load(documentNumber((i / perMonth) % months, i % perMonth + 1)));
    }
}
BENCHMARK(BM_IssueLoad)->Unit(benchmark::kMicrosecond);

void BM_MaterialEditSaveWithRenames(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    core::MasterStore s(db, stock::materialPolicy());
    const QString code = materialCode(1234);
    // Dereferencing load's result needs M01234 to exist; it is seeded because 1234 < 5000. The
    // same loaded values are saved in every iteration.
    QVariantList values = *s.load(code);
    for (auto _ : state)
        s.update(code, false, values);
}
BENCHMARK(BM_MaterialEditSaveWithRenames)->Unit(benchmark::kMillisecond);

void BM_IssueSaveTenLinesWithBackOut(benchmark::State& state)
{
    stock::StockMovementStore s(stockDatabase(), stock::MovementKind::issue());
    std::vector<stock::MovementLine> lines;
    for (int k = 0; k < 10; ++k)
        lines.push_back({ materialCode(k * 37), QStringLiteral("物料"), QStringLiteral("2.5"), QStringLiteral("張") });
    // The number "BENCH0001" cannot match a seeded number, since those are all digits. The date
    // 1000413 is 13 April of ROC 100.
    const stock::MovementHeader header { QStringLiteral("BENCH0001"), QStringLiteral("1000413"), QString() };
    // Added once before timing, so each timed iteration updates a document that already exists.
    s.add(header, lines);
    for (auto _ : state)
        s.update(header.number, header, lines);
    // Removed after timing, so later benchmarks see only the seeded documents.
    s.remove(header.number);
}
BENCHMARK(BM_IssueSaveTenLinesWithBackOut)->Unit(benchmark::kMillisecond);

void BM_IssueCodeSearchDefaultRange(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    platform::ResultGrid grid;
    int m = 0;
    for (auto _ : state) {
        const stock::StockQuery q = stock::movementSearch(
            stock::MovementKind::issue(), 1, materialCode(m++ % materials), QStringLiteral("1000201"),
            QStringLiteral("1000430"));
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_IssueCodeSearchDefaultRange)->Unit(benchmark::kMillisecond);

void BM_MaterialPickerForVendor(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    platform::ResultGrid grid;
    int v = 0;
    for (auto _ : state) {
        // The lists are tried in order, and the first one that has rows is kept. The names 廠商0 to
        // 廠商99 match the vendor names seeded for m % 100.
        for (const stock::StockQuery& q : stock::materialPickerLists(QString(), QStringLiteral("廠商%1").arg(v++ % 100))) {
            grid.bind(db, q.sql, q.params);
            if (grid.rowCount() > 0)
                break;
        }
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_MaterialPickerForVendor)->Unit(benchmark::kMillisecond);

// Fifteen 'z' characters, passed as the fourth range field to both lists; the string compares
// above every seeded code, such as M04999.
const QString openCode(15, QLatin1Char('z'));

void BM_IssueSummaryOfAYear(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    size_t pages = 0;
    for (auto _ : state) {
        stock::MovementSummaryList list(db, stock::MovementKind::issue(),
            { QStringLiteral("0990101"), QStringLiteral("0991231"), QString(), openCode, QString() },
            QStringLiteral("100/04/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    // Reports the page count from the last run.
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_IssueSummaryOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReceiptDetailThousandPages(benchmark::State& state)
{
    platform::Db& db = stockDatabase();
    size_t pages = 0;
    for (auto _ : state) {
        stock::MovementDetailList list(db, stock::MovementKind::receipt(),
            { QStringLiteral("0980101"), QStringLiteral("0990131"), QString(), openCode, QString() },
            QStringLiteral("100/04/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ReceiptDetailThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
