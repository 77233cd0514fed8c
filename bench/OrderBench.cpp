// Order entry over 200,000 orders of 2,000 customers: the next-number proposal, a step to
// the next or previous order with its display, and the customer lookup by code or short name.

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/OrderStore.h"
#include "sales/訂單資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Orders {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Orders()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < 2000; ++c)
            db.exec(
                QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES (?, ?, 5, '25')"),
                { QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(c) });
        const auto& t = sales::orderTable();
        const QString insert = t.insertSql();
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        // 200,000 orders over 100 months from ROC 093/01, 2,000 a month.
        for (int i = 0; i < 200000; ++i) {
            const int month = i / 2000;
            const QString ym = QStringLiteral("%1%2")
                                   .arg(93 + month / 12, 3, 10, QLatin1Char('0'))
                                   .arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
            v[t.indexOf(QStringLiteral("訂單單號"))]
                = ym + QStringLiteral("%1").arg(i % 2000 + 1, 4, 10, QLatin1Char('0'));
            v[t.indexOf(QStringLiteral("訂單日期"))]
                = ym + QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            v[t.indexOf(QStringLiteral("客戶代號"))] = QStringLiteral("C%1").arg(i % 2000, 5, 10, QLatin1Char('0'));
            db.exec(insert, v);
        }
        tx.commit();
    }
};

platform::Db& orderDatabase()
{
    static Orders orders;
    if (platform::database().path() != orders.path)
        platform::useDatabaseFile(orders.path);
    return platform::database();
}

void BM_OrderNextNumber(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    const sales::OrderNumbering numbering { QStringLiteral("09912"), 4 };
    for (auto _ : state)
        benchmark::DoNotOptimize(store.nextOrderNumber(numbering));
}
BENCHMARK(BM_OrderNextNumber)->Unit(benchmark::kMicrosecond);

void BM_OrderNextAndPreviousShown(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    QString number = QStringLiteral("098060500");
    for (auto _ : state) {
        number = store.orders().move(core::Move::Next, number).code;
        benchmark::DoNotOptimize(store.load(number));
        number = store.orders().move(core::Move::Previous, number).code;
        benchmark::DoNotOptimize(store.load(number));
    }
}
BENCHMARK(BM_OrderNextAndPreviousShown)->Unit(benchmark::kMicrosecond);

void BM_OrderNewest(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.orders().greatestCode());
}
BENCHMARK(BM_OrderNewest)->Unit(benchmark::kMicrosecond);

void BM_OrderCustomerLookup(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.findCustomer(QStringLiteral("客戶%1").arg(i % 2000)));
        benchmark::DoNotOptimize(store.findCustomer(QStringLiteral("C%1").arg(i++ % 2000, 5, 10, QLatin1Char('0'))));
    }
}
BENCHMARK(BM_OrderCustomerLookup)->Unit(benchmark::kMicrosecond);

} // namespace
