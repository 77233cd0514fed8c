// Printing cash vouchers: the voucher form with the cash row, and the lists by number and by
// date with each voucher's number and date on its first line only, the count of lines and
// their total.

#include "accounting/VoucherPrint.h"
#include "accounting/VoucherTestData.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/forms/Clock.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

using accounting::VoucherPrintRequest;
using platform::report::PageModel;
using testing_support::addCashVoucher;

namespace {

// The cash kind name passed to addCashVoucher for expense vouchers.
const QString Paid = QStringLiteral("現金支出");

class CashVoucherPrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Sets the clock to 2024-02-12, which is ROC 113/02/12, so printed dates stay fixed.
        platform::setFixedNow(QDateTime(QDate(2024, 2, 12), QTime(9, 0)));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
        // Two expense vouchers of three lines on two dates, one of them on the 10th too.
        addCashVoucher(db(), Paid, "11302100001", "1130210",
            { { "6101", "薪資支出", "1500", "61", "營業費用", "二月薪資" }, { "6102", "租金支出", "12000", "61", "營業費用", "房租" },
                { "6103", "文具用品", "250", "61", "營業費用", "" } },
            false, "13750");
        addCashVoucher(db(), Paid, "11302090001", "1130209",
            { { "6104", "旅費", "800", "61", "營業費用", "" }, { "6105", "運費", "1200", "61", "營業費用", "" },
                { "6106", "郵電費", "60", "61", "營業費用", "" } },
            false, "2060");
    }
    // The FakePreview collects what PrintVouchers shows. This returns the first page model shown,
    // or an empty model if nothing was shown.
    PageModel preview(const accounting::VoucherSpec& spec, const VoucherPrintRequest& r)
    {
        testing_support::FakePreview shown;
        accounting::PrintVouchers(db(), spec, r, -1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Builds a request for one key: a voucher number for the form, or a date for the list by date.
    static VoucherPrintRequest single(const QString& key, int list)
    {
        VoucherPrintRequest r;
        r.scope = core::PrintScope::Single;
        r.single = key;
        r.list = list;
        return r;
    }
    static VoucherPrintRequest range(const QString& from, const QString& to, int list)
    {
        VoucherPrintRequest r;
        r.scope = core::PrintScope::Range;
        r.rangeFrom = from;
        r.rangeTo = to;
        r.list = list;
        return r;
    }
};

TEST_F(CashVoucherPrintTest, anExpenseVoucherPrintsItsCashRowAsTheCredit)
{
    const PageModel m = preview(accounting::cashExpenseVoucherSpec(), single("11302100001", -1));
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_TRUE(m.pages[0].hasText("現支傳票"));
    EXPECT_TRUE(m.pages[0].hasText("現金"));
    testing_support::expectGolden("rpt傳票_現金支出", m);
}

TEST_F(CashVoucherPrintTest, theListByNumberShowsEachVouchersNumberOnceAndEndsWithCountAndTotal)
{
    // A range from "" to "zzzzzzzzzzz" takes in every voucher number, and list 0 is the list by
    // number.
    const PageModel m = preview(accounting::cashExpenseVoucherSpec(), range("", "zzzzzzzzzzz", 0));
    ASSERT_EQ(m.pages.size(), 1u);
    const std::vector<QString> texts = m.pages[0].textsInReadingOrder();
    // 11302100001 has three lines, yet its number appears only once, on its first line.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("11302100001")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("113/02/09")), 1);
    const auto sum = std::find(texts.begin(), texts.end(), QStringLiteral("合　　計："));
    ASSERT_NE(sum, texts.end());
    // The three texts after the total label must be the line count 6 and its unit.
    EXPECT_EQ(std::vector<QString>(sum, std::min(sum + 3, texts.end())), std::vector<QString>({ "合　　計：", "6", "件" }));
    EXPECT_TRUE(m.pages[0].hasText("15,810"));
    testing_support::expectGolden("rpt現金支出明細表_單號", m);
}

TEST_F(CashVoucherPrintTest, theListOfOneDateListsEveryVoucherOfItUnderTheMaskedDate)
{
    addCashVoucher(db(), Paid, "11302100002", "1130210", { { "6101", "薪資支出", "5", "61", "營業費用", "" } });
    // Asking list 1 for the single date 1130210 prints that date as both bounds. It also prints
    // the date on the first line of each of that day's two vouchers, four times in all. The
    // voucher of the 9th is left out.
    const PageModel m = preview(accounting::cashExpenseVoucherSpec(), single("1130210", 1));
    ASSERT_EQ(m.pages.size(), 1u);
    const std::vector<QString> texts = m.pages[0].textsInReadingOrder();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("113/02/10")), 4) << "both bounds and two vouchers";
    EXPECT_TRUE(m.pages[0].hasText("日期起迄："));
    EXPECT_TRUE(m.pages[0].hasText("11302100002"));
    EXPECT_FALSE(m.pages[0].hasText("11302090001"));
    testing_support::expectGolden("rpt現金支出明細表_日期", m);
}

TEST_F(CashVoucherPrintTest, aRangeWithoutVouchersSaysSo)
{
    testing_support::FakePreview shown;
    messages.shown.clear();
    // No receipt voucher exists, so the receipt spec finds no rows and reports NoRows together
    // with its message.
    EXPECT_EQ(accounting::PrintVouchers(db(), accounting::cashReceiptVoucherSpec(), range("", "", 1), -1),
        core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.texts(), QStringList({ "查無任何資料!" }));
}

} // namespace
