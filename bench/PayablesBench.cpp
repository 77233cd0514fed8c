// Payments over 300 vendors, 100,000 orders over 120 payment months (10 years), their account
// rows, and 60,000 payments with 150,000 lines: the number proposal, moving with display, one
// vendor's open months, a 10-line save with its account rows, the owed-vendors picker, and the
// payment list and payables by month laid out to about 1,000 pages each.

#include "core/WriteOffStore.h"
#include "core/mod一般.h"
#include "lookups/PickerSpec.h"
#include "payables/PayablesPrints.h"
#include "payables/frm廠商輔助視窗_帳款.h"
#include "payables/rpt付款銷帳明細表.h"
#include "payables/rpt每月付款總表.h"
#include "payables/付款銷帳資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sizes of the generated data; month(0) through month(119) are the payment months.
constexpr int vendors = 300;
constexpr int orders = 100000;
constexpr int months = 120;
constexpr int payments = 60000;

QString vendorCode(int v) { return QStringLiteral("V%1").arg(v, 4, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')); }
// m = 0 gives "09201", and m = 119 gives year 92 + 9 = 101 and month 119 % 12 + 1 = 12, so
// "10112".
QString month(int m) { return QStringLiteral("%1%2").arg(92 + m / 12, 3, 10, QLatin1Char('0')).arg(m % 12 + 1, 2, 10, QLatin1Char('0')); }
// 20 payments a day from 1 January 2003; the serial is the payment's place in its day.
QString paymentDate(int p) { return mod一般::RocDateOf(QDate(2003, 1, 1).addDays(p / 20)); }
// Payment p is serial p % 20 + 1 of its day: p = 45 is on the start day + 2 with serial "006".
QString paymentNumber(int p) { return paymentDate(p) + QStringLiteral("%1").arg(p % 20 + 1, 3, 10, QLatin1Char('0')); }

// Builds the data once in a temporary directory inside one transaction: order i belongs to vendor
// i % 300 and payment month (i / 300) % 120, and payment p to vendor p % 300.
struct Payables {
    QTemporaryDir dir;
    // Declared after dir, which must exist when its path is taken.
    QString path = dir.filePath("Vantrel.db");
    Payables()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int v = 0; v < vendors; ++v)
            db.prepared(QStringLiteral("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES (?, ?, 5)"),
                  { vendorCode(v), QStringLiteral("廠商%1").arg(v) })
                .finish();
        db.exec(QStringLiteral("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('B1', '台銀', '123')"));
        // 333 orders a vendor over its 120 payment months.
        for (int i = 0; i < orders; ++i)
            db.prepared(QStringLiteral("INSERT INTO 採購資料 (採購單號, 採購日期, 付款年月, 廠商代號, 合計, 稅額, 總計) "
                                       "VALUES (?, ?, ?, ?, 1000, 50, 1050)"),
                  { orderNumber(i), month((i / vendors) % months) + QStringLiteral("05"),
                      month((i / vendors) % months), vendorCode(i % vendors) })
                .finish();
        // Every month of every vendor has its account row; the last three are still open.
        for (int v = 0; v < vendors; ++v)
            for (int m = 0; m < months; ++m)
                db.prepared(QStringLiteral("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES (?, ?, ?)"),
                      { vendorCode(v), month(m), m < months - 3 ? 2000 : 0 })
                    .finish();
        // 200 payments a vendor, two or three lines each (150,000 in all).
        const QString header = payables::paymentTable().insertSql();
        // Header and line values are positional; each line's last value is its payment's number,
        // tying it to its header.
        const QString lines = payables::paymentLineTable().insertSql();
        for (int p = 0; p < payments; ++p) {
            const QString number = paymentNumber(p);
            db.prepared(header,
                  { number, vendorCode(p % vendors), paymentDate(p), 5000.0, QStringLiteral("AB%1").arg(p),
                      paymentDate(p), QStringLiteral("B1"), QStringLiteral("台銀"), 1000.0, 6000.0, QString(),
                      QString(), 0.0, 0.0 })
                .finish();
            // Even payments get two lines and odd ones three, so 30,000 × 2 + 30,000 × 3 =
            // 150,000; line k of payment p is for month (p / 300 × 3 + k) % 120 and numbered k +
            // 1.
            for (int k = 0; k < 2 + p % 2; ++k)
                db.prepared(lines,
                      { month((p / vendors * 3 + k) % months), 3000.0, 0.0, 3000.0, 2000.0, 0.0, QStringLiteral("Y"),
                          2000.0, 0.0, k + 1, number })
                    .finish();
        }
        tx.commit();
    }
};

// Builds the data on the first call only and points the global database back at it if another file
// was switched in.
platform::Db& payablesDatabase()
{
    static Payables data;
    if (platform::database().path() != data.path)
        platform::useDatabaseFile(data.path);
    return platform::database();
}

// Each benchmark gets its own store over the payables database and the payment spec.
core::WriteOffStore store() { return core::WriteOffStore(payablesDatabase(), payables::paymentSpec()); }

void BM_PaymentNumberProposal(benchmark::State& state)
{
    core::WriteOffStore s = store();
    // Day 1500 holds payments 30,000 to 30,019, since there are 20 a day.
    const QDate busyDay = QDate(2003, 1, 1).addDays(1500);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(busyDay));
}
BENCHMARK(BM_PaymentNumberProposal)->Unit(benchmark::kMicrosecond);

void BM_PaymentNextPreviousWithDisplay(benchmark::State& state)
{
    core::WriteOffStore s = store();
    // Starts at payment 30,000, the first of day 1500, serial "001".
    QString current = paymentNumber(payments / 2);
    for (auto _ : state) {
        current = s.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = s.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_PaymentNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_PaymentOpenMonths(benchmark::State& state)
{
    core::WriteOffStore s = store();
    int v = 0;
    // Cycles through all 300 vendors, one per iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.openMonths(vendorCode(v++ % vendors)));
}
BENCHMARK(BM_PaymentOpenMonths)->Unit(benchmark::kMillisecond);

void BM_PaymentSaveTenLines(benchmark::State& state)
{
    core::WriteOffStore s = store();
    std::vector<core::WriteOffLine> lines;
    for (int k = 0; k < 10; ++k) {
        core::WriteOffLine l;
        // month(100 + k) runs from "10005" (92 + 100 / 12 = 100, 100 % 12 + 1 = 5) to "10102" for
        // k = 9 (month 109, year 101, month 2).
        l[core::ColMonth] = month(100 + k);
        // The month's open amount as the window loads it: the save compares it with the database.
        const std::vector<core::WriteOffLine> open = s.openMonths(vendorCode(7), l[core::ColMonth]);
        // A month with no open row counts as "0" open.
        l[core::ColOpen] = open.empty() ? QStringLiteral("0") : open.front()[core::ColOpen];
        l[core::ColApplied] = QStringLiteral("100");
        lines.push_back(l);
    }
    const auto& t = payables::paymentTable();
    QVariantList header;
    for (const auto& c : t.columns())
        header << (c.type == platform::ColumnType::Double ? QStringLiteral("0") : QString());
    header[t.indexOf(QStringLiteral("付款單號"))] = QStringLiteral("BENCH00001");
    header[t.indexOf(QStringLiteral("廠商代號"))] = vendorCode(7);
    header[t.indexOf(QStringLiteral("日期"))] = QStringLiteral("1000413");
    // The payment is added once before timing, so each iteration updates the same record with the
    // same ten lines; it is removed after the loop.
    s.add(header, lines, 10);
    // The open amounts as loaded after the add, passed to every update as what the window showed.
    const core::MonthAmounts shown = s.load(QStringLiteral("BENCH00001"))->openBefore;
    for (auto _ : state)
        s.update(QStringLiteral("BENCH00001"), header, lines, 10, shown);
    s.remove(QStringLiteral("BENCH00001"));
}
BENCHMARK(BM_PaymentSaveTenLines)->Unit(benchmark::kMillisecond);

void BM_OwedVendorPicker(benchmark::State& state)
{
    platform::Db& db = payablesDatabase();
    platform::ResultGrid grid;
    for (auto _ : state) {
        // Built with an empty string inside the loop, so building the query is timed together with
        // binding the grid.
        const lookups::PickQuery q = lookups::listQuery(payables::owedVendorPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    // Row count of the last iteration.
    state.counters["rows"] = grid.rowCount();
}
BENCHMARK(BM_OwedVendorPicker)->Unit(benchmark::kMillisecond);

void BM_PaymentListThousandPages(benchmark::State& state)
{
    platform::Db& db = payablesDatabase();
    // The range lives in shared mod一般 settings that stay set after this benchmark;
    // paymentDate(28000) is day 1400, the day of payments 28,000 to 28,019.
    mod一般::ReportDateFrom = paymentDate(0);
    mod一般::ReportDateTo = paymentDate(28000);
    mod一般::ReportFrom.clear();
    size_t pages = 0;
    for (auto _ : state) {
        rpt付款銷帳明細表 list(db, QStringLiteral("100/04/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
// Three fixed iterations, since each run lays out about 1,000 pages.
BENCHMARK(BM_PaymentListThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MonthlyPaymentThousandPages(benchmark::State& state)
{
    platform::Db& db = payablesDatabase();
    // month(0) to month(months - 1) is "09201" to "10112", all 120 payment months.
    mod一般::ReportDateFrom = month(0);
    mod一般::ReportDateTo = month(months - 1);
    mod一般::ReportFrom.clear();
    size_t pages = 0;
    for (auto _ : state) {
        rpt每月付款總表 list(db, QStringLiteral("100/04/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_MonthlyPaymentThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
