// Order entry over 200,000 orders of 2,000 customers: the next-number proposal, a step to
// the next or previous order with its display, and the customer lookup by code or short name.
// The keyed steps run beside their raw twins (RawTwin.h).

#include "RawTwin.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/OrderStore.h"
#include "sales/訂單資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct Orders {
    QTemporaryDir dir;
    // Declared after dir because members initialise in declaration order, so the temporary
    // directory exists when its file path is taken.
    QString path = dir.filePath("Vantrel.db");
    Orders()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // Customer codes are zero-padded to five digits: c = 7 gives "C00007" with short name
        // "客戶7"; every customer gets 5 for 發票稅率 and '25' for 結帳日.
        for (int c = 0; c < 2000; ++c)
            db.exec(
                QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES (?, ?, 5, '25')"),
                { QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(c) });
        const auto& t = sales::orderTable();
        const QString insert = t.insertSql();
        // One value per order column in table order, Currency columns 0 and all others "x"; the
        // same list serves every order, with only the number, date and customer overwritten each
        // time.
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        // 200,000 orders over 100 months from ROC 093/01, 2,000 a month.
        for (int i = 0; i < 200000; ++i) {
            const int month = i / 2000;
            // Year and month of order i: i = 30,000 gives month 15, year 93 + 15 / 12 = 94 and
            // month 15 % 12 + 1 = 4, so "09404".
            const QString ym = QStringLiteral("%1%2")
                                   .arg(93 + month / 12, 3, 10, QLatin1Char('0'))
                                   .arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
            // Number = month + a serial 0001..2000 that restarts each month, so i = 30,000 becomes
            // "094040001" and every number is unique.
            v[t.indexOf(QStringLiteral("訂單單號"))]
                = ym + QStringLiteral("%1").arg(i % 2000 + 1, 4, 10, QLatin1Char('0'));
            // The day cycles 01..28 with i, so within a month many orders share a date and dates
            // do not follow number order.
            v[t.indexOf(QStringLiteral("訂單日期"))]
                = ym + QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            // Customer i % 2000, so each customer has one order a month, 100 in all.
            v[t.indexOf(QStringLiteral("客戶代號"))] = QStringLiteral("C%1").arg(i % 2000, 5, 10, QLatin1Char('0'));
            db.exec(insert, v);
        }
        tx.commit();
    }
};

// Builds the data on the first call only; later calls point the global database back at this file
// if something else switched it.
platform::Db& orderDatabase()
{
    static Orders orders;
    if (platform::database().path() != orders.path)
        platform::useDatabaseFile(orders.path);
    return platform::database();
}

// The order statements as OrderStore and its MasterStore (ordered by 訂單日期, then the number) word them.
const std::string lastOfMonth = "SELECT 訂單單號 FROM 訂單資料 WHERE 訂單單號 >= ? AND 訂單單號 < ? "
                                "ORDER BY 訂單單號 DESC LIMIT 1";
const std::string firstOrder = "SELECT [訂單單號] FROM [訂單資料] ORDER BY [訂單日期] ASC, [訂單單號] ASC LIMIT 1";
const std::string orderPlace = "SELECT [訂單日期], [訂單單號] FROM [訂單資料] WHERE [訂單單號] = ?";
// Row-value comparison: strictly after (date, number) in the same order the ORDER BY sorts, so
// orders sharing a date are stepped by number.
const std::string orderAfter = "SELECT [訂單單號] FROM [訂單資料] WHERE ([訂單日期], [訂單單號]) > (?, ?) "
                               "ORDER BY [訂單日期] ASC, [訂單單號] ASC LIMIT 1";
const std::string orderBefore = "SELECT [訂單單號] FROM [訂單資料] WHERE ([訂單日期], [訂單單號]) < (?, ?) "
                                "ORDER BY [訂單日期] DESC, [訂單單號] DESC LIMIT 1";
const std::string orderCustomer = "SELECT 客戶資料.客戶代號, 客戶資料.客戶簡稱, 客戶資料.發票稅率, 客戶資料.結帳日 "
                                  "FROM 客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
                                  "WHERE 訂單資料.訂單單號 = ?";
const std::string priceLineCount = "SELECT count(*) FROM 訂單批價 WHERE 訂單單號 = ?";

// Builds "SELECT [a], [b], ... FROM [訂單資料] WHERE [訂單單號] = ?" over every order column in column
// order; the first name gets "[" and each later one ", [".
std::string orderRow()
{
    std::string columns;
    for (const QString& c : sales::orderTable().columnNames())
        columns += (columns.empty() ? "[" : ", [") + c.toStdString() + "]";
    return "SELECT " + columns + " FROM [訂單資料] WHERE [訂單單號] = ?";
}

// What the raw twin reads to show one order: the customer's fields, the order row split into text
// and numeric values each kept in column order, and its count of price lines.
struct RawShownOrder {
    std::string customerCode, customerShortName, closingDay;
    double taxRate = 0;
    std::vector<std::string> texts;
    std::vector<double> numbers;
    int priceLines = 0;
};

struct RawOrders {
    // Takes the handle of whichever database is global when built, so a RawOrders must be made
    // after orderDatabase() has pointed it at the order file, as each benchmark does.
    bench::RawStatements sql { platform::database().handle() };
    const std::string row = orderRow();

    // Finds the greatest number starting with prefix and adds one to its last digits characters:
    // with prefix "09912" and 4 digits the last order of that month is "099122000", so the
    // proposal is "099122001"; with no order in range it is prefix + "0001".
    std::string nextNumber(const std::string& prefix, int digits)
    {
        std::string above = prefix;
        // "09912" becomes "09913": every string starting with the prefix sorts at or above prefix
        // and below this bound, so the range holds exactly those numbers.
        ++above.back();
        bench::RawStatement& q = sql(lastOfMonth).bind(1, prefix).bind(2, above);
        long long serial = 1;
        if (q.step()) {
            const std::string_view last = q.text(0);
            serial = std::atoll(std::string(last.substr(last.size() - size_t(digits))).c_str()) + 1;
        }
        q.reset();
        char text[32];
        std::snprintf(text, sizeof text, "%0*lld", digits, serial);
        return prefix + text;
    }

    // Steps from current to the neighbouring order in (date, number) order; an empty table returns
    // current unchanged, a current number that is absent throws, and at either end current is
    // returned.
    std::string move(bool next, const std::string& current)
    {
        bench::RawStatement& first = sql(firstOrder);
        const bool any = first.step();
        first.reset();
        if (!any)
            return current;
        bench::RawStatement& at = sql(orderPlace).bind(1, current);
        if (!at.step())
            throw std::runtime_error("no current order");
        // Copied into strings before the reset, so the bound values no longer depend on the
        // statement's row.
        const std::string date(at.text(0)), key(at.text(1));
        at.reset();
        bench::RawStatement& neighbour = sql(next ? orderAfter : orderBefore).bind(1, date).bind(2, key);
        const std::string number = neighbour.step() ? std::string(bench::trimmed(neighbour.text(0))) : current;
        neighbour.reset();
        return number;
    }

    RawShownOrder load(const std::string& number)
    {
        RawShownOrder shown;
        bench::RawStatement& customer = sql(orderCustomer).bind(1, number);
        // Without a customer row the empty record is returned and neither the order row nor the
        // price lines are read.
        if (!customer.step()) {
            customer.reset();
            return shown;
        }
        shown.customerCode = bench::trimmed(customer.text(0));
        shown.customerShortName = bench::trimmed(customer.text(1));
        shown.taxRate = customer.number(2);
        shown.closingDay = bench::trimmed(customer.text(3));
        customer.reset();
        bench::RawStatement& q = sql(row).bind(1, number);
        if (q.step())
            for (int i = 0; i < q.columns(); ++i) {
                if (q.isText(i))
                    shown.texts.emplace_back(q.text(i));
                else
                    shown.numbers.push_back(q.number(i));
            }
        q.reset();
        bench::RawStatement& count = sql(priceLineCount).bind(1, number);
        // count(*) always yields one row, so the step's result is not checked.
        count.step();
        shown.priceLines = int(count.number(0));
        count.reset();
        return shown;
    }
};

// The twin's proposal is compared once before timing; if they differ the benchmark is skipped with
// an error, otherwise runWithTwin times the store's call beside the raw one.
void BM_OrderNextNumber(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    RawOrders raw;
    const sales::OrderNumbering numbering { QStringLiteral("09912"), 4 };
    if (raw.nextNumber("09912", 4) != store.nextOrderNumber(numbering).toStdString())
        return state.SkipWithError("the twin proposes another number");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, platform::database().handle(),
        [&] { benchmark::DoNotOptimize(store.nextOrderNumber(numbering)); },
        [&] { benchmark::DoNotOptimize(raw.nextNumber("09912", 4)); });
}
BENCHMARK(BM_OrderNextNumber)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_OrderNextAndPreviousShown(benchmark::State& state)
{
    sales::OrderStore store(orderDatabase());
    RawOrders raw;
    // "098060500" is order i = 65 × 2000 + 499 = 130,499: customer C00499, day 130,499 % 28 + 1 =
    // 20; Next reaches the same-date order "098060528" and Previous returns here, so each
    // iteration steps between these two.
    QString number = QStringLiteral("098060500");
    std::string rawNumber = "098060500";
    if (raw.load(rawNumber).customerCode != store.load(number)->customerCode.toStdString())
        return state.SkipWithError("the twin shows another order");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, platform::database().handle(),
        [&] {
            number = store.orders().move(core::Move::Next, number).code;
            benchmark::DoNotOptimize(store.load(number));
            number = store.orders().move(core::Move::Previous, number).code;
            benchmark::DoNotOptimize(store.load(number));
        },
        [&] {
            rawNumber = raw.move(true, rawNumber);
            benchmark::DoNotOptimize(raw.load(rawNumber));
            rawNumber = raw.move(false, rawNumber);
            benchmark::DoNotOptimize(raw.load(rawNumber));
        });
}
BENCHMARK(BM_OrderNextAndPreviousShown)->Unit(benchmark::kMicrosecond)->UseManualTime();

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
        // Looks up the same customer by short name "客戶i", then by zero-padded code; i advances
        // once per iteration, cycling through all 2,000.
        benchmark::DoNotOptimize(store.findCustomer(QStringLiteral("客戶%1").arg(i % 2000)));
        benchmark::DoNotOptimize(store.findCustomer(QStringLiteral("C%1").arg(i++ % 2000, 5, 10, QLatin1Char('0'))));
    }
}
BENCHMARK(BM_OrderCustomerLookup)->Unit(benchmark::kMicrosecond);

} // namespace
