/*
 * Pins the platform clock to a fixed day and checks the date texts derived from it: compact
 * seven-digit dates with a three-digit year (13 April 2011 reads 1000413), the slashed form, month
 * ends, padding, the validity check, billing months and invoice periods, plus two amount and text
 * helpers. The PinnedClock fixture sets "now" for a test and clears it afterwards. The
 * parameterized suites feed named cases through CaseName, and BillingMonthTest adds parameters on
 * top of the pinned clock.
 */
#include "core/mod一般.h"
#include "platform/forms/Clock.h"
#include "support/NamedCases.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace mod一般;

namespace {

// Each pin sets 9:00 on the given day; TearDown passes nullopt so a pinned day never carries over
// into a later test.
class PinnedClock : public ::testing::Test {
protected:
    void pin(int y, int m, int d) { platform::setFixedNow(QDateTime(QDate(y, m, d), QTime(9, 0))); }
    void TearDown() override { platform::setFixedNow(std::nullopt); }
};

TEST_F(PinnedClock, todayTexts)
{
    pin(2011, 4, 13);
    EXPECT_EQ(RocToday(), "1000413");
    // Thirty days past 13 April is 13 May, since April has 30 days.
    EXPECT_EQ(RocTodayPlus30(), "1000513");
    // Back 13 days reaches 31 March, then 17 more reach 14 March.
    EXPECT_EQ(RocTodayMinus30(), "1000314");
    EXPECT_EQ(RocTodayMinus60(), "1000212");
    // 180 days back crosses into 2010, whose year is written with a leading zero as 099.
    EXPECT_EQ(RocTodayMinus180(), "0991015");
    // The text form drops leading zeros and joins the parts with slashes.
    EXPECT_EQ(RocTodayText(), "100/4/13");
    pin(2010, 10, 15);
    EXPECT_EQ(RocToday(), "0991015");
    // The compact form pads the two-digit year to three, while the text form leaves it as 99.
    EXPECT_EQ(RocTodayText(), "99/10/15");
}

TEST_F(PinnedClock, monthEndOfToday)
{
    pin(2011, 4, 13);
    EXPECT_EQ(RocMonthEnd(), "1000430");
    pin(2012, 2, 10);
    // 2012, year 101, is a leap year, so its February ends on the 29th.
    EXPECT_EQ(RocMonthEnd(), "1010229");
    pin(2011, 1, 31);
    // A day that is already the last of its month stays as it is.
    EXPECT_EQ(RocMonthEnd(), "1000131");
}

struct TextCase {
    const char* name;
    QString in;
    QString out;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
class MonthEndOfTest : public ::testing::TestWithParam<TextCase> { };
// A month above 12, non-digit text or an empty box gives empty text instead of a date.
TEST_P(MonthEndOfTest, lastDayOfTheDatesMonth) { EXPECT_EQ(RocMonthEndOf(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, MonthEndOfTest,
    ::testing::Values(TextCase { "february", "1000215", "1000228" }, TextCase { "leapFebruary", "1010210", "1010229" },
        TextCase { "alreadyLast", "0991231", "0991231" }, TextCase { "notADate", "1001340", "" },
        TextCase { "letters", "abcdefg", "" }, TextCase { "empty", "", "" }),
    CaseName());

struct CheckCase {
    const char* name;
    QString text;
    int expected;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
class CheckRocDateTest : public ::testing::TestWithParam<CheckCase> { };
// 0 means accepted and 9 rejected: empty text and six characters (a two-digit year) pass, while
// other lengths, month 13, 29 February outside a leap year, letters and blanks fail.
TEST_P(CheckRocDateTest, answersZeroOrNine) { EXPECT_EQ(CheckRocDate(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, CheckRocDateTest,
    ::testing::Values(CheckCase { "empty", "", 0 }, CheckCase { "valid", "1000413", 0 },
        CheckCase { "sixCharacters", "990101", 0 }, CheckCase { "notLeap", "1000229", 9 },
        CheckCase { "leap", "1010229", 0 }, CheckCase { "month13", "1001301", 9 }, CheckCase { "fiveLong", "10004", 9 },
        CheckCase { "eightLong", "10004130", 9 }, CheckCase { "lettersInYear", "1a00413", 9 },
        CheckCase { "lettersInDay", "10004ab", 9 }, CheckCase { "blanks", "1000 13", 9 }),
    CaseName());

struct PadCase {
    const char* name;
    QString text;
    int digits;
    QString expected;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
class PadRocDateTest : public ::testing::TestWithParam<PadCase> { };
// The text helper and the box helper must agree; digits 0 or negative mean seven, so "990101"
// becomes "0990101", while "99011" against 7 is two short and stays as it is.
TEST_P(PadRocDateTest, addsTheLeadingZeroOnlyWhenOneShort)
{
    QString text = GetParam().text;
    PadRocDate(text, GetParam().digits);
    EXPECT_EQ(text, GetParam().expected);
    QLineEdit box(GetParam().text);
    PadRocDateBox(&box, GetParam().digits);
    EXPECT_EQ(box.text(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, PadRocDateTest,
    ::testing::Values(PadCase { "date", "990101", 0, "0990101" }, PadCase { "yearMonth", "9901", 5, "09901" },
        PadCase { "year", "99", 3, "099" }, PadCase { "alreadyFull", "1000413", 0, "1000413" },
        PadCase { "twoShort", "99011", 7, "99011" }, PadCase { "negativeMeansSeven", "990101", -1, "0990101" },
        PadCase { "notANumber", "99a101", 0, "99a101" }),
    CaseName());

struct BillingCase {
    const char* name;
    QString closing;
    QString date;
    QString expected;
};
void PrintTo(const BillingCase& c, std::ostream* os) { *os << c.name; }
class BillingMonthTest : public PinnedClock, public ::testing::WithParamInterface<BillingCase> { };
TEST_P(BillingMonthTest, datesAfterTheClosingDayMoveOn)
{
    // With today pinned, an empty date falls back to 13 April, which is before the closing day 25,
    // so it gives 10004.
    pin(2011, 4, 13);
    EXPECT_EQ(BillingMonth(GetParam().closing, GetParam().date), GetParam().expected);
}
// A date after the closing day moves to the next month (26 December of year 100 gives 10101); a
// closing day of 0, empty or 31 never moves; "25日" acts as 25; a bad day gives empty text.
INSTANTIATE_TEST_SUITE_P(Cases, BillingMonthTest,
    ::testing::Values(BillingCase { "afterClosing", "25", "1000426", "10005" },
        BillingCase { "onClosing", "25", "1000425", "10004" }, BillingCase { "yearMovesOn", "25", "1001226", "10101" },
        BillingCase { "todayBeforeClosing", "25", "", "10004" },
        BillingCase { "noClosingDay", "0", "1001231", "10012" },
        BillingCase { "emptyClosingDay", "", "1001231", "10012" },
        BillingCase { "closing31NeverMoves", "31", "1000131", "10001" },
        BillingCase { "yearKeepsThreeDigits", "5", "0981206", "09901" },
        BillingCase { "closingWithText", "25日", "1000426", "10005" },
        BillingCase { "dayNotANumber", "25", "10004ab", "" }),
    CaseName());

TEST_F(PinnedClock, billingMonthOfTodayAfterTheClosingDay)
{
    pin(2011, 4, 26);
    // Today, 26 April, is past closing day 25, so the month moves on to 10005.
    EXPECT_EQ(BillingMonth("25", ""), "10005");
}

TEST_F(PinnedClock, invoicePeriods)
{
    pin(2011, 4, 13);
    // Periods pair an odd month with the next even one: April gives 03–04, January and February
    // share one period, and December gives 11–12.
    EXPECT_EQ(InvoicePeriod(), "1000304");
    pin(2011, 1, 5);
    const QString january = InvoicePeriod();
    pin(2011, 2, 28);
    EXPECT_EQ(InvoicePeriod(), january);
    pin(2011, 12, 1);
    EXPECT_EQ(InvoicePeriod(), "1001112");

    // The dashed date 100-05-20 falls in the 05–06 period; 30 February and non-dates give empty
    // text.
    EXPECT_EQ(InvoicePeriodOf("100-05-20"), "1000506");
    EXPECT_EQ(InvoicePeriodOf("099-01-31"), "0990102");
    EXPECT_EQ(InvoicePeriodOf("100-12-31"), "1001112");
    EXPECT_EQ(InvoicePeriodOf("100-02-30"), "");
    EXPECT_EQ(InvoicePeriodOf("abc"), "");
}

TEST(AmountTest, formatAmountAndLeftBytesKeepTheirMeaning)
{
    // The amount gains a thousands comma and loses its trailing zero, and a non-number gives empty
    // text; LeftBytes keeps whole characters within the byte count, here the first two of four,
    // and a negative count gives empty text.
    EXPECT_EQ(FormatAmount("1234.50"), "1,234.5");
    EXPECT_EQ(FormatAmount("x"), "");
    EXPECT_EQ(LeftBytes(QStringLiteral("客戶資料"), 5), QStringLiteral("客戶"));
    EXPECT_EQ(LeftBytes("ABC", -1), "");
}

} // namespace
