// Printing transfer vouchers: the rows of the work table (debit, credit and blank rows by 序),
// the saved query's positions and exact totals, and the pages of both forms.

#include "accounting/VoucherPrint.h"
#include "accounting/VoucherTestData.h"
#include "accounting/rpt傳票.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"

#include <QSqlQuery>
#include <QSqlRecord>

using accounting::VoucherPrintRequest;
using platform::report::PageModel;
using testing_support::addTransferVoucher;
using testing_support::TransferLine;

namespace {

// Every helper in this file passes this spec, so all tests here work on transfer vouchers.
const accounting::VoucherSpec& spec() { return accounting::transferVoucherSpec(); }

// SetUp stores a company name, and the first column of every printed row carries it.
class VoucherPrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db() is ready before the company data is saved.
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    // A voucher of `debits` debit halves and `credits` credit halves on separate lines.
    void addRows(const QString& number, int debits, int credits, const QString& date = "1000413")
    {
        std::vector<TransferLine> lines;
        for (int i = 1; i <= std::max(debits, credits); ++i) {
            TransferLine l;
            // The assignment replaces the whole line, so credit fields are set only after it. A
            // line past `debits` keeps empty debit fields. For example, 4 debits and 3 credits
            // give four lines, and the fourth is debit-only.
            if (i <= debits)
                l = { "6101", "薪資支出", "100" };
            if (i <= credits) {
                l.creditCode = "2101";
                l.creditName = "應付費用";
                l.creditAmount = "100";
            }
            lines.push_back(l);
        }
        addTransferVoucher(db(), number, date, lines);
    }
    // The bounds "" and "zzzzzzzzzzz" take in every digit-only voucher number used here, since
    // digits sort before letters.
    static VoucherPrintRequest range(int form = 0, bool dotMatrix = true)
    {
        VoucherPrintRequest r;
        r.scope = core::PrintScope::Range;
        r.rangeFrom = "";
        r.rangeTo = "zzzzzzzzzzz";
        r.form = form;
        r.dotMatrix = dotMatrix;
        return r;
    }
    // "序" per row of the saved query, in print order.
    QStringList printOrder(const VoucherPrintRequest& r)
    {
        // The work table must be filled before the saved query runs, because the query reads from
        // it.
        accounting::fillVoucherWorkTable(db(), spec(), r);
        QSqlQuery q = db().exec(accounting::voucherPrintSql(spec()));
        QStringList out;
        while (q.next())
            out << q.value(1).toString();
        return out;
    }
    PageModel preview(const VoucherPrintRequest& r)
    {
        // FakePreview captures the page models that PrintVouchers shows. An empty PageModel comes
        // back when nothing was shown.
        testing_support::FakePreview shown;
        accounting::PrintVouchers(db(), spec(), r, -1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
};

TEST_F(VoucherPrintTest, debitRowsComeBeforeCreditRowsAndBlankRowsFillThePage)
{
    addTransferVoucher(db(), "10004130001", "1000413",
        { { "6101", "薪資支出", "1500", "2101", "應付費用", "2000", "一月薪資" }, { "6101", "薪資支出", "500" } });
    VoucherPrintRequest r = range();
    r.scope = core::PrintScope::Single;
    r.single = "10004130001";
    EXPECT_EQ(printOrder(r), QStringList({ "1", "3", "202", "304", "305", "306", "307" }));

    QSqlQuery q = db().exec(accounting::voucherPrintSql(spec()));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.record().fieldName(4), "傳票單號");
    QStringList first;
    for (int c : { 0, 4, 5, 6, 7, 8, 9, 10, 11, 12 })
        first << q.value(c).toString();
    // The last two columns are the voucher's totals. Debits come to 1500 + 500 = 2000 and credits
    // to 2000, so both read 2000 on every row of the voucher.
    EXPECT_EQ(first, QStringList({ "燙金工作室", "10004130001", "1000413", "6101", "薪資支出", "一月薪資", "1500", "0",
                         "2000", "2000" }));
    // Three more next() calls step past 3 and 202 and land on 304, the first blank row.
    ASSERT_TRUE(q.next() && q.next() && q.next());
    QStringList blank;
    for (int c : { 6, 7, 8, 9, 10 })
        blank << q.value(c).toString();
    EXPECT_EQ(blank, QStringList({ "", "", "", "0", "0" })) << "a blank row holds empty text or 0";
}

struct FillCase {
    const char* name;
    int debits, credits, form;
    // Rows in the saved query for the whole voucher, counting blank rows.
    int rows; // after the blank rows
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class VoucherFillTest : public VoucherPrintTest, public testing::WithParamInterface<FillCase> { };

TEST_P(VoucherFillTest, everyVoucherFillsWholePages)
{
    const FillCase& c = GetParam();
    addRows("10004130001", c.debits, c.credits);
    EXPECT_EQ(printOrder(range(c.form)).size(), c.rows);
}

// Form 0 rows come in pages of seven: 4+3 lines fill one page exactly, and 8 lines spill into a
// second, giving 14. A voucher with no lines still prints one blank page. Form 1 pages hold
// twelve, so 7+6 = 13 rows take two pages, giving 24.
INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherFillTest,
    testing::Values(FillCase { "sevenRowsNoBlank", 4, 3, 0, 7 }, FillCase { "eightRowsSixBlank", 4, 4, 0, 14 },
        FillCase { "noLinesOneBlankPage", 0, 0, 0, 7 }, FillCase { "thirteenRowsOfTwelve", 7, 6, 1, 24 }),
    CaseName());

// The three vouchers have 7, 8 and 1 rows, so they take 1, 2 and 1 pages: four pages, with
// numbering restarting at each voucher. The second voucher's first page is not its last, so it
// shows stars in place of a total. Its second page shows the total 400, from four debits of 100.
TEST_F(VoucherPrintTest, pagesAreNumberedPerVoucherAndContinuedPagesShowStars)
{
    addRows("10004130001", 4, 3);
    addRows("10004130002", 4, 4);
    addRows("10004130003", 1, 0, "0991231");
    const PageModel model = preview(range());
    ASSERT_EQ(model.pages.size(), 4u);
    const auto texts = [&](size_t page) { return model.pages[page].textsInReadingOrder(); };
    const QString pageNumbers[] = { "1", "1", "2", "1" };
    for (size_t p = 0; p < 4; ++p) {
        const auto t = texts(p);
        // The page number is the text read right after the label 頁次：.
        const auto at = std::find(t.begin(), t.end(), QStringLiteral("頁次："));
        ASSERT_NE(at, t.end());
        EXPECT_EQ(*(at + 1), pageNumbers[p]) << "page " << p;
    }
    EXPECT_TRUE(model.pages[1].hasText("********"));
    EXPECT_FALSE(model.pages[2].hasText("********"));
    EXPECT_TRUE(model.pages[2].hasText("400"));
    EXPECT_TRUE(model.pages[0].hasText("100 年 04 月 13 日"));
    EXPECT_TRUE(model.pages[3].hasText("99 年 12 月 31 日"));
    EXPECT_EQ(model.pages[0].width.value(), 12240);
    EXPECT_EQ(model.pages[0].height.value(), 7920);
}

// An empty single number matches no voucher, so PrintVouchers returns NoRows and shows exactly one
// message.
TEST_F(VoucherPrintTest, nothingInTheScopeSaysSoForTheFormsToo)
{
    VoucherPrintRequest r = range();
    r.scope = core::PrintScope::Single;
    r.single = "";
    EXPECT_EQ(accounting::PrintVouchers(db(), spec(), r, -1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.texts(), QStringList({ "查無任何資料!" }));
}

// Each voucher fills one seven-row page. From 0002 with an empty upper bound, 0002 and 0003 print.
// From an empty lower bound up to 0002, 0001 and 0002 print. Either way that is 14 rows.
TEST_F(VoucherPrintTest, anEmptyUpperBoxPrintsToTheEndAndAnEmptyLowerBoxFromTheStart)
{
    addRows("10004130001", 1, 1);
    addRows("10004130002", 1, 1);
    addRows("10004130003", 1, 1);
    VoucherPrintRequest r = range();
    r.rangeFrom = "10004130002";
    r.rangeTo = "";
    EXPECT_EQ(printOrder(r).size(), 14);
    r.rangeFrom = "";
    r.rangeTo = "10004130002";
    EXPECT_EQ(printOrder(r).size(), 14);
}

TEST(VoucherDateTextTest, theYearLosesLeadingZerosMonthAndDayKeepTwoDigits)
{
    EXPECT_EQ(accounting::voucherDateText("1000413"), "100 年 04 月 13 日");
    EXPECT_EQ(accounting::voucherDateText("0991231"), "99 年 12 月 31 日");
    EXPECT_EQ(accounting::voucherDateText(""), "");
}

struct GoldenCase {
    const char* name;
    int form;
    bool dotMatrix;
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class VoucherGoldenTest : public VoucherPrintTest, public testing::WithParamInterface<GoldenCase> { };

// A voucher going on to a second page, one of exactly a page, and a debit-only one.
TEST_P(VoucherGoldenTest, theFormPrintsAsReviewed)
{
    addTransferVoucher(db(), "10004130001", "1000413",
        { { "6101", "薪資支出", "1500", "2101", "應付費用", "2000", "一月薪資", "代扣" }, { "6102", "租金支出", "500" } });
    addRows("10004130002", 7, 6);
    addRows("10004130003", 1, 0);
    // The three vouchers cover a voucher that runs onto a second page, one that fills exactly a
    // page, and a debit-only one. The golden file is named after the case.
    testing_support::expectGolden(QString::fromUtf8(GetParam().name), preview(range(GetParam().form, GetParam().dotMatrix)));
}

INSTANTIATE_TEST_SUITE_P(Forms, VoucherGoldenTest,
    testing::Values(GoldenCase { "rpt傳票", 0, true }, GoldenCase { "rpt傳票_雷射", 0, false },
        GoldenCase { "rpt傳票1", 1, true }, GoldenCase { "rpt傳票1_雷射", 1, false }),
    [](const testing::TestParamInfo<GoldenCase>& info) {
        // Form 0 is named form1 and form 1 is named form2, with the printer kind appended.
        return std::string(info.param.form == 0 ? "form1" : "form2") + (info.param.dotMatrix ? "DotMatrix" : "Laser");
    });

} // namespace
