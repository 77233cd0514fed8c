// Billing prints over 2,000 customers, 200,000 orders with 400,000 price lines over 100 billing
// months, their account rows and 50,000 write-offs: the statements of one month for 1,000
// customers with the earlier months' balance, the summary over 12 months and the receivables by
// customer over the whole range and over its last 12 months, each laid out to its page model
// (goal: under 1 s per 1,000 pages); the bulk-mail grid filled from every customer (under
// 100 ms) and their labels (1 s).

#include "core/PrintRoutine.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "receivables/BillingPrints.h"
#include "receivables/frm大宗郵件明細.h"
#include "receivables/rpt應收帳齡分析.h"
#include "receivables/rpt橫式標籤.h"
#include "receivables/rpt每月請款總表.h"
#include "receivables/rpt請款明細表.h"
#include "receivables/收款銷帳資料.h"
#include "receivables/大宗郵件.h"
#include "sales/訂單資料.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 200,000 orders over 2,000 customers gives one order per customer in each of the 100 months.
constexpr int customers = 2000;
constexpr int orders = 200000;
constexpr int months = 100;
constexpr int writeOffs = 50000;

// Codes are zero-padded to five digits, "C00000" to "C01999"; the prefix "C00" covers C00000 to
// C00999.
QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
// This is the ROC billing month, starting at 092/01. For example, month(0) is "09201", month(88)
// is "09905" and month(99) is "10004".
QString month(int m)
{
    return QStringLiteral("%1%2").arg(92 + m / 12, 3, 10, QLatin1Char('0')).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
}

struct Billing {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Billing()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < customers; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 通訊地址, 發票稅率) "
                                       "VALUES (?, ?, ?, ?, 5)"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c), QStringLiteral("客戶%1有限公司").arg(c),
                      QStringLiteral("台北市中山路%1號").arg(c) })
                .finish();
        // One order a month per customer with two price lines.
        const auto& t = sales::orderTable();
        // One value per order column: currency columns get 0 and the rest get "x", before the
        // per-order columns are overwritten in the loop.
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        const QString line
            = QStringLiteral("INSERT INTO 訂單批價 (項目, 內容, 數量, 單價, 小計, 訂單單號, 序) VALUES ('燙金', '燙金', '100', '12', ?, ?, ?)");
        for (int i = 0; i < orders; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            v[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(i % customers);
            v[t.indexOf(QStringLiteral("請款年月"))] = month(i / customers);
            v[t.indexOf(QStringLiteral("訂單日期"))] = month(i / customers) + QStringLiteral("05");
            // The two price lines, 1200 and 350.5, add up to this total of 1550.5; with a tax of
            // 78 it becomes 1628.5.
            v[t.indexOf(QStringLiteral("合計"))] = 1550.5;
            v[t.indexOf(QStringLiteral("稅額"))] = 78;
            v[t.indexOf(QStringLiteral("總計"))] = 1628.5;
            db.prepared(t.insertSql(), v).finish();
            db.prepared(line, { QStringLiteral("1200"), orderNumber(i), 1 }).finish();
            db.prepared(line, { QStringLiteral("350.5"), orderNumber(i), 2 }).finish();
        }
        // Every customer has an account row per month, marked 1600 received except the last three
        // months, which show 0.
        for (int c = 0; c < customers; ++c)
            for (int m = 0; m < months; ++m)
                db.prepared(QStringLiteral("INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES (?, ?, ?)"),
                      { customerCode(c), month(m), m < months - 3 ? 1600 : 0 })
                    .finish();
        const QString header = receivables::collectionTable().insertSql();
        // Write-off w goes to customer w % 2000 in month (w / 2000 * 4) % 100. Since w / 2000 runs
        // from 0 to 24, only months 0, 4, …, 96 receive write-offs.
        for (int w = 0; w < writeOffs; ++w) {
            const QString number = QStringLiteral("W%1").arg(w, 9, 10, QLatin1Char('0'));
            db.prepared(header,
                  { number, customerCode(w % customers), QStringLiteral("1000101"), 5000.0, QString(), QString(),
                      QString(), QString(), QString(), 0.0, 5000.0, QString(), QString(), 0.0, 0.0 })
                .finish();
            db.prepared(QStringLiteral("INSERT INTO 收款銷帳明細 (請款年月, 本次沖帳, 折讓金額, 原資料, 序, 銷帳單號) "
                                       "VALUES (?, 1590, 10, 'Y', 1, ?)"),
                  { month(w / customers * 4 % months), number })
                .finish();
        }
        tx.commit();
    }
};

platform::Db& billingDatabase()
{
    // The fixture is built once, and its file is selected again if another benchmark has switched
    // the database.
    static Billing billing;
    if (platform::database().path() != billing.path)
        platform::useDatabaseFile(billing.path);
    return platform::database();
}

// A line of the process's memory status in MB: VmHWM, the peak resident memory since the last
// resetPeak(), or VmRSS, the resident memory now (Linux; 0 elsewhere).
double statusMegabytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
double peakMegabytes() { return statusMegabytes("VmHWM"); }
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 to clear_refs resets the process's peak resident size, so VmHWM
    // afterwards measures only this print. Where the file cannot be opened, nothing happens.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The print routine's read of the checked rows, then the layout to its page model.
size_t pagesOf(platform::Db& db, const receivables::BillingStatement& q,
    std::unique_ptr<platform::report::ArrayReport> layout)
{
    // The whole statement result is read into a row set first, then handed to the layout before it
    // runs.
    const platform::report::RowSet rows = platform::report::RowSet::fromQuery(db, q.sql, q.params);
    layout->takeRows(rows);
    return layout->run().pages.size();
}

void BM_StatementsOfOneMonthWithBalance(benchmark::State& state)
{
    platform::Db& db = billingDatabase();
    // Both bounds are the last month, month(99), "10004".
    mod一般::ReportDateFrom = month(months - 1);
    mod一般::ReportDateTo = month(months - 1);
    mod一般::ReportFrom = QStringLiteral("C00"); // C00000 to C00999
    mod一般::ReportChoice1 = 1;
    mod一般::ReportChoice2 = 1;
    size_t pages = 0;
    for (auto _ : state) {
        pages = pagesOf(db, receivables::billingDetailStatement(), std::make_unique<rpt請款明細表>(db, "100/04/13"));
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_StatementsOfOneMonthWithBalance)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SummaryOfTwelveMonths(benchmark::State& state)
{
    platform::Db& db = billingDatabase();
    // The range runs from month(88), "09905", to month(99), "10004": twelve months.
    mod一般::ReportDateFrom = month(months - 12);
    mod一般::ReportDateTo = month(months - 1);
    mod一般::ReportFrom.clear();
    size_t pages = 0;
    for (auto _ : state) {
        rpt每月請款總表 summary(db, QStringLiteral("100/04/13"));
        pages = summary.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_SummaryOfTwelveMonths)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReceivablesByCustomerOverTenYears(benchmark::State& state)
{
    platform::Db& db = billingDatabase();
    // The range covers every billing month of the data.
    mod一般::ReportDateFrom = month(0);
    mod一般::ReportDateTo = month(months - 1);
    mod一般::ReportFrom.clear();
    mod一般::ReportOption = QStringLiteral("全部");
    size_t pages = 0;
    double peak = 0;
    double before = 0;
    for (auto _ : state) {
        // The resident size is read right after the peak is reset, so before_MB is the baseline
        // for this run's peak.
        resetPeak();
        before = statusMegabytes("VmRSS");
        pages = pagesOf(db, receivables::receivablesStatement(true), std::make_unique<rpt應收帳齡分析>("100/04/13"));
        benchmark::DoNotOptimize(pages);
        // The largest peak over the iterations is kept; it covers the whole process, fixture data
        // included.
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["pages"] = double(pages);
    state.counters["peak_MB"] = peak; // of the whole process, its data included
    state.counters["before_MB"] = before; // the same before the print
}
BENCHMARK(BM_ReceivablesByCustomerOverTenYears)->Unit(benchmark::kMillisecond)->Iterations(1);

// The last twelve months of the same print: what they cost, not what the whole history costs.
void BM_ReceivablesByCustomerOfTwelveMonths(benchmark::State& state)
{
    platform::Db& db = billingDatabase();
    mod一般::ReportDateFrom = month(months - 12);
    mod一般::ReportDateTo = month(months - 1);
    mod一般::ReportFrom.clear();
    mod一般::ReportOption = QStringLiteral("全部");
    size_t pages = 0;
    for (auto _ : state) {
        pages = pagesOf(db, receivables::receivablesStatement(true), std::make_unique<rpt應收帳齡分析>("100/04/13"));
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ReceivablesByCustomerOfTwelveMonths)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BulkMailGridOfEveryCustomer(benchmark::State& state)
{
    billingDatabase();
    frm大宗郵件明細 window;
    window.LoadAllCustomers();
    // The two code fields bound the criteria to every customer, C00000 to C01999.
    window.findChild<QLineEdit*>(QStringLiteral("txt客戶代號0"))->setText(customerCode(0));
    window.findChild<QLineEdit*>(QStringLiteral("txt客戶代號1"))->setText(customerCode(customers - 1));
    for (auto _ : state) {
        window.FillFromCriteria();
        benchmark::DoNotOptimize(window.LineCount);
    }
    state.counters["rows"] = double(window.LineCount);
}
BENCHMARK(BM_BulkMailGridOfEveryCustomer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LabelsOfEveryCustomer(benchmark::State& state)
{
    platform::Db& db = billingDatabase();
    std::vector<QStringList> rows;
    // Each row is one customer's code with blank middle fields and "Y" last.
    for (int c = 0; c < customers; ++c)
        rows.push_back({ customerCode(c), QString(), QString(), QString(), QStringLiteral("Y") });
    size_t pages = 0;
    for (auto _ : state) {
        // The bulk-mail save runs inside the timed loop, so each iteration's time includes
        // rewriting the rows before the labels run.
        receivables::saveBulkMail(db, rows);
        rpt橫式標籤 labels(db);
        pages = labels.run().pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_LabelsOfEveryCustomer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
