/*
 * Tests the attendance rules as plain functions first: overtime length, pay dates, leave days and
 * day-hour totals. It then tests AttendanceStore on the test database for numbering, the duplicate
 * rule per kind, and the annual-leave balance kept in step with every save and delete. A final
 * test runs EXPLAIN QUERY PLAN on the statements of the busy paths and requires the expected index
 * and no full table scan. The parameterised suites give each case a name through PrintTo and
 * CaseName, so failures show which case broke.
 */
#include "attendance/AttendanceStore.h"
#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceRules.h"
#include "attendance/AttendanceStatements.h"
#include "attendance/AttendanceTestData.h"
#include "core/MasterStatements.h"
#include "payroll/PayComputation.h"
#include "personnel/人事資料.h"
#include "platform/db/RequiredRow.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlQuery>

using namespace attendance;
using platform::Money;
using namespace testing_support;

namespace {

// ---------------------------------------------------------------- rules

struct LengthCase {
    const char* name;
    // The times are passed as text in the order shown, and the expected minutes and hours are
    // strings too.
    QStringList times; // start hour, start minute, end hour, end minute
    QString minutes;
    QString hours;
};
// Lets googletest print a case by its name instead of by its raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
class OvertimeLengthTest : public ::testing::TestWithParam<LengthCase> { };

TEST_P(OvertimeLengthTest, minutesAndHoursRoundedToTwoPlaces)
{
    const LengthCase& c = GetParam();
    // Minutes are end minus start. 18:00 to 19:40 gives 100 minutes, and 100/60 rounds to 1.67. An
    // end before the start is not wrapped past midnight: 01:00 minus 22:00 gives -1260 minutes and
    // -21 hours.
    const auto length = overtimeLength(c.times[0], c.times[1], c.times[2], c.times[3]);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->minutes, c.minutes);
    EXPECT_EQ(length->hours, c.hours);
}
INSTANTIATE_TEST_SUITE_P(Cases, OvertimeLengthTest,
    ::testing::Values(LengthCase { "ninety", { "18", "00", "19", "30" }, "90", "1.5" },
        LengthCase { "hundredRoundsUp", { "18", "00", "19", "40" }, "100", "1.67" },
        LengthCase { "oneMinute", { "18", "00", "18", "01" }, "1", "0.02" },
        LengthCase { "twoHoursWhole", { "18", "00", "20", "00" }, "120", "2" },
        LengthCase { "equalTimes", { "18", "00", "18", "00" }, "0", "0" },
        LengthCase { "pastMidnightIsNegative", { "22", "00", "01", "00" }, "-1260", "-21" }),
    CaseName());

TEST(OvertimeLengthRule, needsAllFourBoxes)
{
    // An empty box in either position gives no length at all.
    EXPECT_FALSE(overtimeLength("18", "", "20", "00").has_value());
    EXPECT_FALSE(overtimeLength("", "00", "20", "00").has_value());
}

struct PayDateCase {
    const char* name;
    QString date;
    QString payDate;
};
void PrintTo(const PayDateCase& c, std::ostream* os) { *os << c.name; }
class PayDateTest : public ::testing::TestWithParam<PayDateCase> { };

// 1101231 rolls into 1110105 across the year. 0991231 gives 1000105, where the three-digit year
// reaches 100. 1000230 is not a real day and gives an empty result, as does an empty date.
TEST_P(PayDateTest, isTheFifthOfTheFollowingMonth) { EXPECT_EQ(payDateAfter(GetParam().date), GetParam().payDate); }
INSTANTIATE_TEST_SUITE_P(Cases, PayDateTest,
    ::testing::Values(PayDateCase { "december", "1101231", "1110105" },
        PayDateCase { "endOfJanuary", "1100131", "1100205" }, PayDateCase { "yearNinetyNine", "0991231", "1000105" },
        PayDateCase { "midMonth", "1001215", "1010105" }, PayDateCase { "noSuchDay", "1000230", "" },
        PayDateCase { "empty", "", "" }),
    CaseName());

// The rule is the clock's date plus 30 days, then the fifth of that month. Mid-January plus 30
// lands in February, giving 1100205. The first of January plus 30 stays in January. The end of
// January plus 30 passes the 28 days of February, giving 1100305.
TEST(DefaultPayDate, isTheFifthOfTheMonthThirtyDaysAhead)
{
    struct Case {
        const char* name;
        QDate today;
        QString payDate;
    };
    const Case cases[] = {
        { "midApril", { 2021, 4, 15 }, "1100505" },
        { "midJanuary", { 2021, 1, 15 }, "1100205" },
        { "firstOfJanuary", { 2021, 1, 1 }, "1100105" },
        { "endOfJanuaryCommonYear", { 2021, 1, 31 }, "1100305" },
    };
    for (const Case& c : cases) {
        platform::setFixedNow(QDateTime(c.today, QTime(9, 0)));
        EXPECT_EQ(defaultPayDate(), c.payDate) << c.name;
    }
    // Clears the fixed clock so the dates set in the loop do not carry over into later tests.
    platform::setFixedNow(std::nullopt);
}

TEST(LeaveDaysRule, hoursBecomeDaysRoundedToThreePlaces)
{
    struct Case {
        const char* name;
        QString days, hours;
        int dayHours;
        QString expected;
    };
    const Case cases[] = {
        { "dayAndFourHours", "1", "4", 8, "1.5" },
        { "threeHours", "", "3", 8, "0.375" },
        { "halfHourRoundsUp", "", "0.5", 8, "0.063" },
        { "twelveHours", "", "12", 8, "1.5" },
        { "sevenHourDay", "1", "3.5", 7, "1.5" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(leaveDays(c.days, c.hours, c.dayHours).toString(), c.expected) << c.name;
    // Surrounding spaces are ignored, and the short name 特休 also counts as annual leave.
    EXPECT_TRUE(isAnnualLeave(" 特休假 "));
    EXPECT_TRUE(isAnnualLeave("特休"));
    EXPECT_FALSE(isAnnualLeave("事假"));
}

TEST(LeaveTotalsRule, carryWholeDaysOutOfTheHours)
{
    struct Case {
        const char* name;
        QString days, hours;
        QString printedDays, printedHours;
    };
    const Case cases[] = {
        { "eightHoursMakeADay", "1", "8", "2", "0" },
        { "belowADay", "0", "7.5", "0", "7.5" },
        { "dayAndAHalfDay", "0", "15.5", "1", "7.5" },
        { "halfDayAndTenHours", "0.5", "10", "1.5", "2" },
        { "sixteenHours", "0", "16", "2", "0" },
    };
    for (const Case& c : cases) {
        // Whole days are carried out of the hours at 8 a day. 0.5 day plus 10 hours gives 1.5 days
        // and 2 hours. 16 hours gives 2 days and 0 hours.
        const DaysAndHours d = daysAndHours(Money::fromText(c.days), Money::fromText(c.hours), 8);
        EXPECT_EQ(d.days, c.printedDays) << c.name;
        EXPECT_EQ(d.hours, c.printedHours) << c.name;
    }
}

// ---------------------------------------------------------------- store

class AttendanceStoreTest : public DatabaseTest {
protected:
    // Each helper builds a fresh store for its kind on the fixture's database.
    AttendanceStore overtime() { return AttendanceStore(db(), AttendanceKind::overtime()); }
    AttendanceStore leave() { return AttendanceStore(db(), AttendanceKind::leave()); }
    AttendanceStore late() { return AttendanceStore(db(), AttendanceKind::lateArrival()); }
    int count(const QString& sql) { return db().scalar(sql)->toInt(); }
};

TEST_F(AttendanceStoreTest, serialsCountPerDateAndStopAfter999)
{
    struct Case {
        const char* name;
        QStringList stored;
        QString expected; // empty: the numbering stops
    };
    const Case cases[] = {
        { "firstOfTheDate", {}, "1100415001" },
        { "afterSeven", { "1100415001", "1100415007" }, "1100415008" },
        { "otherDatesIgnored", { "1100414009", "1100416003" }, "1100415001" },
        { "typedNumberOfTheDateCounts", { "1100415050" }, "1100415051" },
        { "nineHundredNinetyNineUsed", { "1100415999" }, "" },
    };
    for (const Case& c : cases) {
        // Both tables are emptied for every case, so each case sees only its own stored numbers.
        db().exec("DELETE FROM 加班資料");
        db().exec("DELETE FROM 遲到資料");
        for (const QString& n : c.stored) {
            // The same numbers go into the overtime and late tables, because each kind counts its
            // own table.
            insertRow(db(), "加班資料", overtimeValues(n, "E001", "王", n.left(7), "1100505", "加班費1", "30"));
            insertRow(db(), "遲到資料", lateValues(n, "E001", "王", n.left(7), "1100505", "5"));
        }
        if (c.expected.isEmpty()) {
            try {
                // A number is the date plus a three-digit serial one above the highest stored for
                // that date. Once 999 is used, nextNumber throws instead of producing a number.
                overtime().nextNumber("1100415");
                ADD_FAILURE() << c.name;
            } catch (const NumberingError& e) {
                EXPECT_EQ(e.message(), "「1100415」的加班單號已編到 999, 無法再自動編號, 請自行輸入加班單號!");
            }
            EXPECT_THROW(late().nextNumber("1100415"), NumberingError);
            continue;
        }
        EXPECT_EQ(overtime().nextNumber("1100415"), c.expected) << c.name;
        EXPECT_EQ(late().nextNumber("1100415"), c.expected) << c.name;
    }
}

TEST_F(AttendanceStoreTest, newRecordGetsTheDatesNextNumberAndATypedNumberIsKept)
{
    QStringList a = overtimeValues("", "E001", "王小明", "1100415", "1100505", "加班費1", "90");
    // An empty number is filled with the date's next number, and that number is also written back
    // into the values.
    EXPECT_EQ(overtime().save(a), "1100415001");
    EXPECT_EQ(a[0], "1100415001");
    QStringList b = overtimeValues("", "E001", "王小明", "1100415", "1100505", "加班費2", "30");
    EXPECT_EQ(overtime().save(b), "1100415002");
    QStringList typed = overtimeValues("1100415002", "E002", "李", "1100415", "1100505", "加班費1", "30");
    // A typed number that is already stored is refused, and the table keeps its two rows.
    EXPECT_THROW(overtime().save(typed), platform::DuplicateKeyError);
    EXPECT_EQ(count("SELECT count(*) FROM 加班資料"), 2);
    const auto stored = overtime().load("1100415001");
    ASSERT_TRUE(stored.has_value());
    // load returns the columns in order. Here the time and hours columns are empty and 90 is the
    // minutes.
    EXPECT_EQ(stored->join('|'), "1100415001|E001|王小明|1100415|1100505|加班費1||||||90|");
}

TEST_F(AttendanceStoreTest, duplicateRulePerKindAndTheRecordItselfExcluded)
{
    QStringList first = overtimeValues("", "E001", "王", "1100415", "1100505", "加班費1", "90");
    overtime().save(first);
    QStringList same = overtimeValues("", "E001", "王", "1100415", "1100505", "加班費1", "60");
    // Overtime counts as a duplicate when employee, date and category match, whatever the minutes.
    EXPECT_THROW(overtime().save(same), DuplicateRecordError);
    EXPECT_EQ(same[0], "") << "no number is made for a refused record";
    first[11] = "120";
    // Passing the record's own number marks the save as an edit of that row, so it is not counted
    // as its own duplicate.
    EXPECT_EQ(overtime().save(first, "1100415001"), "1100415001") << "an edit is not its own duplicate";

    QStringList lateOne = lateValues("", "E001", "王", "1100415", "1100505", "15");
    late().save(lateOne);
    QStringList lateTwo = lateValues("", "E001", "王", "1100415", "1100505", "5");
    // For late arrivals, employee and date alone make a duplicate.
    EXPECT_THROW(late().save(lateTwo), DuplicateRecordError);
    QStringList otherDay = lateValues("", "E001", "王", "1100416", "1100505", "5");
    EXPECT_EQ(late().save(otherDay), "1100416001");

    QStringList sick = leaveValues("", "E001", "王", "1100415", "1100505", "病假", "1", "0");
    leave().save(sick);
    QStringList sickAgain = leaveValues("", "E001", "王", "1100415", "1100505", "病假", "0", "2");
    EXPECT_THROW(leave().save(sickAgain), DuplicateRecordError);
    QStringList personal = leaveValues("", "E001", "王", "1100415", "1100505", "事假", "0", "2");
    // For leave the category is part of the rule, so a 事假 on the same day is accepted. It gets
    // serial 002 because the 病假 took 001.
    EXPECT_EQ(leave().save(personal), "1100415002");
}

TEST_F(AttendanceStoreTest, annualLeaveFollowsEverySaveAndDelete)
{
    addBalance(db(), "E", "100", "7", "2", "5");
    addBalance(db(), "E", "099", "10", "0", "10");
    QStringList r = leaveValues("", "E", "王小明", "1000315", "1000405", "特休假", "1", "4");
    EXPECT_EQ(leave().save(r), "1000315001");
    // The balance reads as used / remaining. 1 day plus 4 hours is 1.5 days, so 2+1.5=3.5 used and
    // 5-1.5=3.5 remaining.
    EXPECT_EQ(balanceOf(db(), "E", "100"), "3.5 / 3.5");

    struct Step {
        const char* name;
        int column;
        QString value;
        QString year100, year099;
    };
    // Columns 7, 5 and 3 hold the hours, the category and the date. The balance year is the first
    // three digits of the date, so moving the date to 0991231 moves the booking from year 100 to
    // year 099.
    const Step steps[] = {
        { "oneDayOnly", 7, "", "3 / 4", "0 / 10" },
        { "toPersonalLeave", 5, "事假", "2 / 5", "0 / 10" },
        { "backToAnnualLeave", 5, "特休假", "3 / 4", "0 / 10" },
        { "typedShortName", 5, "特休", "3 / 4", "0 / 10" },
        { "intoYearNinetyNine", 3, "0991231", "2 / 5", "1 / 9" },
    };
    for (const Step& s : steps) {
        r[s.column] = s.value;
        // Each edit first backs the stored row out and then books the new values. Changing to 事假
        // therefore returns year 100 to 2 / 5.
        leave().save(r, "1000315001");
        EXPECT_EQ(balanceOf(db(), "E", "100"), s.year100) << s.name;
        EXPECT_EQ(balanceOf(db(), "E", "099"), s.year099) << s.name;
    }
    EXPECT_TRUE(leave().remove("1000315001"));
    // A delete backs out what the stored row had booked, here year 099.
    EXPECT_EQ(balanceOf(db(), "E", "099"), "0 / 10") << "backed out from the stored row";
    // A second delete finds no row, returns false and leaves the balance unchanged.
    EXPECT_FALSE(leave().remove("1000315001")) << "deleted meanwhile: nothing to back out";
    EXPECT_EQ(balanceOf(db(), "E", "099"), "0 / 10");
}

TEST_F(AttendanceStoreTest, balanceEdgeCases)
{
    addBalance(db(), "E", "100", "7", "6.5", "0.5");
    EXPECT_FALSE(leave().hasBalanceYear("E", "101"));
    EXPECT_TRUE(leave().hasBalanceYear("E", "100"));

    QStringList halfHour = leaveValues("", "E", "王", "1000301", "1000405", "特休假", "", "0.5");
    leave().save(halfHour);
    // Half an hour is 0.063 days at 8 a day, giving 6.5+0.063 and 0.5-0.063.
    EXPECT_EQ(balanceOf(db(), "E", "100"), "6.563 / 0.437");
    QStringList over = leaveValues("", "E", "王", "1000302", "1000405", "特休假", "1", "");
    leave().save(over);
    // Remaining days are allowed to drop below zero.
    EXPECT_EQ(balanceOf(db(), "E", "100"), "7.563 / -0.563") << "overbooking goes negative";

    // A year without a row books nothing, and nothing later.
    QStringList noRow = leaveValues("", "E", "王", "1010302", "1010405", "特休假", "1", "");
    EXPECT_EQ(leave().save(noRow), "1010302001");
    addBalance(db(), "E", "101", "7", "0", "7");
    // A balance row added later is not touched by the earlier year-101 save.
    EXPECT_EQ(balanceOf(db(), "E", "101"), "0 / 7");

    // An edit that fails on a duplicate number leaves the balance as it was.
    const QString before = balanceOf(db(), "E", "100");
    // Renaming record 1000301001 to the number already held by the 1000302 record throws. The
    // balance, changed before the throw, ends as it was.
    QStringList renamed = leaveValues("1000302001", "E", "王", "1000301", "1000405", "特休假", "3", "");
    EXPECT_THROW(leave().save(renamed, "1000301001"), platform::DuplicateKeyError);
    EXPECT_EQ(balanceOf(db(), "E", "100"), before);

    // An edit of a record another PC deleted stores nothing and backs nothing out.
    db().exec("DELETE FROM 請假資料 WHERE 請假單號 = '1000301001'");
    QStringList gone = leaveValues("1000301001", "E", "王", "1000301", "1000405", "特休假", "2", "");
    // Saving an edit of a row that no longer exists throws MissingRowError and inserts nothing in
    // its place.
    EXPECT_THROW(leave().save(gone, "1000301001"), platform::MissingRowError);
    EXPECT_EQ(balanceOf(db(), "E", "100"), before);
    EXPECT_EQ(count("SELECT count(*) FROM 請假資料 WHERE 請假單號 = '1000301001'"), 0);
}

TEST_F(AttendanceStoreTest, dayHoursSettingDecidesTheBookedDays)
{
    addBalance(db(), "E", "100", "7", "0", "7");
    QStringList r = leaveValues("", "E", "王", "1000301", "1000405", "特休假", "", "3.5");
    // The third argument sets the hours in a day, so 3.5 hours book 0.5 day instead of 0.438.
    AttendanceStore(db(), AttendanceKind::leave(), 7).save(r);
    EXPECT_EQ(balanceOf(db(), "E", "100"), "0.5 / 6.5");
}

// The statements of the busy paths, taken from the code that runs them: numbering, the
// duplicate rule, the balance row, the window's moves, the pay run's sums, the cascades of an
// employee's code and the prints' date range; each from the index its table keeps for it.
TEST_F(AttendanceStoreTest, hotPathsUseTheirIndexes)
{
    struct Case {
        QString name;
        core::QueryStatement statement;
        QString index;
    };
    std::vector<Case> cases { { "balanceRow", balanceRowStatement("E", "110"), "(員工代號=? AND 年度=?)" } };
    for (const AttendanceKind* kind :
        { &AttendanceKind::overtime(), &AttendanceKind::leave(), &AttendanceKind::lateArrival() }) {
        const QString table = kind->tableName();
        const QString byDate = table + "_" + kind->dateColumn();
        // A row of "E" in every column, sized to the table, is used only to build the duplicate
        // statements.
        const QStringList row(qsizetype(kind->table->columns().size()), "E");
        const core::MasterPolicy order = attendanceRecordPolicy(*kind);
        cases.push_back({ table + " nextNumber", nextNumberStatement(*kind, "1100415"), kind->numberColumn() });
        cases.push_back({ table + " duplicate", duplicateStatement(*kind, row), table + "_員工代號" });
        cases.push_back(
            { table + " duplicateOfAnEdit", duplicateStatement(*kind, row, "1100415001"), table + "_員工代號" });
        cases.push_back({ table + " first", core::edgeStatement(order, false), byDate });
        cases.push_back({ table + " last", core::edgeStatement(order, true), byDate });
        cases.push_back({ table + " place", core::placeStatement(order, "1100415001"), kind->numberColumn() });
        cases.push_back(
            { table + " next", core::neighbourStatement(order, { "1100415", "1100415001" }, true), byDate });
        cases.push_back(
            { table + " previous", core::neighbourStatement(order, { "1100415", "1100415001" }, false), byDate });
        const core::PrintJob print
            = attendancePrintJob(db(), *kind, { "1100401", "1100430", "E", "", 0, false }, "110/4/15");
        cases.push_back({ table + " print", { print.checkSql, print.checkParams }, byDate });
    }
    const std::pair<QString, QString> payRun[] = { { payroll::overtimeSumsSql(), "加班資料" },
        { payroll::lateSumsSql(), "遲到資料" }, { payroll::leaveSumsSql(), "請假資料" } };
    for (const auto& [sql, table] : payRun)
        cases.push_back({ table + " payRun", { sql, { "E", "1100505" } }, table + "_發薪日期" });
    const QStringList attendanceTables { "加班資料", "遲到資料", "請假資料" };
    int cascades = 0;
    // Only statements on the three attendance tables are kept. Any index of that table is enough,
    // hence the bare table-name prefix.
    auto addCascade = [&](const core::DocumentStatement& d, const QString& what) {
        if (!attendanceTables.contains(d.table))
            return;
        ++cascades;
        cases.push_back({ d.table + what, d.statement, d.table + "_" });
    };
    for (const auto& d : core::renameStatements(personnel::personnelPolicy(), "E", "F", "王", true))
        addCascade(d, " rename");
    for (const auto& d : core::inUseStatements(personnel::personnelPolicy(), "E"))
        addCascade(d, " inUse");
    // The employee's code is carried into and guards every attendance table.
    EXPECT_EQ(cascades, 6);

    for (const Case& c : cases) {
        // The statement is explained with its real parameters. Column 3 of SQLite's query plan is
        // the text of each step.
        QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + c.statement.sql, c.statement.params);
        QString plan;
        bool tableScan = false;
        while (q.next()) {
            const QString step = q.value(3).toString();
            plan += step + "\n";
            // A SCAN step that names no index reads the whole table. SEARCH steps, and scans
            // through an index, both pass.
            tableScan = tableScan || (step.startsWith("SCAN") && !step.contains("INDEX"));
        }
        EXPECT_TRUE(plan.contains(c.index)) << c.name.toStdString() << ": " << plan.toStdString();
        EXPECT_FALSE(tableScan) << c.name.toStdString() << ": " << plan.toStdString();
    }
}

} // namespace
