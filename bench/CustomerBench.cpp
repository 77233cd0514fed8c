// The customer master over 100,000 customers: moving, the greatest code, the next-code
// proposal and a short-name search as the query panel runs it.

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "masters/客戶資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Customers {
    QTemporaryDir dir;
    Customers()
    {
        platform::useDatabaseFile(dir.filePath("Vantrel.db"));
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        const QString insert = masters::customerTable().insertSql();
        for (int i = 0; i < 100000; ++i) {
            QVariantList v;
            for (const auto& c : masters::customerTable().columns())
                v << (c.type == platform::ColumnType::Double ? QVariant(5.0) : QVariant(QString()));
            v[0] = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
            v[1] = QStringLiteral("客戶%1").arg(i);
            v[8] = QStringLiteral("02-%1").arg(i, 8, 10, QLatin1Char('0'));
            db.exec(insert, v);
        }
        tx.commit();
    }
};

Customers& customers()
{
    static Customers c;
    return c;
}

void BM_NextAndPrevious(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    QString code = QStringLiteral("C050000");
    for (auto _ : state) {
        code = store.move(core::Move::Next, code).code;
        code = store.move(core::Move::Previous, code).code;
        benchmark::DoNotOptimize(store.load(code));
    }
}
BENCHMARK(BM_NextAndPrevious)->Unit(benchmark::kMicrosecond);

void BM_GreatestCode(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.greatestCode());
}
BENCHMARK(BM_GreatestCode)->Unit(benchmark::kMicrosecond);

void BM_NextCodeProposal(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.nextCode());
}
BENCHMARK(BM_NextCodeProposal)->Unit(benchmark::kMicrosecond);

void BM_ShortNameSearch(benchmark::State& state)
{
    customers();
    platform::Db& db = platform::database();
    for (auto _ : state) {
        core::SqlConditions where;
        where.contains(QStringLiteral("客戶簡稱"), QStringLiteral("9999"));
        QSqlQuery q
            = db.exec(QStringLiteral("select 客戶代號, 客戶簡稱, 聯絡人, 電話1 as 聯絡電話, 傳真號碼, 行動電話, "
                                     "統一編號, 客戶代號 as H客戶代號 from 客戶資料")
                    + where.where() + QStringLiteral("order by 客戶代號"),
                where.params());
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ShortNameSearch)->Unit(benchmark::kMillisecond);

void BM_QuickSearchExact(benchmark::State& state)
{
    customers();
    platform::Db& db = platform::database();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.scalar(QStringLiteral("select 客戶代號 from 客戶資料 where 客戶簡稱 = ? limit 1"),
            { QStringLiteral("客戶77777") }));
}
BENCHMARK(BM_QuickSearchExact)->Unit(benchmark::kMicrosecond);

} // namespace
