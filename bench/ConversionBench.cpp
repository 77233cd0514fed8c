// The conversion of an older database of about 200 MB (100,000 customers, 200,000 orders,
// 500,000 delivery lines) into a fresh one: time, rows a second, the longest wait between two
// progress reports and the peak memory; and the .mdb reader's rows a second over 100,000
// generated customer rows.

#include "conversion/SourceDatabase.h"
#include "conversion/資料轉檔.h"
#include "masters/客戶資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"
#include "sales/送貨資料.h"
#include "support/JetWriter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Builds a large old database once as a SQLite file, then converts it into a new file in each
// iteration, timing only the conversion call. The progress callbacks record the longest pause
// between two reports. The mdb benchmark writes a generated Jet 4 file and times reading every row
// back through SourceDatabase. Peak memory comes from getrusage and covers the whole process,
// including the building of the old file.
constexpr int customers = 100000;
constexpr int orders = 200000;
constexpr int deliveryLines = 500000;

// Every column of a row filled: text to a dozen characters (Chinese where it is wide enough),
// numbers small.
QVariantList filledRow(const platform::TableDef& t, int i)
{
    QVariantList v;
    for (const platform::Column& c : t.columns()) {
        switch (c.type) {
        case platform::ColumnType::Text:
        case platform::ColumnType::Memo: {
            // A width of 0 counts as unbounded and is capped at 24, like any wider column. Columns
            // of 8 or more get the Chinese text cut to width, and narrower ones a number below 97
            // (width 4 with i = 200 gives "6").
            const int width = c.width == 0 ? 24 : std::min(c.width, 24);
            const QString text = width >= 8 ? QStringLiteral("燙金%1有限公司").arg(i) : QString::number(i % 97);
            v << text.left(width);
            break;
        }
        case platform::ColumnType::DateTime:
            v << QStringLiteral("2011/04/13");
            break;
        default:
            // Every other type gets a value from 0.5 to 88.5.
            v << (i % 89) + 0.5;
        }
    }
    return v;
}

void fill(platform::Db& db, const platform::TableDef& t, int rows, const QString& keyColumn, const QString& prefix)
{
    // The key column's filled value is replaced by the prefix and eight digits (i = 42 gives
    // C00000042), so no two rows in a table share a key.
    const int key = t.indexOf(keyColumn);
    for (int i = 0; i < rows; ++i) {
        QVariantList v = filledRow(t, i);
        v[key] = prefix + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        // The caller's transaction keeps all 800,000 inserts in one commit.
        db.prepared(t.insertSql(), v).finish();
    }
}

struct OldDatabase {
    QTemporaryDir dir;
    QString path = dir.filePath("old.db");
    qint64 bytes = 0;
    OldDatabase()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        fill(db, masters::customerTable(), customers, QStringLiteral("客戶代號"), QStringLiteral("C"));
        fill(db, sales::orderTable(), orders, QStringLiteral("訂單單號"), QStringLiteral("O"));
        fill(db, sales::deliveryLineTable(), deliveryLines, QStringLiteral("送貨單號"), QStringLiteral("D"));
        tx.commit();
        // The file is closed before its size is read, so the size covers everything written.
        platform::closeDatabase();
        bytes = QFileInfo(path).size();
    }
};

OldDatabase& oldDatabase()
{
    // Built once per process on first use and reused by every later iteration.
    static OldDatabase old;
    return old;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Where ru_maxrss counts kilobytes, as on Linux, dividing by 1024 gives megabytes; it is the
    // process's peak so far, not this benchmark's alone.
    return double(usage.ru_maxrss) / 1024;
}

void BM_ConvertOldDatabase(benchmark::State& state)
{
    OldDatabase& old = oldDatabase();
    qint64 rows = 0;
    qint64 longestGap = 0;
    for (auto _ : state) {
        // Creating the new file and listing its tables stays outside the timed span.
        state.PauseTiming();
        QTemporaryDir dir;
        platform::useDatabaseFile(dir.filePath("Vantrel.db"));
        platform::Db& db = platform::database();
        const std::vector<platform::TableDef> tables = conversion::programTables(db);
        QElapsedTimer sinceLast;
        // Each report restarts the timer and keeps the largest interval, so the first gap runs
        // from the start of conversion to the first report; the time after the last report is not
        // counted.
        const auto tick = [&] { longestGap = std::max(longestGap, sinceLast.restart()); };
        state.ResumeTiming();
        sinceLast.start();
        const conversion::ConversionOutcome outcome
            = conversion::convertOldDatabase(db, { .oldPath = old.path, .tables = tables },
                { .tableStarted = [&](int, int, const QString&) { tick(); },
                    .tableShown = [&](const QString&) { tick(); },
                    .rowsCopied = [&](const QString&) { tick(); } });
        state.PauseTiming();
        // Only the last iteration's count is kept; with Iterations(1) there is one.
        rows = outcome.rowsCopied;
        platform::closeDatabase();
        state.ResumeTiming();
    }
    state.counters["old_MB"] = double(old.bytes) / (1024 * 1024);
    state.counters["rows"] = double(rows);
    // kIsRate divides the row count by the benchmark's elapsed time.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    state.counters["longest_progress_gap_ms"] = double(longestGap);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ConvertOldDatabase)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_MdbReaderRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    testing_support::JetTable table { .name = "CUST" };
    const QStringList names = { "ID", "NAME", "SHORT", "BOSS", "CONTACT", "TEL1", "TEL2", "FAX", "MOBILE", "TAXID",
        "ADDR", "ADD1", "ADD2", "ADD3", "EMAIL", "REM", "PAY", "PAYDATE" };
    for (const QString& n : names)
        table.columns.push_back({ .name = n, .type = testing_support::JetType::Text, .width = 40 });
    table.columns.push_back({ .name = "RATE", .type = testing_support::JetType::Double });
    table.columns.push_back({ .name = "DATE", .type = testing_support::JetType::DateTime });
    table.generatedRows = customers;
    // Fills the 18 text columns with the same numbered text, then RATE and DATE at the next two
    // indexes, matching the order the columns were pushed.
    table.generate = [&](qint64 i, std::vector<QVariant>& row) {
        const size_t texts = size_t(names.size());
        for (size_t c = 0; c < texts; ++c)
            row[c] = QStringLiteral("燙金%1號").arg(i);
        row[texts] = 5.0;
        row[texts + 1] = QDateTime(QDate(2003, 5, 12), QTime());
    };
    testing_support::writeJet4(path, { table });
    qint64 rows = 0;
    for (auto _ : state) {
        conversion::SourceFailure failure;
        auto source = conversion::SourceDatabase::open(path, failure);
        auto cust = source->table("CUST", failure);
        std::vector<QVariant> row;
        rows = 0;
        // next fills the row until it returns false; failure() then tells a read error apart from
        // the end of the table.
        while (cust->next(row))
            ++rows;
        if (cust->failure())
            state.SkipWithError("the generated file did not read back");
    }
    state.counters["rows"] = double(rows);
    // Rows are multiplied by the iteration count because the rate divides by the time of all three
    // iterations together.
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_MdbReaderRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
