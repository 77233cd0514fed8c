#pragma once
// The billing prints of the 應收帳款 group: the monthly billing summary (每月請款), the
// billing-detail statements (請款明細) and the receivables by billing month (應收帳齡分析):
// their statements built from the print criteria with bound values, the choice of statement
// design, and the three criteria windows as data.

#include "core/CriteriaWindow.h"
#include "core/PartyMonthLists.h"

namespace receivables {

using BillingStatement = core::QueryStatement;

// The customers' month-and-party lists: 請款年月 and 客戶代號 / 客戶簡稱.
const core::PartyMonthNames& billingNames();

// Every customer's months from ReportDateFrom to ReportDateTo whose code or short name contains
// ReportFrom, by month then customer.
BillingStatement monthlySummaryStatement();
// The statement lines of that range and filter, by customer and month, then by ReportChoice1:
// 1 order date, 2 completion date, else the customer's order number; then order and line.
BillingStatement billingDetailStatement();
// The receivables of the range whose code begins with or whose short name contains ReportFrom,
// of the state in ReportOption ("已收款": received above 0, "未收款": open above 0, else all);
// by customer one row per customer and month, otherwise one summed row per month.
BillingStatement receivablesStatement(bool byCustomer);

// The statement layouts: 直印 portrait; 橫印 the firm's own design when the company's name
// begins with the firm's name, otherwise the landscape design.
enum class StatementDesignKind { Portrait, Landscape, Firm };
inline const QString firmNamePrefix = QStringLiteral("Os");
StatementDesignKind chooseStatementDesign(bool landscapeChosen, const QString& companyName);

core::CriteriaWindowSpec monthlySummaryWindowSpec(); // frm每月請款總表
core::CriteriaWindowSpec billingDetailWindowSpec(); // frm請款明細表
core::CriteriaWindowSpec receivablesWindowSpec(); // frm應收帳齡分析

} // namespace receivables
