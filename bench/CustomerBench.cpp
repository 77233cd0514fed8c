// The customer master over 100,000 customers: moving, the greatest code, the next-code
// proposal and a short-name search as the query panel runs it. The keyed steps run beside
// their raw twins (RawTwin.h).

#include "RawTwin.h"
#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "masters/客戶資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cctype>
#include <stdexcept>
#include <string>

namespace {

// Seeds 100,000 customers once in a temporary file and times MasterStore's move, load,
// greatest-code and next-code steps. RawCustomers runs the same SQL beside them, straight on this
// handle. Two plain queries through Db complete the set. Each twin benchmark first checks that the
// twin gives the store's answer and skips on a mismatch. customers() must run first so that both
// this handle and platform::database() point at the seeded file.
sqlite3* handle() { return platform::database().handle(); }

// The customer master's statements as MasterStore words them for a table keyed by 客戶代號
// with no ordering columns.
const std::string firstCustomer = "SELECT [客戶代號] FROM [客戶資料] ORDER BY [客戶代號] ASC LIMIT 1";
const std::string lastCustomer = "SELECT [客戶代號] FROM [客戶資料] ORDER BY [客戶代號] DESC LIMIT 1";
// Confirms the current code exists and returns its stored form, which the neighbour queries then
// compare against.
const std::string customerPlace = "SELECT [客戶代號] FROM [客戶資料] WHERE [客戶代號] = ?";
const std::string customerAfter
    = "SELECT [客戶代號] FROM [客戶資料] WHERE ([客戶代號]) > (?) ORDER BY [客戶代號] ASC LIMIT 1";
const std::string customerBefore
    = "SELECT [客戶代號] FROM [客戶資料] WHERE ([客戶代號]) < (?) ORDER BY [客戶代號] DESC LIMIT 1";

// Columns follow the table definition's order, so load reads the same columns as the store.
std::string customerRow()
{
    std::string columns;
    for (const QString& c : masters::customerTable().columnNames())
        columns += (columns.empty() ? "[" : ", [") + c.toStdString() + "]";
    return "SELECT " + columns + " FROM [客戶資料] WHERE [客戶代號] = ?";
}

// A master's moves and load, straight on SQLite.
struct RawCustomers {
    bench::RawStatements sql { handle() };
    const std::string row = customerRow();

    // From C050000 next gives C050001 and previous comes back. An empty table returns the code
    // unchanged, and an unknown current code throws.
    std::string move(bool next, const std::string& current)
    {
        bench::RawStatement& first = sql(firstCustomer);
        const bool any = first.step();
        first.reset();
        if (!any)
            return current;
        bench::RawStatement& at = sql(customerPlace).bind(1, current);
        if (!at.step())
            throw std::runtime_error("no current customer");
        const std::string place(at.text(0));
        at.reset();
        bench::RawStatement& neighbour = sql(next ? customerAfter : customerBefore).bind(1, place);
        // At either end of the table there is no neighbour and the current code is returned.
        const std::string code = neighbour.step() ? std::string(bench::trimmed(neighbour.text(0))) : current;
        neighbour.reset();
        return code;
    }

    // Columns are split by their SQLite type. The sum equals the column count when the code exists
    // and 0 otherwise, and BM_NextAndPrevious compares it with the store's row size.
    size_t load(const std::string& code)
    {
        bench::RawStatement& q = sql(row).bind(1, code);
        std::vector<std::string> texts;
        std::vector<double> numbers;
        if (q.step())
            for (int i = 0; i < q.columns(); ++i) {
                if (q.isText(i))
                    texts.emplace_back(q.text(i));
                else
                    numbers.push_back(q.number(i));
            }
        q.reset();
        return texts.size() + numbers.size();
    }

    // Returns the trimmed greatest key, or an empty string on an empty table; with the seed that
    // is C099999.
    std::string greatest()
    {
        bench::RawStatement& q = sql(lastCustomer);
        std::string code = q.step() ? std::string(bench::trimmed(q.text(0))) : std::string();
        q.reset();
        return code;
    }

    // proposeNextCode on bytes: the digits after the leading non-digits count up by one.
    std::string nextCode()
    {
        bench::RawStatement& q = sql(lastCustomer);
        std::string code = q.step() ? std::string(q.text(0)) : std::string();
        q.reset();
        // The prefix is the leading non-digits and the digits are the run after it. With no digits
        // the number is empty and becomes 1, so AB gives AB1.
        size_t first = 0;
        while (first < code.size() && !std::isdigit(static_cast<unsigned char>(code[first])))
            ++first;
        size_t end = first;
        while (end < code.size() && std::isdigit(static_cast<unsigned char>(code[end])))
            ++end;
        std::string number = code.substr(first, end - first);
        size_t i = number.size();
        while (i > 0 && number[i - 1] == '9')
            number[--i] = '0';
        if (i == 0)
            number.insert(number.begin(), '1');
        else
            ++number[i - 1];
        // The width counts everything after the prefix, so the result is padded back with leading
        // zeros. C099999 gives 100000 and stays C100000; C000123 gives C000124.
        const size_t width = code.size() - first;
        if (number.size() < width)
            number.insert(0, width - number.size(), '0');
        return code.substr(0, first) + number;
    }
};

struct Customers {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Customers()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        const QString insert = masters::customerTable().insertSql();
        for (int i = 0; i < 100000; ++i) {
            QVariantList v;
            // Double columns get 5.0 and all others an empty string; then positions 0, 1 and 8 of
            // the definition's column order get the code, name and phone.
            for (const auto& c : masters::customerTable().columns())
                v << (c.type == platform::ColumnType::Double ? QVariant(5.0) : QVariant(QString()));
            // Codes run from C000000 to C099999, so C050000 sits in the middle.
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
    // Reopens the seeded file when another benchmark has switched the shared database.
    if (platform::database().path() != c.path)
        platform::useDatabaseFile(c.path);
    return c;
}

void BM_NextAndPrevious(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    RawCustomers raw;
    QString code = QStringLiteral("C050000");
    std::string rawCode = "C050000";
    // Before timing, the twin's column count for C050000 must equal the size of the store's row.
    if (raw.load(rawCode) != size_t(store.load(code)->size()))
        return state.SkipWithError("the twin loads another row");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(),
        [&] {
            code = store.move(core::Move::Next, code).code;
            code = store.move(core::Move::Previous, code).code;
            benchmark::DoNotOptimize(store.load(code));
        },
        [&] {
            rawCode = raw.move(true, rawCode);
            rawCode = raw.move(false, rawCode);
            benchmark::DoNotOptimize(raw.load(rawCode));
        });
}
BENCHMARK(BM_NextAndPrevious)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_GreatestCode(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    RawCustomers raw;
    if (raw.greatest() != store.greatestCode()->toStdString())
        return state.SkipWithError("the twin finds another code");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(), [&] { benchmark::DoNotOptimize(store.greatestCode()); },
        [&] { benchmark::DoNotOptimize(raw.greatest()); });
}
BENCHMARK(BM_GreatestCode)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_NextCodeProposal(benchmark::State& state)
{
    customers();
    core::MasterStore store(platform::database(), masters::customerPolicy());
    RawCustomers raw;
    // From C099999 the twin proposes C100000; timing runs only when the store proposes the same.
    if (raw.nextCode() != store.nextCode().toStdString())
        return state.SkipWithError("the twin proposes another code");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(), [&] { benchmark::DoNotOptimize(store.nextCode()); },
        [&] { benchmark::DoNotOptimize(raw.nextCode()); });
}
BENCHMARK(BM_NextCodeProposal)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_ShortNameSearch(benchmark::State& state)
{
    customers();
    platform::Db& db = platform::database();
    for (auto _ : state) {
        // The contains condition is rebuilt each iteration, and its text and parameters are added
        // to the select.
        core::SqlConditions where;
        where.contains(QStringLiteral("客戶簡稱"), QStringLiteral("9999"));
        QSqlQuery q
            = db.exec(QStringLiteral("select 客戶代號, 客戶簡稱, 聯絡人, 電話1 as 聯絡電話, 傳真號碼, 行動電話, "
                                     "統一編號, 客戶代號 as H客戶代號 from 客戶資料")
                    + where.where() + QStringLiteral("order by 客戶代號"),
                where.params());
        // Rows are only counted, so the time covers running the query and stepping through every
        // result.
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
    // Times one exact match on 客戶簡稱 that stops at the first row.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.scalar(QStringLiteral("select 客戶代號 from 客戶資料 where 客戶簡稱 = ? limit 1"),
            { QStringLiteral("客戶77777") }));
}
BENCHMARK(BM_QuickSearchExact)->Unit(benchmark::kMicrosecond);

} // namespace
