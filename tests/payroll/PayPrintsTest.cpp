// The statements behind the pay run's search and the payroll printouts: which pay records each
// one selects, in what order, and that typed criteria are only text to compare.

#include "core/mod一般.h"
#include "payroll/PayPrints.h"
#include "payroll/PayrollTestData.h"
#include "platform/report/RowSet.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

using namespace testing_support;
using platform::report::RowSet;

namespace {

// Three employees with an account, an empty account and a blank account, plus five pay records
// over two pay dates. One record belongs to X999, who has no personnel row.
class PayPrintsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPersonnel(db(), "E001", "王小明", { "轉帳帳號", "0123456789" });
        addPersonnel(db(), "E002", "李大華", { "轉帳帳號", "" });
        addPersonnel(db(), "AE01", "陳E00", { "轉帳帳號", "  " });
        payroll::PayRecordStore store(db());
        store.save(payValues("1140305", "E001", { "勞保費", "700", "健保費", "450", "所得稅", "300", "實發金額", "33989" }));
        store.save(payValues("1140405", "E001", { "勞保費", "700", "實發金額", "30000" }));
        store.save(payValues("1140305", "E002", { "實發金額", "25000" }));
        store.save(payValues("1140305", "AE01", { "健保費", "200", "實發金額", "1000" }));
        // A pay record whose employee has left personnel.
        store.save(payValues("1140305", "X999", { "勞保費", "100", "實發金額", "500" }));
    }
    // Runs the statement with its own bound parameters and returns one column as text, in the
    // statement's row order.
    QStringList column(const payroll::PayStatement& q, const QString& name)
    {
        const RowSet rows = RowSet::fromQuery(db(), q.sql, q.params);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, rows.columnIndex(name)).toString();
        return out;
    }
    // The query builders read these shared mod一般 globals, so each test sets them before it builds
    // a statement.
    static void criteria(const QString& from, const QString& to, const QString& employee)
    {
        mod一般::ReportDateFrom = from;
        mod一般::ReportDateTo = to;
        mod一般::ReportFrom = employee;
    }
};

struct SearchCase {
    const char* name;
    const char* from;
    const char* to;
    const char* employee;
    // Numbers are pay date followed by code, so they compare in that order.
    const char* numbers; // H薪資單號 in the grid's order
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PaySearchTest : public PayPrintsTest, public ::testing::WithParamInterface<SearchCase> { };

// Records come newest pay date first and by code within a date, so 1140405E001 precedes the March
// records AE01, E001 and E002.
TEST_P(PaySearchTest, listsTheRangesRecordsNewestFirst)
{
    const SearchCase& c = GetParam();
    const payroll::PayStatement q = payroll::BuildPaySearchQuery(c.from, c.to, QString::fromUtf8(c.employee));
    EXPECT_EQ(column(q, "H薪資單號").join(' '), QString::fromUtf8(c.numbers));
}

// Each case names the range and the typed employee text and lists the expected numbers.
INSTANTIATE_TEST_SUITE_P(Cases, PaySearchTest,
    ::testing::Values(
        // X999 has no personnel row: never listed.
        SearchCase { "wholeYear", "1140101", "1141231", "", "1140405E001 1140305AE01 1140305E001 1140305E002" },
        SearchCase { "oneMonth", "1140301", "1140331", "", "1140305AE01 1140305E001 1140305E002" },
        // A chosen item: its code, the name after the blanks cut off with the 10 characters.
        SearchCase { "chosenItem", "1140101", "1141231", "E001        王小明", "1140405E001 1140305E001" },
        // The text is contained in the code or the name.
        SearchCase { "containedInNameOrCode", "1140101", "1141231", "E00",
            "1140405E001 1140305AE01 1140305E001 1140305E002" },
        SearchCase { "byName", "1140101", "1141231", "大華", "1140305E002" },
        SearchCase { "emptyUpperDate", "1140101", "", "", "" },
        SearchCase { "percentIsText", "1140101", "1141231", "%", "" },
        SearchCase { "quoteIsText", "1140101", "1141231", "E0'1", "" }),
    CaseName());

// The first item is empty; then come the personnel ordered by code, each code padded to twelve
// characters: "AE01" plus eight blanks, then the name. X999 has no personnel row and is absent, so
// there are four items.
TEST_F(PayPrintsTest, employeeListPadsCodesToTwelve)
{
    const QStringList items = payroll::employeeComboItems(db());
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], "");
    EXPECT_EQ(items[1], "AE01        陳E00");
    EXPECT_EQ(items[2], "E001        王小明");
}

// Within a pay date the records run by code.
TEST_F(PayPrintsTest, payslipsOfAPayDateOverACodeRange)
{
    struct Case {
        const char* date;
        const char* from;
        const char* to;
        const char* numbers;
    };
    const Case cases[] = {
        { "1140305", "E001", "E002", "1140305E001 1140305E002" },
        // An empty last code has no upper end.
        { "1140305", "E002", "", "1140305E002 1140305X999" },
        // An empty pay date matches every pay date, in pay-date order.
        { "", "E001", "E001", "1140305E001 1140405E001" },
        { "1140305", "E002", "E001", "" },
        { "%", "", "", "" },
    };
    // The cases set only the pay date and the code range; ReportDateTo keeps whatever it held
    // before.
    for (const Case& c : cases) {
        mod一般::ReportDateFrom = c.date;
        mod一般::ReportFrom = c.from;
        mod一般::ReportTo = c.to;
        EXPECT_EQ(column(payroll::payslipQuery(), "薪資單號").join(' '), QString::fromUtf8(c.numbers))
            << c.date << " " << c.from << " " << c.to;
    }
}

// Option 0 lists records with an account, option 1 those without one and option 2 all of them.
// AE01's blank account counts as none, so 0 and 1 together give 2.
TEST_F(PayPrintsTest, transferListOptionsAddUp)
{
    criteria("1140305", "", "");
    // A blank account is stored empty; X999's record has no personnel row and so no account.
    EXPECT_EQ(column(payroll::transferQuery(0), "員工代號"), QStringList({ "E001" }));
    EXPECT_EQ(column(payroll::transferQuery(1), "員工代號"), QStringList({ "AE01", "E002", "X999" }));
    EXPECT_EQ(column(payroll::transferQuery(2), "員工代號"), QStringList({ "AE01", "E001", "E002", "X999" }));
}

// The detail list drops records that withhold nothing and lists records by pay date, then code, so
// E001 appears for March and again for April. The text matches the start of the code or name only:
// "E00" misses AE01 and "00" matches nothing. The summary gives one row per employee.
TEST_F(PayPrintsTest, insuranceListsMatchThePrefixAndLeaveZerosOut)
{
    struct Case {
        const char* employee;
        bool detail;
        const char* codes;
    };
    const Case cases[] = {
        // E002's record withholds nothing.
        { "", true, "AE01 E001 X999 E001" },
        { "E00", true, "E001 E001" },
        // The beginning of the name: 陳E00 begins with 陳.
        { "陳", true, "AE01" },
        { "00", true, "" },
        { "", false, "AE01 E001 X999" },
        { "%", false, "" },
    };
    for (const Case& c : cases) {
        criteria("1140101", "9999999", QString::fromUtf8(c.employee));
        EXPECT_EQ(column(payroll::insuranceQuery(c.detail), "員工代號").join(' '), QString::fromUtf8(c.codes))
            << c.employee << " " << c.detail;
    }
    // An empty start date still finds E001's two records, and the summary adds 700 + 700 = 1400
    // and a single 300.
    criteria("", "9999999", "E001");
    const RowSet sums = RowSet::fromQuery(db(), payroll::insuranceQuery(false).sql, payroll::insuranceQuery(false).params);
    ASSERT_EQ(sums.rowCount(), 1);
    EXPECT_EQ(sums.value(0, sums.columnIndex("勞保費")).toString(), "1400");
    EXPECT_EQ(sums.value(0, sums.columnIndex("所得稅")).toString(), "300");
}

// "王" picks E001 alone. The annual sums stay exact: 本薪 30000.4 + 0.2 = 30000.6, and 實發金額 33989 +
// 30000 + 0.1 + 0.2 = 63989.3. The personal report lists each record in pay-date order, and the
// monthly one keeps X999.
TEST_F(PayPrintsTest, annualSumsAreExactPerEmployee)
{
    payroll::PayRecordStore(db()).save(payValues("1140505", "E001", { "本薪", "30000.4", "實發金額", "0.1" }));
    payroll::PayRecordStore(db()).save(payValues("1140605", "E001", { "本薪", "0.2", "實發金額", "0.2" }));
    criteria("1140101", "9999999", "王");
    const payroll::PayStatement q = payroll::salaryStatusQuery(payroll::SalaryReport::Annual);
    EXPECT_EQ(column(q, "本薪"), QStringList({ "30000.6" }));
    EXPECT_EQ(column(q, "實發金額"), QStringList({ "63989.3" }));
    EXPECT_EQ(column(q, "勞保費"), QStringList({ "1400" }));
    EXPECT_EQ(column(payroll::salaryStatusQuery(payroll::SalaryReport::Personal), "薪資單號"),
        QStringList({ "1140305E001", "1140405E001", "1140505E001", "1140605E001" }));
    criteria("", "9999999", "");
    EXPECT_EQ(column(payroll::salaryStatusQuery(payroll::SalaryReport::Monthly), "薪資單號").join(' '),
        "1140305AE01 1140305E001 1140305E002 1140305X999 1140405E001 1140505E001 1140605E001");
}

} // namespace
