// System maintenance over 200,000 orders with 500,000 delivery lines, 50,000 purchase orders,
// 240,000 account rows (customers and vendors alike) and 1% of every derived field out of line:
// the full repair, the backup and the compaction (file size as a counter), the export of
// 100,000 customers, the clearing of every table, and with 10,000 memos the paging and the
// next memo code.

#include "core/MasterStore.h"
#include "maintenance/備忘錄.h"
#include "maintenance/檢核訂單資料.h"
#include "maintenance/系統維護.h"
#include "maintenance/資料工具.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int orders = 200000;
constexpr int linesPerOrder = 5; // on every other order: 500,000 lines
constexpr int purchases = 50000;
constexpr int accounts = 120000; // of customers, and as many of vendors
constexpr int customersExported = 100000;
constexpr int memos = 10000;

QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
QString partyCode(QChar kind, int c) { return QStringLiteral("%1%2").arg(kind).arg(c, 5, 10, QLatin1Char('0')); }
// Sixty months of a three-digit year and a month. For example, m = 0 gives "09601" and m = 59
// gives "10012".
QString month(int m) { return QStringLiteral("%1%2").arg(96 + m / 12, 3, 10, QLatin1Char('0')).arg(m % 12 + 1, 2, 10, QLatin1Char('0')); }

// dir must come before path, because path is built from dir's file path.
struct Workshop {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Workshop()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        // The purchasing and payables tables as the repair reads them, while the schema has none.
        db.execScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS 採購資料 (採購單號 TEXT, 廠商代號 TEXT, 付款年月 TEXT);"
            "CREATE TABLE IF NOT EXISTS 採購明細 (採購單號 TEXT, 序 INTEGER);"
            "CREATE TABLE IF NOT EXISTS 廠商帳款 (廠商代號 TEXT, 付款年月 TEXT, 已付金額 REAL);"
            "CREATE TABLE IF NOT EXISTS 付款銷帳資料 (付款單號 TEXT, 廠商代號 TEXT);"
            "CREATE TABLE IF NOT EXISTS 付款銷帳明細 (付款年月 TEXT, 本次沖帳 REAL, 折讓金額 REAL, 序 INTEGER, 付款單號 TEXT);"
            "CREATE INDEX IF NOT EXISTS 廠商帳款_廠商代號 ON 廠商帳款 (廠商代號, 付款年月);"
            "CREATE INDEX IF NOT EXISTS 採購資料_採購單號 ON 採購資料 (採購單號);"
            "CREATE INDEX IF NOT EXISTS 採購明細_採購單號 ON 採購明細 (採購單號);"
            "CREATE INDEX IF NOT EXISTS 付款銷帳明細_付款單號 ON 付款銷帳明細 (付款單號)"));
        // Creates the repair's views after the tables above and before any data, with IF NOT
        // EXISTS so existing views are kept.
        for (const maintenance::RepairView& view : maintenance::repairViews())
            db.exec(QStringLiteral("CREATE VIEW IF NOT EXISTS [%1] AS %2").arg(view.name, view.select));
        platform::Transaction tx(db);
        const auto& t = sales::orderTable();
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        for (int i = 0; i < orders; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            v[t.indexOf(QStringLiteral("客戶代號"))] = partyCode(u'C', i % 2000);
            v[t.indexOf(QStringLiteral("請款年月"))] = month(i % 60);
            // Even orders are delivered in full: 已出數量 is 50 with five lines of 10, and only the
            // last line carries 送清 Y. The stored fields agree with the lines until disturb runs.
            const bool delivered = i % 2 == 0;
            v[t.indexOf(QStringLiteral("已出數量"))] = delivered ? QStringLiteral("50") : QStringLiteral("0");
            v[t.indexOf(QStringLiteral("送清"))] = delivered ? QStringLiteral("Y") : QStringLiteral("N");
            db.prepared(t.insertSql(), v).finish();
            for (int k = 0; delivered && k < linesPerOrder; ++k)
                db.prepared(QStringLiteral("INSERT INTO 送貨明細 (訂單單號, 數量, 送清, 送貨單號, 序) VALUES (?, '10', ?, ?, ?)"),
                      { orderNumber(i), k == linesPerOrder - 1 ? QStringLiteral("Y") : QStringLiteral("N"),
                          QStringLiteral("D%1").arg(i * linesPerOrder + k), k + 1 })
                    .finish();
        }
        // Creates 50,000 purchase orders, each with one line, cycling over 2,000 vendors and 60
        // months.
        for (int p = 0; p < purchases; ++p) {
            db.prepared(QStringLiteral("INSERT INTO 採購資料 (採購單號, 廠商代號, 付款年月) VALUES (?, ?, ?)"),
                  { QStringLiteral("P%1").arg(p, 8, 10, QLatin1Char('0')), partyCode(u'V', p % 2000), month(p % 60) })
                .finish();
            db.prepared(QStringLiteral("INSERT INTO 採購明細 (採購單號, 序) VALUES (?, 1)"),
                  { QStringLiteral("P%1").arg(p, 8, 10, QLatin1Char('0')) })
                .finish();
        }
        // Every customer and vendor month has its account row, paid by one write-off line.
        for (int a = 0; a < accounts; ++a) {
            // a % 2000 and a / 2000 cover 2,000 parties × 60 months = 120,000 distinct pairs. Each
            // row's 100 equals its one write-off line of 90 plus 10 discount.
            const QString customer = partyCode(u'C', a % 2000), vendor = partyCode(u'V', a % 2000);
            const QString m = month(a / 2000);
            db.prepared(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, 100)"), { customer, m })
                .finish();
            db.prepared(QStringLiteral("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES (?, ?, 100)"), { vendor, m })
                .finish();
            const QString number = QStringLiteral("W%1").arg(a, 8, 10, QLatin1Char('0'));
            db.prepared(QStringLiteral("INSERT INTO 收款銷帳資料 (銷帳單號, 客戶代號) VALUES (?, ?)"), { number, customer }).finish();
            db.prepared(QStringLiteral("INSERT INTO 收款銷帳明細 (請款年月, 本次沖帳, 折讓金額, 序, 銷帳單號) VALUES (?, 90, 10, 1, ?)"),
                  { m, number })
                .finish();
            db.prepared(QStringLiteral("INSERT INTO 付款銷帳資料 (付款單號, 廠商代號) VALUES (?, ?)"), { number, vendor }).finish();
            db.prepared(QStringLiteral("INSERT INTO 付款銷帳明細 (付款年月, 本次沖帳, 折讓金額, 序, 付款單號) VALUES (?, 90, 10, 1, ?)"),
                  { m, number })
                .finish();
        }
        // Adds 100,000 customers under X codes, apart from the C and V codes above, to serve as
        // the export's bulk.
        for (int c = 0; c < customersExported; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 發票稅率, 電話1, 通訊地址) "
                                       "VALUES (?, ?, ?, 5, '02-2345-6789', '台北市中山區某路100號')"),
                  { QStringLiteral("X%1").arg(c, 6, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(c),
                      QStringLiteral("客戶%1燙金有限公司").arg(c) })
                .finish();
        // Codes take 50 suffixes 01 to 50 per prefix. For example, m = 0 gives "100021401" and m =
        // 50 gives "100021501", which makes 200 prefixes.
        for (int m = 0; m < memos; ++m)
            db.prepared(QStringLiteral("INSERT INTO 備忘錄 (代號, 日期, 對象, 摘要1) VALUES (?, ?, '王', '開會')"),
                  { QStringLiteral("%1%2").arg(1000214 + m / 50).arg(m % 50 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1000413") })
                .finish();
        tx.commit();
    }
    // 1% of every derived field out of line again.
    void disturb()
    {
        // Runs in its own transaction. The benchmark calls it with timing paused, before each
        // repair.
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // Every hundredth rowid loses its flag and quantity, and its account amounts are zeroed.
        // Rowids ending in 01 lose their account rows, which the repair must add back.
        db.exec(QStringLiteral("UPDATE 訂單資料 SET 送清 = 'N', 已出數量 = '0' WHERE rowid % 100 = 0"));
        db.exec(QStringLiteral("UPDATE 客戶帳款 SET 已收金額 = 0 WHERE rowid % 100 = 0"));
        db.exec(QStringLiteral("UPDATE 廠商帳款 SET 已付金額 = 0 WHERE rowid % 100 = 0"));
        db.exec(QStringLiteral("DELETE FROM 客戶帳款 WHERE rowid % 100 = 1"));
        db.exec(QStringLiteral("DELETE FROM 廠商帳款 WHERE rowid % 100 = 1"));
        tx.commit();
    }
};

Workshop& workshop()
{
    static Workshop w;
    return w;
}

void BM_FullRepair(benchmark::State& state)
{
    Workshop& w = workshop();
    int repaired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.disturb();
        state.ResumeTiming();
        // The counter reports the sum of all six repair counts from the last iteration.
        const maintenance::RepairOutcome out = maintenance::repairDerivedFields(platform::database());
        repaired = out.closedFlags + out.quantities + out.customerAccountsAdded + out.vendorAccountsAdded
            + out.receivedAmounts + out.paidAmounts;
    }
    state.counters["rows_repaired"] = repaired;
}
BENCHMARK(BM_FullRepair)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Backup(benchmark::State& state)
{
    Workshop& w = workshop();
    const QString target = w.dir.filePath("backup.db");
    for (auto _ : state)
        maintenance::backupDatabase(platform::database(), target);
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Compaction(benchmark::State& state)
{
    Workshop& w = workshop();
    for (auto _ : state)
        maintenance::compactDatabase(platform::database());
    // Reports the size of the main database file after the last compaction.
    state.counters["MB"] = double(QFileInfo(w.path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportCustomers(benchmark::State& state)
{
    Workshop& w = workshop();
    const QString target = w.dir.filePath("客戶.TXT");
    for (auto _ : state)
        maintenance::exportTable(platform::database(), QStringLiteral("客戶資料"), target);
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportCustomers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemoNext(benchmark::State& state)
{
    workshop();
    core::MasterStore store(platform::database(), maintenance::memoPolicy());
    // Starts at the greatest code and then moves to the first memo, so the loop begins at the
    // start of the 10,000.
    QString current = *store.greatestCode();
    current = store.move(core::Move::First, current).code;
    for (auto _ : state) {
        core::MoveResult r = store.move(core::Move::Next, current);
        // When Next does not move, at the last memo, the walk wraps back to the first. The loop
        // can therefore run any number of iterations.
        current = r.status == core::MoveResult::Moved ? r.code : store.move(core::Move::First, current).code;
        benchmark::DoNotOptimize(store.load(current));
    }
}
BENCHMARK(BM_MemoNext)->Unit(benchmark::kMicrosecond);

void BM_MemoNextCode(benchmark::State& state)
{
    workshop();
    // Asks for the same date each time. Nothing is saved, so the answer never changes.
    for (auto _ : state)
        benchmark::DoNotOptimize(maintenance::nextMemoCode(platform::database(), QDate(2011, 4, 13)));
}
BENCHMARK(BM_MemoNextCode)->Unit(benchmark::kMicrosecond);

// Last: it empties the data the others read.
void BM_ClearTables(benchmark::State& state)
{
    workshop();
    // Runs only once, because after one pass the tables are empty and a second pass would time
    // nothing.
    for (auto _ : state)
        maintenance::clearTables(platform::database(), false);
}
BENCHMARK(BM_ClearTables)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
