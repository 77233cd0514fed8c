// Purchasing over 300 vendors and 5,000 materials: 100,000 purchase orders across ten years
// with 400,000 lines. The next number, moving with display, the quick find, a 10-line save
// with its stock and account row, a material-name search over the default range, and about
// 1,000 pages of orders and of the purchase detail list laid out to page models.

#include "RawTwin.h"
#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "purchasing/PurchaseList.h"
#include "purchasing/PurchasePrint.h"
#include "purchasing/PurchaseStore.h"
#include "purchasing/frm採購明細表.h"
#include "purchasing/rpt採購單_xp.h"
#include "purchasing/採購資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The data is deterministic: the vendor, material and month of every row follow from loop
// counters, so every run builds the same file.
constexpr int vendors = 300;
constexpr int materials = 5000;
constexpr int months = 120;
constexpr int perMonth = 834; // 100,080 orders
// 100,080 orders with 4 lines each give 400,320 purchase lines.
constexpr int linesPerOrder = 4;

// vendorCode(7) gives "V007", and materialCode(101) gives "M00101". The fixed width keeps text
// order equal to numeric order.
QString vendorCode(int v) { return QStringLiteral("V%1").arg(v, 3, 10, QLatin1Char('0')); }
QString materialCode(int m) { return QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0')); }
// Months from January 2002 (ROC 091) to December 2011 (ROC 100).
QString yyyMM(int month)
{
    // The year is 91 + month/12, padded to three digits, followed by the month month%12+1. For
    // example, month 0 gives "09101", month 111 gives "10004" and month 119 gives "10012".
    return QStringLiteral("%1%2").arg(91 + month / 12, 3, 10, QLatin1Char('0')).arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
}
// The four-digit serial is appended to the month prefix. orderNumber(60, 417) gives "096010417",
// so all numbers have nine characters and sort by month and then by serial.
QString orderNumber(int month, int serial) { return yyyMM(month) + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0')); }
// The day runs from 1 to 28, so every generated date exists in every month. orderDate(60, 417)
// gives "0960126", since 417 % 28 = 25.
QString orderDate(int month, int serial) { return yyyMM(month) + QStringLiteral("%1").arg(serial % 28 + 1, 2, 10, QLatin1Char('0')); }

// Built once on first use and kept static; the member order of dir and path matters for the same
// reason as in the other fixtures.
struct Purchases {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Purchases()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // A single company row, presumably for report headers that read the company table.
        db.exec(QStringLiteral("INSERT INTO 公司基本資料 (公司名稱, 公司地址, 電話, 傳真) VALUES ('燙金工作室', '台北市', '02-1', '02-2')"));
        for (int v = 0; v < vendors; ++v)
            db.prepared(QStringLiteral("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜, 發票稅率, 結帳日) VALUES (?, ?, ?, '5', '25')"),
                  { vendorCode(v), QStringLiteral("廠商%1").arg(v), QStringLiteral("廠商%1有限公司").arg(v) })
                .finish();
        for (int m = 0; m < materials; ++m)
            db.prepared(QStringLiteral("INSERT INTO 物料資料 (物料代號, 物料名稱, 成本, 單位, 庫存) VALUES (?, ?, '12.5', '張', '100')"),
                  { materialCode(m), QStringLiteral("物料%1").arg(m) })
                .finish();
        // Every header carries the same salesperson and the same totals (150, 8 and 158). Only the
        // number, the date, the payment month and the vendor vary.
        const QString header = QStringLiteral("INSERT INTO 採購資料 (採購單號, 採購日期, 交貨日期, 發票號碼, 付款年月, 廠商代號, "
                                              "業務員代號, 業務員名稱, 備註, 合計, 稅額, 總計) "
                                              "VALUES (?, ?, '', '', ?, ?, 'E01', '王小明', '', 150, 8, 158)");
        const QString line = purchasing::purchaseLineTable().insertSql();
        // l counts lines across all orders. Because 7 and 5,000 share no factor, (l*7) % 5000
        // visits every material once in each run of 5,000 lines. For example, l = 0 gives M00000,
        // l = 1 gives M00007 and l = 715 gives M00005.
        int l = 0;
        for (int month = 0; month < months; ++month)
            for (int s = 1; s <= perMonth; ++s) {
                const QString number = orderNumber(month, s);
                // The vendor cycles with the serial, so serial 300 goes back to V000.
                db.prepared(header, { number, orderDate(month, s), yyyMM(month), vendorCode(s % vendors) }).finish();
                for (int k = 1; k <= linesPerOrder; ++k) {
                    const int m = (l++ * 7) % materials;
                    // The values follow the column order of purchaseLineTable's insert. k is the
                    // line's position within the order, and number ties the line to its header.
                    db.prepared(line,
                          { materialCode(m), QStringLiteral("物料%1").arg(m), QStringLiteral("3"), QStringLiteral("張"),
                              QStringLiteral("12.5"), QStringLiteral("38"), k, number })
                        .finish();
                }
            }
        tx.commit();
    }
};

// Same pattern as the other fixtures: the data is built on first call, and the global connection
// is switched back to this file if another fixture moved it.
platform::Db& purchaseDatabase()
{
    static Purchases data;
    if (platform::database().path() != data.path)
        platform::useDatabaseFile(data.path);
    return platform::database();
}

// Fixed-width numbers make the half-open range ">= 10004 and < 10005" select exactly the numbers
// of month 10004. DESC LIMIT 1 returns the highest of them.
const std::string lastOfMonth = "SELECT 採購單號 FROM 採購資料 WHERE 採購單號 >= ? AND 採購單號 < ? "
                                "ORDER BY 採購單號 DESC LIMIT 1";
const std::string orderExists = "SELECT 1 FROM 採購資料 WHERE 採購單號 = ?";

void BM_PurchaseNextNumber(benchmark::State& state)
{
    purchasing::PurchaseStore store(purchaseDatabase());
    bench::RawStatements sql(platform::database().handle());
    const QDate busyMonth(2011, 4, 13); // ROC 100/04: 834 orders
    // The twin repeats the next-number rule in raw SQLite: take the last four characters of the
    // month's highest number and add one, or start at 1 if the month is empty. With 834 orders,
    // the highest is 100040834, so the twin proposes 100040835.
    auto raw = [&] {
        bench::RawStatement& q = sql(lastOfMonth).bind(1, std::string("10004")).bind(2, std::string("10005"));
        long long serial = 1;
        if (q.step()) {
            // Trimmed first, so padding around the stored text cannot shift which four characters
            // are read as the serial.
            const std::string_view last = bench::trimmed(q.text(0));
            serial = std::atoll(std::string(last.substr(last.size() - 4)).c_str()) + 1;
        }
        // Reset after reading, so the cached statement can be bound and stepped again on the next
        // call.
        q.reset();
        char text[32];
        std::snprintf(text, sizeof text, "10004%04lld", serial);
        return std::string(text);
    };
    // Both proposals must agree before timing starts. runWithTwin then also checks that both sides
    // issue the same SQL.
    if (raw() != store.nextNumber(busyMonth).toStdString())
        return state.SkipWithError("the twin proposes another number");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, platform::database().handle(),
        [&] { benchmark::DoNotOptimize(store.nextNumber(busyMonth)); }, [&] { benchmark::DoNotOptimize(raw()); });
}
// UseManualTime makes the reported time the store's own, as timeBoth sets it. The twin's time
// shows up only in the counters.
BENCHMARK(BM_PurchaseNextNumber)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PurchaseQuickFind(benchmark::State& state)
{
    purchasing::PurchaseStore store(purchaseDatabase());
    bench::RawStatements sql(platform::database().handle());
    // Serial 417 lies within the 834 orders of month 60, so this number exists in the data.
    const QString number = orderNumber(60, 417);
    const std::string rawNumber = number.toStdString();
    auto raw = [&] {
        bench::RawStatement& q = sql(orderExists).bind(1, rawNumber);
        const bool found = q.step();
        q.reset();
        return found;
    };
    if (!raw() || !store.exists(number))
        return state.SkipWithError("the order is missing");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, platform::database().handle(),
        [&] { benchmark::DoNotOptimize(store.exists(number)); }, [&] { benchmark::DoNotOptimize(raw()); });
}
BENCHMARK(BM_PurchaseQuickFind)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PurchaseNextPreviousWithDisplay(benchmark::State& state)
{
    platform::Db& db = purchaseDatabase();
    // The MasterStore only finds the neighbouring key. The PurchaseStore then loads that order the
    // way the display does.
    core::MasterStore numbers(db, purchasing::purchasePolicy());
    purchasing::PurchaseStore store(db);
    QString current = orderNumber(60, 417);
    for (auto _ : state) {
        current = numbers.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(store.load(current));
        current = numbers.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(store.load(current));
    }
}
BENCHMARK(BM_PurchaseNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_PurchaseSaveTenLines(benchmark::State& state)
{
    purchasing::PurchaseStore store(purchaseDatabase());
    purchasing::PurchaseHeader h;
    // The order is added once before timing and removed after, so later benchmarks see the
    // generated data unchanged. The fields not set here keep their defaults.
    h.number = QStringLiteral("BENCH0001");
    h.date = QStringLiteral("1000426");
    h.paymentMonth = QStringLiteral("10005");
    h.vendor = vendorCode(7);
    h.sum = platform::Money(1250);
    std::vector<purchasing::PurchaseLine> lines;
    // The materials are M00000, M00101 and so on up to M00909, ten distinct rows. Each line's
    // quantity of 10 at 12.5 gives its 125.
    for (int k = 0; k < 10; ++k)
        lines.push_back({ materialCode(k * 101), QStringLiteral("物料"), QStringLiteral("10"), QStringLiteral("張"),
            QStringLiteral("12.5"), QStringLiteral("125") });
    store.add(h, lines);
    for (auto _ : state)
        store.update(h.number, h, lines);
    store.remove(h.number);
}
BENCHMARK(BM_PurchaseSaveTenLines)->Unit(benchmark::kMillisecond);

void BM_PurchaseSearchMaterialName(benchmark::State& state)
{
    platform::Db& db = purchaseDatabase();
    platform::ResultGrid grid;
    // Orders dated from 1000201 to 1000430 fall in generated months 109 to 111, which is 2,502
    // orders.
    for (auto _ : state) {
        // The default range on 13 April 2011: February to April of ROC 100.
        const purchasing::BoundQuery q = purchasing::purchaseSearch(3, QStringLiteral("物料12"), "1000201", "1000430");
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    // Records the row count from the last iteration.
    state.counters["rows"] = double(grid.rowCount());
}
BENCHMARK(BM_PurchaseSearchMaterialName)->Unit(benchmark::kMillisecond);

void BM_PurchaseThousandPages(benchmark::State& state)
{
    platform::Db& db = purchaseDatabase();
    // A report global, set before the loop and left set for the rest of the run.
    mod一般::DotMatrix = true;
    purchasing::PurchasePrintRequest range;
    range.scope = core::PrintScope::Range;
    range.rangeFrom = orderNumber(100, 1);
    // Serials 1 to 834 of month 100 plus serials 1 to 166 of month 101 make exactly 1,000 orders.
    range.rangeTo = orderNumber(101, 166); // 1,000 orders of one page each
    size_t pages = 0;
    for (auto _ : state) {
        // Each iteration refills the work table in its own transaction. The print query then reads
        // the work table, and the layout receives the rows column by column.
        platform::Transaction t(db);
        purchasing::fillPurchaseWorkTable(db, range);
        t.commit();
        const auto q = purchasing::purchasePrintQuery(range);
        purchasing::rpt採購單_xp layout;
        layout.取得欲列印陣列資料(platform::report::RowSet::fromQuery(db, q.sql, q.params).byColumn());
        pages = layout.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PurchaseThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PurchaseDetailListThousandPages(benchmark::State& state)
{
    platform::Db& db = purchaseDatabase();
    // The range 1000101 to 1001031 covers generated months 108 to 117: 8,340 orders with 33,360
    // lines. The globals are set before the loop because the report reads them.
    mod一般::ReportDateFrom = QStringLiteral("1000101");
    mod一般::ReportDateTo = QStringLiteral("1001031");
    mod一般::ReportFilter1.clear();
    mod一般::ReportFilter2.clear();
    size_t pages = 0;
    for (auto _ : state) {
        rpt採購明細表 list(db, QStringLiteral("100/4/13"), purchasing::PurchaseListOrder::ByDate);
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PurchaseDetailListThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
