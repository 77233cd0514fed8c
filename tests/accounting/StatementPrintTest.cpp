// The income statement and balance sheet windows and their printouts over the small books:
// defaults, the year-month check, the options, the figures on the page, golden page models
// of the six layouts with their sections, and a figure that fails printing nothing.

#include "StatementFixture.h"
#include "accounting/StatementFigures.h"
#include "accounting/StatementWindows.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt資產負債表.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/forms/Clock.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::report;
using namespace testing_support;

namespace {

class StatementPrintTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        makeStatementBooks(db());
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    // Fills the two month boxes and prints to a FakePreview that lives only for this call. It
    // returns the first page model captured, or an empty one when nothing was shown, as happens
    // when the month check or a failing figure stops the print.
    PageModel preview(core::CriteriaWindow& w, const QString& from, const QString& to)
    {
        w.box(QStringLiteral("txt年月_起"))->setText(from);
        w.box(QStringLiteral("txt年月_末"))->setText(to);
        FakePreview shown;
        w.printOrPreview(-1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Joins every page's texts in reading order, so a figure is found by its label even if it
    // moves to another page.
    static QStringList all(const PageModel& model)
    {
        QStringList texts;
        for (const Page& p : model.pages)
            for (const QString& t : p.textsInReadingOrder())
                texts << t;
        return texts;
    }
    // The text `n` places after `label` in reading order.
    static QString after(const QStringList& texts, const QString& label, int n = 1)
    {
        // A label that is missing, or too near the end, gives an empty string, so the comparison
        // fails instead of reading past the list.
        const int at = int(texts.indexOf(label));
        return at >= 0 && at + n < texts.size() ? texts[at + n] : QString();
    }
    // True when the named check box is not hidden; the option boxes stay hidden until chk選 is
    // clicked.
    static bool shown(QWidget& w, const char* check) { return !w.findChild<QCheckBox*>(check)->isHidden(); }
};

TEST_F(StatementPrintTest, theWindowsProposeTheirMonthsAndTheOptionsShowTheirChoices)
{
    frm損益表 income;
    income.activate();
    // The income window proposes one month for both ends, while the balance sheet below proposes a
    // range.
    EXPECT_EQ(income.text("txt年月_起"), "10004");
    EXPECT_EQ(income.text("txt年月_末"), "10004");
    EXPECT_FALSE(shown(income, "chk間距"));
    EXPECT_FALSE(shown(income, "chk折讓"));
    // chk折讓 starts ticked while hidden, so the contra sign option is on by default.
    EXPECT_TRUE(income.isChecked("chk折讓"));
    income.findChild<QCheckBox*>("chk選")->click();
    EXPECT_TRUE(shown(income, "chk間距"));
    EXPECT_TRUE(shown(income, "chk折讓"));
    income.findChild<QCheckBox*>("chk間距")->click();
    // Clicking chk選 again hides the options without clearing what was chosen in them.
    income.findChild<QCheckBox*>("chk選")->click();
    EXPECT_FALSE(shown(income, "chk間距"));
    EXPECT_TRUE(income.isChecked("chk間距")); // hidden, still chosen

    frm資產負債表 balance;
    balance.activate();
    EXPECT_EQ(balance.text("txt年月_起"), "10001");
    EXPECT_EQ(balance.text("txt年月_末"), "10004");
    // Both option groups start on their first choice.
    EXPECT_EQ(balance.chosen("sopt報表格式"), 0);
    EXPECT_EQ(balance.chosen("sopt選擇報表"), 0);
    EXPECT_FALSE(shown(balance, "chk間距"));
    balance.findChild<QCheckBox*>("chk選")->click();
    EXPECT_TRUE(shown(balance, "chk間距"));
}

struct MonthCheck {
    const char* name;
    const char* from;
    const char* to;
    const char* message; // empty: the print goes on
};
void PrintTo(const MonthCheck& c, std::ostream* os) { *os << c.name; }
class StatementMonthCheckTest : public StatementPrintTest, public ::testing::WithParamInterface<MonthCheck> { };

TEST_P(StatementMonthCheckTest, yearMonthsArePaddedAndChecked)
{
    const MonthCheck& c = GetParam();
    frm損益表 w;
    w.activate();
    w.box("txt年月_起")->setText(c.from);
    w.box("txt年月_末")->setText(c.to);
    FakePreview preview;
    // The optional result is empty when the check refuses the months and set when printing goes
    // on; the message is read from the fake message log.
    const auto outcome = w.printOrPreview(-1);
    if (*c.message) {
        EXPECT_FALSE(outcome.has_value());
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, "錯誤");
    } else {
        EXPECT_TRUE(outcome.has_value());
    }
}

// Four digits such as 1301 are padded and accepted. Month 13, three digits and month 00 are
// refused with the same message. Two empty boxes pass the check.
INSTANTIATE_TEST_SUITE_P(Months, StatementMonthCheckTest,
    ::testing::Values(MonthCheck { "fourDigitsPadded", "1301", "1312", "" }, MonthCheck { "month13", "1313", "", "「年月」輸入錯誤!" },
        MonthCheck { "threeDigits", "113", "11302", "「年月」輸入錯誤!" }, MonthCheck { "wrongEndMonth", "11301", "11300", "「年月」輸入錯誤!" },
        MonthCheck { "bothEmpty", "", "", "" }),
    CaseName());

TEST_F(StatementPrintTest, theIncomeStatementPrintsItsFiguresAndSectionLinesTitledByItsMonths)
{
    frm損益表 w;
    w.activate();
    // Over two months the title is 期間損益表, and the header shows 113/01 and, three texts after the
    // label, 113/02; a single month gives 每月損益表.
    const QStringList period = all(preview(w, "11301", "11302"));
    EXPECT_TRUE(period.contains("期間損益表"));
    EXPECT_EQ(after(period, "資料年月："), "113/01");
    EXPECT_EQ(after(period, "資料年月：", 3), "113/02");
    // Figures print with thousands separators and match IncomeStatementTotals for the same range,
    // down to the net 1600.
    EXPECT_EQ(after(period, "營業收入"), "5,000");
    // The text two places after an account code is its amount, with its name in between.
    EXPECT_EQ(after(period, "4101", 2), "5,000");
    EXPECT_EQ(after(period, "銷貨成本"), "1,500");
    EXPECT_EQ(after(period, "銷貨毛利"), "3,500");
    EXPECT_EQ(after(period, "營業費用合計"), "2,000");
    EXPECT_EQ(after(period, "營業利益"), "1,500");
    EXPECT_EQ(after(period, "營業外收益"), "200");
    EXPECT_EQ(after(period, "營業外費用"), "100");
    EXPECT_EQ(after(period, "本期損益"), "1,600");
    EXPECT_EQ(after(period, "8101", 2), "100");

    const QStringList january = all(preview(w, "11301", "11301"));
    EXPECT_TRUE(january.contains("每月損益表"));
    EXPECT_EQ(after(january, "本期損益"), "5,000");

    // No posting of the five classes in the months, or a start after the end: nothing prints.
    EXPECT_TRUE(preview(w, "11212", "11212").pages.empty());
    // December holds only the capital voucher, which is in class 31, so the five income classes
    // have no posting and the print stops with this message.
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_TRUE(preview(w, "11302", "11301").pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(StatementPrintTest, theReturnsOptionSignsAContraRevenueAccount)
{
    addAccount(db(), "4102", "銷貨退回", "41", "營業收入", "借方");
    addTransferVoucher(db(), "11302280001", "1130228", { { "4102", "銷貨退回", "300", "1101", "現金", "300" } });
    frm損益表 w;
    w.activate();
    // With chk折讓 ticked by default, the 4102 return prints as −300, while revenue is 4700 either
    // way.
    const QStringList ticked = all(preview(w, "11301", "11302"));
    EXPECT_EQ(after(ticked, "營業收入"), "4,700");
    EXPECT_EQ(after(ticked, "4102", 2), "-300");
    // chk選 is clicked first to show chk折讓, then chk折讓 is unticked, so the same line prints as 300.
    w.findChild<QCheckBox*>("chk選")->click();
    w.findChild<QCheckBox*>("chk折讓")->click();
    const QStringList unticked = all(preview(w, "11301", "11302"));
    EXPECT_EQ(after(unticked, "營業收入"), "4,700");
    EXPECT_EQ(after(unticked, "4102", 2), "300");
}

TEST_F(StatementPrintTest, theBalanceSheetCarriesTheProfitIntoEquityAndBothSidesAgree)
{
    frm資產負債表 w;
    w.activate();
    // These are the same figures as BalanceSheetTotals for January–February: assets 1100 + 2000 =
    // 3100, liabilities 1500, equity 5000 − 3400 = 1600, and the two sides agree.
    const QStringList months = all(preview(w, "11301", "11302"));
    EXPECT_EQ(after(months, "資產總額："), "3,100");
    EXPECT_EQ(after(months, "1101", 2), "1,100");
    EXPECT_EQ(after(months, "1141", 2), "2,000");
    EXPECT_EQ(after(months, "負債總額："), "1,500");
    EXPECT_EQ(after(months, "3211", 2), "5,000");
    EXPECT_EQ(after(months, "3213", 2), "-3,400");
    EXPECT_EQ(after(months, "股東權益總額："), "1,600");
    EXPECT_EQ(after(months, "負債及股東權益總額："), "3,100");

    // An empty start brings in December's 10000 of capital: assets 13100 and equity 11600.
    const QStringList fromStart = all(preview(w, "", "11302"));
    EXPECT_EQ(after(fromStart, "資產總額："), "13,100");
    EXPECT_EQ(after(fromStart, "3101", 2), "10,000");
    EXPECT_EQ(after(fromStart, "股東權益總額："), "11,600");
    EXPECT_EQ(after(fromStart, "負債及股東權益總額："), "13,100");

    // The second layout prints the same totals for the same range.
    w.choose("sopt報表格式", 1);
    const QStringList account = all(preview(w, "", "11302"));
    EXPECT_EQ(after(account, "資產總額："), "13,100");
    EXPECT_EQ(after(account, "負債總額："), "1,500");
    EXPECT_EQ(after(account, "股東權益總額："), "11,600");
    EXPECT_EQ(after(account, "負債及股東權益總額："), "13,100");

    w.choose("sopt報表格式", 0);
    // An empty end prints as 999/99; that month has no posting, so the current profit is 0 and
    // both months' 1600 go into 累積盈虧.
    const QStringList open = all(preview(w, "11301", ""));
    EXPECT_EQ(after(open, "資料年月：", 3), "999/99");
    EXPECT_EQ(after(open, "3213", 2), "0");
    EXPECT_EQ(after(open, "3211", 2), "1,600");
}

TEST_F(StatementPrintTest, aFigureThatCannotBeReadPrintsNothing)
{
    // Monthly totals beyond what a sum can hold make every figure over them fail.
    for (const char* date : { "1130127", "1130227" })
        addCashVoucher(db(), QStringLiteral("現金支出"), QStringLiteral("%1%2").arg(date, "0001"), date,
            { { "6101", "薪資支出", "1", "61", "營業費用" } });
    // Every monthly row gets the largest 64-bit value on both sides, so summing any two of them in
    // a range overflows, and SQLite's sum() raises an error on integer overflow instead of
    // wrapping.
    db().exec("UPDATE 科目月計 SET 借方金額微 = 9223372036854775807, 貸方金額微 = 9223372036854775807");
    frm損益表 income;
    income.activate();
    EXPECT_TRUE(preview(income, "11301", "11302").pages.empty());
    // The income window reports the failure as a critical message with no page; the balance sheet
    // uses the title 查詢錯誤.
    EXPECT_EQ(messages.last().title, "取得總計資料錯誤");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);

    frm資產負債表 balance;
    balance.activate();
    EXPECT_TRUE(preview(balance, "11301", "11302").pages.empty());
    EXPECT_EQ(messages.last().title, "查詢錯誤");
}

struct LayoutCase {
    const char* name;
    const char* golden;
    std::function<std::unique_ptr<Report>(platform::Db&)> make;
    const char* from;
    const char* to;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
class StatementGoldenTest : public StatementPrintTest, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(StatementGoldenTest, pageModelMatchesItsReference)
{
    const LayoutCase& c = GetParam();
    // Every layout also gets the 4102 return, so the reference pages include a contra revenue
    // line.
    addAccount(db(), "4102", "銷貨退回", "41", "營業收入", "借方");
    addTransferVoucher(db(), "11302280001", "1130228", { { "4102", "銷貨退回", "300", "1101", "現金", "300" } });
    // The layout is run directly, and these globals carry the company name, the report option and
    // the months into it.
    mod一般::CompanyName = QStringLiteral("燙金工作室");
    mod一般::ReportOption = QStringLiteral("1");
    accounting::StatementMonthFrom = QString::fromLatin1(c.from);
    accounting::StatementMonthTo = QString::fromLatin1(c.to);
    // run() yields the page model, which is compared against the stored reference named by golden.
    expectGolden(QString::fromUtf8(c.golden), c.make(db())->run());
}

// Every layout is built with the same print date text, 113/3/1, so its pages stay comparable with
// the references.
template <class Layout> std::unique_ptr<Report> make(platform::Db& db) { return std::make_unique<Layout>(db, "113/3/1"); }

// Most balance sheet layouts use an empty start so the capital shows; the narrow account layout
// takes January–February instead.
INSTANTIATE_TEST_SUITE_P(Layouts, StatementGoldenTest,
    ::testing::Values(LayoutCase { "incomeStatement", "rpt損益表", &make<rpt損益表>, "11301", "11302" },
        LayoutCase { "incomeStatementNarrow", "rpt損益表1", &make<rpt損益表1>, "11301", "11302" },
        LayoutCase { "balanceSheetReport", "rpt資產負債表_報告式", &make<rpt資產負債表_報告式>, "", "11302" },
        LayoutCase { "balanceSheetReportNarrow", "rpt資產負債表_報告式1", &make<rpt資產負債表_報告式1>, "", "11302" },
        LayoutCase { "balanceSheetAccount", "rpt資產負債表_帳戶式", &make<rpt資產負債表_帳戶式>, "", "11302" },
        LayoutCase { "balanceSheetAccountNarrow", "rpt資產負債表_帳戶式1", &make<rpt資產負債表_帳戶式1>, "11301", "11302" }),
    CaseName());

} // namespace
