// The income statement and the balance sheet over ten years of 30,000 vouchers and 150,000
// lines a year spread over the three kinds, on 2,000 accounts across the eight classes of the
// statements: for the last whole year, from the print button to the page model (row check,
// totals, profit parts, every section), the income statement and both balance-sheet forms.

#include "accounting/StatementWindows.h"
#include "accounting/VoucherSpec.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Clock.h"
#include "platform/reportui/PrintServices.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// There are 27 vouchers a day for each cash kind and 28 transfers, 82 a day in all. Over 365 days
// that makes 29,930 vouchers and, at five lines each, 149,650 lines a year.
constexpr int years = 10;
constexpr int perDayPerKind = 27; // about 30,000 vouchers a year over the three kinds
constexpr int linesPerVoucher = 5;
constexpr int accounts = 2000;
const QDate firstDay(2015, 1, 1); // ROC 104; the last whole year is 113
// Both tables are read by the same index: account a gets the class classes[a % 8] and the side
// sides[a % 8].
const char* const classes[] = { "11", "21", "31", "41", "51", "61", "71", "81" };
const char* const sides[] = { "借方", "貸方", "貸方", "貸方", "借方", "借方", "貸方", "借方" };

// 250 accounts per class: "11000" … "81249".
QString accountCode(int a)
{
    // n % 8 picks the class and n / 8 gives the three-digit suffix, from 0 to 249. So a = 2013
    // gives n = 13, which is "61001". For a below 2000, a % 8 equals n % 8, so the code's prefix
    // and the stored class agree.
    const int n = a % accounts;
    return QString::fromLatin1(classes[n % 8]) + QStringLiteral("%1").arg(n / 8, 3, 10, QLatin1Char('0'));
}
// There are 3,653 days from 2015-01-01 to 2025-01-01, the three leap days included.
int days() { return firstDay.daysTo(firstDay.addYears(years)); }
QString dayDate(int d) { return mod一般::RocDateOf(firstDay.addDays(d)); }
// The sequence within the day is four digits, so k = 0 is "0001".
QString voucherNumber(int d, int k) { return dayDate(d) + QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0')); }

struct Books {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    Books()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        // The table is emptied first, so only the 2,000 accounts below are in it.
        db.exec(QStringLiteral("DELETE FROM 會計科目資料"));
        for (int a = 0; a < accounts; ++a)
            db.prepared(QStringLiteral("INSERT INTO 會計科目資料 VALUES (?, ?, ?, ?, ?)"),
                  { accountCode(a), QStringLiteral("科目%1").arg(a), QString::fromLatin1(classes[a % 8]),
                      QStringLiteral("分類"), QString::fromUtf8(sides[a % 8]) })
                .finish();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db, company);
        // serial keeps counting across both cash kinds and the transfers. Each voucher's accounts
        // therefore start seven further on, accountCode(serial × 7 + n).
        int serial = 0;
        for (const accounting::VoucherSpec* cash :
            { &accounting::cashExpenseVoucherSpec(), &accounting::cashReceiptVoucherSpec() }) {
            // The total '7500' is five lines of 1500.
            const QString header = QStringLiteral("INSERT INTO %1 (傳票單號, 異動日期, 審單, 合計) VALUES (?, ?, NULL, '7500')")
                                       .arg(cash->headerTable);
            const QString line = cash->lines().insertSql();
            for (int d = 0; d < days(); ++d)
                for (int k = 0; k < perDayPerKind; ++k, ++serial) {
                    const QString number = voucherNumber(d, k);
                    db.prepared(header, { number, dayDate(d) }).finish();
                    for (int n = 0; n < linesPerVoucher; ++n)
                        db.prepared(line,
                              { accountCode(serial * 7 + n), QStringLiteral("科目"), QStringLiteral("1500"),
                                  QStringLiteral("61"), QStringLiteral("費用"), QStringLiteral("摘要說明"), number, n + 1 })
                            .finish();
                }
        }
        const QString transferHeader = QStringLiteral("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', NULL)");
        const QString transferLine = accounting::transferVoucherSpec().lines().insertSql();
        for (int d = 0; d < days(); ++d)
            for (int k = 0; k < perDayPerKind + 1; ++k, ++serial) {
                const QString number = voucherNumber(d, k);
                db.prepared(transferHeader, { number, dayDate(d) }).finish();
                for (int n = 0; n < linesPerVoucher; ++n) {
                    const int a = serial * 7 + n;
                    db.prepared(transferLine,
                          { accountCode(a), QStringLiteral("科目"), QStringLiteral("1500"), QString(), QString(),
                              accountCode(a + 11), QStringLiteral("科目"), QStringLiteral("1500"), QString(), QString(),
                              number, n + 1 })
                        .finish();
                }
            }
        tx.commit();
    }
};

// The books are built on the first call only. Later calls re-open their file when the program's
// current database is another one.
platform::Db& books()
{
    static Books b;
    if (platform::database().path() != b.path)
        platform::useDatabaseFile(b.path);
    return platform::database();
}

// This keeps the page count of the last model previewed. It answers Closed at once, so no preview
// window waits on the loop.
struct CountingPreview : platform::report::PreviewService {
    size_t pages = 0;
    platform::report::PreviewResult showPreview(const platform::report::PageModel& m, const QString&) override
    {
        pages = m.pages.size();
        return platform::report::PreviewResult::Closed;
    }
};

// The window's preview button over January to December 113; `setUp` chooses the options.
template <class Window> void previewLastYear(benchmark::State& state, const std::function<void(Window&)>& setUp)
{
    // The books must exist and be the current database before the window opens.
    books();
    CountingPreview preview;
    // The previous preview service is restored after the loop, at 919.
    auto* previous = platform::report::setPreviewService(&preview);
    Window w;
    w.activate();
    w.box(QStringLiteral("txt年月_起"))->setText(QStringLiteral("11301"));
    w.box(QStringLiteral("txt年月_末"))->setText(QStringLiteral("11312"));
    if (setUp)
        setUp(w);
    // Only the preview button is timed. The dates and options are set once, beforehand.
    for (auto _ : state)
        w.printOrPreview(-1);
    platform::report::setPreviewService(previous);
    state.counters["pages"] = double(preview.pages);
}

void BM_IncomeStatementYear(benchmark::State& state) { previewLastYear<frm損益表>(state, {}); }
BENCHMARK(BM_IncomeStatementYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BalanceSheetReportFormYear(benchmark::State& state) { previewLastYear<frm資產負債表>(state, {}); }
BENCHMARK(BM_BalanceSheetReportFormYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BalanceSheetAccountFormYear(benchmark::State& state)
{
    // Option 1 of sopt報表格式 is chosen before timing. The report-form benchmark leaves the option as
    // the window opens with it.
    previewLastYear<frm資產負債表>(state, [](frm資產負債表& w) { w.choose(QStringLiteral("sopt報表格式"), 1); });
}
BENCHMARK(BM_BalanceSheetAccountFormYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
