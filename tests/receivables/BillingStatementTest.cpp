// The billing-detail statements: the window's checks and layout choice, and the three designs
// on their page models.

#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingPrints.h"
#include "receivables/BillingTestData.h"
#include "receivables/OpenMonths.h"
#include "receivables/frm請款明細表.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include "support/Rows.h"
#include "support/StandIn.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace platform::report;
using namespace testing_support;

namespace {

// Each test starts from a database holding customers C01 (大華) and C02 (東亞) and a company record
// whose name, address, phones and payment note the statements print; tests that need the firm
// design call setCompany again before printing.
class BillingStatementTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db() is ready before any rows are added.
        DatabaseTest::SetUp();
        addCustomer(db(), "C01", "大華");
        addCustomer(db(), "C02", "東亞");
        setCompany(QStringLiteral("燙金工作室"));
    }
    // The company name picks the design: with the landscape option, a name such as Os燙金 gives the
    // firm design instead of the plain landscape one, as the later tests show.
    void setCompany(const QString& name)
    {
        core::CompanyData company;
        company.公司名稱 = name;
        company.公司地址 = QStringLiteral("台北市");
        company.電話 = QStringLiteral("02-1234");
        company.傳真 = QStringLiteral("02-5678");
        // The 系統設定 text is printed on the statement as the payment note that the first test
        // checks.
        company.系統設定 = QStringLiteral("請於月底前付款");
        core::saveCompanyData(db(), company);
    }
    // The order of the worked example: 1000 + 200 + 34 at 5 %, dated 31 December of year 100.
    void addWorkedOrder(const QString& month = QStringLiteral("10012"), std::map<QString, QVariant> fields = {})
    {
        // emplace leaves a key the caller already passed untouched, so callers can add their own
        // fields to this order.
        fields.emplace(QStringLiteral("客戶單號"), QStringLiteral("PO-9"));
        fields.emplace(QStringLiteral("品名"), QStringLiteral("禮盒"));
        addPricedOrder(db(), QStringLiteral("100120015"), QStringLiteral("1001231"), QStringLiteral("C01"), month,
            { { "燙金", "100", "10", "1000" }, { "上光", "0.5", "400", "200" }, { "壓紋", "0", "0", "34" } }, fields);
    }
    // design 1 asks for portrait and 0 for landscape, which becomes the firm design under a
    // matching company name; sort 1 orders the lines by completion, and the two flags tick the
    // earlier-balance and blank-zero boxes.
    PageModel print(const QString& from, const QString& to, int design = 1, int sort = 0, bool unpaid = false,
        bool blankZeros = false)
    {
        auto w = openCriteriaWindow<frm請款明細表>();
        w->choose(QStringLiteral("sopt選擇報表"), design);
        w->choose(QStringLiteral("sopt排序"), sort);
        w->findChild<QCheckBox*>(QStringLiteral("chk列印前期未收金額"))->setChecked(unpaid);
        w->findChild<QCheckBox*>(QStringLiteral("chk金額為零印空白"))->setChecked(blankZeros);
        // previewMonths enters the month range into the window and returns the pages it previewed;
        // it returns no pages when the window rejects the input.
        return previewMonths(*w, from, to);
    }
    // The detail lines of a page: each line's texts left to right, between the captions and the footer.
    static std::vector<QStringList> lines(const Page& page, int firstTop, int lastTop)
    {
        // The map keys rows by their top coordinate, so the output runs from the top of the page
        // down; a text exactly at lastTop is left out.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() >= firstTop && t.rect.top.value() < lastTop)
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        std::vector<QStringList> out;
        for (auto& [top, texts] : rows) {
            // The pairs sort by left edge first, so each line reads left to right; two texts at
            // the same left edge would fall back to text order.
            std::sort(texts.begin(), texts.end());
            QStringList l;
            for (auto& [left, text] : texts)
                l << text;
            out.push_back(l);
        }
        return out;
    }
    static QString after(const QStringList& texts, const QString& caption)
    {
        const qsizetype i = texts.indexOf(caption);
        return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<none>");
    }
};

TEST_F(BillingStatementTest, theWorkedOrderPrintsItsDateNumberOnceAndTheTaxRoundedHalfAway)
{
    addWorkedOrder();
    const PageModel m = print("10012", "10012");
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // Portrait: the heading is 3165 high below the 400 top margin; three lines of 360.
    const auto rows = lines(p, 400 + 3165, 400 + 3165 + 3 * 360);
    ASSERT_EQ(rows.size(), 3u);
    // The first line of an order carries the date as month/day and the last four digits of the
    // order number (1001231 and 100120015 give 12/31-0015), plus the product and the customer's
    // order number; later lines of the same order carry only their price columns.
    EXPECT_EQ(rows[0], (QStringList { "12/31-0015", "禮盒", "燙金", "100", "10", "1,000", "PO-9" }));
    EXPECT_EQ(rows[1], (QStringList { "上光", "0.5", "400", "200" }));
    EXPECT_EQ(rows[2], (QStringList { "壓紋", "0", "0", "34" }));
    const QStringList texts = pageTexts(p);
    EXPECT_EQ(after(texts, "合　　計："), "1,234");
    // 1234 at 5 % is 61.7, which rounds to 62, so the total is 1234 + 62 = 1296.
    EXPECT_EQ(after(texts, "稅　　額："), "62");
    EXPECT_EQ(after(texts, "總　　計："), "1,296");
    EXPECT_TRUE(p.hasText("100年12月"));
    // The customer's name 大華 appears inside the brackets; the company's own address and phone
    // numbers appear on the line checked next.
    EXPECT_TRUE(p.hasText("[　大華公司　]"));
    EXPECT_TRUE(p.hasText("台北市　TEL：02-1234　FAX：02-5678"));
    EXPECT_TRUE(p.hasText("請於月底前付款"));
    // With the unpaid box left unticked, the earlier-balance caption does not print at all.
    EXPECT_FALSE(p.hasText("前期未收："));
}

TEST_F(BillingStatementTest, aHalfUnitOfTaxRoundsUpAndTwoSmallOrdersBillWhatTheAccountIsOwed)
{
    addPricedOrder(db(), "100120001", "1001201", "C01", "10012", { { "燙金", "1", "1230", "1230" } });
    addPricedOrder(db(), "100120002", "1001202", "C02", "10012", { { "燙金", "1", "10", "10" } });
    addPricedOrder(db(), "100120003", "1001203", "C02", "10012", { { "燙金", "1", "10", "10" } });
    const PageModel m = print("10012", "10012");
    // One page for each customer: C01's 1230 gives 61.5 tax, which rounds up to 62, while C02's
    // two orders of 10 sum to 20 before tax, and 1 tax gives 21.
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(after(pageTexts(m.pages[0]), "稅　　額："), "62");
    EXPECT_EQ(after(pageTexts(m.pages[1]), "總　　計："), "21");
    EXPECT_EQ(
        db().scalar("SELECT 應收金額 FROM 訂單未銷明細 WHERE 客戶代號 = 'C02' AND 請款年月 = '10012'")->toInt(), 21);
}

TEST_F(BillingStatementTest, eachCustomerAndMonthStartsItsOwnPageNumberedFromOne)
{
    // Month 09901 prints as 99年1月, with the leading zero of the year dropped.
    addPricedOrder(db(), "099010001", "0990105", "C01", "09901", { { "燙金", "1", "5", "5" } });
    addPricedOrder(db(), "100120001", "1001205", "C01", "10012", { { "燙金", "1", "5", "5" } });
    addPricedOrder(db(), "100120002", "1001206", "C02", "10012", { { "燙金", "1", "5", "5" } });
    const PageModel m = print("09901", "10012");
    ASSERT_EQ(m.pages.size(), 3u);
    const QString expected[][2] = { { "99年1月", "C01" }, { "100年12月", "C01" }, { "100年12月", "C02" } };
    for (size_t i = 0; i < 3; ++i) {
        const QStringList texts = pageTexts(m.pages[i]);
        EXPECT_EQ(after(texts, "請款年月："), expected[i][0]) << i;
        EXPECT_EQ(after(texts, "客戶名稱："), expected[i][1]) << i;
        // Every customer-month page restarts its page count at 1.
        EXPECT_EQ(after(texts, "頁　　次："), "1") << i;
    }
}

TEST_F(BillingStatementTest, aLongStatementRepeatsItsHeadingAndCountsItsPages)
{
    std::vector<PriceLine> many;
    // Forty lines of 1 do not fit one portrait page; they total 40, and 2 tax gives the 42 checked
    // on the second page.
    for (int i = 0; i < 40; ++i)
        many.push_back({ "燙金", "1", "1", "1" });
    addPricedOrder(db(), "100120001", "1001205", "C01", "10012", many);
    const PageModel m = print("10012", "10012");
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(after(pageTexts(m.pages[1]), "頁　　次："), "2");
    EXPECT_TRUE(m.pages[1].hasText("[　大華公司　]"));
    EXPECT_EQ(after(pageTexts(m.pages[1]), "總　　計："), "42");
}

// Each earlier month's tax is rounded on its own (10 at 5 % bills 11, twice), and a month only an
// account row names counts with what it received: the balance is the open months' 未收金額.
TEST_F(BillingStatementTest, theCustomerButtonPutsThePickedShortNameIntoTheBox)
{
    QString searched;
    platform::registerWindow("frm客戶輔助視窗", [&searched] {
        return new testing_support::StandIn([&searched] {
            searched = lookups::PickSearchText;
            mod一般::PickResult[0] = QStringLiteral("C01");
            mod一般::PickResult[1] = QStringLiteral("大華");
        });
    });
    auto w = openCriteriaWindow<frm請款明細表>();
    w->findChild<QLineEdit*>("txt客戶代號")->setText("大");
    w->findChild<QPushButton*>("scmd客戶代號")->click();
    EXPECT_EQ(searched, "大");
    // The box receives the short name from PickResult[1], not the code from PickResult[0].
    EXPECT_EQ(w->findChild<QLineEdit*>("txt客戶代號")->text(), "大華");
}

TEST_F(BillingStatementTest, theEarlierBalanceRoundsEachMonthsTaxAndCountsAccountOnlyMonths)
{
    // 10008 and 10009 each bill 11, and the account row for 10007 received 5 with nothing billed,
    // so the balance is 11 + 11 − 5 = 17.
    addPricedOrder(db(), "100080001", "1000805", "C01", "10008", { { "燙金", "1", "10", "10" } });
    addPricedOrder(db(), "100090001", "1000905", "C01", "10009", { { "燙金", "1", "10", "10" } });
    addAccount(db(), "C01", "10007", 5);
    addWorkedOrder();
    const PageModel m = print("10012", "10012", 1, 0, true);
    EXPECT_EQ(after(pageTexts(m.pages.at(0)), "前期未收："), "17");
    EXPECT_EQ(
        db().scalar("SELECT sum(未收金額) FROM 訂單未銷明細 WHERE 客戶代號 = 'C01' AND 請款年月 < '10012'")->toInt(),
        17);
}

TEST_F(BillingStatementTest, theEarlierMonthsUnpaidBalanceIsAddedToTheAmountDue)
{
    // 10010 bills 315 and has received 15, leaving 300; 10011 bills 105 and has received 105,
    // leaving 0; so the earlier balance is 300 and the amount due is 1296 + 300 = 1596.
    addPricedOrder(db(), "100100001", "1001005", "C01", "10010", { { "燙金", "1", "300", "300" } }); // 315 billed
    addPricedOrder(db(), "100110001", "1001105", "C01", "10011", { { "燙金", "1", "100", "100" } }); // 105 billed
    addAccount(db(), "C01", "10010", 15);
    addAccount(db(), "C01", "10011", 105);
    addWorkedOrder();
    const PageModel m = print("10012", "10012", 1, 0, true);
    const QStringList texts = pageTexts(m.pages.at(0));
    EXPECT_EQ(after(texts, "前期未收："), "300");
    EXPECT_EQ(after(texts, "本期總計："), "1,596");
    // The total lines up to the right while the balance shows.
    for (const PageText& t : m.pages[0].texts) {
        // Only the grand total 1,296 is checked for alignment; the other texts on the page are
        // skipped.
        if (t.text == u"1,296") {
            EXPECT_EQ(t.style.align, Align::Right);
        }
    }
}

// Orders without a billing month ('' or Null) are not billed yet; an account row without one
// bills nothing but keeps what it received, and the rows without one make one month. The open months, the one-pass sums
// of the ageing view, the owing customers and the statement's earlier balance all count it so.
struct MonthlessCase {
    const char* name;
    const char* monthlessOrder; // subtotal of a priced order without a billing month, or null
    const char* monthlessReceived; // 已收金額 of an account row without one, or null
    const char* earlierReceived; // 已收金額 of 10011, billed 105
    const char* previous; // 前期未收 of the statement of 10012
    bool nullMonth = false; // the month left Null instead of '', with a second Null row receiving 0
};
// gtest prints the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const MonthlessCase& c, std::ostream* os) { *os << c.name; }

// Combines the database fixture with the case parameter, so each case starts from the same
// customers and company.
class MonthlessAccountRow : public BillingStatementTest, public ::testing::WithParamInterface<MonthlessCase> { };

TEST_P(MonthlessAccountRow, billsNothingAndCountsItsReceiptsAlikeEverywhere)
{
    const MonthlessCase& c = GetParam();
    // The month-less order is never billed: in every case its 1000 leaves the earlier balance
    // unchanged.
    if (c.monthlessOrder)
        addPricedOrder(
            db(), "100050001", "1000505", "C01", "", { { "燙金", "1", c.monthlessOrder, c.monthlessOrder } });
    if (c.monthlessReceived)
        addAccount(db(), "C01", "", QString::fromLatin1(c.monthlessReceived));
    // The extra row receiving 0 gives two month-less account rows, which must still count as one
    // month; the updates then turn every '' month into NULL in both tables.
    if (c.nullMonth) {
        if (c.monthlessReceived)
            addAccount(db(), "C01", "", QStringLiteral("0"));
        db().exec("UPDATE 客戶帳款 SET 請款年月 = NULL WHERE 請款年月 = ''");
        db().exec("UPDATE 訂單資料 SET 請款年月 = NULL WHERE 請款年月 = ''");
    }
    addPricedOrder(db(), "100110001", "1001105", "C01", "10011", { { "燙金", "1", "100", "100" } });
    addAccount(db(), "C01", "10011", QString::fromLatin1(c.earlierReceived));
    addWorkedOrder();

    const PageModel m = print("10012", "10012", 1, 0, true);
    ASSERT_FALSE(m.pages.empty());
    // For example, in the first case 10011 leaves 105 unpaid and the month-less row received 200,
    // so the balance is 105 − 200 = −95; with no account row it is 105 − 5 = 100.
    EXPECT_EQ(after(pageTexts(m.pages.at(0)), "前期未收："), c.previous);
    // The view is summed directly, with NULL months matched explicitly, and formatted with the
    // same mask, so it must agree with the printed figure.
    const QString viewBefore = db().scalar("SELECT sum(未收金額) FROM 訂單未銷明細 WHERE 客戶代號 = 'C01' "
                                           "AND (請款年月 < '10012' OR 請款年月 IS NULL)")
                                   ->toString();
    EXPECT_EQ(platform::formatMask(QVariant(viewBefore), "#,##0"), c.previous);

    const QString months = "SELECT 請款年月, 應收金額, 已收金額, 未收金額 FROM %1 WHERE 客戶代號 = 'C01' ORDER BY 1";
    const QStringList open = rowsOf(db(), QString(months).arg("訂單未銷明細"));
    // The ageing view must list the same month rows, with the same amounts, as the open-months
    // view.
    EXPECT_EQ(open, rowsOf(db(), QString(months).arg("應收帳齡分析")));
    if (c.monthlessReceived)
        EXPECT_EQ(open.value(0), QString("|0|%1|-%1").arg(c.monthlessReceived).replace("|-0", "|0"));
    else
        EXPECT_FALSE(open.value(0).startsWith('|')) << open.join(" / ").toStdString();

    // owes is read before the delete and counts only the earlier months, so it matches what the
    // owing-customers query sees once the December order's lines are gone.
    const bool owes = db().exists("SELECT 1 FROM 訂單未銷明細 WHERE 客戶代號 = 'C01' AND 未收金額 <> 0 "
                                  "AND (請款年月 < '10012' OR 請款年月 IS NULL)");
    db().exec("DELETE FROM 訂單批價 WHERE 訂單單號 = '100120015'"); // only the earlier months remain
    EXPECT_EQ(rowsOf(db(), receivables::owingCustomersSql()).contains("C01"), owes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthlessAccountRow,
    ::testing::Values(MonthlessCase { "receiptsAgainstNoMonthWithAnUnbilledOrder", "1000", "200", "0", "-95" },
        MonthlessCase { "unbilledOrderWithoutAnAccountRow", "1000", nullptr, "5", "100" },
        MonthlessCase { "accountRowWithoutOrders", nullptr, "50", "0", "55" },
        MonthlessCase { "settledEarlierMonthAndAnEmptyRow", "1000", "0", "105", "0" },
        MonthlessCase { "nullMonthReceiptsWithAnUnbilledOrder", "1000", "200", "0", "-95", true },
        MonthlessCase { "nullMonthOrderWithoutAnAccountRow", "1000", nullptr, "5", "100", true },
        MonthlessCase { "nullMonthAccountRowsWithoutOrders", nullptr, "50", "0", "55", true },
        MonthlessCase { "settledEarlierMonthAndNullRows", "1000", "0", "105", "0", true }),
    CaseName {});

TEST_F(BillingStatementTest, theInvoiceNumbersOfTheMonthPrintSortedOnceEach)
{
    addPricedOrder(
        db(), "100120001", "1001201", "C01", "10012", { { "燙金", "1", "1", "1" } }, { { "發票號碼", "B" } });
    addPricedOrder(
        db(), "100120002", "1001202", "C01", "10012", { { "燙金", "1", "1", "1" } }, { { "發票號碼", "A" } });
    addPricedOrder(
        db(), "100120003", "1001203", "C01", "10012", { { "燙金", "1", "1", "1" } }, { { "發票號碼", "A" } });
    addPricedOrder(db(), "100120004", "1001204", "C01", "10012", { { "燙金", "1", "1", "1" } });
    const PageModel m = print("10012", "10012");
    // Orders without an invoice number add nothing, and the repeated A prints once, so the list
    // reads A, B in sorted order.
    EXPECT_EQ(after(pageTexts(m.pages.at(0)), "發票號碼："), "A, B");
}

TEST_F(BillingStatementTest, byCompletionTheCaptionChangesAndAnOrderWithoutCompletionShowsOnlyItsSerial)
{
    addWorkedOrder();
    // Sort option 1 orders by completion and changes the date caption; the worked order has no
    // completion date, so only its serial shows after the spaces.
    const PageModel portrait = print("10012", "10012", 1, 1);
    EXPECT_TRUE(portrait.pages.at(0).hasText("完工-訂單"));
    EXPECT_TRUE(portrait.pages[0].hasText("        -0015"));
    // The lambda changes the company before printing, so firm can stay const.
    const PageModel firm = [this] {
        setCompany(QStringLiteral("Os燙金"));
        return print("10012", "10012", 0, 1);
    }();
    EXPECT_TRUE(firm.pages.at(0).hasText("完工日期"));
    // The date column, 90 past the margin, holds no 100/ date, because the order has no completion
    // date.
    EXPECT_TRUE(columnAt(firm.pages[0], 400 + 90).filter(QStringLiteral("100/")).isEmpty());
}

TEST_F(BillingStatementTest, blankZerosLeaveHalvesAndTheLandscapeSubtotalStandsOnTheOrdersLastLine)
{
    addWorkedOrder();
    addPricedOrder(db(), "100120016", "1001231", "C01", "10012", { { "燙金", "1", "1234567", "1234567" } });
    // The blank-zeros box clears only values that are exactly zero; 0.5 still prints.
    const PageModel m = print("10012", "10012", 0, 0, false, true);
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    EXPECT_TRUE(p.hasText("0.5"));
    EXPECT_FALSE(p.hasText("0"));
    // Landscape: the heading is 2505 high; the order subtotal column stands at 10710.
    EXPECT_EQ(columnAt(p, 400 + 10710), (QStringList { "小  計", "1,234", "1,234,567" }));
    const auto rows = lines(p, 400 + 2505, 400 + 2505 + 360 * 3);
    ASSERT_EQ(rows.size(), 3u);
    // The subtotal sits on the order's last detail line, not on its second.
    EXPECT_FALSE(rows[1].contains("1,234"));
    EXPECT_TRUE(rows[2].contains("1,234"));
}

TEST_F(BillingStatementTest, theFirmDesignPrintsWholeDatesAndRulesBetweenTheLinesOfOneOrderOnly)
{
    setCompany(QStringLiteral("Os燙金"));
    addWorkedOrder();
    addPricedOrder(db(), "100120016", "1001231", "C01", "10012", { { "燙金", "1", "5", "5" } });
    const PageModel m = print("10012", "10012", 0);
    const Page& p = m.pages.at(0);
    EXPECT_TRUE(p.landscape);
    // Both orders are dated 1001231, and the firm design prints each date whole as 100/12/31.
    EXPECT_EQ(columnAt(p, 400 + 90).filter(QStringLiteral("100/12/31")).size(), 2);
    int separators = 0;
    for (const PageLine& l : p.lines)
        if (l.from.x.value() == 400 + 4005 && l.to.x.value() == 400 + 14760)
            ++separators;
    EXPECT_EQ(separators, 2); // under the first two lines of the three-line order, none under one line
    EXPECT_FALSE(p.hasText("印表日期："));
}

struct DesignCase {
    const char* name;
    int option; // 0 橫印, 1 直印
    const char* company;
    receivables::StatementDesignKind design;
};
void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class StatementDesignChoice : public ::testing::TestWithParam<DesignCase> { };

TEST_P(StatementDesignChoice, isChosenByTheOptionAndTheStartOfTheCompanyName)
{
    const DesignCase& c = GetParam();
    // Option 0 is passed as true, meaning landscape; the company name only matters in that case,
    // and only at its start.
    EXPECT_EQ(receivables::chooseStatementDesign(c.option == 0, QString::fromUtf8(c.company)), c.design);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementDesignChoice,
    ::testing::Values(
        DesignCase { "portrait_whatever_the_name", 1, "Oskel", receivables::StatementDesignKind::Portrait },
        DesignCase { "landscape_for_others", 0, "燙金工作室", receivables::StatementDesignKind::Landscape },
        DesignCase { "firm_when_the_name_begins_with_it", 0, "Oskel Co.", receivables::StatementDesignKind::Firm },
        DesignCase {
            "firm_name_later_in_the_name_is_not_it", 0, "The Oskel", receivables::StatementDesignKind::Landscape },
        DesignCase { "empty_name", 0, "", receivables::StatementDesignKind::Landscape }),
    CaseName {});

TEST_F(BillingStatementTest, monthsArePaddedAndCheckedBeforeAnythingPrints)
{
    addWorkedOrder(QStringLiteral("09912"));
    auto w = openCriteriaWindow<frm請款明細表>();
    // The window fills the start month by itself when it opens.
    EXPECT_EQ(w->text("txt年月_起"), "10004"); // this month on opening
    // A four-digit month is padded to five digits before it is checked, so 9912 finds the order of
    // 09912.
    EXPECT_EQ(previewMonths(*w, "9912", "9912").pages.size(), 1u);
    EXPECT_EQ(w->text("txt年月_起"), "09912");
    // Month 13 and an empty month are each rejected with exactly one error message, and nothing
    // prints.
    for (const char* wrong : { "10013", "" }) {
        messages.shown.clear();
        EXPECT_TRUE(previewMonths(*w, wrong, "10012").pages.empty()) << wrong;
        ASSERT_EQ(messages.shown.size(), 1u) << wrong;
        EXPECT_EQ(messages.last().text, "「請款年月」輸入錯誤!");
        EXPECT_EQ(messages.last().title, "錯誤");
    }
    messages.shown.clear();
    // A range that starts after it ends passes the check but finds no rows, so only the no-data
    // message shows.
    EXPECT_TRUE(previewMonths(*w, "10012", "09912").pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(BillingStatementTest, goldenPageModelsOfTheThreeDesigns)
{
    // The extra fields add a billing note and an invoice number, so these captions appear in the
    // golden models.
    addWorkedOrder(QStringLiteral("10012"), { { "請款備註", "十二月份" }, { "發票號碼", "AB12345678" } });
    addPricedOrder(db(), "100120016", "1001220", "C01", "10012", { { "燙金", "2", "5", "10" } });
    expectGolden("rpt請款明細表", print("10012", "10012", 1, 0, true));
    expectGolden("rpt請款明細表_橫印", print("10012", "10012", 0, 0, true));
    setCompany(QStringLiteral("Os燙金"));
    // The same data printed in landscape after the company change gives the firm design's golden
    // model.
    expectGolden("rpt請款明細表_Oskel", print("10012", "10012", 0, 0, true));
}

} // namespace
