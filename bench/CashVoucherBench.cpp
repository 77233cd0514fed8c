// Cash vouchers over ten years of 30,000 vouchers and 150,000 lines a year spread over the
// three kinds (transfer, cash expense, cash receipt) on 2,000 accounts: the next number of a
// busy date, next and previous with display, loading one voucher, a 10-line save, a month's
// list by date from the print button to the page model, and the account master's in-use
// check of one account against every voucher line.

#include "VoucherBenchData.h"
#include "accounting/VoucherPrint.h"
#include "accounting/VoucherStore.h"
#include "accounting/會計科目資料.h"
#include "core/MasterStore.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/reportui/PrintServices.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using bench::voucherNumber;
constexpr int perDayPerKind = bench::vouchersPerDayPerKind;

const accounting::VoucherSpec& expense() { return accounting::cashExpenseVoucherSpec(); }
QString accountCode(int a) { return bench::benchAccountCode(a); }
int days() { return bench::voucherDays(); }
QString dayDate(int d) { return bench::voucherDayDate(d); }
platform::Db& cashDatabase() { return bench::voucherDatabase(); }

accounting::VoucherStore store() { return accounting::VoucherStore(cashDatabase(), expense()); }

void BM_CashNextNumber(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    const QString busyDay = dayDate(days() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.nextNumber(busyDay));
}
BENCHMARK(BM_CashNextNumber)->Unit(benchmark::kMicrosecond);

void BM_CashNextPreviousWithDisplay(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    core::MasterStore keys(cashDatabase(), accounting::voucherPolicy(expense()));
    QString current = voucherNumber(days() / 2, 10);
    for (auto _ : state) {
        current = keys.move(core::Move::Next, current).code;
        benchmark::DoNotOptimize(s.load(current));
        current = keys.move(core::Move::Previous, current).code;
        benchmark::DoNotOptimize(s.load(current));
    }
}
BENCHMARK(BM_CashNextPreviousWithDisplay)->Unit(benchmark::kMicrosecond);

void BM_CashLoad(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    int d = 0;
    for (auto _ : state) {
        d += 7919;
        benchmark::DoNotOptimize(s.load(voucherNumber(d % days(), d % perDayPerKind)));
    }
}
BENCHMARK(BM_CashLoad)->Unit(benchmark::kMicrosecond);

void BM_CashSaveTenLines(benchmark::State& state)
{
    accounting::VoucherStore s = store();
    std::vector<QStringList> lines;
    for (int n = 0; n < 10; ++n)
        lines.push_back({ accountCode(n), "科目", "100", "61", "費用", "說明" });
    const accounting::VoucherHeader header { QStringLiteral("BENCH000001"), dayDate(1) };
    s.save(accounting::VoucherSaveKind::Add, {}, header, lines);
    for (auto _ : state)
        s.save(accounting::VoucherSaveKind::Update, header.number, header, lines);
    s.remove(header.number);
}
BENCHMARK(BM_CashSaveTenLines)->Unit(benchmark::kMillisecond);

struct CountingPreview : platform::report::PreviewService {
    size_t pages = 0;
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        pages = m.pages.size();
        return platform::report::PreviewResult::Closed;
    }
};

// A month of cash expense vouchers listed by date: about 840 vouchers, 4,200 lines.
void BM_CashMonthListByDate(benchmark::State& state)
{
    platform::Db& db = cashDatabase();
    CountingPreview preview;
    auto* previous = platform::report::setPreviewService(&preview);
    const QString month = dayDate(days() / 2).left(5);
    accounting::VoucherPrintRequest r;
    r.scope = core::PrintScope::Range;
    r.rangeFrom = month + QStringLiteral("01");
    r.rangeTo = month + QStringLiteral("31");
    r.list = 1;
    for (auto _ : state)
        accounting::PrintVouchers(db, expense(), r, -1);
    platform::report::setPreviewService(previous);
    state.counters["pages"] = double(preview.pages);
}
BENCHMARK(BM_CashMonthListByDate)->Unit(benchmark::kMillisecond)->Iterations(3);

// The delete of an account the lines name: the check refuses it before anything changes.
void BM_AccountInUseCheck(benchmark::State& state)
{
    core::MasterStore accounts(cashDatabase(), accounting::accountPolicy());
    int a = 0;
    for (auto _ : state) {
        try {
            accounts.remove(accountCode(a++ * 13));
        } catch (const core::RecordInUseError&) {
        }
    }
}
BENCHMARK(BM_AccountInUseCheck)->Unit(benchmark::kMicrosecond);

} // namespace
