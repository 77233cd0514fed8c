#pragma once
// The payment write-off's search and its two lists (付款明細表, 付款未銷明細), read from the
// saved query 付款銷帳明細表: their statements built from the print criteria, the print jobs and
// the layouts' descriptions on the collection lists' layout.

#include "core/PrintRoutine.h"
#include "receivables/CollectionLists.h"

namespace payables {

using receivables::Statement;

// ---- The write-off window's search: criterion 0 付款單號, 1 廠商代號, 2 廠商簡稱 (each with the
// date range of boxes 2 and 3), 3 廠商代號 or 廠商簡稱 with 付款年月 containing box 2, 4 支票號碼;
// newest number first. Any other criterion lists every payment in table order. A payment whose
// vendor is gone is not listed.
Statement paymentSearch(int criterion, const QString& text, const QString& from, const QString& to);
std::vector<int> paymentSearchWidths(); // twips, the last column (the key) hidden

// ---- The two payment lists ----
enum class PaymentList { Payments = 0, Unapplied = 1 };
// From ReportDateFrom, ReportDateTo and ReportFrom (a part of a vendor code or short name).
Statement paymentListStatement(PaymentList list);
// Sets the criteria from the print panel's boxes and describes the print of the chosen list;
// it prints under core::writeOffListPolicy().
core::PrintJob paymentListJob(PaymentList list, const QString& dateFrom, const QString& dateTo, const QString& vendor);

receivables::CollectionListSpec paymentListSpec(); // rpt付款銷帳明細表
receivables::CollectionListSpec unappliedPaymentListSpec(); // rpt付款未銷明細表

} // namespace payables
