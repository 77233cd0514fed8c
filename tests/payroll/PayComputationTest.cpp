// The pay run's figures: due days, pay dates, base pay, the attendance of a pay date counted
// and priced, and the totals, on a small fixture built in code.

#include "payroll/PayComputation.h"
#include "payroll/PayrollTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using namespace payroll;
using platform::Money;
using namespace testing_support;

namespace {

// One due-days case; the name only labels the test.
struct DueCase {
    const char* name;
    const char* payDate;
    int days;
};
// Prints just the name so the generated case names stay short.
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class DueDays : public ::testing::TestWithParam<DueCase> { };

// The March 1 case goes back 30 days to January 30 and gives January's 31 days. The March 5 case
// gives February 2011's 28 days and the leap-year case February 2012's 29. Month 13 yields 0.
TEST_P(DueDays, AreTheDaysOfTheMonthThirtyDaysBefore)
{
    EXPECT_EQ(DueDaysOfPayDate(QString::fromUtf8(GetParam().payDate)), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(Payroll, DueDays,
    ::testing::Values(DueCase { "March5", "1000305", 28 }, DueCase { "March1", "1000301", 31 },
        DueCase { "LeapMarch2", "1010302", 29 }, DueCase { "July31", "1000731", 31 },
        DueCase { "YearMonthMarch", "10003", 31 }, DueCase { "YearMonthMay", "10005", 30 },
        DueCase { "NoDate", "1001305", 0 }),
    CaseName());

// Only a valid seven-digit date or a five-digit year and month passes: 1010229 is a leap day,
// while 1000230 (February 30), four digits, eight digits and a letter are refused.
TEST(PayDate, EnterAcceptsADateOrAYearMonthOnly)
{
    for (const char* ok : { "1140305", "11403", "1010229" })
        EXPECT_TRUE(payDateAccepted(QString::fromUtf8(ok))) << ok;
    for (const char* bad : { "", "1001305", "1000230", "1003", "100", "10003051", "11a0305" })
        EXPECT_FALSE(payDateAccepted(QString::fromUtf8(bad))) << bad;
}

// Today is 2025-03-20, so a fresh record proposes 1140305 with February's 28 days. A remembered
// 1140405 gives March's 31.
TEST(PayDate, ANewRecordProposesTheRememberedDateOrTheFifthOfThisMonth)
{
    const QDate march20(2025, 3, 20);
    const ProposedPayDate fresh = proposePayDate(QString(), march20);
    EXPECT_EQ(fresh.payDate, "1140305");
    EXPECT_EQ(fresh.dueDays, 28);
    const ProposedPayDate remembered = proposePayDate("1140405", march20);
    EXPECT_EQ(remembered.payDate, "1140405");
    EXPECT_EQ(remembered.dueDays, 31);
    // A remembered text that is no date falls back to today's month.
    EXPECT_EQ(proposePayDate("1141399", march20).payDate, "1140305");
}

TEST(BasePay, FollowsTheBasisAndRoundsOnlyThePricedBases)
{
    EmployeePayParameters r;
    r.月薪 = Money::fromText("30000.5");
    r.日薪 = Money(1001);
    r.時薪 = Money::fromText("183.33");
    EXPECT_EQ(basePay("日薪", "2.5", "", r), "2503");
    EXPECT_EQ(basePay("時薪", "30", "", r), "0"); // an empty hours box
    EXPECT_EQ(basePay("時薪", "", "3", r), "550");
    EXPECT_EQ(basePay("月薪", "3", "3", r), "30000.5");
    EXPECT_EQ(basePay("", "3", "3", r), "30000.5"); // no basis counts as monthly
}

TEST(PayTotals, RoundOnlyTheTwoSumsAndMayGoNegative)
{
    PayTotals t = RecalcPayTotals({ "30000.4", "0.4", "", "abc" }, { "0.4" });
    EXPECT_EQ(t.additions, Money(30001));
    EXPECT_EQ(t.deductions, Money(0));
    EXPECT_EQ(t.net, Money(30001));
    t = RecalcPayTotals({ "100" }, { "300", "50" });
    EXPECT_EQ(t.net.toString(), "-250");
    EXPECT_EQ(priced("1.67", Money(200)), "334");
    EXPECT_EQ(priced("2.5", Money(1)), "3"); // halves away from zero
}

// Loads a month of attendance before each test.
class PayAttendance : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addMonthAttendance(db());
    }
    // Fixes the employee, the pay date 1140305, the other units and the due days "28"; a test
    // varies only the unit and the basis.
    LeaveFigures leave(const QString& unit, const QString& basis = "月薪")
    {
        return SumLeave(db(), "E001", "1140305", unit, "天", "天", basis, "28", 8);
    }
};

// Minutes turn into hours to two places (190/60 = 3.1666… gives 3.17, 45/60 gives 0.75). 次 counts
// rows, and the extra late row of 0 minutes still raises the count from 2 to 3. An employee with
// no rows gets "0" in each figure.
TEST_F(PayAttendance, OvertimeAndLateCountOnlyThePayDate)
{
    OvertimeAndLate r = SumOvertimeAndLate(db(), "E001", "1140305", "時", "分", "分");
    EXPECT_EQ(r.overtime1, "3.17"); // 190 minutes; the 600 of another pay date left out
    EXPECT_EQ(r.overtime2, "45");
    EXPECT_EQ(r.late, "17");
    r = SumOvertimeAndLate(db(), "E001", "1140305", "分", "", "次");
    EXPECT_EQ(r.overtime1, "190");
    EXPECT_EQ(r.overtime2, "0.75");
    EXPECT_EQ(r.late, "2");
    insertRow(db(), "遲到資料", lateValues("L3", "E001", "王小明", "1140205", "1140305", "0"));
    EXPECT_EQ(SumOvertimeAndLate(db(), "E001", "1140305", "時", "時", "次").late, "3");
    r = SumOvertimeAndLate(db(), "E002", "1140305", "時", "時", "分");
    EXPECT_EQ(r.overtime1 + r.overtime2 + r.late, "000");
}

// Pricing uses the rounded hours: 100/60 shows 1.67, and 1.67 × 200 = 334, not 333.33.
TEST_F(PayAttendance, OneHundredMinutesAreOnePointSixSevenHours)
{
    db().exec("DELETE FROM 加班資料");
    insertRow(db(), "加班資料", overtimeValues("A9", "E001", "王小明", "1140210", "1140305", "加班費1", "100"));
    const QString hours = SumOvertimeAndLate(db(), "E001", "1140305", "時", "時", "分").overtime1;
    EXPECT_EQ(hours, "1.67");
    EXPECT_EQ(priced(hours, Money(200)), "334");
}

struct LeaveUnitCase {
    const char* name;
    const char* unit;
    const char* shown;
    const char* unitAfter;
};
void PrintTo(const LeaveUnitCase& c, std::ostream* os) { *os << c.name; }

// Runs on the attendance fixture, one case per unit.
class LeaveUnit : public PayAttendance, public ::testing::WithParamInterface<LeaveUnitCase> { };

// 時 shows 12 and 天 shows 1.5. An empty unit becomes 天, and an unknown unit keeps its name and
// shows 0.
TEST_P(LeaveUnit, ShowsTheDayTotalInTheEmployeesUnit)
{
    const LeaveFigures f = leave(QString::fromUtf8(GetParam().unit));
    EXPECT_EQ(f.personal, QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(f.personalUnit, QString::fromUtf8(GetParam().unitAfter));
    // Days present always take the day totals, whatever the unit shows.
    EXPECT_EQ(f.daysPresent.value_or("-"), "25");
}

INSTANTIATE_TEST_SUITE_P(Payroll, LeaveUnit,
    ::testing::Values(LeaveUnitCase { "Hours", "時", "12", "時" }, LeaveUnitCase { "Days", "天", "1.5", "天" },
        LeaveUnitCase { "EmptyBecomesDays", "", "1.5", "天" }, LeaveUnitCase { "OtherUnitShowsZero", "週", "0", "週" }),
    CaseName());

// The note lists 婚假 and 公假 with their day amounts, separated by ", ". The 日薪 basis leaves days
// present unset. With only a 特休 row whose typed category counts as no kind, days present stays at
// the full 28 given.
TEST_F(PayAttendance, LeaveGivesAnnualLeaveDaysPresentAndTheNote)
{
    LeaveFigures f = leave("天");
    EXPECT_EQ(f.sick, "0.5");
    EXPECT_EQ(f.absence, "0");
    EXPECT_EQ(f.annual, "1");
    EXPECT_EQ(f.note.value_or("-"), "婚假3天, 公假0.5天");
    // Only the monthly basis touches the days present.
    EXPECT_FALSE(leave("天", "日薪").daysPresent.has_value());
    // One hour of 公假 alone rounds to two places; no other kind leaves the note alone.
    db().exec("DELETE FROM 請假資料");
    insertRow(db(), "請假資料", leaveValues("V9", "E001", "王小明", "1140214", "1140305", "公假", "0", "1"));
    EXPECT_EQ(leave("天").note.value_or("-"), "公假0.13天");
    db().exec("DELETE FROM 請假資料");
    insertRow(db(), "請假資料", leaveValues("V9", "E001", "王小明", "1140214", "1140305", "特休", "2", "0"));
    f = leave("天");
    EXPECT_FALSE(f.note.has_value());
    EXPECT_EQ(f.annual, "0"); // a typed category is not a kind
    EXPECT_EQ(f.daysPresent.value_or("-"), "28");
}

// The code is found after its blanks are trimmed, and the name is found too. A partial code or
// text shaped like a SQL condition finds nothing, and an employee with a leaving date is still
// found.
TEST_F(PayAttendance, TheLookupFindsByExactCodeOrNameLeaversIncluded)
{
    addE001(db(), { "離職日期", "1131231" });
    EXPECT_EQ(LookupEmployeePayParameters(db(), "  E001 ").value_or(QStringList()).value(1), "王小明");
    EXPECT_EQ(LookupEmployeePayParameters(db(), "王小明").value_or(QStringList()).value(0), "E001");
    EXPECT_FALSE(LookupEmployeePayParameters(db(), "E00").has_value());
    EXPECT_FALSE(LookupEmployeePayParameters(db(), "E001' OR '1'='1").has_value());
    const EmployeePayParameters p = payParametersOfPick(*personnelPayRow(db(), "E001"));
    EXPECT_EQ(p.月薪, Money(30000));
    EXPECT_EQ(p.加班費2, Money(5));
    EXPECT_EQ(p.曠職, Money(1200));
    EXPECT_EQ(p.所得稅, Money(300));
}

} // namespace
