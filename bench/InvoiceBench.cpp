// Uniform invoices over ten years: 60 periods with 400 books, 99,900 invoices with 249,750
// lines, 200,000 orders and 2,000 customers: the next-number proposal, next and previous with
// display, loading one invoice, a 4-line save with its order link, a 40-line split and a
// customer search over the default date range. Printing on the same data: 500 invoices of one
// to eight lines to their forms (page model and PDF), a period of four books filled and laid
// out as its usage list, and the list by number of 40,000 invoices.

#include "core/MasterStore.h"
#include "core/PrintCriteria.h"
#include "core/QueryPanel.h"
#include "invoices/InvoiceLists.h"
#include "invoices/InvoicePrint.h"
#include "invoices/InvoiceSearch.h"
#include "invoices/UsageList.h"
#include "invoices/frm依單號排發票明細.h"
#include "invoices/rpt發票列印作業.h"
#include "core/mod一般.h"
#include "platform/report/ArrayReport.h"
#include "platform/report/PdfWriter.h"
#include "invoices/發票資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Clock.h"
#include "platform/grids/ResultGrid.h"
#include "sales/訂單資料.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int customers = 2000;
constexpr int orders = 200000;
constexpr int periods = 60;
constexpr int books = 400;
// With 400 books of 250 numbers there are 100,000 slots, so 99,900 invoices fill books 0 to 398
// and 150 numbers of book 399; its last 100 numbers stay unused.
constexpr int invoiceCount = books * 250 - 100; // the last period keeps room for new invoices

QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
// Maps a book to its period as b × 60 / 400, so periods take 7, 7, 6, 7, 7, 6 … books. For
// example, book 7 gives 21 / 20 = 1 and book 399 gives 1197 / 20 = 59, the last period.
int periodOfBook(int b) { return b * periods / books; }
QString period(int p)
{
    // Six two-month periods per year, built as a three-digit year, then the first month, then the
    // second. For example, p = 0 gives "1000102" and p = 59 gives year 109 and months 11 and 12,
    // "1091112".
    const int first = (p % 6) * 2 + 1;
    return QStringLiteral("%1%2%3")
        .arg(100 + p / 6, 3, 10, QLatin1Char('0'))
        .arg(first, 2, 10, QLatin1Char('0'))
        .arg(first + 1, 2, 10, QLatin1Char('0'));
}
// Two letters per period: p = 0 gives "AA", p = 27 gives "BB" and p = 59 gives "CH". The value
// stays unique while p is below 676.
QString track(int p) { return QString(QChar(u'A' + p / 26)) + QChar(u'A' + p % 26); }
// Books of a period are consecutive on the period's own track.
QString invoiceNumber(int i)
{
    // The number restarts at 1 on each period's track. For example, i = 2000 is book 8 of period
    // 1, and period 1 starts at book 7, so the result is "AB" + 250 + 0 + 1, that is "AB00000251".
    const int b = i / 250;
    const int p = periodOfBook(b);
    int firstBookOfPeriod = b;
    // Walks back to the period's first book. This is at most six steps, since no period has more
    // than seven books.
    while (firstBookOfPeriod > 0 && periodOfBook(firstBookOfPeriod - 1) == p)
        --firstBookOfPeriod;
    return track(p) + QStringLiteral("%1").arg((b - firstBookOfPeriod) * 250 + i % 250 + 1, 8, 10, QLatin1Char('0'));
}
QString invoiceDate(int i)
{
    const int p = periodOfBook(i / 250);
    // Starts the period on the first of its first month, with the Gregorian year equal to the
    // shown year plus 1911.
    const QDate start(1911 + 100 + p / 6, (p % 6) * 2 + 1, 1);
    // Spreads invoices over days 0 to 58 of the period, since (i % 1666) × 59 / 1666 never exceeds
    // 1665 × 59 / 1666 = 58. Day 58 from 1 January is 28 February, so each date stays inside its
    // two months.
    const QDate d = start.addDays((i % 1666) * 59 / 1666);
    return QStringLiteral("%1-%2-%3")
        .arg(d.year() - 1911, 3, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// dir must be declared before path, because path's initializer calls dir.filePath. The constructor
// fills the whole file inside one transaction.
struct Invoices {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Invoices()
    {
        // 2020 minus 1911 is 109, so the fixed day matches the "109-12-15" that the save and split
        // benchmarks pass in.
        platform::setFixedNow(QDateTime(QDate(2020, 12, 15), QTime(10, 0)));
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < customers; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 統一編號) VALUES (?, ?, 5, '12345678')"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c) })
                .finish();
        const auto& t = sales::orderTable();
        // Builds a row template with one value per order column: 0 for Currency columns and an
        // empty string for the rest. Only the order number, customer and invoice number change per
        // row.
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QString()));
        for (int i = 0; i < orders; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            v[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(i % customers);
            // Even order 2j carries invoice j's number, the same pairing the header's
            // orderNumber(2 * i) uses. Odd orders, such as O00000001 (split) and O00000003 (save),
            // carry no invoice.
            v[t.indexOf(QStringLiteral("發票號碼"))] = i % 2 == 0 && i / 2 < invoiceCount ? invoiceNumber(i / 2) : QString();
            db.prepared(t.insertSql(), v).finish();
        }
        // Writes one row per book: its period and the first number on the track. For example, book
        // 8 gives "1000304" and "AB00000251".
        for (int b = 0; b < books; ++b) {
            const int p = periodOfBook(b);
            int first = b;
            while (first > 0 && periodOfBook(first - 1) == p)
                --first;
            db.prepared(QStringLiteral("INSERT INTO 發票月份資料 VALUES (?, ?)"),
                  { period(p), track(p) + QStringLiteral("%1").arg((b - first) * 250 + 1, 8, 10, QLatin1Char('0')) })
                .finish();
        }
        const QString header = invoices::invoiceTable().insertSql();
        const QString line = invoices::invoiceLineTable().insertSql();
        for (int i = 0; i < invoiceCount; ++i) {
            const QString n = invoiceNumber(i);
            // The 17 values follow the invoice table's insert order. The last value links each
            // invoice back to its even order.
            db.prepared(header,
                  { n, invoiceDate(i), QStringLiteral("10:00"), period(periodOfBook(i / 250)), customerCode(i % customers),
                      QStringLiteral("12345678"), QStringLiteral("應稅"), QStringLiteral("N"), QStringLiteral("0"), 1000.0,
                      50.0, 1050.0, QString(), QString(), QString(), QStringLiteral("Y"), orderNumber(2 * i) })
                .finish();
            // Even invoices get two lines and odd ones three, giving 49,950 × 2 + 49,950 × 3 =
            // 249,750 lines.
            for (int k = 0; k < 2 + i % 2; ++k)
                db.prepared(line, { QString(), QStringLiteral("燙金"), 2.0, 250.0, 500.0, k + 1, n }).finish();
        }
        // An order of 40 priced lines for the split.
        for (int k = 0; k < 40; ++k)
            db.prepared(QStringLiteral("INSERT INTO 訂單批價 (內容, 數量, 單價, 小計, 訂單單號, 序) VALUES ('燙金', '1', '10', '10', ?, ?)"),
                  { orderNumber(1), k + 1 })
                .finish();
        tx.commit();
    }
};

platform::Db& invoiceDatabase()
{
    // Built on first use only. If another benchmark has switched the current database file, this
    // call switches back to the invoice file.
    static Invoices data;
    if (platform::database().path() != data.path)
        platform::useDatabaseFile(data.path);
    return platform::database();
}

// Period "1091112", the only period whose last book still has free numbers.
const QString lastPeriod = period(periods - 1);

void BM_InvoiceNumberProposal(benchmark::State& state)
{
    // Nothing is saved here, so every iteration asks for the same proposal on unchanged data.
    invoices::InvoiceStore s(invoiceDatabase());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.proposeNext(lastPeriod));
}
BENCHMARK(BM_InvoiceNumberProposal)->Unit(benchmark::kMicrosecond);

void BM_InvoiceNextPreviousWithDisplay(benchmark::State& state)
{
    core::MasterStore m(invoiceDatabase(), invoices::invoicePolicy());
    invoices::InvoiceStore s(invoiceDatabase());
    // Starts at invoice 49,950 (book 199, period 29), well away from either end of the walk. Each
    // iteration makes two moves and two loads.
    QString current = invoiceNumber(invoiceCount / 2);
    for (auto _ : state) {
        current = m.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = m.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_InvoiceNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_InvoiceLoad(benchmark::State& state)
{
    invoices::InvoiceStore s(invoiceDatabase());
    int i = 0;
    // A stride of 7919 scatters the loads across books and periods: invoices 7,919, 15,838 and so
    // on, wrapped by invoiceCount.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.load(invoiceNumber((i += 7919) % invoiceCount)));
}
BENCHMARK(BM_InvoiceLoad)->Unit(benchmark::kMicrosecond);

void BM_InvoiceSaveFourLines(benchmark::State& state)
{
    invoices::InvoiceStore s(invoiceDatabase());
    invoices::InvoiceHeader h;
    // The number is proposed once. The first save (empty original key) inserts the invoice, and
    // each iteration then rewrites it under its own key. The remove afterwards leaves the data as
    // the other benchmarks expect it.
    h.number = s.proposeNext(lastPeriod).number;
    h.date = QStringLiteral("109-12-15");
    h.time = QStringLiteral("10:00");
    h.period = lastPeriod;
    h.customer = customerCode(7);
    h.taxId = QStringLiteral("12345678");
    h.taxClass = invoices::Taxable;
    h.total = platform::Money(2000);
    h.tax = platform::Money(100);
    h.grandTotal = platform::Money(2100);
    h.order = orderNumber(3);
    // Four lines of 2 × 250 = 500 sum to the header's total of 2000. The tax of 100 is 5% of that,
    // giving 2100.
    const std::vector<invoices::InvoiceLine> lines(4, { QString(), QStringLiteral("燙金"), "2", "250", "500" });
    s.save({}, h, lines);
    for (auto _ : state)
        s.save(h.number, h, lines);
    s.remove(h.number);
}
BENCHMARK(BM_InvoiceSaveFourLines)->Unit(benchmark::kMillisecond);

void BM_InvoiceSplitFortyLines(benchmark::State& state)
{
    platform::Db& db = invoiceDatabase();
    invoices::InvoiceStore s(db);
    for (auto _ : state) {
        const invoices::SplitResult r
            = s.splitOrder(orderNumber(1), lastPeriod, QStringLiteral("109-12-15"), QStringLiteral("10:00"));
        // The reset is untimed so every iteration splits the same 40 lines of O00000001 into fresh
        // invoices.
        state.PauseTiming();
        // Lines go first: their subquery finds the split's invoice numbers through the headers,
        // which the next statement deletes.
        db.exec(QStringLiteral("DELETE FROM 發票明細 WHERE 發票號碼 IN (SELECT 發票號碼 FROM 發票列印作業 WHERE 訂單單號 = ?)"),
            { orderNumber(1) });
        db.exec(QStringLiteral("DELETE FROM 發票列印作業 WHERE 訂單單號 = ?"), { orderNumber(1) });
        benchmark::DoNotOptimize(r.invoices);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InvoiceSplitFortyLines)->Unit(benchmark::kMillisecond);

void BM_InvoiceCustomerSearch(benchmark::State& state)
{
    platform::Db& db = invoiceDatabase();
    const core::QueryPanelSpec spec = invoices::invoiceSearchSpec([] { return QString(); });
    core::SqlConditions where;
    // Sets the search values: a customer text of "客戶1", an empty second box and the module's
    // default date range.
    spec.conditions(where, { QStringLiteral("客戶1"), QString(), invoices::searchDateFrom(), invoices::searchDateTo() }, 1);
    // The SQL text and its parameters are built once. Only the grid binding is timed.
    const QString sql = QStringLiteral("select %1 from %2%3order by %4")
                            .arg(spec.selectList, spec.table, where.where(), spec.sort.orderBys.value(spec.sort.initial));
    platform::ResultGrid grid;
    int rows = 0;
    for (auto _ : state) {
        grid.bind(db, sql, where.params());
        rows = grid.rowCount();
    }
    // The counter reports the row count of the last iteration.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InvoiceCustomerSearch)->Unit(benchmark::kMillisecond);

// A period of its own, 0990102, with four books and 500 invoices of one to eight lines on the
// first two, dated before the other benchmarks' ranges.
const QString printPeriod = QStringLiteral("0990102");
// Uses track "ZZ", which the 60 periods never reach (their last is "CH"). For example,
// printNumber(0) gives "ZZ00000001".
QString printNumber(int i) { return QStringLiteral("ZZ%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

platform::Db& printDatabase()
{
    // Adds the print data once, on top of the invoice file. The static flag keeps later calls from
    // inserting it again.
    platform::Db& db = invoiceDatabase();
    static bool added = false;
    if (added)
        return db;
    added = true;
    platform::Transaction tx(db);
    for (int b = 0; b < 4; ++b)
        db.prepared(QStringLiteral("INSERT INTO 發票月份資料 VALUES (?, ?)"), { printPeriod, printNumber(b * 250) }).finish();
    const QString header = invoices::invoiceTable().insertSql();
    const QString line = invoices::invoiceLineTable().insertSql();
    for (int i = 0; i < 500; ++i) {
        const QString n = printNumber(i);
        db.prepared(header,
              { n, QStringLiteral("099-01-05"), QStringLiteral("10:00"), printPeriod, customerCode(i % customers),
                  QStringLiteral("12345678"), QStringLiteral("應稅"), i % 50 == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                  QStringLiteral("0"), 1000.0, 50.0, 1050.0, QStringLiteral("備註"), QString(), QString(),
                  QStringLiteral("N"), QString() })
            .finish();
        // Invoices get 1 to 8 lines in turn: 62 full cycles of 36 lines plus 1 + 2 + 3 + 4 for the
        // last four invoices makes 2,242 lines.
        for (int k = 0; k < 1 + i % 8; ++k)
            db.prepared(line, { QString(), QStringLiteral("燙金"), 2.0, 250.0, 500.0, k + 1, n }).finish();
    }
    tx.commit();
    return db;
}

// The 500 forms' rows, as the print hands them to the layout.
platform::report::ColumnTable invoiceFormRows(platform::Db& db)
{
    QStringList numbers;
    for (int i = 0; i < 500; ++i)
        numbers << printNumber(i);
    // The work table is refilled on every call, so both form benchmarks time the fill and the read
    // along with the layout.
    invoices::fillInvoiceWorkTable(db, numbers);
    return platform::report::RowSet::fromQuery(db, QStringLiteral("SELECT * FROM temp.發票列印作業查詢 ORDER BY 發票號碼, 序"))
        .byColumn();
}

void BM_InvoiceFormsToPageModel(benchmark::State& state)
{
    platform::Db& db = printDatabase();
    size_t pages = 0;
    for (auto _ : state) {
        invoices::rpt發票列印作業 layout;
        layout.取得欲列印陣列資料(invoiceFormRows(db));
        // A fresh layout is built each iteration. The counter keeps the last run's page count.
        pages = layout.run().pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_InvoiceFormsToPageModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InvoiceFormsToPdf(benchmark::State& state)
{
    platform::Db& db = printDatabase();
    QTemporaryDir dir;
    for (auto _ : state) {
        invoices::rpt發票列印作業 layout;
        layout.取得欲列印陣列資料(invoiceFormRows(db));
        // Each iteration overwrites the same file in the temporary directory. A failed write marks
        // the benchmark skipped instead of timing it.
        if (!platform::report::writePdf(layout.run(), dir.filePath("invoices.pdf"), QStringLiteral("發票")))
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_InvoiceFormsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_InvoiceUsageListFourBooks(benchmark::State& state)
{
    platform::Db& db = printDatabase();
    size_t pages = 0;
    for (auto _ : state) {
        // Any nonzero return skips the benchmark before a layout is built.
        if (invoices::FillUsageList(db, printPeriod, QString()) != 0)
            state.SkipWithError("no book");
        core::PrintJob job = invoices::usageListJob(QStringLiteral("109年12月15日"));
        job.fillWorkTable(db);
        auto layout = job.layout();
        // The reference cast throws std::bad_cast if the job's layout is not an ArrayReport.
        dynamic_cast<platform::report::ArrayReport&>(*layout).取得欲列印陣列資料(
            platform::report::RowSet::fromQuery(db, job.checkSql).byColumn());
        pages = layout->run().pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_InvoiceUsageListFourBooks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InvoiceListByNumber40k(benchmark::State& state)
{
    platform::Db& db = invoiceDatabase();
    mod一般::ReportDateFrom.clear();
    // Leaves the date and range criteria open: empty lower bounds and upper bounds of all 9s and
    // all z's.
    mod一般::ReportDateTo = QStringLiteral("9999999999");
    mod一般::ReportFrom.clear();
    mod一般::ReportTo = QStringLiteral("zzzzzzzzzz");
    // Tracks "AA" to "AX" are periods 0 to 23. They hold books 0 to 159, so 160 × 250 = 40,000
    // invoices.
    mod一般::ReportFilter1 = QStringLiteral("AA");
    mod一般::ReportFilter2 = QStringLiteral("AX99999999");
    size_t pages = 0;
    for (auto _ : state) {
        rpt依單號排發票明細 layout(db, QStringLiteral("109/12/15"), true);
        pages = layout.run().pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_InvoiceListByNumber40k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
