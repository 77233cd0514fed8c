// The invoice registers with 100,000 invoices each and 2,000 vendors: next and previous with
// display, the greatest invoice, a save, the search over the default date range and a list of
// about 1,000 pages laid out to its page model. The keyed steps run beside their raw twins
// (RawTwin.h).

#include "RawTwin.h"
#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "invoices/RegisterList.h"
#include "invoices/RegisterListLayout.h"
#include "invoices/發票登錄資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using invoices::registers::Register;

constexpr int vendorCount = 2000;
constexpr int invoiceCount = 100000;
// 100,000 / 26 gives 3,846 days of invoices, ending on invoice 99,999's day.
constexpr int perDay = 26; // 100,000 invoices over about ten and a half years

// Returns the current database's handle. The database must already be switched to the register
// file before a RawRegister is built, as both twin benchmarks do.
sqlite3* handle() { return platform::database().handle(); }

QString vendorCode(int v) { return QStringLiteral("V%1").arg(v, 5, 10, QLatin1Char('0')); }
QString invoiceDate(int i) { return mod一般::RocDateOf(QDate(2014, 1, 1).addDays(i / perDay)); }
// 7 and 100,000 share no factor, so i × 7 % 100,000 gives each invoice a distinct number, out of
// date order. For example, i = 1 gives AB00000007 and i = 14,286 gives AB00000002.
QString invoiceNumber(int i) { return QStringLiteral("AB%1").arg(i * 7 % invoiceCount, 8, 10, QLatin1Char('0')); }

struct Registers {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Registers()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // The same codes go in as vendors and as customers, so both registers' party codes
        // resolve.
        for (int v = 0; v < vendorCount; ++v)
            db.prepared(QStringLiteral("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES (?, ?, 5)"),
                  { vendorCode(v), QStringLiteral("廠商%1").arg(v) })
                .finish();
        for (int v = 0; v < vendorCount; ++v)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, ?, 5)"),
                  { vendorCode(v), QStringLiteral("客戶%1").arg(v) })
                .finish();
        // Both registers get identical 100,000 rows. Amounts vary by i % 977, and the party text
        // is the register's word plus the party index.
        for (const Register& reg : { Register::vendor(), Register::customer() }) {
            const QString insert = reg.tableDef().insertSql();
            for (int i = 0; i < invoiceCount; ++i)
                db.prepared(insert,
                      { invoiceNumber(i), invoiceDate(i), vendorCode(i % vendorCount),
                          reg.party.word + QString::number(i % vendorCount), 1000.0 + i % 977, 50.0, 1050.0 + i % 977,
                          QStringLiteral("說明") })
                    .finish();
        }
        tx.commit();
    }
};

platform::Db& registerDatabase()
{
    static Registers registers;
    if (platform::database().path() != registers.path)
        platform::useDatabaseFile(registers.path);
    return platform::database();
}

// The walk and the load, straight on SQLite, with the statements the store runs.
struct RawRegister {
    // Each query text is fetched through sql(...) and reset after use, so it can be stepped again
    // on the next call.
    bench::RawStatements sql { handle() };
    std::string loadSql;
    const std::string first = "SELECT [發票號碼] FROM [廠商發票登錄] ORDER BY [發票日期] ASC, [發票號碼] ASC LIMIT 1";
    const std::string last = "SELECT [發票號碼] FROM [廠商發票登錄] ORDER BY [發票日期] DESC, [發票號碼] DESC LIMIT 1";
    const std::string place = "SELECT [發票日期], [發票號碼] FROM [廠商發票登錄] WHERE [發票號碼] = ?";
    // The row-value comparison picks the nearest (date, number) pair strictly after or before the
    // current one, using the same order as first and last.
    const std::string after = "SELECT [發票號碼] FROM [廠商發票登錄] WHERE ([發票日期], [發票號碼]) > (?, ?) "
                              "ORDER BY [發票日期] ASC, [發票號碼] ASC LIMIT 1";
    const std::string before = "SELECT [發票號碼] FROM [廠商發票登錄] WHERE ([發票日期], [發票號碼]) < (?, ?) "
                               "ORDER BY [發票日期] DESC, [發票號碼] DESC LIMIT 1";

    std::string move(bool next, const std::string& current)
    {
        bench::RawStatement& f = sql(first);
        // On an empty register, the current number is returned unchanged.
        const bool any = f.step();
        f.reset();
        if (!any)
            return current;
        bench::RawStatement& at = sql(place).bind(1, current);
        // A current number that is missing from the table is an error here, not a stay.
        if (!at.step())
            throw std::runtime_error("no current invoice");
        // Date and number are copied before the reset, because SQLite's column text is valid only
        // until the statement is reset or stepped again.
        const std::string date(at.text(0));
        const std::string number(at.text(1));
        at.reset();
        bench::RawStatement& n = sql(next ? after : before).bind(1, date).bind(2, number);
        // At either end of the register, with no neighbour, the walk stays on the current invoice.
        const std::string found = n.step() ? std::string(bench::trimmed(n.text(0))) : current;
        n.reset();
        return found;
    }

    // Reads every column of the first row and returns how many it read, or 0 when the number is
    // absent.
    size_t load(const std::string& number)
    {
        bench::RawStatement& q = sql(loadSql).bind(1, number);
        size_t values = 0;
        if (q.step())
            for (int i = 0; i < q.columns(); ++i) {
                if (q.isText(i))
                    benchmark::DoNotOptimize(q.text(i));
                else
                    benchmark::DoNotOptimize(q.number(i));
                ++values;
            }
        q.reset();
        return values;
    }

    std::string greatest()
    {
        bench::RawStatement& q = sql(last);
        std::string number = q.step() ? std::string(bench::trimmed(q.text(0))) : std::string();
        q.reset();
        return number;
    }
};

void BM_InvoiceNextPreviousWithDisplay(benchmark::State& state)
{
    platform::Db& db = registerDatabase();
    core::MasterStore walk(db, invoices::registers::invoicePolicy(Register::vendor()));
    invoices::registers::InvoiceStore store(db, Register::vendor());
    QString number = invoiceNumber(invoiceCount / 2);
    RawRegister raw;
    // The twin loads with the very statement the store prepares.
    const auto traced = bench::traceStatements(handle(), [&] { store.load(number); });
    if (traced.size() != 1)
        return state.SkipWithError("the load runs more than one statement");
    raw.loadSql = traced.front();
    std::string rawNumber = number.toStdString();
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(),
        [&] {
            number = walk.move(core::Move::Next, number).code;
            benchmark::DoNotOptimize(store.load(number));
            number = walk.move(core::Move::Previous, number).code;
            benchmark::DoNotOptimize(store.load(number));
        },
        [&] {
            // The twin keeps its own number, so both sides walk the same Next-then-Previous path
            // independently.
            rawNumber = raw.move(true, rawNumber);
            benchmark::DoNotOptimize(raw.load(rawNumber));
            rawNumber = raw.move(false, rawNumber);
            benchmark::DoNotOptimize(raw.load(rawNumber));
        });
}
BENCHMARK(BM_InvoiceNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_InvoiceGreatestKey(benchmark::State& state)
{
    core::MasterStore walk(registerDatabase(), invoices::registers::invoicePolicy(Register::vendor()));
    RawRegister raw;
    // The two sides are checked to agree on the greatest invoice before either is timed.
    if (raw.greatest() != walk.greatestCode()->toStdString())
        return state.SkipWithError("the twin finds another invoice");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(), [&] { benchmark::DoNotOptimize(walk.greatestCode()); },
        [&] { benchmark::DoNotOptimize(raw.greatest()); });
}
BENCHMARK(BM_InvoiceGreatestKey)->Unit(benchmark::kMicrosecond)->UseManualTime();

// An edit: the party confirmed inside the transaction, the old row deleted, the new one added.
void BM_InvoiceSave(benchmark::State& state)
{
    invoices::registers::InvoiceStore store(registerDatabase(), Register::vendor());
    invoices::registers::InvoiceEntry e;
    e.number = QStringLiteral("ZZBENCH001");
    e.date = QStringLiteral("1130320");
    e.partyCode = vendorCode(17);
    e.partyShortName = QStringLiteral("廠商17");
    e.partyConfirmed = true;
    e.amount = platform::Money(1050);
    e.tax = platform::Money(53);
    e.total = platform::Money(1103);
    // The first save inserts ZZBENCH001. Each iteration saves it under its own old number, and the
    // final delete removes it from the vendor register.
    store.save(e);
    for (auto _ : state)
        store.save(e, e.number);
    platform::database().exec(QStringLiteral("DELETE FROM 廠商發票登錄 WHERE 發票號碼 = ?"), { e.number });
}
BENCHMARK(BM_InvoiceSave)->Unit(benchmark::kMillisecond);

// The query panel's first search: every invoice from the month 60 days back to this month's end.
void BM_InvoiceSearchDefaultRange(benchmark::State& state)
{
    platform::Db& db = registerDatabase();
    // Day 3,846 after 1 January 2014 is 13 July 2024, the last day holding invoices.
    const QDate today = QDate(2014, 1, 1).addDays((invoiceCount - 1) / perDay);
    // 60 days back is 14 May 2024. Taking its first five characters and adding "01" makes the
    // first of May.
    const QString from = mod一般::RocDateOf(today.addDays(-60)).left(5) + QStringLiteral("01");
    // The end of the range is the last day of the current month, 31 July 2024.
    const QString to = mod一般::RocDateOf(QDate(today.year(), today.month(), today.daysInMonth()));
    platform::ResultGrid grid;
    for (auto _ : state) {
        const invoices::registers::BoundQuery q = invoices::registers::invoiceSearch(Register::vendor(), 0, QString(), from, to);
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["rows"] = double(grid.rowCount());
}
BENCHMARK(BM_InvoiceSearchDefaultRange)->Unit(benchmark::kMillisecond);

// 26,000 invoices (1,000 days) printed as the vendor list.
void BM_InvoiceListThousandPages(benchmark::State& state)
{
    platform::Db& db = registerDatabase();
    // Runs from day 0 to day 999: invoice 0 to invoice 25,999.
    invoices::registers::setInvoiceListCriteria({ invoiceDate(0), invoiceDate(perDay * 1000 - 1), QString(), QString(), QString() });
    size_t pages = 0;
    for (auto _ : state) {
        // A new list is built each iteration with the same criteria. The counter keeps the last
        // page count.
        invoices::registers::rpt廠商發票明細表 list(db, QStringLiteral("113/3/20"));
        pages = list.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_InvoiceListThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
