// The statements' figures over the small books: income-statement totals by month range, the
// balance sheet's profit parts and side totals, and the statements of their section layouts.

#include "StatementFixture.h"
#include "accounting/StatementFigures.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlRecord>
#include <array>
#include <gtest/gtest.h>

using accounting::IncomeFigures;
using platform::Money;
using namespace testing_support;

namespace {

// Parses decimal text, with an optional minus sign as in "-3400", into Money, so each expected
// figure goes through the same parser and printer as the figures under test.
Money m(const char* text) { return Money::fromText(QString::fromLatin1(text)); }

class StatementFiguresTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // DatabaseTest's own setup runs first, so the books are written into the database it
        // provides.
        DatabaseTest::SetUp();
        makeStatementBooks(db());
    }
    // "code name amount" per row of a section statement.
    QStringList lines(const accounting::SectionStatement& s)
    {
        QStringList out;
        // Runs the statement's own SQL with its bound parameters; each column is found by name
        // through the record, so the statement's column order does not matter.
        QSqlQuery q = db().exec(s.sql, s.params);
        while (q.next()) {
            const QSqlRecord r = q.record();
            // 金額 holds whole micro-units, read as a 64-bit integer and turned back into Money; a
            // null amount prints as "-", and so does a column the row lacks, because index -1
            // gives an invalid, null QVariant.
            const QVariant amount = q.value(r.indexOf(QStringLiteral("金額")));
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.value(r.indexOf(QStringLiteral("會計科目"))).toString().trimmed(),
                           q.value(r.indexOf(QStringLiteral("科目名稱"))).toString().trimmed(),
                           amount.isNull() ? QStringLiteral("-") : Money::fromMicros(amount.toLongLong()).toString());
        }
        return out;
    }
};

// One row of the income table: a year-month range, where an empty end means no limit on that side
// (as the cases show), and the eight expected figures as text.
struct IncomeCase {
    const char* name;
    const char* from;
    const char* to;
    // revenue, cost, gross, expenses, operating, other income, other expenses, net
    std::array<const char*, 8> figures;
};
// Names the case in gtest's output, so a failure reports "february" rather than the struct's raw
// bytes.
void PrintTo(const IncomeCase& c, std::ostream* os) { *os << c.name; }

class IncomeTotalsTest : public StatementFiguresTest, public ::testing::WithParamInterface<IncomeCase> { };

TEST_P(IncomeTotalsTest, classTotalsAndTheThreeComputedLines)
{
    const IncomeCase& c = GetParam();
    const IncomeFigures f = accounting::IncomeStatementTotals(db(), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
    // Kept in the same order as the figures in IncomeCase, so got[i] pairs with c.figures[i].
    const Money got[] = { f.revenue, f.costOfSales, f.grossProfit, f.expenses, f.operatingIncome, f.otherIncome,
        f.otherExpenses, f.netIncome };
    // Comparing the printed forms shows both amounts readably when they differ, and the streamed
    // index tells which figure failed.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(got[i].toString(), m(c.figures[i]).toString()) << "figure " << i;
}

// Traced from the books. January has only the 5000 sale; February has cost 1500, wages 2000,
// interest income 200 and interest expense 100. For the two months, gross is 5000 − 1500 = 3500,
// operating income is 3500 − 2000 = 1500 and net is 1500 + 200 − 100 = 1600. February alone nets
// −3500 + 200 − 100 = −3400. December's only voucher is capital, so an empty start gives the same
// figures as January, and a start after the end gives zeros.
INSTANTIATE_TEST_SUITE_P(Ranges, IncomeTotalsTest,
    ::testing::Values(IncomeCase { "twoMonths", "11301", "11302", { "5000", "1500", "3500", "2000", "1500", "200", "100", "1600" } },
        IncomeCase { "january", "11301", "11301", { "5000", "0", "5000", "0", "5000", "0", "0", "5000" } },
        IncomeCase { "february", "11302", "11302", { "0", "1500", "-1500", "2000", "-3500", "200", "100", "-3400" } },
        IncomeCase { "emptyEndHasNoUpperLimit", "11302", "", { "0", "1500", "-1500", "2000", "-3500", "200", "100", "-3400" } },
        IncomeCase { "emptyStartHasNoLowerLimit", "", "11301", { "5000", "0", "5000", "0", "5000", "0", "0", "5000" } },
        IncomeCase { "startAfterEnd", "11302", "11301", { "0", "0", "0", "0", "0", "0", "0", "0" } }),
    CaseName());

struct MonthCase {
    const char* name;
    const char* month;
    const char* before;
};
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }
class MonthBeforeTest : public ::testing::TestWithParam<MonthCase> { };
TEST_P(MonthBeforeTest, stepsBackOneMonth)
{
    EXPECT_EQ(accounting::monthBefore(QString::fromLatin1(GetParam().month)), QString::fromLatin1(GetParam().before));
}
// A month of 01 wraps to 12 of the previous year (11301 → 11212); 99999 has no wrap to apply, so
// its month part only drops by one, to 99998.
INSTANTIATE_TEST_SUITE_P(Months, MonthBeforeTest,
    ::testing::Values(MonthCase { "januaryGoesBackToDecember", "11301", "11212" }, MonthCase { "midYear", "11307", "11306" },
        MonthCase { "december", "11312", "11311" }, MonthCase { "emptyEndMonth", "99999", "99998" }),
    CaseName());

// Holds the range, the two profit parts expected from PeriodProfitParts, and the four side totals
// as text.
struct BalanceCase {
    const char* name;
    const char* from;
    const char* to;
    const char* accumulated;
    const char* current;
    // assets, liabilities, equity (with both profit parts), liabilities and equity
    std::array<const char*, 4> totals;
};
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }
class BalanceTotalsTest : public StatementFiguresTest, public ::testing::WithParamInterface<BalanceCase> { };

TEST_P(BalanceTotalsTest, profitPartsAndBothSidesAgree)
{
    const BalanceCase& c = GetParam();
    const QString from = QString::fromLatin1(c.from), to = QString::fromLatin1(c.to);
    // The cases show how the parts split the range: current is the net of the `to` month alone,
    // and accumulated is the net of the months from `from` up to the month before it.
    const accounting::ProfitParts parts = accounting::PeriodProfitParts(db(), from, to);
    EXPECT_EQ(parts.accumulated.toString(), m(c.accumulated).toString());
    EXPECT_EQ(parts.current.toString(), m(c.current).toString());
    // The totals take the parts, so the equity total includes both profit amounts on top of the
    // equity accounts posted in the range.
    const accounting::BalanceFigures f = accounting::BalanceSheetTotals(db(), from, to, parts);
    EXPECT_EQ(f.assets.toString(), m(c.totals[0]).toString());
    EXPECT_EQ(f.liabilities.toString(), m(c.totals[1]).toString());
    EXPECT_EQ(f.equity.toString(), m(c.totals[2]).toString());
    EXPECT_EQ(f.liabilitiesAndEquity.toString(), m(c.totals[3]).toString());
    // Computing the liability and equity block from the summed profit must give the same two
    // totals as the balance sheet did.
    const accounting::LiabilityEquityFigures block
        = accounting::LiabilityEquityTotals(db(), from, to, parts.accumulated + parts.current);
    EXPECT_EQ(block.liabilities, f.liabilities);
    EXPECT_EQ(block.equity, f.equity);
}

// January nets 5000 and February nets −3400, so equity for the two months is 1600, with the
// capital outside the range in December. An empty start brings in the 10000 of capital, which
// gives equity 11600 and assets 13100. February alone moves assets only through cash: 200 received
// less 2000 and 100 paid is −1900. With 99999 or 11401 as the end, both months fall into the
// accumulated part and the end month adds nothing. In every case liabilities plus equity equal
// assets.
INSTANTIATE_TEST_SUITE_P(Ranges, BalanceTotalsTest,
    ::testing::Values(BalanceCase { "januaryToFebruary", "11301", "11302", "5000", "-3400", { "3100", "1500", "1600", "3100" } },
        BalanceCase { "emptyStart", "", "11302", "5000", "-3400", { "13100", "1500", "11600", "13100" } },
        BalanceCase { "oneMonthAccumulatesNothing", "11302", "11302", "0", "-3400", { "-1900", "1500", "-3400", "-1900" } },
        BalanceCase { "emptyEnd", "11301", "99999", "1600", "0", { "3100", "1500", "1600", "3100" } },
        BalanceCase { "intoNextJanuary", "11301", "11401", "1600", "0", { "3100", "1500", "1600", "3100" } }),
    CaseName());

TEST_F(StatementFiguresTest, amountsStayExactThroughSumsAndDifferences)
{
    // Three wage lines in February, two of them fractions (0.1 and 0.2) that binary floating point
    // cannot hold exactly.
    addCashVoucher(db(), QStringLiteral("現金支出"), "11302260001", "1130226",
        { { "6101", "薪資支出", "1234.5", "61", "營業費用" }, { "6101", "薪資支出", "0.1", "61", "營業費用" },
            { "6101", "薪資支出", "0.2", "61", "營業費用" } });
    const IncomeFigures f = accounting::IncomeStatementTotals(db(), QStringLiteral("11302"), QStringLiteral("11302"));
    // 2000 + 1234.5 + 0.1 + 0.2 = 3234.8, and net is −3400 − 1234.8 = −4634.8; any rounding along
    // the way would show in the last digit.
    EXPECT_EQ(f.expenses.toString(), QStringLiteral("3234.8"));
    EXPECT_EQ(f.netIncome.toString(), QStringLiteral("-4634.8"));
}

TEST_F(StatementFiguresTest, incomeSectionsListTheirAccountsAndSignContraAccountsByTheOption)
{
    using accounting::incomeSectionStatement;
    const QString from = QStringLiteral("11301"), to = QStringLiteral("11302");
    // Each income class code lists its accounts with their net amounts over January and February;
    // in these books each class has a single account.
    EXPECT_EQ(lines(incomeSectionStatement("41", true, from, to)), QStringList { "4101 銷貨收入 5000" });
    EXPECT_EQ(lines(incomeSectionStatement("51", true, from, to)), QStringList { "5201 進貨 1500" });
    EXPECT_EQ(lines(incomeSectionStatement("61", true, from, to)), QStringList { "6101 薪資支出 2000" });
    EXPECT_EQ(lines(incomeSectionStatement("71", true, from, to)), QStringList { "7101 利息收入 200" });
    EXPECT_EQ(lines(incomeSectionStatement("81", true, from, to)), QStringList { "8101 利息費用 100" });

    // Sales returns kept on the debit side: negative with the option, on their own side without.
    addAccount(db(), "4102", "銷貨退回", "41", "營業收入", "借方");
    addTransferVoucher(db(), "11302280001", "1130228", { { "4102", "銷貨退回", "300", "1101", "現金", "300" } });
    EXPECT_EQ(lines(incomeSectionStatement("41", true, from, to)), (QStringList { "4101 銷貨收入 5000", "4102 銷貨退回 -300" }));
    EXPECT_EQ(lines(incomeSectionStatement("41", false, from, to)), (QStringList { "4101 銷貨收入 5000", "4102 銷貨退回 300" }));
    // The option changes only the printed sign of the contra line; the revenue total nets it
    // either way, 5000 − 300 = 4700.
    EXPECT_EQ(accounting::IncomeStatementTotals(db(), from, to).revenue, Money(4700));

    // An account whose debits and credits in the months are equal is left out.
    addTransferVoucher(db(), "11302280002", "1130228", { { "1101", "現金", "300", "4102", "銷貨退回", "300" } });
    EXPECT_EQ(lines(incomeSectionStatement("41", true, from, to)), QStringList { "4101 銷貨收入 5000" });
}

TEST_F(StatementFiguresTest, balanceSectionsListEachSideWithTheComputedEquityLines)
{
    using accounting::balanceSectionStatement;
    // The expected lines show that the class-3 statement prints its computed 累積盈虧 and 本期損益 rows
    // from these two values, so they are set first.
    accounting::EquityCurrentProfit = Money(-3400);
    accounting::EquityAccumulatedProfit = Money(5000);
    const QString from = QStringLiteral("11301"), to = QStringLiteral("11302");
    // Cash is the 3000 received in January less February's net 1900 paid out; 1141 is the 5000
    // sale less the 3000 collected.
    EXPECT_EQ(lines(balanceSectionStatement(u'1', from, to)), (QStringList { "1101 現金 1100", "1141 應收帳款 2000" }));
    EXPECT_EQ(lines(balanceSectionStatement(u'2', from, to)), QStringList { "2101 應付帳款 1500" });
    // The capital is posted in December, outside 11301–11302, so only the computed rows appear; an
    // empty start brings 3101 in.
    EXPECT_EQ(lines(balanceSectionStatement(u'3', from, to)), (QStringList { "3211 累積盈虧 5000", "3213 本期損益 -3400" }));
    EXPECT_EQ(lines(balanceSectionStatement(u'3', QString(), to)),
        (QStringList { "3101 股本 10000", "3211 累積盈虧 5000", "3213 本期損益 -3400" }));

    // A real 3211 posting prints before the computed 累積盈虧.
    addTransferVoucher(db(), "11302280001", "1130228", { { "1101", "現金", "700", "3211", "前期盈餘", "700" } });
    EXPECT_EQ(lines(balanceSectionStatement(u'3', from, to)),
        (QStringList { "3211 累積盈虧 700", "3211 累積盈虧 5000", "3213 本期損益 -3400" }));

    // A side without a line prints its class headings alone.
    EXPECT_TRUE(lines(balanceSectionStatement(u'2', QStringLiteral("11301"), QStringLiteral("11301"))).isEmpty());
    // The class list for side 2 gives one row with no code, name or amount to read, which lines()
    // renders as two empty fields and "-".
    EXPECT_EQ(lines(accounting::balanceClassList(u'2')), QStringList { "  -" });
}

// A year's statement out of years of vouchers reads the monthly totals alone: whole months
// never touch a voucher table.
TEST_F(StatementFiguresTest, monthRangeReadsTheMonthlyTotalsAlone)
{
    // A full year of whole months, so the test expects none of the four statements to touch a
    // voucher table.
    const QString from = QStringLiteral("11301"), to = QStringLiteral("11312");
    for (const accounting::SectionStatement& s : { accounting::incomeStatementCheck(from, to),
             accounting::incomeSectionStatement("41", false, from, to), accounting::balanceSectionStatement(u'3', from, to),
             accounting::balanceSheetCheck(from, to) }) {
        QStringList plan;
        // EXPLAIN QUERY PLAN runs nothing; SQLite returns one row per plan step, with the readable
        // detail in column 3.
        QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
        while (q.next())
            plan << q.value(3).toString();
        const QString text = plan.join(QLatin1Char('\n'));
        // Each statement must read 科目月計 and none of the three voucher tables.
        EXPECT_TRUE(text.contains(QStringLiteral("科目月計"))) << text.toStdString();
        for (const char* table : { "現金支出", "現金收入", "轉帳傳票作業" })
            EXPECT_FALSE(text.contains(QString::fromUtf8(table))) << text.toStdString();
    }
}

} // namespace
