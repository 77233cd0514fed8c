// The books over ten years of vouchers (VoucherBenchData.h), from the print button to the page
// model: for the last whole year the trial balance, the general ledger and one account's
// detail ledger; a month's and a year's journal and cash book. The year's reads of the
// journal and the cash book (the statement with its rows) are timed apart, since their pages
// come at the engine's rate. Goal: under 1 s each, the year's pages aside.

#include "VoucherBenchData.h"
#include "accounting/LedgerBooks.h"
#include "accounting/LedgerWindows.h"
#include "core/CriteriaWindow.h"
#include "platform/report/RowSet.h"
#include "platform/reportui/PrintServices.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using accounting::LedgerBook;

struct CountingPreview : platform::report::PreviewService {
    size_t pages = 0;
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        pages = m.pages.size();
        return platform::report::PreviewResult::Closed;
    }
};

QString lastYear() { return bench::voucherDayDate(bench::voucherDays() - 1).left(3); }

// Previews `book` from its window with these boxes, once per iteration.
void printBook(
    benchmark::State& state, LedgerBook book, const QString& from, const QString& to, const QString& account = {})
{
    bench::voucherDatabase();
    core::CriteriaWindow window(accounting::ledgerWindowSpec(book));
    window.box(QStringLiteral("txt傳票日期0"))->setText(from);
    window.box(QStringLiteral("txt傳票日期1"))->setText(to);
    if (QLineEdit* first = window.box(QStringLiteral("txt科目代號0"))) {
        first->setText(account);
        window.box(QStringLiteral("txt科目代號1"))->setText(account);
    }
    CountingPreview preview;
    auto* previous = platform::report::setPreviewService(&preview);
    for (auto _ : state)
        window.printOrPreview(-1);
    platform::report::setPreviewService(previous);
    state.counters["pages"] = double(preview.pages);
}

void BM_TrialBalanceOfTheLastYear(benchmark::State& state)
{
    printBook(state, LedgerBook::TrialBalance, lastYear() + "0101", lastYear() + "1231");
}
BENCHMARK(BM_TrialBalanceOfTheLastYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeneralLedgerOfTheLastYear(benchmark::State& state)
{
    printBook(state, LedgerBook::GeneralLedger, lastYear() + "0101", lastYear() + "1231");
}
BENCHMARK(BM_GeneralLedgerOfTheLastYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DetailLedgerOfOneAccountForTheLastYear(benchmark::State& state)
{
    printBook(state, LedgerBook::DetailLedger, lastYear() + "0101", lastYear() + "1231", bench::benchAccountCode(500));
}
BENCHMARK(BM_DetailLedgerOfOneAccountForTheLastYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JournalOfAMonth(benchmark::State& state)
{
    printBook(state, LedgerBook::Journal, lastYear() + "0601", lastYear() + "0630");
}
BENCHMARK(BM_JournalOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CashBookOfAMonth(benchmark::State& state)
{
    printBook(state, LedgerBook::CashBook, lastYear() + "0601", lastYear() + "0630");
}
BENCHMARK(BM_CashBookOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// The year's rows as the print reads them, without the pages.
void readYear(benchmark::State& state, accounting::LedgerStatement (*statement)(const accounting::LedgerCriteria&))
{
    platform::Db& db = bench::voucherDatabase();
    const accounting::LedgerStatement s = statement({ lastYear() + "0101", lastYear() + "1231" });
    int rows = 0;
    for (auto _ : state) {
        platform::report::RowSet read = platform::report::RowSet::fromQuery(db, s.sql, s.params);
        rows = read.rowCount();
        // Freeing the rows comes after the printout, not before its first page.
        state.PauseTiming();
        read = {};
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_JournalOfAYearRead(benchmark::State& state) { readYear(state, accounting::journalStatement); }
BENCHMARK(BM_JournalOfAYearRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CashBookOfAYearRead(benchmark::State& state) { readYear(state, accounting::cashBookStatement); }
BENCHMARK(BM_CashBookOfAYearRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_JournalOfAYear(benchmark::State& state)
{
    printBook(state, LedgerBook::Journal, lastYear() + "0101", lastYear() + "1231");
}
BENCHMARK(BM_JournalOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CashBookOfAYear(benchmark::State& state)
{
    printBook(state, LedgerBook::CashBook, lastYear() + "0101", lastYear() + "1231");
}
BENCHMARK(BM_CashBookOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
