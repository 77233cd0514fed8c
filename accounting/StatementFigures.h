#pragma once
// The figures of the income statement and the balance sheet, summed exactly at print time
// from the posting rows (科目餘額表) joined to the chart,
// and the statements their section layouts print. Months are ROC year-months yyyMM; an
// empty first month puts no lower limit, an empty last month (income statement) no upper one.

#include "platform/text/Money.h"

#include <QString>
#include <QVariant>

namespace platform {
class Db;
}

namespace accounting {

// Print criteria of the two statements, set by their windows before a layout is created and
// read by every statement and section layout.
extern QString StatementMonthFrom;
extern QString StatementMonthTo;
// The balance sheet's computed equity lines, set by its layout before it creates its sections:
// 累積盈虧 (3211) the net income from the first month to the month before the last, 本期損益
// (3213) that of the last month, and their sum.
extern platform::Money EquityAccumulatedProfit;
extern platform::Money EquityCurrentProfit;
extern platform::Money EquityProfitTotal;
// Empties the five (tests start from a clean slate).
void ResetStatementGlobals();

// Income-statement classes: 41 and 71 count credit − debit, 51, 61 and 81 debit − credit.
struct IncomeFigures {
    platform::Money revenue; // 41 營業收入
    platform::Money costOfSales; // 51 銷貨成本
    platform::Money grossProfit; // 銷貨毛利
    platform::Money expenses; // 61 營業費用合計
    platform::Money operatingIncome; // 營業利益
    platform::Money otherIncome; // 71 營業外收益
    platform::Money otherExpenses; // 81 營業外費用
    platform::Money netIncome; // 本期損益
};

// The postings dated in the months [from, to] (text comparison of their first five characters).
IncomeFigures IncomeStatementTotals(platform::Db& db, const QString& from, const QString& to);

// The month before yyyMM: January steps back to December of the year before ("99999" gives "99998").
QString monthBefore(const QString& month);

struct ProfitParts {
    platform::Money accumulated; // from `from` to the month before `to`; 0 when the two are equal
    platform::Money current; // the month `to` alone
};
ProfitParts PeriodProfitParts(platform::Db& db, const QString& from, const QString& to);

// Balance-sheet sides by the first character of the class code: 1 assets (debit − credit),
// 2 liabilities and 3 equity (credit − debit), over the postings of the months [from, to]. Equity
// and the right-hand total include both profit parts.
struct BalanceFigures {
    platform::Money assets;
    platform::Money liabilities;
    platform::Money equity;
    platform::Money liabilitiesAndEquity;
};
BalanceFigures BalanceSheetTotals(platform::Db& db, const QString& from, const QString& to, const ProfitParts& profit);

// The account form's right-hand block: liabilities, and equity with `profitTotal` added.
struct LiabilityEquityFigures {
    platform::Money liabilities;
    platform::Money equity;
};
LiabilityEquityFigures LiabilityEquityTotals(
    platform::Db& db, const QString& from, const QString& to, const platform::Money& profitTotal);

// A statement with its bound values. Section amounts come back as 金額 in millionths.
struct SectionStatement {
    QString sql;
    QVariantList params;
};

// The print's row gates: a posting of an income-statement class (41, 51, 61, 71, 81), or of
// a balance-sheet account (class beginning 1, 2 or 3), dated in the months.
SectionStatement incomeStatementCheck(const QString& from, const QString& to);
SectionStatement balanceSheetCheck(const QString& from, const QString& to);

// The accounts of one income-statement class with a non-zero net over the months: 會計科目,
// 科目名稱, 金額, by code. Revenue (41) and cost of sales (51) take the name from the posting
// rows and, unless `contraNegative`, sign each account by its own side.
SectionStatement incomeSectionStatement(const QString& classCode, bool contraNegative, const QString& from, const QString& to);

// The accounts of one balance-sheet side ('1', '2' or '3') with a non-zero net over the
// months: 金額, 會計科目, 科目名稱, 分類代號, 科目分類, by class and code. Equity adds 3213
// 本期損益 and 3211 累積盈虧 under class 31 when the chart holds them, a real 3211 line first.
SectionStatement balanceSectionStatement(QChar side, const QString& from, const QString& to);
// The side's class headings alone (金額 Null, codes and names blank), printed when it has no line.
SectionStatement balanceClassList(QChar side);

} // namespace accounting
