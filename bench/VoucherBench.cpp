// Transfer vouchers over ten years of 30,000 vouchers and 150,000 lines a year on 2,000
// accounts: the next number of a busy date, next and previous with display, loading one
// voucher, a 10-line save, the account search over the default three months into the grid,
// 1,000 voucher pages from the print button to the page model, and a year's batch approval.

#include "accounting/VoucherPrint.h"
#include "accounting/VoucherStore.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "platform/reportui/PrintServices.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int years = 10;
constexpr int perDay = 82; // about 30,000 a year
constexpr int linesPerVoucher = 5;
constexpr int accounts = 2000;
const QDate firstDay(2015, 1, 1); // ROC 104

const accounting::VoucherSpec& spec() { return accounting::transferVoucherSpec(); }
// Wraps a modulo 2000, so accountCode(2003) is "1003"; codes run from 1000 to 2999.
QString accountCode(int a) { return QStringLiteral("%1").arg(1000 + a % accounts, 4, 10, QLatin1Char('0')); }
// From 2015-01-01 to 2025-01-01 is 3,653 days, with three leap years included.
int days() { return firstDay.daysTo(firstDay.addYears(years)); }
QString dayDate(int d) { return mod一般::RocDateOf(firstDay.addDays(d)); }
// voucherNumber(1, 0) is "1040102" + "0001".
QString voucherNumber(int d, int k) { return dayDate(d) + QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0')); }

// path is initialised from dir, so dir has to stay declared first.
struct Vouchers {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Vouchers()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int a = 0; a < accounts; ++a)
            db.prepared(QStringLiteral("INSERT OR IGNORE INTO 會計科目資料 VALUES (?, ?, '61', '費用', '借方')"),
                  { accountCode(a), QStringLiteral("科目%1").arg(a) })
                .finish();
        const QString header = QStringLiteral("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', NULL)");
        const QString line = spec().lines().insertSql();
        int serial = 0;
        for (int d = 0; d < days(); ++d) {
            // serial counts every voucher across all days and picks the accounts used on its
            // lines.
            for (int k = 0; k < perDay; ++k, ++serial) {
                const QString number = voucherNumber(d, k);
                db.prepared(header, { number, dayDate(d) }).finish();
                for (int n = 0; n < linesPerVoucher; ++n) {
                    const int a = serial * 7 + n;
                    db.prepared(line,
                          { accountCode(a), QStringLiteral("科目"), QStringLiteral("1500"), QString(),
                              QStringLiteral("摘要說明"), accountCode(a + 11), QStringLiteral("科目"),
                              QStringLiteral("1500"), QString(), QString(), number, n + 1 })
                        .finish();
                }
            }
        }
        tx.commit();
    }
};

platform::Db& voucherDatabase()
{
    // Built only on the first call. When another database file is current, this file is selected
    // again.
    static Vouchers vouchers;
    if (platform::database().path() != vouchers.path)
        platform::useDatabaseFile(vouchers.path);
    return platform::database();
}

accounting::VoucherStore store() { return accounting::VoucherStore(voucherDatabase(), spec()); }

void BM_VoucherNextNumber(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    // Day 3653 / 2 = 1826 is 2020-01-01, or "1090101", which holds 82 vouchers.
    const QString busyDay = dayDate(days() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(busyDay));
}
BENCHMARK(BM_VoucherNextNumber)->Unit(benchmark::kMicrosecond);

void BM_VoucherNextPreviousWithDisplay(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    core::MasterStore keys(voucherDatabase(), accounting::voucherPolicy(spec()));
    // Starts at "10901010041", the 41st voucher of that day.
    QString current = voucherNumber(days() / 2, 40);
    for (auto _ : state) {
        current = keys.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = keys.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_VoucherNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_VoucherLoad(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    int d = 0;
    for (auto _ : state) {
        d += 7919;
        // The first call loads day 7919 % 3653 = 613 with k = 7919 % 82 = 47, so its serial is
        // "0048".
        benchmark::DoNotOptimize(s.load(voucherNumber(d % days(), d % perDay)));
    }
}
BENCHMARK(BM_VoucherLoad)->Unit(benchmark::kMicrosecond);

void BM_VoucherSaveTenLines(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    std::vector<QStringList> lines;
    for (int n = 0; n < 10; ++n)
        lines.push_back({ accountCode(n), "科目", "100", "", "說明", accountCode(n + 1), "科目", "100", "", "" });
    // "BENCH000001" cannot match a seeded number, and it is dated day 1, "1040102".
    const accounting::VoucherHeader header { QStringLiteral("BENCH000001"), dayDate(1) };
    // Added once with no previous number, so each timed iteration is an update; it is removed
    // after timing.
    s.save(accounting::VoucherSaveKind::Add, {}, header, lines);
    for (auto _ : state)
        s.save(accounting::VoucherSaveKind::Update, header.number, header, lines);
    s.remove(header.number);
}
BENCHMARK(BM_VoucherSaveTenLines)->Unit(benchmark::kMillisecond);

// The search's default range: from the first of the month 60 days back to this month's end.
void BM_VoucherAccountSearch(benchmark::State& state)
{
    platform::Db& db = voucherDatabase();
    // 2025-01-01 minus 20 days is 2024-12-12.
    const QDate today = firstDay.addYears(years).addDays(-20);
    // 60 days before that is 2024-10-13, or "1131013"; its first five characters plus "01" give
    // "1131001".
    const QString from = mod一般::RocDateOf(today.addDays(-60)).left(5) + QStringLiteral("01");
    // Ends on the last day of today's month: "1131231".
    const QString to = mod一般::RocDateOf(QDate(today.year(), today.month(), today.daysInMonth()));
    platform::ResultGrid grid;
    for (auto _ : state) {
        const accounting::VoucherQuery q = accounting::voucherSearch(spec(), 1, accountCode(5), from, to);
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    // Row count of the last search.
    state.counters["rows"] = grid.rowCount();
}
BENCHMARK(BM_VoucherAccountSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

// A preview stub that records the page count of the model it is given and shows nothing.
struct CountingPreview : platform::report::PreviewService {
    size_t pages = 0;
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        pages = m.pages.size();
        // Answers Closed at once; only the page count of the most recent call is kept.
        return platform::report::PreviewResult::Closed;
    }
};

// 1,000 vouchers of five lines (ten rows) on 傳票格式2: a page each.
void BM_VoucherThousandPages(benchmark::State& state)
{
    platform::Db& db = voucherDatabase();
    CountingPreview preview;
    // Swaps in the stub and keeps the previous service so it can be restored once timing ends.
    auto* previous = platform::report::setPreviewService(&preview);
    accounting::VoucherPrintRequest r;
    r.scope = core::PrintScope::Range;
    r.rangeFrom = voucherNumber(100, 0);
    r.rangeTo = voucherNumber(112, 15); // 12 days of 82 and 16 more: 1,000 vouchers
    r.form = 1;
    for (auto _ : state)
        accounting::PrintVouchers(db, spec(), r, -1);
    platform::report::setPreviewService(previous);
    // Pages from the last print run.
    state.counters["pages"] = double(preview.pages);
}
BENCHMARK(BM_VoucherThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BatchApproveYear(benchmark::State& state)
{
    platform::Db& db = voucherDatabase();
    // The ROC year of day 1826 is "109", so the range runs from 10901 to 10912.
    const QString year = dayDate(days() / 2).left(3);
    for (auto _ : state)
        accounting::BatchApproveVouchers(db, year + QStringLiteral("01"), year + QStringLiteral("12"));
}
BENCHMARK(BM_BatchApproveYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
