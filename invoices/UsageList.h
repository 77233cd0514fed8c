#pragma once
// The usage list of a period's invoice books: every number of every listed book, with the
// invoice issued under it or as a blank number, and the totals of each book. The fill builds
// the work tables 發票列印作業報表 (250 rows a book, book by book) and 發票明細表, and the
// per-book sums the layout prints on every sheet.

#include "core/PrintRoutine.h"
#include "core/mod一般.h"

#include <QDate>
#include <QString>
#include <vector>

namespace platform {
class Db;
}

namespace invoices {

constexpr int NumbersPerBook = 250;

// The company row for the list's heading (column first): 公司名稱, 公司地址, 統一編號, 電話,
// 稅籍編號; six empty columns of one row when 公司基本資料 has none.
extern mod一般::ValueTable InvoiceListRows;
// Element k: book k's counts (1 應稅, 2 零稅率, 3 免稅, 4 作廢, 5 空白) and whole-unit sums
// (6 總計, 7 合計 and 8 稅額 of 應稅, 9 合計 of 零稅率, 10 合計 of 免稅).
extern std::vector<double> InvoiceListSums1, InvoiceListSums2, InvoiceListSums3, InvoiceListSums4,
    InvoiceListSums5, InvoiceListSums6, InvoiceListSums7, InvoiceListSums8, InvoiceListSums9, InvoiceListSums10;
// InvoiceListSums1 … InvoiceListSums10 by their number, 1 to 10.
std::vector<double>& InvoiceListSums(int n);

// The work tables, TEMPORARY tables of the connection; created when missing.
void ensureUsageListTables(platform::Db& db);

// Fills the work tables and the sums for the books of `period`, or only the book whose first
// number is `book`, in one transaction. 0 filled, 1 no book (the tables emptied all the
// same), 9 after a failure already shown (the tables keep their former rows).
int FillUsageList(platform::Db& db, const QString& period, const QString& book);

// Reads the company row into InvoiceListRows. Throws DbError.
void LoadInvoiceListRows(platform::Db& db);

// The print of the filled list: every row of the fill in book order, on rpt統一發票明細 with
// `printDate` ("100年4月13日").
core::PrintJob usageListJob(QString printDate);

// The ROC long date of `date`: "100年4月13日".
QString rocLongDate(const QDate& date);

} // namespace invoices
