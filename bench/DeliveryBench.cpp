// Delivery entry over 200,000 orders of 2,000 customers and 500,000 delivery lines: saving a
// 10-line note (its orders recomputed from all their lines) and the open-order picker's list
// for one customer, read into the result grid.

#include "lookups/PickerSpec.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "sales/DeliveryPickers.h"
#include "sales/DeliveryStore.h"
#include "sales/訂單資料.h"
#include "sales/送貨資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }

struct Deliveries {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Deliveries()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < 2000; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c) })
                .finish();
        const auto& t = sales::orderTable();
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        // Every order of a customer: 100 each, the newest 30 still open.
        for (int i = 0; i < 200000; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            v[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(i % 2000);
            v[t.indexOf(QStringLiteral("數量"))] = QStringLiteral("1000");
            v[t.indexOf(QStringLiteral("已出數量"))] = QStringLiteral("500");
            v[t.indexOf(QStringLiteral("送清"))] = i >= 140000 ? QStringLiteral("N") : QStringLiteral("Y");
            db.prepared(t.insertSql(), v).finish();
        }
        // 100,000 notes of 5 lines each, two or three lines per order.
        const QString line = sales::deliveryLineTable().insertSql();
        const QString header = sales::deliveryTable().insertSql();
        for (int d = 0; d < 100000; ++d) {
            const QString number = QStringLiteral("D%1").arg(d, 8, 10, QLatin1Char('0'));
            db.prepared(header,
                  { number, QStringLiteral("1000101"), customerCode(d % 2000), QString(), QString(), QString(),
                      QString(), QString(), QString(), QString() })
                .finish();
            for (int k = 0; k < 5; ++k)
                db.prepared(line,
                      { orderNumber((d * 5 + k) % 200000), QStringLiteral("紙盒"), QString(), QString(),
                          QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("1"),
                          QString(), QStringLiteral("N"), k + 1, number })
                    .finish();
        }
        tx.commit();
    }
};

platform::Db& deliveryDatabase()
{
    static Deliveries deliveries;
    if (platform::database().path() != deliveries.path)
        platform::useDatabaseFile(deliveries.path);
    return platform::database();
}

void BM_DeliverySaveTenLines(benchmark::State& state)
{
    sales::DeliveryStore store(deliveryDatabase());
    std::vector<sales::DeliveryLine> lines;
    for (int k = 0; k < 10; ++k)
        lines.push_back(
            { orderNumber(150000 + k * 2000), QStringLiteral("紙盒"), QString(), QString(), QStringLiteral("1000"),
                QStringLiteral("500"), QStringLiteral("100"), QStringLiteral("1"), QString(), QStringLiteral("N") });
    const QVariantList header = { QStringLiteral("BENCH0001"), QStringLiteral("1000413"), customerCode(0), QString(),
        QString(), QString(), QString(), QString(), QString(), QString() };
    store.add(header, lines);
    for (auto _ : state)
        store.update(QStringLiteral("BENCH0001"), header, lines);
    store.remove(QStringLiteral("BENCH0001"));
}
BENCHMARK(BM_DeliverySaveTenLines)->Unit(benchmark::kMillisecond);

void BM_DeliveryOpenOrderPicker(benchmark::State& state)
{
    platform::Db& db = deliveryDatabase();
    platform::ResultGrid grid;
    int c = 0;
    for (auto _ : state) {
        sales::DeliveryPickerCustomer = customerCode(c++ % 2000);
        const lookups::PickQuery q = lookups::listQuery(sales::openOrderPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_DeliveryOpenOrderPicker)->Unit(benchmark::kMillisecond);

void BM_DeliveryCustomerPicker(benchmark::State& state)
{
    platform::Db& db = deliveryDatabase();
    platform::ResultGrid grid;
    for (auto _ : state) {
        const lookups::PickQuery q = lookups::listQuery(sales::deliveryCustomerPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_DeliveryCustomerPicker)->Unit(benchmark::kMillisecond);

} // namespace
