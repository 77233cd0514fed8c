// Quotations over 2,000 customers: 30,000 quotations across ten years with 200,000 lines. The
// next number, moving with display, loading one quotation, a 10-line save, a 客戶簡稱 search,
// about 1,000 printed pages and a year's list, each laid out to its page model.

#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "quotations/QuotationPrint.h"
#include "quotations/QuotationStore.h"
#include "quotations/rpt報價一覽明細.h"
#include "quotations/rpt報價單.h"
#include "quotations/報價資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int customers = 2000;
constexpr int quotationCount = 30000;
constexpr int lineCount = 200000;

// customerCode(123) gives "C00123".
QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
// 250 a month from January of ROC year 90.
QString monthPrefix(int q) { return QStringLiteral("%1%2").arg(90 + q / 3000, 3, 10, QLatin1Char('0')).arg(q / 250 % 12 + 1, 2, 10, QLatin1Char('0')); }
// The serial q%250+1 runs from 0001 to 0250 within each month. quotationNumber(999) gives
// "090040250".
QString quotationNumber(int q) { return monthPrefix(q) + QStringLiteral("%1").arg(q % 250 + 1, 4, 10, QLatin1Char('0')); }
// The day is q%28+1, so every generated date exists.
QString quotationDate(int q) { return monthPrefix(q) + QStringLiteral("%1").arg(q % 28 + 1, 2, 10, QLatin1Char('0')); }

// Same static-fixture pattern as the other files. dir must be declared before path so the file
// path is taken from a directory that already exists.
struct Quotations {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Quotations()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < customers; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 發票稅率) VALUES (?, ?, ?, 5)"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c), QStringLiteral("客戶%1有限公司").arg(c) })
                .finish();
        const QString header = quotations::quotationTable().insertSql();
        const QString line = quotations::quotationLineTable().insertSql();
        int written = 0;
        for (int q = 0; q < quotationCount; ++q) {
            const QString number = quotationNumber(q);
            // Every third quotation (q%3 == 0) gets "Y". Customers cycle through all 2,000 codes.
            // The value order follows the columns of quotationTable's insert.
            db.prepared(header,
                  { number, quotationDate(q), q % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                      customerCode(q % customers), QStringLiteral("月曆%1").arg(q % 97), QStringLiteral("A4"),
                      QStringLiteral("1000"), QStringLiteral("本"), QStringLiteral("10.5"), QStringLiteral("外稅"),
                      QStringLiteral("10500"), QStringLiteral("02-1234"), QString(), QStringLiteral("陳先生"), 10000.0,
                      500.0, 10500.0, QStringLiteral("交期另議") })
                .finish();
            // 200,000 lines: six or seven a quotation.
            const int lines = (lineCount - written) / (quotationCount - q);
            for (int k = 1; k <= lines; ++k)
                db.prepared(line,
                      { QStringLiteral("燙金"), QStringLiteral("燙金加工"), QStringLiteral("2"), QStringLiteral("式"),
                          QStringLiteral("250"), QStringLiteral("500"), k, number })
                    .finish();
            written += lines;
        }
        tx.commit();
    }
};

platform::Db& quotationDatabase()
{
    static Quotations data;
    if (platform::database().path() != data.path)
        platform::useDatabaseFile(data.path);
    return platform::database();
}

// Calling quotationDatabase() first builds the fixture and points the global connection at it
// before the store is made.
quotations::QuotationStore store() { return quotations::QuotationStore(quotationDatabase()); }

void BM_QuotationNextNumber(benchmark::State& state)
{
    quotations::QuotationStore s = store();
    const QDate busyMonth(2011, 4, 13); // ROC 100/04: 250 quotations
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(busyMonth));
}
BENCHMARK(BM_QuotationNextNumber)->Unit(benchmark::kMicrosecond);

void BM_QuotationNextPreviousWithDisplay(benchmark::State& state)
{
    quotations::QuotationStore s = store();
    core::MasterStore keys(quotationDatabase(), quotations::quotationPolicy());
    // The start is quotationNumber(15000), which is "095010001". Each iteration moves Next and
    // then Previous, so the position stays near it.
    QString current = quotationNumber(quotationCount / 2);
    for (auto _ : state) {
        current = keys.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = keys.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_QuotationNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_QuotationLoad(benchmark::State& state)
{
    quotations::QuotationStore s = store();
    int q = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.load(quotationNumber((q += 7919) % quotationCount)));
}
BENCHMARK(BM_QuotationLoad)->Unit(benchmark::kMicrosecond);

void BM_QuotationSaveTenLines(benchmark::State& state)
{
    quotations::QuotationStore s = store();
    // Eighteen header values for a quotation that is added once before timing, updated unchanged
    // on every iteration and removed afterwards, so the generated data is left as it was.
    QVariantList header = { QStringLiteral("BENCH0001"), QStringLiteral("1000413"), QStringLiteral("N"), customerCode(7),
        QStringLiteral("月曆"), QStringLiteral("A4"), QStringLiteral("1000"), QStringLiteral("本"),
        QStringLiteral("10.5"), QStringLiteral("外稅"), QStringLiteral("10500"), QString(), QString(), QString(),
        QStringLiteral("5000"), QStringLiteral("250"), QStringLiteral("5250"), QString() };
    std::vector<quotations::QuotationLine> lines(10,
        { QStringLiteral("燙金"), QStringLiteral("燙金加工"), QStringLiteral("2"), QStringLiteral("式"),
            QStringLiteral("250"), QStringLiteral("500") });
    s.add(header, lines);
    for (auto _ : state)
        s.update(QStringLiteral("BENCH0001"), header, lines);
    s.remove(QStringLiteral("BENCH0001"));
}
BENCHMARK(BM_QuotationSaveTenLines)->Unit(benchmark::kMillisecond);

void BM_QuotationSearchShortName(benchmark::State& state)
{
    platform::Db& db = quotationDatabase();
    platform::ResultGrid grid;
    for (auto _ : state) {
        const quotations::BoundQuery q = quotations::quotationSearch(2, QStringLiteral("客戶123"), "1000201", "1000430");
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_QuotationSearchShortName)->Unit(benchmark::kMillisecond);

void BM_QuotationThousandPages(benchmark::State& state)
{
    platform::Db& db = quotationDatabase();
    quotations::QuotationPrintRequest range;
    range.scope = core::PrintScope::Range;
    range.rangeFrom = quotationNumber(0);
    // quotationNumber(0) to quotationNumber(999) is "090010001" to "090040250", which is 1,000
    // quotations from the first four months.
    range.rangeTo = quotationNumber(999);
    size_t pages = 0;
    for (auto _ : state) {
        // Each iteration refills the work table in its own transaction. The print query then reads
        // the work table, and the layout receives the rows column by column.
        platform::Transaction t(db);
        quotations::fillQuotationWorkTable(db, range);
        t.commit();
        const auto q = quotations::quotationPrintQuery(range);
        quotations::rpt報價單 layout;
        layout.取得欲列印陣列資料(platform::report::RowSet::fromQuery(db, q.sql, q.params).byColumn());
        pages = layout.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_QuotationThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuotationYearList(benchmark::State& state)
{
    platform::Db& db = quotationDatabase();
    // The range covers generated year 099, quotations 27000 to 29999, which is 3,000 quotations
    // with their lines. The globals are set before the loop because the report reads them.
    mod一般::ReportDateFrom = QStringLiteral("0990101");
    mod一般::ReportDateTo = QStringLiteral("0991231");
    mod一般::ReportFilter1.clear();
    mod一般::ReportFilter2.clear();
    size_t pages = 0;
    for (auto _ : state) {
        rpt報價一覽明細 list(db, quotations::DealState::All, QStringLiteral("100/4/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_QuotationYearList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
