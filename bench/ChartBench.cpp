// The chart of accounts over 2,000 accounts and 2,000 summary phrases: next and previous as
// the windows show them, the next-code proposals, the account lookup by code the voucher
// grids run on every code typed, and the account picker's whole list. The keyed data steps
// run beside their raw twins (RawTwin.h).

#include "RawTwin.h"
#include "accounting/ChartPickers.h"
#include "accounting/frm摘要基本資料.h"
#include "accounting/frm會計科目資料.h"
#include "accounting/摘要資料.h"
#include "accounting/會計科目資料.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

// Seeds one temporary SQLite file with 2,000 accounts and 2,000 summary phrases, then times store
// and window steps against hand-written SQLite twins through bench::runWithTwin, which receives
// this handle. Chart is a function-local static built on first use by chart(). chart() also
// reopens the file whenever platform::database() points elsewhere, so every benchmark calls it
// before touching the database or building a twin. RawKeyed holds one keyed table's statements and
// mirrors the store's move, load and next-code steps. The window benchmarks drive the real forms
// instead, and the lookup and picker benchmarks time one account code and the whole list.
sqlite3* handle() { return platform::database().handle(); }

// dir is declared before path because path is initialised from it; the directory, and so the file,
// lasts as long as the Chart.
struct Chart {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Chart()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // Clears any accounts the new file starts with, so the table holds exactly the 2,000
        // inserted below.
        db.exec("DELETE FROM 會計科目資料");
        for (int i = 0; i < 2000; ++i) {
            // Codes step by 4 from 1000: i = 0 gives 1000, i = 1000 gives 5000 and i = 1999 gives
            // 8996, so every code has four digits and 5000 has neighbours on both sides.
            const QString code = QStringLiteral("%1").arg(1000 + i * 4, 4, 10, QLatin1Char('0'));
            // The third value is the code's first digit followed by 1 (5000 gives 51); odd rows
            // get Credit and even rows Debit.
            db.exec(accounting::accountTable().insertSql(),
                { code, QStringLiteral("科目%1").arg(i), code.left(1) + QStringLiteral("1"), QStringLiteral("分類"),
                    i % 2 ? accounting::Credit : accounting::Debit });
            // Summary codes are five digits from 00001 to 02000, so 01000 lies inside the range.
            db.exec(accounting::summaryPhraseTable().insertSql(),
                { QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("摘要%1").arg(i),
                    QString() });
        }
        // All 4,000 inserts commit together; without the transaction each insert would commit on
        // its own.
        tx.commit();
    }
};

Chart& chart()
{
    // Built only on the first call; later calls just reopen its file if another benchmark switched
    // the shared database.
    static Chart c;
    if (platform::database().path() != c.path)
        platform::useDatabaseFile(c.path);
    return c;
}

// The store's statements for a table keyed by `key`, as MasterStore words them.
struct RawKeyed {
    // Bound to the handle current when the RawKeyed is built, so it must be constructed after
    // chart() has opened the file.
    bench::RawStatements sql { handle() };
    std::string first, place, after, before, row, greatest;
    RawKeyed(const std::string& table, const std::string& key, const std::string& columns)
        : first("SELECT [" + key + "] FROM [" + table + "] ORDER BY [" + key + "] ASC LIMIT 1")
        , place("SELECT [" + key + "] FROM [" + table + "] WHERE [" + key + "] = ?")
        , after("SELECT [" + key + "] FROM [" + table + "] WHERE ([" + key + "]) > (?) ORDER BY [" + key
              + "] ASC LIMIT 1")
        , before("SELECT [" + key + "] FROM [" + table + "] WHERE ([" + key + "]) < (?) ORDER BY [" + key
              + "] DESC LIMIT 1")
        , row("SELECT " + columns + " FROM [" + table + "] WHERE [" + key + "] = ?")
        , greatest("SELECT [" + key + "] FROM [" + table + "] ORDER BY [" + key + "] DESC LIMIT 1")
    {
    }
    // An empty table leaves the code unchanged; otherwise the current code must exist. The nearest
    // greater (next) or smaller (previous) key is returned trimmed, or the current code when there
    // is none. For example, from 5000 next gives 5004 and previous returns to 5000.
    std::string move(bool next, const std::string& current)
    {
        bench::RawStatement& f = sql(first);
        const bool any = f.step();
        f.reset();
        if (!any)
            return current;
        bench::RawStatement& at = sql(place).bind(1, current);
        if (!at.step())
            throw std::runtime_error("no current row");
        // The neighbour query compares against the key as stored, not the caller's text.
        const std::string here(at.text(0));
        at.reset();
        bench::RawStatement& n = sql(next ? after : before).bind(1, here);
        const std::string code = n.step() ? std::string(bench::trimmed(n.text(0))) : current;
        n.reset();
        return code;
    }
    // Returns the number of columns in the matching row, or 0 when no row has the code.
    size_t load(const std::string& code)
    {
        bench::RawStatement& q = sql(row).bind(1, code);
        std::vector<std::string> texts;
        if (q.step())
            for (int i = 0; i < q.columns(); ++i)
                texts.emplace_back(q.text(i));
        q.reset();
        return texts.size();
    }
    // Counts the greatest key up by one as a decimal string: trailing 9s turn to 0 and the digit
    // before them rises, and an all-9 key gains a leading 1. So 8996 gives 8997, 0999 gives 1000
    // and 9999 gives 10000. An empty table gives "1", and the key is not trimmed here, unlike in
    // move.
    std::string nextCode()
    {
        bench::RawStatement& q = sql(greatest);
        std::string code = q.step() ? std::string(q.text(0)) : std::string();
        q.reset();
        std::string number = code;
        size_t i = number.size();
        while (i > 0 && number[i - 1] == '9')
            number[--i] = '0';
        if (i == 0)
            number.insert(number.begin(), '1');
        else
            ++number[i - 1];
        return number;
    }
};

// Yields "[a], [b], [c]" in the definition's column order, so the raw row read fetches the same
// columns as the store.
std::string columnsOf(const platform::TableDef& t)
{
    std::string columns;
    for (const QString& c : t.columnNames())
        columns += (columns.empty() ? "[" : ", [") + c.toStdString() + "]";
    return columns;
}

// Each iteration moves next and then back before loading the row, so the code returns to 5000 and
// every pass reads the same rows.
void BM_AccountNextAndPrevious(benchmark::State& state)
{
    chart();
    core::MasterStore store(platform::database(), accounting::accountPolicy());
    RawKeyed raw("會計科目資料", "會計科目", columnsOf(accounting::accountTable()));
    QString code = QStringLiteral("5000");
    std::string rawCode = "5000";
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
BENCHMARK(BM_AccountNextAndPrevious)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Page Down then Page Up in the open window: the walk, the record read and the boxes filled.
template <class W> void nextAndPreviousShown(benchmark::State& state, const QString& from)
{
    chart();
    // The form is shown and pending events are processed before positioning, so the walk runs on a
    // visible window.
    W window;
    window.show();
    QApplication::processEvents();
    window.EditAtCode(from);
    for (auto _ : state) {
        window.NextRecord();
        window.PreviousRecord();
    }
    // Next followed by previous must land back on the starting code, or the result is marked as an
    // error.
    if (window.CurrentCode != from)
        state.SkipWithError("the walk ended elsewhere");
}
void BM_AccountNextAndPreviousShown(benchmark::State& state)
{
    nextAndPreviousShown<frm會計科目資料>(state, QStringLiteral("5000"));
}
BENCHMARK(BM_AccountNextAndPreviousShown)->Unit(benchmark::kMicrosecond);
void BM_SummaryNextAndPreviousShown(benchmark::State& state)
{
    nextAndPreviousShown<frm摘要基本資料>(state, QStringLiteral("01000"));
}
BENCHMARK(BM_SummaryNextAndPreviousShown)->Unit(benchmark::kMicrosecond);

void BM_NextAccountCode(benchmark::State& state)
{
    chart();
    RawKeyed raw("會計科目資料", "會計科目", columnsOf(accounting::accountTable()));
    // From the greatest code 8996 the twin gives 8997; timing runs only when NextAccountCode
    // proposes the same.
    if (raw.nextCode() != accounting::NextAccountCode(platform::database()).toStdString())
        return state.SkipWithError("the twin proposes another code");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(),
        [&] { benchmark::DoNotOptimize(accounting::NextAccountCode(platform::database())); },
        [&] { benchmark::DoNotOptimize(raw.nextCode()); });
}
BENCHMARK(BM_NextAccountCode)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_NextSummaryPhraseCode(benchmark::State& state)
{
    chart();
    RawKeyed raw("摘要資料", "代號", columnsOf(accounting::summaryPhraseTable()));
    // From 02000 the twin gives 02001, keeping all five digits because no carry reaches the front.
    if (raw.nextCode() != accounting::NextSummaryPhraseCode(platform::database()).toStdString())
        return state.SkipWithError("the twin proposes another code");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(),
        [&] { benchmark::DoNotOptimize(accounting::NextSummaryPhraseCode(platform::database())); },
        [&] { benchmark::DoNotOptimize(raw.nextCode()); });
}
BENCHMARK(BM_NextSummaryPhraseCode)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_LookupAccount(benchmark::State& state)
{
    chart();
    bench::RawStatements sql(handle());
    // Only the SQL text of the picker's lookup is kept; each call binds the code to its first
    // parameter.
    const std::string lookup = lookups::lookupQuery(accounting::accountPicker(), QStringLiteral("x")).sql.toStdString();
    // Returns every column of the first matching row, trimmed, or an empty vector when nothing
    // matches.
    auto twin = [&](const std::string& code) {
        bench::RawStatement& q = sql(lookup).bind(1, code);
        std::vector<std::string> row;
        if (q.step())
            for (int i = 0; i < q.columns(); ++i)
                row.emplace_back(bench::trimmed(q.text(i)));
        q.reset();
        return row;
    };
    // Timing starts only if both sides find account 5000 and the twin's row has exactly five
    // columns.
    if (!accounting::LookupAccount(platform::database(), QStringLiteral("5000")) || twin("5000").size() != 5)
        return state.SkipWithError("the account is not found");
    bench::runWithTwin(
        state, benchmark::kMicrosecond, handle(),
        [&] { benchmark::DoNotOptimize(accounting::LookupAccount(platform::database(), QStringLiteral("5000"))); },
        [&] { benchmark::DoNotOptimize(twin("5000")); });
}
BENCHMARK(BM_LookupAccount)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The picker's whole list: the contains search that finds nothing, then every account.
void BM_AccountPickerList(benchmark::State& state)
{
    chart();
    frm會計科目輔助視窗 picker;
    // Each iteration repeats the same search for a name no account has.
    for (auto _ : state)
        picker.LoadPickList(QStringLiteral("無此科目"));
    // After the last search the grid must hold all 2,000 accounts.
    if (picker.grid()->rowCount() != 2000)
        state.SkipWithError("the list is not the whole chart");
}
BENCHMARK(BM_AccountPickerList)->Unit(benchmark::kMillisecond);

} // namespace
