// Collections over 2,000 customers, 200,000 orders with 400,000 price lines, 120,000 account
// rows and 50,000 write-offs with 150,000 lines: moving with display, the number proposal,
// loading one write-off, one customer's open months, a 10-line save with its account rows, the
// owing-customers picker (also when nobody owes) and a list of about 1,000 pages laid out to its
// page model.

#include "core/WriteOffStore.h"
#include "core/mod一般.h"
#include "lookups/PickerSpec.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "receivables/frm客戶輔助視窗_帳款.h"
#include "receivables/rpt收款銷帳明細表.h"
#include "receivables/收款銷帳資料.h"
#include "sales/訂單資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 2,000 customers share 200,000 orders, so each has 100. The loop at 147 spreads those 100 over
// the 60 months, and 50,000 write-offs come to 25 for each customer.
constexpr int customers = 2000;
constexpr int orders = 200000;
constexpr int months = 60;
constexpr int writeOffs = 50000;

// The number is zero-padded to five digits, so customer 7 is "C00007" and codes sort in numeric
// order.
QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
// The first three digits are 100 plus whole years, then the month counted from 01. So m = 0 gives
// "10001", m = 13 gives "10102" and m = 59 gives "10412".
QString month(int m) { return QStringLiteral("%1%2").arg(100 + m / 12, 3, 10, QLatin1Char('0')).arg(m % 12 + 1, 2, 10, QLatin1Char('0')); }
// 50 write-offs a day from 1 January 2011; the serial is the write-off's place in its day.
QString writeOffDate(int w) { return mod一般::RocDateOf(QDate(2011, 1, 1).addDays(w / 50)); }
// The serial is w % 50 + 1 in three digits, so w = 51 is the second day's "002". Within a day,
// numbers sort in the order of w.
QString writeOffNumber(int w) { return writeOffDate(w) + QStringLiteral("%1").arg(w % 50 + 1, 3, 10, QLatin1Char('0')); }

struct Collections {
    QTemporaryDir dir;
    // This is initialised after dir only because it is declared after it. Swapping the two members
    // would ask for a file path from a directory not yet made.
    QString path = dir.filePath("Vantrel.db");
    Collections()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        // Every insert below runs in one transaction, committed at the end. If anything throws
        // first, the transaction is dropped and nothing stays in the file.
        platform::Transaction tx(db);
        for (int c = 0; c < customers; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, ?, 5)"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c) })
                .finish();
        // 100 orders a customer over its 60 billing months, two price lines each.
        const auto& t = sales::orderTable();
        // This holds one value per order column: currency columns get 0 and every other column
        // gets "x". The row is reused for every order, and only its number, customer and month
        // change.
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        // The two lines come to 1200 + 350.5 = 1550.5 for each order.
        const QString line = QStringLiteral("INSERT INTO 訂單批價 (項目, 小計, 訂單單號, 序) VALUES ('燙金', ?, ?, ?)");
        for (int i = 0; i < orders; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            v[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(i % customers);
            // i / customers runs from 0 to 99, and taken modulo 60 it covers months 0–59 once and
            // then 0–39 again. Months 0–39 therefore get two orders per customer and months 40–59
            // get one. For example, i = 123457 is customer 1457 in month 1.
            v[t.indexOf(QStringLiteral("請款年月"))] = month((i / customers) % months);
            db.prepared(t.insertSql(), v).finish();
            db.prepared(line, { QStringLiteral("1200"), orderNumber(i), 1 }).finish();
            db.prepared(line, { QStringLiteral("350.5"), orderNumber(i), 2 }).finish();
        }
        // Every month of every customer has its account row; the last three are still open.
        for (int c = 0; c < customers; ++c)
            for (int m = 0; m < months; ++m)
                db.prepared(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, ?)"),
                      { customerCode(c), month(m), m < months - 3 ? 2000 : 0 })
                    .finish();
        // 25 write-offs a customer, three lines each.
        const QString header = receivables::collectionTable().insertSql();
        const QString lines = receivables::collectionLineTable().insertSql();
        for (int w = 0; w < writeOffs; ++w) {
            const QString number = writeOffNumber(w);
            // The values follow the column order of the table's generated insert statement.
            db.prepared(header,
                  { number, customerCode(w % customers), writeOffDate(w), 5000.0, QStringLiteral("AB%1").arg(w),
                      writeOffDate(w), QString(), QString(), QStringLiteral("台銀"), 1000.0, 6000.0, QString(),
                      QString(), 0.0, 0.0 })
                .finish();
            // Line k's month is (w / 2000 × 3 + k) modulo 60. For example, w = 4001 has months 6,
            // 7 and 8, and w = 48000 has 72–74, which wraps to months 12–14.
            for (int k = 0; k < 3; ++k)
                db.prepared(lines,
                      { month((w / customers * 3 + k) % months), 3000.0, 0.0, 3000.0, 2000.0, 0.0, QStringLiteral("Y"),
                          2000.0, 0.0, k + 1, number })
                    .finish();
        }
        tx.commit();
    }
};

// The database is built on the first call only. Later calls re-open its file when the program's
// current database is some other file.
platform::Db& collectionDatabase()
{
    static Collections collections;
    if (platform::database().path() != collections.path)
        platform::useDatabaseFile(collections.path);
    return platform::database();
}

// Each benchmark gets its own store over the shared collections database.
core::WriteOffStore store() { return core::WriteOffStore(collectionDatabase(), receivables::collectionSpec()); }

// Next followed by Previous returns to the starting write-off, so every iteration moves back and
// forth across the same pair: two moves and two loads.
void BM_WriteOffNextPreviousWithDisplay(benchmark::State& state)
{
    core::WriteOffStore s = store();
    QString current = writeOffNumber(writeOffs / 2);
    for (auto _ : state) {
        current = s.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = s.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_WriteOffNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_WriteOffNumberProposal(benchmark::State& state)
{
    core::WriteOffStore s = store();
    // Day 500 holds write-offs 25000 to 25049, so all 50 serials of that day are taken when the
    // next number is proposed.
    const QDate busyDay = QDate(2011, 1, 1).addDays(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(busyDay));
}
BENCHMARK(BM_WriteOffNumberProposal)->Unit(benchmark::kMicrosecond);

void BM_WriteOffLoad(benchmark::State& state)
{
    core::WriteOffStore s = store();
    int w = 0;
    // 7919 is prime and does not divide 50,000, so the stride visits every write-off before
    // repeating. The first load is 7919, which is day 158, serial 020.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.load(writeOffNumber((w += 7919) % writeOffs)));
}
BENCHMARK(BM_WriteOffLoad)->Unit(benchmark::kMicrosecond);

void BM_WriteOffOpenMonths(benchmark::State& state)
{
    core::WriteOffStore s = store();
    int c = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.openMonths(customerCode(c++ % customers)));
}
BENCHMARK(BM_WriteOffOpenMonths)->Unit(benchmark::kMillisecond);

void BM_WriteOffSaveTenLines(benchmark::State& state)
{
    core::WriteOffStore s = store();
    std::vector<core::WriteOffLine> lines;
    for (int k = 0; k < 10; ++k) {
        core::WriteOffLine l;
        l[core::ColMonth] = month(40 + k);
        // The month's open amount as the window loads it: the save compares it with the database.
        const std::vector<core::WriteOffLine> open = s.openMonths(customerCode(7), l[core::ColMonth]);
        // A month the query does not return counts as open 0.
        l[core::ColOpen] = open.empty() ? QStringLiteral("0") : open.front()[core::ColOpen];
        l[core::ColApplied] = QStringLiteral("100");
        lines.push_back(l);
    }
    const auto& t = receivables::collectionTable();
    QVariantList header;
    for (const auto& c : t.columns())
        header << (c.type == platform::ColumnType::Double ? QStringLiteral("0") : QString());
    header[t.indexOf(QStringLiteral("銷帳單號"))] = QStringLiteral("BENCH00001");
    header[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(7);
    header[t.indexOf(QStringLiteral("日期"))] = QStringLiteral("1000413");
    header[t.indexOf(QStringLiteral("票面銀行"))] = QStringLiteral("台銀");
    // The write-off is added once, untimed. Each iteration then saves the same header and lines
    // over it, with the open amounts loaded after the add standing in for what the window showed.
    // It is removed after timing, so the shared database does not keep it.
    s.add(header, lines, 10);
    const core::MonthAmounts shown = s.load(QStringLiteral("BENCH00001"))->openBefore;
    for (auto _ : state)
        s.update(QStringLiteral("BENCH00001"), header, lines, 10, shown);
    s.remove(QStringLiteral("BENCH00001"));
}
BENCHMARK(BM_WriteOffSaveTenLines)->Unit(benchmark::kMillisecond);

void BM_OwingCustomerPicker(benchmark::State& state)
{
    platform::Db& db = collectionDatabase();
    platform::ResultGrid grid;
    for (auto _ : state) {
        // The query is rebuilt on every iteration with an empty filter. The rows counter is the
        // grid's count after the last bind.
        const lookups::PickQuery q = lookups::listQuery(receivables::owingCustomerPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["rows"] = grid.rowCount();
}
BENCHMARK(BM_OwingCustomerPicker)->Unit(benchmark::kMillisecond);

// The same picker when every month is paid: no customer stops early, every month is summed.
void BM_OwingCustomerPickerNobodyOwing(benchmark::State& state)
{
    platform::Db& db = collectionDatabase();
    platform::Transaction tx(db);
    // This runs untimed, before the loop. Each account row's received amount is set to its month's
    // order lines summed, plus money_percent(s, 5, 0) of that sum. An open month such as 57 has
    // one order, so s = 1550.5; a month from 0 to 39 has two, so s = 3101.
    db.exec(
        QStringLiteral("UPDATE 客戶帳款 SET 已收金額 = (SELECT money_value(s + money_percent(s, 5, 0)) FROM (SELECT "
                       "(SELECT ifnull(sum(money_micros(訂單批價.小計)), 0) FROM 訂單資料 INNER JOIN 訂單批價 "
                       "ON 訂單批價.訂單單號 = 訂單資料.訂單單號 WHERE 訂單資料.客戶代號 = 客戶帳款.客戶代號 "
                       "AND 訂單資料.請款年月 = 客戶帳款.請款年月) AS s))"));
    platform::ResultGrid grid;
    for (auto _ : state) {
        const lookups::PickQuery q = lookups::listQuery(receivables::owingCustomerPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["rows"] = grid.rowCount();
    // The transaction is rolled back: the other benchmarks keep their open months.
}
BENCHMARK(BM_OwingCustomerPickerNobodyOwing)->Unit(benchmark::kMillisecond);

void BM_CollectionListThousandPages(benchmark::State& state)
{
    platform::Db& db = collectionDatabase();
    // These globals are read by the list. Day 0 to day 620 (31000 / 50) covers write-offs 0–31049.
    mod一般::ReportDateFrom = writeOffDate(0);
    mod一般::ReportDateTo = writeOffDate(31000);
    mod一般::ReportFrom.clear();
    size_t pages = 0;
    for (auto _ : state) {
        // A new list is built on every iteration with the same print date. pages keeps the last
        // run's count.
        rpt收款銷帳明細表 list(db, QStringLiteral("100/04/13"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_CollectionListThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
