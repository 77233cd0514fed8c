#pragma once
// The statements behind the pay run's search and every payroll printout, built from the typed
// criteria (or the criteria globals the print routines set) with bound values, so a quote or a
// "%" typed into a box is only text to compare. The row checks and the layouts run the same ones.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class Db;
}

namespace payroll {

struct PayStatement {
    QString sql;
    QVariantList params;
};

// The search grid: the pay records of the pay-date range (compared as text) whose employee
// code or name contains the employee text (its first 10 characters, trimmed), newest pay date
// first, then by code. Only records whose employee is in 人事資料 are listed.
// Columns: 薪資單號, 發薪日期, 員工, 轉帳帳號, 實發金額, H薪資單號.
PayStatement BuildPaySearchQuery(const QString& dateFrom, const QString& dateTo, const QString& employee);

// The items of the search's employee list: an empty one, then per employee in code order its
// code padded with blanks to 12 characters and its name. Throws DbError.
QStringList employeeComboItems(platform::Db& db);

// Every employee's code and name in code order (the print panel's first and last employee).
// Throws DbError.
QList<QStringList> employeeCodesAndNames(platform::Db& db);

// The payslips: pay dates containing ReportDateFrom, codes from ReportFrom up to ReportTo (an
// empty ReportTo has no upper end), by pay date and code.
PayStatement payslipQuery();

enum class SalaryReport { Monthly, Annual, Personal }; // 月報, 年報, 個人年報

// The salary status reports: pay dates between ReportDateFrom and ReportDateTo, the code or
// name containing ReportFrom. Monthly by pay date and code; personal by code and pay date;
// annual one row of sums per employee in code order.
PayStatement salaryStatusQuery(SalaryReport kind);

// The columns the annual report sums, in its order.
const QStringList& annualSumColumns();

// The transfer list of the pay date ReportDateFrom, by code: `accounts` 0 with an account, 1
// without one (empty or missing), 2 everyone.
PayStatement transferQuery(int accounts);

// The insurance and tax lists: pay dates between ReportDateFrom and ReportDateTo, the code or
// name beginning with ReportFrom. The detail list has a row per record with any of the three
// amounts, by pay date and code; the totals list a row of sums per employee with any sum.
PayStatement insuranceQuery(bool detail);

} // namespace payroll
