// The five books printed from their windows on the fixture: the figures tie out, the
// layouts' own rules (first-row voucher fields, balances, opening lines, pages per account),
// and a failed fill or figure prints nothing.

#include "LedgerFixture.h"

#include "accounting/LedgerWindows.h"
#include "core/公司基本資料.h"
#include "platform/forms/Clock.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

#include <QLineEdit>

using accounting::LedgerBook;
using platform::report::Page;
using platform::report::PageModel;
using testing_support::addCashLine;
using testing_support::addCashVoucher;
using testing_support::addLedgerChart;
using testing_support::addLedgerFixture;
using testing_support::addTransferVoucher;

namespace {

// Builds the ledger fixture, fills a book's criteria window the way a user would, previews it
// through a fake preview, and checks the page texts, rules and goldens it captured. SetUp fixes
// the clock and saves a company record before anything prints. Each test then adds its rows, calls
// preview once or more, and reads the returned pages. For books that print nothing, it reads the
// kept outcome and the fixture's messages instead. The two texts below name the cash voucher kinds
// given to addCashLine and addCashVoucher.
const QString Receipt = QStringLiteral("現金收入");
const QString Expense = QStringLiteral("現金支出");

// `count` texts of the page from the first one equal to `first`, in reading order.
QStringList textsFrom(const Page& page, const QString& first, int count)
{
    // Anchors on the first exact match only, so a text that repeats on the page is read from where
    // it first appears.
    const std::vector<QString> texts = page.textsInReadingOrder();
    const auto at = std::find(texts.begin(), texts.end(), first);
    // A missing anchor yields a one-item list naming it, so a failed comparison shows which text
    // was absent rather than an empty list.
    if (at == texts.end())
        return { QStringLiteral("<no ") + first + QStringLiteral(">") };
    QStringList out;
    // Stops at the page's end, so fewer than count texts come back when the anchor sits near the
    // end.
    for (auto it = at; it != texts.end() && out.size() < count; ++it)
        out << *it;
    return out;
}

// Counts exact whole-text matches, not texts that merely contain it.
int countOf(const Page& page, const QString& text)
{
    const std::vector<QString> texts = page.textsInReadingOrder();
    return int(std::count(texts.begin(), texts.end(), text));
}

class LedgerPrintTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fixed now keeps any date the window or the page derives from the clock the same on
        // every run.
        platform::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }

    // Previews the book with these boxes; the outcome is kept in `outcome`.
    PageModel preview(
        LedgerBook book, const QString& from, const QString& to, const QString& first = {}, const QString& last = {})
    {
        // The window is built straight from the book's spec, not opened through the menu.
        core::CriteriaWindow window(accounting::ledgerWindowSpec(book));
        window.box(QStringLiteral("txt傳票日期0"))->setText(from);
        window.box(QStringLiteral("txt傳票日期1"))->setText(to);
        // A book whose window has no account boxes gets null here, and the first and last
        // arguments are ignored.
        if (QLineEdit* b = window.box(QStringLiteral("txt科目代號0")))
            b->setText(first);
        if (QLineEdit* b = window.box(QStringLiteral("txt科目代號1")))
            b->setText(last);
        // The fake has to exist before printOrPreview, so that what the print previews is
        // collected in shown.shown.
        testing_support::FakePreview shown;
        outcome = window.printOrPreview(-1);
        // When nothing was previewed (no rows, a refused date, a failed fill), an empty model
        // comes back and outcome tells which.
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }

    // Empty until the first preview, then the result of the latest call, so tests can check NoRows
    // or Failed.
    std::optional<core::PrintOutcome> outcome;
};

TEST_F(LedgerPrintTest, theJournalShowsEachVouchersHeadOnceWithARuleAfterItAndBalancedTotals)
{
    addLedgerFixture(db());
    // The same number as V5, a different kind: a voucher of its own.
    addCashLine(db(), Expense, "11302150001", "1130215", "6101", "薪資支出", "50", "加班");
    const PageModel m = preview(LedgerBook::Journal, "1130101", "1130228");
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // The fixture's 1130105 transfer posts a debit and a credit row, yet its number and date print
    // once.
    EXPECT_EQ(countOf(p, "11301050001"), 1);
    EXPECT_EQ(countOf(p, "113/01/05"), 1);
    // Two vouchers carry 11302150001, the fixture's transfer and the cash expense just added, so
    // the number prints once for each.
    EXPECT_EQ(countOf(p, "11302150001"), 2);
    // The added voucher's head row gives date, number and the short kind 現支, then its posting's
    // account, name and description.
    EXPECT_EQ(
        textsFrom(p, "113/02/15", 6), QStringList({ "113/02/15", "11302150001", "現支", "6101", "薪資支出", "加班" }));
    // 11,850 is the fixture's 11,800 for January and February plus the 50 just added, on both
    // sides.
    EXPECT_EQ(textsFrom(p, "合　　計：", 3), QStringList({ "合　　計：", "11,850", "11,850" }));
    // A rule under the heading, one after each of the seven vouchers, one under the totals.
    const int fullWidth = int(std::count_if(p.lines.begin(), p.lines.end(), [](const auto& l) {
        return l.from.x == platform::report::Twips(490) && l.to.x == platform::report::Twips(11200);
    }));
    EXPECT_EQ(fullWidth, 9);
    testing_support::expectGolden("rpt普通日記帳", m);
}

TEST_F(LedgerPrintTest, theCashBookRunsItsBalanceFromTheBalanceBroughtForward)
{
    addLedgerFixture(db());
    // A transfer that debits cash puts a line in the cash book under its other account, 4101.
    addTransferVoucher(db(), "11302260001", "1130226",
        { { .debitCode = "1101",
            .debitAmount = "400",
            .creditCode = "4101",
            .creditName = "銷貨收入",
            .creditAmount = "400",
            .creditText = "現銷" } });
    const PageModel m = preview(LedgerBook::CashBook, "1130201", "1130228");
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // 13,000 is cash before February; each line then moves it: 13,000 − 2,000 = 11,000, + 200 =
    // 11,200, − 100 = 11,100, + 400 = 11,500.
    EXPECT_EQ(textsFrom(p, "期　 　　　　初", 2), QStringList({ "期　 　　　　初", "13,000" }));
    EXPECT_EQ(textsFrom(p, "6101", 7),
        QStringList({ "6101", "薪資支出", "113/02/10", "11302100001", "薪資", "2,000", "11,000" }));
    EXPECT_EQ(textsFrom(p, "7101", 7),
        QStringList({ "7101", "利息收入", "113/02/20", "11302200001", "利息", "200", "11,200" }));
    EXPECT_EQ(textsFrom(p, "8101", 7),
        QStringList({ "8101", "利息費用", "113/02/25", "11302250001", "手續費", "100", "11,100" }));
    EXPECT_EQ(textsFrom(p, "4101", 7),
        QStringList({ "4101", "銷貨收入", "113/02/26", "11302260001", "現銷", "400", "11,500" }));
    // Received 200 + 400 = 600, paid 2,000 + 100 = 2,100.
    EXPECT_EQ(textsFrom(p, "合　　計：", 3), QStringList({ "合　　計：", "600", "2,100" }));
    testing_support::expectGolden("rpt現金帳", m);
}

TEST_F(LedgerPrintTest, theCashBookKeepsDecimalsAndOpensItsFirstPageOnly)
{
    addLedgerChart(db());
    // Year 112 lines build the balance brought forward: 5,000 − 1,200 = 3,800.
    addCashLine(db(), Receipt, "11201050001", "1120105", "4101", "銷貨收入", "5000");
    addCashLine(db(), Expense, "11201060001", "1120106", "6101", "薪資支出", "1200");
    addCashLine(db(), Receipt, "11301050001", "1130105", "4101", "銷貨收入", "300");
    // Fifteen days of two-line expense vouchers, one line with a half, push the book onto a second
    // page.
    for (int day = 6; day <= 20; ++day) {
        const QString date = QStringLiteral("11301%1").arg(day, 2, 10, QLatin1Char('0'));
        addCashVoucher(db(), Expense, date + QStringLiteral("0001"), date,
            { { .code = "6101", .amount = "1234.5" }, { .code = "6101", .amount = "1" } });
    }
    const PageModel m = preview(LedgerBook::CashBook, "1130101", "1130131");
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(textsFrom(m.pages[0], "期　 　　　　初", 2), QStringList({ "期　 　　　　初", "3,800" }));
    // The January 5 receipt raises 3,800 to 4,100, and the next row starts with the first
    // expense's account.
    EXPECT_EQ(textsFrom(m.pages[0], "11301050001", 4), QStringList({ "11301050001", "300", "4,100", "6101" }));
    // 4,100 − 1,234.5 = 2,865.5: the half is kept in both the amount and the balance.
    EXPECT_EQ(textsFrom(m.pages[0], "11301060001", 3), QStringList({ "11301060001", "1,234.5", "2,865.5" }));
    EXPECT_FALSE(m.pages[1].hasText("期　 　　　　初"));
    EXPECT_TRUE(m.pages[1].hasText("2"));
    // 4,100 less 15 × 1,235.5: the balance goes below zero and keeps its sign.
    EXPECT_EQ(textsFrom(m.pages[1], "合　　計：", 3), QStringList({ "合　　計：", "300", "18,532.5" }));
    EXPECT_TRUE(m.pages[1].hasText("-14,432.5"));
}

TEST_F(LedgerPrintTest, theDetailLedgerOfCashEndsOnTheCashBooksBalance)
{
    addLedgerFixture(db());
    // With 1101 in both account boxes, only cash prints.
    const PageModel m = preview(LedgerBook::DetailLedger, "1130201", "1130228", "1101", "1101");
    ASSERT_EQ(m.pages.size(), 1u) << "no empty page after the last account";
    const Page& p = m.pages[0];
    EXPECT_TRUE(p.hasText("現金"));
    // The same run as the cash book, from 13,000 down to 11,100. The totals line shows 200
    // received, 2,100 paid, and then the end balance.
    EXPECT_EQ(textsFrom(p, "期　　　　初", 2), QStringList({ "期　　　　初", "13,000" }));
    EXPECT_EQ(textsFrom(p, "11302100001", 5), QStringList({ "11302100001", "113/02/10", "薪資", "2,000", "11,000" }));
    EXPECT_EQ(textsFrom(p, "11302200001", 5), QStringList({ "11302200001", "113/02/20", "利息", "200", "11,200" }));
    EXPECT_EQ(textsFrom(p, "11302250001", 5), QStringList({ "11302250001", "113/02/25", "手續費", "100", "11,100" }));
    EXPECT_EQ(textsFrom(p, "合　　計：", 4), QStringList({ "合　　計：", "200", "2,100", "11,100" }));
    testing_support::expectGolden("rpt明細分類帳", m);

    // 4101's only fixture posting is in January, so February has no rows for it even though it
    // carries a balance in; the book reports NoRows and shows a message instead of a page.
    preview(LedgerBook::DetailLedger, "1130201", "1130228", "4101", "4101");
    EXPECT_EQ(outcome, core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(LedgerPrintTest, aCreditSideAccountRunsOnItsOwnSideAndEachAccountHasItsPages)
{
    addLedgerChart(db());
    // 2101 is credited 1,000 in January, then credited 300 and debited 500 in February.
    addTransferVoucher(db(), "11301100001", "1130110",
        { { .debitCode = "1101",
            .debitAmount = "1000",
            .creditCode = "2101",
            .creditAmount = "1000",
            .creditText = "賒購" } });
    addTransferVoucher(db(), "11302100001", "1130210",
        { { .debitCode = "1101",
            .debitAmount = "300",
            .creditCode = "2101",
            .creditAmount = "300",
            .creditText = "賒購" } });
    addTransferVoucher(db(), "11302110001", "1130211",
        { { .debitCode = "2101",
            .debitAmount = "500",
            .creditCode = "1101",
            .creditAmount = "500",
            .debitText = "付款" } });
    // Empty account boxes take in every account with postings; here that is 1101 and 2101.
    const PageModel m = preview(LedgerBook::DetailLedger, "1130201", "1130228", "", "");
    ASSERT_EQ(m.pages.size(), 2u) << "1101, then 2101 on a page of its own";
    // Its balance grows with credits: 1,000 + 300 = 1,300, then − 500 = 800. The totals read debit
    // 500, credit 300, balance 800.
    EXPECT_EQ(textsFrom(m.pages[1], "期　　　　初", 2), QStringList({ "期　　　　初", "1,000" }));
    EXPECT_EQ(
        textsFrom(m.pages[1], "11302100001", 5), QStringList({ "11302100001", "113/02/10", "賒購", "300", "1,300" }));
    EXPECT_EQ(
        textsFrom(m.pages[1], "11302110001", 5), QStringList({ "11302110001", "113/02/11", "付款", "500", "800" }));
    EXPECT_EQ(textsFrom(m.pages[1], "合　　計：", 4), QStringList({ "合　　計：", "500", "300", "800" }));
}

TEST_F(LedgerPrintTest, aLongAccountRepeatsItsHeadingWithoutTheOpeningLine)
{
    addLedgerChart(db());
    // 28 days × two lines of 10 make 56 postings on 6101, more than its first page holds.
    for (int day = 1; day <= 28; ++day) {
        const QString date = QStringLiteral("11302%1").arg(day, 2, 10, QLatin1Char('0'));
        addCashVoucher(db(), Expense, date + QStringLiteral("0001"), date,
            { { .code = "6101", .amount = "10" }, { .code = "6101", .amount = "10" } });
    }
    const PageModel m = preview(LedgerBook::DetailLedger, "1130201", "1130228", "6101", "6101");
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_TRUE(m.pages[0].hasText("期　　　　初"));
    EXPECT_FALSE(m.pages[1].hasText("期　　　　初"));
    EXPECT_TRUE(m.pages[1].hasText("薪資支出")) << "the heading with the account's name";
    // 56 × 10 = 560 debits, no credits, and 560 at the end from nothing brought forward.
    EXPECT_EQ(textsFrom(m.pages[1], "合　　計：", 4), QStringList({ "合　　計：", "560", "0", "560" }));
}

TEST_F(LedgerPrintTest, theGeneralLedgerTotalsNetDebitsAgainstCredits)
{
    addLedgerFixture(db());
    const PageModel m = preview(LedgerBook::GeneralLedger, "1130101", "1130228", "", "");
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // Columns are account, name, balance before the period, debits, credits and balance after:
    // 10,000 + 3,200 − 2,100 = 11,100.
    EXPECT_EQ(textsFrom(p, "1101", 6), QStringList({ "1101", "現金", "10,000", "3,200", "2,100", "11,100" }));
    EXPECT_EQ(textsFrom(p, "3101", 6), QStringList({ "3101", "股本", "10,000", "0", "0", "10,000" }));
    // A credit-side account shows its balance as a positive figure.
    EXPECT_EQ(textsFrom(p, "4101", 6), QStringList({ "4101", "銷貨收入", "0", "0", "5,000", "5,000" }));
    // The before and after columns net debit balances against credit ones to 0, while debits and
    // credits each total 11,800.
    EXPECT_EQ(textsFrom(p, "合　　計：", 5), QStringList({ "合　　計：", "0", "11,800", "11,800", "0" }));
    testing_support::expectGolden("rpt總分類帳", m);
}

TEST_F(LedgerPrintTest, theTrialBalanceAgreesOnItsThreePairsOfTotals)
{
    addLedgerFixture(db());
    const PageModel m = preview(LedgerBook::TrialBalance, "1130101", "1130228", "", "");
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    EXPECT_TRUE(p.landscape);
    EXPECT_FALSE(p.hasText("3211"));
    // Each of the three pairs, debit against credit, must agree: 10,000, 11,800 and 16,700.
    EXPECT_EQ(textsFrom(p, "合　　計：", 7),
        QStringList({ "合　　計：", "10,000", "10,000", "11,800", "11,800", "16,700", "16,700" }));
    testing_support::expectGolden("rpt試算表", m);
}

// A fill or a figure that cannot be computed stops the print after its message.
TEST_F(LedgerPrintTest, aFailedFillOrFigurePrintsNothing)
{
    addLedgerFixture(db());
    // Cash totals before every period printed below that no sum can hold.
    db().exec("UPDATE 科目月計 SET 借方金額微 = 9223372036854775807 WHERE 會計科目 = '1101' AND 年月 < '11302'");
    // The three books that read totals from before the period each fail with one critical message.
    // Messages are cleared first so each count is that book's alone.
    for (LedgerBook book : { LedgerBook::DetailLedger, LedgerBook::GeneralLedger, LedgerBook::TrialBalance }) {
        messages.shown.clear();
        const PageModel m = preview(book, "1130201", "1130228", "", "");
        EXPECT_TRUE(m.pages.empty());
        EXPECT_EQ(outcome, core::PrintOutcome::Failed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().title, "處理資料錯誤");
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    }
    messages.shown.clear();
    // The cash book fails at its query instead, under a different title; its outcome is not
    // checked here.
    const PageModel m = preview(LedgerBook::CashBook, "1130201", "1130228");
    EXPECT_TRUE(m.pages.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "查詢錯誤");
}

} // namespace
