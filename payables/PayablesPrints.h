#pragma once
// The lists of the 應付帳款 group: the monthly payment summary (每月付款), payables by payment
// month (應付帳齡分析) and the notes payable (應付票據明細): their statements built from the
// print criteria with bound values, and their criteria windows as data.

#include "core/CriteriaWindow.h"
#include "receivables/BillingPrints.h"

namespace payables {

using receivables::BillingStatement;

// The vendors' month-and-party lists: 付款年月 and 廠商代號 / 廠商簡稱.
const core::PartyMonthNames& payablesNames();

// Every vendor's months from ReportDateFrom to ReportDateTo whose code or short name contains
// ReportFrom, by month then vendor.
BillingStatement monthlyPaymentStatement();
// The order lines of that range and filter, by vendor, month, date, order and line.
BillingStatement vendorPayablesStatement();
// The payables of that range and filter, of the state in ReportOption ("已付款": paid above 0,
// "未付款": unpaid above 0, else all); by vendor one row per vendor and month, otherwise one
// summed row per month.
BillingStatement payablesStatement(bool byVendor);
// The cheques paid (支票金額 above 0) by payment date (PickSearchText "付款日") or by due date,
// from ReportDateFrom to ReportDateTo, by bank, due date and vendor; cash-only payments and
// payments whose vendor is gone are left out, a bank without its master row has no account.
BillingStatement notesPayableStatement();

core::CriteriaWindowSpec monthlyPaymentWindowSpec(); // frm每月付款總表
core::CriteriaWindowSpec vendorPayablesWindowSpec(); // frm廠商應付明細
core::CriteriaWindowSpec payablesWindowSpec(); // frm應付帳齡分析
core::CriteriaWindowSpec notesPayableWindowSpec(); // frm應付票據明細

} // namespace payables
